#pragma once
// The history of the user's own diary: loads a month of day summaries, opens a past day
// read-only, deletes it, and edits it inside an edit session the service opens once a captcha
// is solved. In a session every change is sent as a working copy 900 ms after it, the countdown
// follows the session's time limit, and the session ends with a commit or a confirmed cancel.
// No working copy goes out after its session ended: commit and cancel drop the pending one (the
// commit carries the same copy) and wait for one on the wire to answer first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domains/nutrition/features/history/history_state.hpp"
#include "domains/nutrition/features/today/controller.hpp"
#include "domains/nutrition/service.hpp"
#include "engine/timers.hpp"

namespace zem::core::local_settings { class LocalSettings; }

namespace zem::domains::nutrition::features::history::controller {

using history_state::HistoryState;
using service::Callback;
using service::RequestResult;
using today::diary_state::DiaryState;
using today::diary_state::ItemPtr;

inline constexpr double workingDelayMs = 900;
inline constexpr double countdownStepMs = 1000;
inline constexpr double defaultSessionSeconds = 3600;

using Lookup = std::function<std::string(const std::string& key)>;

struct Options {
  std::shared_ptr<HistoryState> state;             // required
  std::shared_ptr<service::Service> service;       // required
  core::local_settings::LocalSettings* settings = nullptr;  // required
  std::function<void()> invalidate;                // required
  std::function<bool()> isAlive;                   // default: always
  std::function<void()> resetScroll;               // default: nothing
  std::function<const DiaryState*()> todayDisplay;  // the active day's diary; default: none
  Lookup text;        // web messages; default: the key itself
  Lookup mobileText;  // mobile messages; default: text
};

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  // Raises "history state is required", "nutrition service is required", "settings are
  // required" or "invalidate callback is required".
  static std::shared_ptr<Controller> create(Options options);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Answers {ok, cached} at once when the month is ready, else loads it.
  void prepare(Callback callback);
  void destroy();

  // The operations of the calendar, the opened day and the captcha dialog.
  void month(const std::string& month);
  void retry(Callback callback = nullptr);
  void open(const std::string& date, const Json& summary);
  void exit();
  void deleteDay();
  void edit();
  void acceptCaptcha(const std::string& challengeId, const std::string& choiceToken);
  void save();
  void cancel();
  void changeItem(const ItemPtr& item, const std::string& key, const Json& value);
  void changeMass(const ItemPtr& item, const Json& mass);
  void deleteItem(const ItemPtr& item);
  void search(const std::string& query);
  void addFood(const Json& food);
  void addManual();
  void saveManual(const ItemPtr& item);
  void toggleDisplay();
  void changeDisplay(const std::string& key, bool on);
  void tick();
  // The captcha dialog over whatever route is shown, while a captcha is open.
  void drawCaptcha(const today::controller::OverlayContext& context);

  // The opened day's callbacks for the diary screen.
  today::controller::DiaryActions actions();

  HistoryState& state() { return *options_.state; }

 private:
  explicit Controller(Options options);

  bool alive() const;
  void redraw();
  template <typename Fn>
  auto guarded(Fn fn);
  std::string ownerToken();
  void load(Callback callback);
  void answerHeld(const RequestResult& result, Callback own);
  // A change of the opened day: the working copy goes out 900 ms after the last one.
  void changed();
  void sendWorking();
  // Runs `next` once no working copy is on the wire; drops the pending one first.
  void afterWorking(std::function<void()> next);
  void closeDay();
  // The answer of a delete or a commit of the opened day.
  void finishDayWrite(const std::shared_ptr<DiaryState>& detail, const RequestResult& result);
  void startCountdown();

  Options options_;
  bool loading_ = false;
  std::vector<Callback> held_;
  bool destroyed_ = false;
  std::uint64_t captchaRun_ = 0;  // a new challenge or a closed dialog drops older answers
  int workingOnWire_ = 0;  // working copies not answered yet
  std::function<void()> afterWorking_;
  engine::TimerHandle workingTimer_ = 0, countdownTimer_ = 0;
};

template <typename Fn>
auto Controller::guarded(Fn fn) {
  return [self = weak_from_this(), fn = std::move(fn)](auto&&... args) {
    auto controller = self.lock();
    if (controller && controller->alive()) fn(*controller, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace zem::domains::nutrition::features::history::controller
