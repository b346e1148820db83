#pragma once
// The rest timer between sets: its clock and 200 ms tick, the sound cues (half time, 30 s, the
// last five seconds, the finish with a vibration), the state kept in the setting `restTimer` at
// every change so a run survives a restart, the views' binding and, where the native timer
// plug-in is there, its mirror in a notification while the app is in the background. It ticks
// only while the training screens are visible and the app is in the foreground.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "domains/training/rest_timer/model.hpp"
#include "engine/json.hpp"
#include "engine/timers.hpp"
#include "src/platform/android_rest_timer.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::rest_timer::controller {

namespace bridge = platform::android_rest_timer;

inline constexpr double tickMs = 200;

inline constexpr const char* startSound = "assets/domains/training/sounds/timer_start.wav";
inline constexpr const char* middleSound = "assets/domains/training/sounds/timer_middle.wav";
inline constexpr const char* countdownSound = "assets/domains/training/sounds/timer_countdown.wav";
inline constexpr const char* finishSound = "assets/domains/training/sounds/timer_finish.wav";

// The calls the controller makes of the native timer; the plug-in's bridge by default.
struct NativeTimer {
  std::function<bool()> isAvailable = bridge::isAvailable;
  std::function<bool()> canDrawOverlays = bridge::canDrawOverlays;
  std::function<bool()> requestOverlayPermission = bridge::requestOverlayPermission;
  std::function<bool(const bridge::TimerState&, bool, const bridge::NativeTimerLabels&)> apply = bridge::apply;
  std::function<bool(const std::string&)> command = bridge::command;
  std::function<std::optional<Json>()> snapshot = bridge::snapshot;
};

struct Options {
  std::function<double()> clock;  // whole epoch seconds; the wall clock by default
  std::function<engine::TimerHandle(double, std::function<void()>)> schedule;  // a repeating timer
  std::function<void(engine::TimerHandle)> cancel;
  std::function<void(const std::string&)> signal;  // cues go here instead of sounds
  std::function<void()> vibrate;
  std::optional<NativeTimer> nativeTimer;
};

using ViewCallback = std::function<void(const model::Snapshot&)>;

// The six notification texts: the "timer." mobile texts, else their English fallbacks.
bridge::NativeTimerLabels nativeTimerLabels(core::app_context::AppContext& context);

class Controller {
 public:
  // The context must outlive the controller.
  Controller(core::app_context::AppContext& context, Options options = {});
  ~Controller();

  std::optional<std::string> openState;  // "start" or "active" while the dialog is open
  bool appActive = false;
  bool destroyed = false;

  void setInvalidate(std::function<void()> fn) { invalidate_ = std::move(fn); }
  void invalidate() const;
  // Each binding notifies at once when given a callback and answers a token for `unbindModal`.
  std::uint64_t bindFloating(ViewCallback fn);
  std::uint64_t bindModal(ViewCallback fn);
  // Drops the dialog's callback when it is still the one that token bound.
  void unbindModal(std::uint64_t token);
  bool isOpen() const { return openState.has_value(); }
  model::Snapshot snapshot() const;
  void open();
  void close(bool redraw = true);
  void start(const Json& minutes);
  void togglePause();
  void adjust(double minutes);
  void stop();
  void setAppActive(bool flag);
  void reset();
  void destroy();

  const model::State& state() const { return state_; }

 private:
  double now() const;
  model::Snapshot notify();
  void save();
  void push(bool startedNow);
  void stopTicking();
  void scheduleTicking();
  void tick(std::uint64_t serial);
  void cueCheck(const model::Snapshot& shot);
  void cue(const std::string& name);
  void finish(bool withCues);
  void clearCues();
  void resynchronise();
  bool adoptNative();

  core::app_context::AppContext& context_;
  Options options_;
  NativeTimer native_;
  bool nativeAvailable_ = false;
  model::State state_;
  engine::TimerHandle tickTimer_ = 0;
  std::uint64_t tickSerial_ = 0;
  std::optional<std::int64_t> lastSecond_;
  std::set<std::string> cueFlags_;
  ViewCallback floating_, modal_;
  std::uint64_t modalToken_ = 0, nextToken_ = 1;
  std::function<void()> invalidate_;
};

}  // namespace zem::domains::training::rest_timer::controller
