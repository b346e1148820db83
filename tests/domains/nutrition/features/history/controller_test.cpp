/*
 * Drives the history controller through a scripted service, a fake clock and recorded native
 * alerts. The month is loaded first, then a day is opened read-only. Editing takes a captcha, a
 * proof token and a session start, in that order, and ends by commit, cancel or timeout. `take`
 * hands a request over so that a test can act before answering it, while `answer` replies
 * directly. Much of what is checked is which late replies may still change the state and when
 * unsent edits are dropped.
 */
#include "domains/nutrition/features/history/controller.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "domains/nutrition/features/history/edit_owner_token.hpp"
#include "engine/error.hpp"
#include "tests/domains/nutrition/features/history/history_fixture.hpp"

namespace zem::domains::nutrition::features::history::testing {
namespace {

using controller::Controller;
using service::RequestResult;

// Starts from complete options and removes one per case, so the message must name exactly that
// one. Reaching the line after `create` means nothing was thrown and is reported as a failure.
TEST_F(HistoryFixture, RequiredOptionsAreNamed) {
  const struct {
    std::function<void(controller::Options&)> drop;
    std::string message;
  } cases[] = {
      {[](controller::Options& o) { o.state.reset(); }, "history state is required"},
      {[](controller::Options& o) { o.service.reset(); }, "nutrition service is required"},
      {[](controller::Options& o) { o.settings = nullptr; }, "settings are required"},
      {[](controller::Options& o) { o.invalidate = nullptr; }, "invalidate callback is required"},
  };
  for (const auto& c : cases) {
    auto options = historyOptions();
    c.drop(options);
    try {
      Controller::create(options);
      ADD_FAILURE() << c.message;
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// The second `prepare` finds the status at loading and adds its callback to the request already
// running. A `prepare` on a loaded month answers at once, and its data carries `cached`.
TEST_F(HistoryFixture, APrepareDuringALoadWaitsForIt) {
  std::vector<RequestResult> answers;
  controller->prepare([&](RequestResult r) { answers.push_back(r); });
  controller->prepare([&](RequestResult r) { answers.push_back(r); });
  EXPECT_EQ(service->count("loadHistory"), 1u);
  EXPECT_EQ(history->status, history_state::LoadStatus::loading);
  service->answer("loadHistory", ok({{"days", Json::array({{{"log_date", "2025-12-03"}}})},
                                     {"day_clock", {{"active_log_date", "2025-12-30"}}}}));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].ok);
  EXPECT_EQ(history->status, history_state::LoadStatus::ready);
  EXPECT_EQ(history->activeDate, "2025-12-30");
  EXPECT_EQ(history->days.size(), 1u);
  EXPECT_EQ(historyRedraws, 0) << "the callbacks redraw";

  controller->prepare([&](RequestResult r) { answers.push_back(r); });
  EXPECT_EQ(service->count("loadHistory"), 1u);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ((*answers[2].data)["cached"], true);
}

// Days left over from an earlier load must not remain beside an error, so the list is emptied.
// Without a reply there is no active date from the server either, and the device's date,
// 2026-01-01 on the fake clock, takes its place.
TEST_F(HistoryFixture, AFailedLoadEmptiesTheMonthAndFallsBackToTheLocalDate) {
  history->days = Json::array({{{"log_date", "2025-11-02"}}});
  controller->retry();
  service->answer("loadHistory", failed(500, "server_error"));
  EXPECT_EQ(history->status, history_state::LoadStatus::error);
  EXPECT_TRUE(history->days.empty());
  EXPECT_EQ(history->activeDate, "2026-01-01");
  EXPECT_EQ(historyRedraws, 1) << "no callback: a redraw";
}

// The opened day takes over the display choice for macros from the active day, which is why it is
// set before opening.
TEST_F(HistoryFixture, AnOpenedDayIsReadOnlyWithTheActiveDaysDisplay) {
  todayDiary.showMacroMass = true;
  opened();
  EXPECT_EQ(history->status, history_state::LoadStatus::ready);
  EXPECT_TRUE(detail().readOnly);
  EXPECT_TRUE(detail().historyMode);
  EXPECT_FALSE(detail().displayOpen);
  EXPECT_TRUE(detail().showMacroMass);
  EXPECT_FALSE(detail().showSavedMacros);
  EXPECT_EQ(detail().historySummary["item_count"], 1);
  EXPECT_EQ(detail().day()->logDate(), "2025-12-31");
  EXPECT_EQ(scrollResets, 1);

  // Opening another day that then fails to load leaves no day open, not even the one shown before.
  controller->open("2025-12-30", nullptr);
  service->answer("loadDate", failed(0, "network_error"));
  EXPECT_EQ(history->status, history_state::LoadStatus::error);
  EXPECT_FALSE(history->detail);
}

// Button 0 cancels and button 1 deletes. The request carries the revision of the opened day, so
// the server can refuse with a conflict if the day has changed since.
TEST_F(HistoryFixture, ADayIsDeletedOnlyOnTheConfirmingButton) {
  opened();
  auto& native = headless.native();
  controller->deleteDay();
  ASSERT_EQ(native.alerts.size(), 1u);
  EXPECT_EQ(native.alerts.back().buttons,
            (std::vector<std::string>{"prototype.cancel", "nutrition.today.delete_day"}));
  native.answerAlert(0);
  EXPECT_EQ(service->count("deleteHistoryDay"), 0u);

  controller->deleteDay();
  native.answerAlert(1);
  EXPECT_TRUE(detail().saving);
  Call call = service->take("deleteHistoryDay");
  EXPECT_EQ(call.body["revision"], 4);
  // A refusal keeps the day open, ends the saving state and stores the code for display, so the
  // same deletion can be tried again.
  call.callback(failed(409, "revision_conflict"));
  EXPECT_FALSE(detail().saving);
  EXPECT_EQ(detail().actionError, "revision_conflict");

  controller->deleteDay();
  native.answerAlert(1);
  // After a deletion the month goes back to idle, because the loaded list still has the deleted
  // day in it.
  service->answer("deleteHistoryDay", ok());
  EXPECT_FALSE(history->detail);
  EXPECT_EQ(history->status, history_state::LoadStatus::idle);
}

// A challenge that cannot be loaded keeps both the error code and the HTTP status, whereas a
// failed verification keeps the code alone. Each new `edit` starts over with a fresh challenge.
TEST_F(HistoryFixture, CaptchaFailuresShowTheirCodeAndClosedDialogsStayClosed) {
  opened();
  controller->edit();
  ASSERT_TRUE(history->captcha);
  EXPECT_EQ(history->captcha->status, history_state::LoadStatus::loading);
  service->answer("captchaChallenge", failed(503, "captcha_unavailable"));
  EXPECT_EQ(history->captcha->status, history_state::LoadStatus::error);
  EXPECT_EQ(history->captcha->code, "captcha_unavailable");
  EXPECT_EQ(history->captcha->statusCode, 503);

  controller->edit();
  service->answer("captchaChallenge", ok({{"challenge_id", "c1"}, {"prompt", "2 + 2"}}));
  EXPECT_EQ(history->captcha->status, history_state::LoadStatus::ready);
  controller->acceptCaptcha("c1", "wrong");
  EXPECT_EQ(history->captcha->status, history_state::LoadStatus::loading);
  service->answer("captchaVerify", failed(400, "captcha_wrong_answer"));
  EXPECT_EQ(history->captcha->status, history_state::LoadStatus::error);
  EXPECT_EQ(history->captcha->code, "captcha_wrong_answer");
  EXPECT_FALSE(history->captcha->statusCode);

  controller->edit();
  service->answer("captchaChallenge", ok({{"challenge_id", "c2"}}));
  controller->acceptCaptcha("c2", "right");
  // A reply of `verified` is not enough. The session start needs the proof token, so without one
  // the dialog shows an error and no start is sent.
  service->answer("captchaVerify", ok({{"verified", true}}));
  EXPECT_EQ(history->captcha->status, history_state::LoadStatus::error) << "no proof in the reply";
  EXPECT_EQ(service->count("startHistoryEdit"), 0u);

  // Closed ("X" or back) while a challenge runs: its answer does not bring the dialog back.
  controller->edit();
  // Closing the dialog does not withdraw the request, so its reply still arrives and has to find
  // the dialog gone without creating it again.
  history->captcha.reset();
  controller->exit();
  service->answer("captchaChallenge", ok({{"challenge_id", "c3"}}));
  EXPECT_FALSE(history->captcha);
}

// Replies of the edit start go to the day object they were asked for, not to whatever the history
// shows when they arrive.
TEST_F(HistoryFixture, AnEditStartBelongsToTheDayItWasAskedFor) {
  opened();
  // A second shared pointer keeps the day alive after `exit` lets go of it, so the test can see
  // where the late reply lands.
  auto asked = history->detail;
  controller->edit();
  service->answer("captchaChallenge", ok({{"challenge_id", "c1"}}));
  controller->acceptCaptcha("c1", "t");
  service->answer("captchaVerify", ok({{"proof_token", "p1"}}));
  Call start = service->take("startHistoryEdit");
  EXPECT_EQ(start.body["date"], "2025-12-31");
  EXPECT_EQ(start.body["proof"], "p1");
  controller->exit();
  // A captcha is put back by hand after the exit, to show that the reply closes the dialog even
  // though the day is no longer on screen.
  history->captcha = history_state::Captcha{};
  start.callback(ok({{"edit_session", {{"remaining_seconds", 100}}}}));
  EXPECT_FALSE(history->detail) << "nothing reopens on screen";
  EXPECT_FALSE(history->captcha);
  EXPECT_TRUE(asked->editing);

  // Cleared before the verification answered: no session, the loading dialog stays.
  controller->open("2025-12-30", nullptr);
  service->answer("loadDate", ok(today::testing::payload({}, 2, "2025-12-30")));
  controller->edit();
  service->answer("captchaChallenge", ok({{"challenge_id", "c2"}}));
  controller->acceptCaptcha("c2", "t");
  // The day disappears between proof and session start, so there is nothing to start a session for
  // and the request is not sent.
  history->detail.reset();
  service->answer("captchaVerify", ok({{"proof_token", "p2"}}));
  EXPECT_FALSE(service->isPending("startHistoryEdit"));
  ASSERT_TRUE(history->captcha);
  EXPECT_EQ(history->captcha->status, history_state::LoadStatus::loading);
}

// Once the proof has been accepted the dialog has done its part, so it closes even if the start is
// refused. The error code moves to the day itself, which stays read-only.
TEST_F(HistoryFixture, AFailedEditStartClosesTheCaptchaAndKeepsTheDayReadOnly) {
  opened();
  controller->edit();
  service->answer("captchaChallenge", ok({{"challenge_id", "c1"}}));
  controller->acceptCaptcha("c1", "t");
  service->answer("captchaVerify", ok({{"proof_token", "p1"}}));
  service->answer("startHistoryEdit", failed(409, "history_edit_locked"));
  EXPECT_FALSE(history->captcha);
  EXPECT_TRUE(detail().readOnly);
  EXPECT_FALSE(detail().editing);
  EXPECT_EQ(detail().actionError, "history_edit_locked");
}

// A second passing rewrites the label texts in place, and the page is redrawn once, when the
// session ends. That end is decided by the local clock, with no cancel or commit sent.
TEST_F(HistoryFixture, TheCountdownRewritesItsLabelsAndEndsTheSessionLocally) {
  editing(nullptr);
  EXPECT_EQ(detail().editRemaining, 3600) << "a reply without edit_session";
  auto label = engine::Text::create(&headless.runtime().stage().root(), {.text = "60:00"});
  // A label already taken off the screen is listed as well, and the countdown has to pass over it
  // and still update the other.
  auto gone = engine::Text::create(&headless.runtime().stage().root(), {.text = "60:00"});
  gone->removeSelf();
  detail().timerLabels = {label, gone};
  const int before = historyRedraws;
  // Ticking twice must not run two countdowns: after one second the label reads 59:59, not 59:58.
  controller->tick();
  controller->tick();
  headless.advance(1000);
  EXPECT_EQ(label->text(), "59:59");
  EXPECT_EQ(historyRedraws, before) << "no redraw for a second";
  // One second has passed already, so this stops 1 ms short of the full 3600 seconds, and the
  // session is still open.
  headless.advance(3599.0 * 1000 - 1);
  EXPECT_TRUE(detail().editing);
  headless.advance(1);
  EXPECT_EQ(label->text(), "00:00");
  EXPECT_FALSE(detail().editing);
  EXPECT_TRUE(detail().readOnly);
  EXPECT_EQ(historyRedraws, before + 1);
  EXPECT_EQ(service->count("cancelHistoryEdit") + service->count("commitHistoryEdit"), 0u);
}

// A change starts a wait of 900 ms, and another change restarts it. With changes at 0 and 500 ms
// the copy goes out at 1400 ms, once, with both edits in it.
TEST_F(HistoryFixture, WorkingCopiesGoOut900MsAfterTheLastChange) {
  editing();
  auto oats = detail().day()->items[0];
  controller->changeItem(oats, "fat_g_100", 2);
  EXPECT_EQ((*oats)["effective_kcal_100"], 58) << "4 x 10 + 9 x 2";
  headless.advance(500);
  controller->changeMass(oats, 80);
  headless.advance(899);
  EXPECT_EQ(service->count("saveHistoryWorking"), 0u);
  headless.advance(1);
  Call working = service->take("saveHistoryWorking");
  EXPECT_EQ(working.body["day"]["items"][0]["mass_g"], 80);
  EXPECT_EQ(working.body["token"], core::local_settings::instance().get("historyEditOwnerToken"));
  // The reply to a working copy also sets the time left, so the countdown follows the server and
  // not just the local clock.
  working.callback(ok({{"edit_session", {{"remaining_seconds", 700}}}}));
  EXPECT_EQ(detail().editRemaining, 700);

  // Adding an item schedules a copy just like changing one. The failed reply leaves both the new
  // item and the remaining time untouched.
  controller->addManual();
  headless.advance(900);
  service->answer("saveHistoryWorking", failed(500, "server_error"));
  EXPECT_EQ(detail().editRemaining, 700) << "failures are silent";
  EXPECT_EQ(detail().day()->items.size(), 2u);
  EXPECT_EQ((*detail().day()->items[1])["_local_unsaved"], true);
}

// Two copies are in play: one already sent with mass 90, and one still waiting with 70. The commit
// replaces the waiting one but must not overtake the sent one, because an older copy arriving
// after the commit could clash with it.
TEST_F(HistoryFixture, ACommitDropsThePendingWorkingCopyAndWaitsForOneOnTheWire) {
  editing();
  auto oats = detail().day()->items[0];
  controller->changeMass(oats, 90);
  headless.advance(900);
  Call onWire = service->take("saveHistoryWorking");
  // This change is never sent as a working copy. Its value reaches the server through the commit
  // body instead.
  controller->changeMass(oats, 70);
  controller->save();
  EXPECT_TRUE(detail().saving);
  EXPECT_EQ(service->count("commitHistoryEdit"), 0u) << "waits for the working copy on the wire";
  headless.advance(5000);
  EXPECT_EQ(service->count("saveHistoryWorking"), 1u) << "the pending copy was dropped";
  onWire.callback(ok());
  Call commit = service->take("commitHistoryEdit");
  EXPECT_EQ(commit.body["day"]["items"][0]["mass_g"], 70) << "the commit carries the last copy";
  // An edit made while the commit is running changes the item on the device but schedules nothing.
  controller->changeMass(oats, 60);
  headless.advance(5000);
  EXPECT_EQ(service->count("saveHistoryWorking"), 1u) << "nothing after the session ended";

  commit.callback(failed(409, "history_edit_session_expired"));
  EXPECT_FALSE(detail().saving);
  EXPECT_EQ(detail().actionError, "history_edit_session_expired");
  // The failure cleared the saving flag, so a second `save` is accepted. Its success closes the
  // day and sets the month to idle.
  controller->save();
  service->answer("commitHistoryEdit", ok());
  EXPECT_FALSE(history->detail);
  EXPECT_EQ(history->status, history_state::LoadStatus::idle);
}

// The buttons lie the other way round than for a deletion: 0 gives up the edit and 1 goes on with
// it.
TEST_F(HistoryFixture, ACancelIsConfirmedAndClosesTheDayWhateverTheAnswer) {
  editing();
  auto& native = headless.native();
  // Leaves a working copy waiting on the timer. Confirming the cancel has to drop it, or it would
  // go out during the 5 seconds that follow.
  controller->changeMass(detail().day()->items[0], 20);
  controller->cancel();
  ASSERT_EQ(native.alerts.size(), 1u);
  EXPECT_EQ(native.alerts.back().title, "common.attention");
  native.answerAlert(1);
  EXPECT_EQ(service->count("cancelHistoryEdit"), 0u);
  ASSERT_TRUE(history->detail);

  controller->cancel();
  native.answerAlert(0);
  headless.advance(5000);
  EXPECT_EQ(service->count("saveHistoryWorking"), 0u);
  Call call = service->take("cancelHistoryEdit");
  EXPECT_EQ(call.body["date"], "2025-12-31");
  // Even a refused cancel closes the day, so nobody is kept in a session that has expired. The
  // month stays ready, unlike after a commit.
  call.callback(failed(409, "history_edit_session_expired"));
  EXPECT_FALSE(history->detail);
  EXPECT_EQ(history->status, history_state::LoadStatus::ready);
}

TEST_F(HistoryFixture, SearchAndManualSaveOfTheOpenedDay) {
  opened();
  // Blanks alone count as no query and send no request.
  controller->search("  ");
  EXPECT_EQ(service->count("searchFoods"), 0u);
  // Both searches are on the wire, and the older one is answered first. Its foods are ignored
  // because the query has moved on to "kefir 2".
  controller->search("kefir");
  controller->search("kefir 2");
  service->answer("searchFoods", ok({{"foods", Json::array({{{"id", 1}}})}}));
  EXPECT_TRUE(detail().foods.empty()) << "an answer for an older query";
  service->answer("searchFoods", ok({{"foods", Json::array({{{"id", 2}, {"name", "Kefir"}}})}}));
  ASSERT_EQ(detail().foods.size(), 1u);
  controller->addFood(detail().foods[0]);
  EXPECT_TRUE(detail().foods.empty());
  EXPECT_TRUE(detail().foodQuery.empty());
  EXPECT_EQ(detail().day()->items.size(), 2u);

  auto manual = std::make_shared<Json>(Json{{"source_code", "manual"}, {"name", "Pie"}, {"mass_g", 130}});
  detail().day()->items.push_back(manual);
  // The second call comes while the first is still running and must not create the food twice.
  controller->saveManual(manual);
  controller->saveManual(manual);
  EXPECT_EQ(service->count("saveManualFood"), 1u);
  service->answer("saveManualFood", ok({{"food", {{"id", 9}, {"name", "Pie"}}}}));
  // The reply holds no mass, so the item keeps the 130 entered by hand and gains the id of the
  // saved food.
  EXPECT_EQ((*detail().day()->items[2])["mass_g"], 130);
  EXPECT_EQ((*detail().day()->items[2])["source_food_id"], 9);
  // The day was opened but never put into editing, so the added items do not lead to a working
  // copy.
  headless.advance(5000);
  EXPECT_EQ(service->count("saveHistoryWorking"), 0u);
}

// The token has two random groups and a last group with the time in seconds, written in hex. The
// first 25 characters cover the prefix and both random groups, so the comparison does not depend
// on the clock.
TEST_F(HistoryFixture, TheOwnerTokenIsMadeOnceAndKept) {
  const std::regex form("^mobile-[0-7][0-9a-f]{7}-[0-7][0-9a-f]{7}-[0-9a-f]{8}$");
  const std::string first = edit_owner_token::make(), second = edit_owner_token::make();
  EXPECT_TRUE(std::regex_match(first, form)) << first;
  EXPECT_NE(first.substr(0, 25), second.substr(0, 25)) << "random groups";

  auto& settings = core::local_settings::instance();
  // Nothing is stored until an edit is started, and from then on the same token is used.
  EXPECT_EQ(settings.get("historyEditOwnerToken"), "");
  editing();
  const Json stored = settings.get("historyEditOwnerToken");
  ASSERT_TRUE(stored.is_string());
  EXPECT_TRUE(std::regex_match(stored.get<std::string>(), form));
  // Everything from character 25 on is the time group, and read as hex it must equal the clock's
  // seconds.
  EXPECT_EQ(std::stoull(stored.get<std::string>().substr(25), nullptr, 16),
            static_cast<unsigned long long>(headless.runtime().wallMs() / 1000));

  // After a restart the stored token is read back.
  settings.configure(settingsOptions());
  settings.load();
  EXPECT_EQ(edit_owner_token::current(settings), stored.get<std::string>());
}

}  // namespace
}  // namespace zem::domains::nutrition::features::history::testing
