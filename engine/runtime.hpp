#pragma once
// The one process-wide runtime: stage, events, timers, transitions and the backend's services.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/change_detector.hpp"
#include "engine/display.hpp"
#include "engine/events.hpp"
#include "engine/files.hpp"
#include "engine/services.hpp"
#include "engine/stage.hpp"
#include "engine/timers.hpp"
#include "engine/transitions.hpp"

namespace engine {

struct Services {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Graphics> graphics;
  std::unique_ptr<Http> http;
  std::unique_ptr<Files> files;
  std::unique_ptr<System> system;
  std::unique_ptr<Native> native;
};

class Runtime {
 public:
  static constexpr double frameIntervalMs = 1000.0 / 60.0;
  static constexpr double tapTolerance = 12;

  explicit Runtime(Services services);
  ~Runtime();

  Stage& stage() { return stage_; }
  Timers& timers() { return timers_; }
  Transitions& transitions() { return transitions_; }
  Clock& clock() { return *services_.clock; }
  Graphics& graphics() { return *services_.graphics; }
  Http& http() { return *services_.http; }
  Files& files() { return *services_.files; }
  System& system() { return *services_.system; }
  Native& native() { return *services_.native; }

  double now() { return services_.clock->nowMs(); }
  std::int64_t wallMs() { return services_.clock->wallMs(); }
  void log(const std::string& line) { services_.system->log(line); }

  TimerHandle performWithDelay(double delayMs, std::function<void()> callback, int iterations = 1) {
    return timers_.performWithDelay(delayMs, std::move(callback), iterations);
  }
  void cancelTimer(TimerHandle handle) { timers_.cancel(handle); }
  TransitionHandle transitionTo(const std::shared_ptr<DisplayObject>& object, TransitionParams params) {
    return transitions_.to(object, std::move(params), now());
  }
  void cancelTransitions(const DisplayObject* object) { transitions_.cancelAll(object); }

  // Runtime listeners by event name: touch (sees every touch, consumed or not), key, system,
  // resize, orientation, enterFrame, accelerometer and the plug-in events.
  ListenerHandle addEventListener(const std::string& name, Listener listener);
  bool dispatchEvent(const Event& event);

  // Input from the backend. Points are in content units.
  void touch(const std::string& phase, int id, double x, double y);
  bool key(const std::string& phase, const std::string& keyName);
  // A turn of the mouse wheel or a touchpad's scroll at a content point: a "wheel" event for the
  // topmost object there, handed up through its ancestors until one consumes it. Only what is
  // drawn on top hears it, so a dialog or blocker over a list keeps the list still.
  bool wheel(double x, double y, double deltaY);
  void systemEvent(const std::string& type, const std::string& url = {});
  void resized(double windowWidth, double windowHeight);
  void accelerometer(double xGravity, double yGravity, double zGravity);
  // Steps transitions, then tells the enterFrame listeners.
  void frame();
  // Whether the stage would paint differently from when this last answered true; a backend
  // asks after every frame and paints only then (and when its window needs it).
  bool stageChanged() { return changes_.changed(stage_); }

  bool multitouch = false;
  // The URL that opened the app, when one did.
  std::optional<std::string> launchUrl;

  double random();  // [0, 1)
  int randomInt(int low, int high);  // inclusive
  void seedRandom(std::uint64_t seed) { prng_.seed(seed); }
  // Bytes from the operating system's secure source.
  std::string secureRandomBytes(std::size_t count);

 private:
  struct ActiveTouch {
    double xStart, yStart;
  };
  Services services_;
  Stage stage_;
  Timers timers_;
  Transitions transitions_;
  ChangeDetector changes_;
  std::shared_ptr<ListenerList> listeners_;
  std::map<int, ActiveTouch> touches_;
  std::mt19937_64 prng_;
};

Runtime& runtime();
bool hasRuntime();
void install(std::unique_ptr<Runtime> runtime);
std::unique_ptr<Runtime> uninstall();

}  // namespace engine
