/*
 * Sets up a history controller whose service calls are recorded and then answered by hand, so that
 * a test decides when each reply arrives and what it holds. The state, the settings and the
 * callbacks are shared between fixture and controller, and the counters show what the controller
 * asked for. A test first opens a past day and may go on from there, through the captcha, into an
 * edit session. Every answer belongs to a request that the step before it started, so the order of
 * calls and answers has to stay as it is.
 */
#pragma once
#include <memory>
#include <string>

#include "domains/nutrition/features/history/controller.hpp"
#include "src/core/local_settings.hpp"
#include "tests/domains/nutrition/features/today/today_fixture.hpp"

namespace zem::domains::nutrition::features::history::testing {

using today::testing::Call;
using today::testing::failed;
using today::testing::ok;

inline core::local_settings::Options settingsOptions() {
  return {.appId = "trainer",
          .defaults = {{"today", {{"showSavedMacros", false}, {"showMacroMass", false}, {"showEthanol", false}}},
                       {"nutritionWelcomeSeen", false},
                       {"historyEditOwnerToken", ""}}};
}

// A history controller over the recording fake service, on the virtual clock.
struct HistoryFixture : today::testing::TodayFixture {
  std::shared_ptr<history_state::HistoryState> history = std::make_shared<history_state::HistoryState>();
  std::shared_ptr<controller::Controller> controller;
  int historyRedraws = 0, scrollResets = 0;
  bool historyAlive = true;
  today::diary_state::DiaryState todayDiary;

  HistoryFixture() {
    // Configured before the controller exists, because historyOptions() hands over a pointer to
    // this same settings instance.
    core::local_settings::instance().configure(settingsOptions());
    history->month = "2025-12";
    controller = controller::Controller::create(historyOptions());
  }
  ~HistoryFixture() override { controller->destroy(); }

  controller::Options historyOptions() {
    controller::Options options;
    options.state = history;
    options.service = service;
    options.settings = &core::local_settings::instance();
    // The callbacks capture the fixture itself, so the destructor destroys the controller while
    // the counters and flags are still there.
    options.invalidate = [this] { ++historyRedraws; };
    options.isAlive = [this] { return historyAlive; };
    options.resetScroll = [this] { ++scrollResets; };
    options.todayDisplay = [this] { return &todayDiary; };
    return options;
  }

  today::diary_state::DiaryState& detail() { return *history->detail; }

  // A ready month, and the past day opened from it.
  void opened(const std::vector<Json>& items = {today::testing::item(1, "Oats")}, int revision = 4) {
    controller->prepare(nullptr);
    service->answer("loadHistory", ok({{"days", Json::array({{{"log_date", "2025-12-31"}, {"item_count", 1}}})},
                                       {"day_clock", {{"active_log_date", "2026-01-01"}}}}));
    // The summary is looked up in the month just received, so loadHistory has to be answered
    // first. The active date 2026-01-01 makes 2025-12-31 a past day.
    controller->open("2025-12-31", history_state::summaryOf(*history, "2025-12-31"));
    service->answer("loadDate", ok(today::testing::payload(items, revision, "2025-12-31")));
    ASSERT_TRUE(history->detail);
  }

  // The opened day inside an edit session of `seconds`.
  void editing(const Json& session = {{"remaining_seconds", 1200}}) {
    opened();
    controller->edit();
    service->answer("captchaChallenge", ok({{"challenge_id", "c1"}, {"prompt", "38 + 49"}}));
    controller->acceptCaptcha("c1", "t2");
    service->answer("captchaVerify", ok({{"proof_token", "proof"}}));
    Json reply = {{"day", today::testing::payload({today::testing::item(1, "Oats")}, 4, "2025-12-31")["day"]}};
    // A null session leaves edit_session out of the reply altogether, which is how a test plays an
    // answer without one.
    if (!session.is_null()) reply["edit_session"] = session;
    service->answer("startHistoryEdit", ok(reply));
    ASSERT_TRUE(detail().editing);
  }
};

}  // namespace zem::domains::nutrition::features::history::testing
