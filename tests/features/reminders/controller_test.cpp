// The reminders controller: loads and their generations, the dialog's turn among overdue kinds,
// the notifications handed to the plug-in and the settings the dialog changes.
#include "tests/features/reminders/reminders_fixture.hpp"

namespace zem::features::reminders::testing {
namespace {

// Holds no dates, so the outcome depends on the stored anchors: after storeLongPastAnchors() the
// kinds are overdue, while without anchors the dates are filled with the present time and nothing
// is due.
const Json allOverdue = {{"ok", true}};
const Json allRecent = {{"ok", true},
                        {"training_last_at", "2026-03-10 08:00:00"},
                        {"nutrition_last_on", "2026-03-10"},
                        {"weight_last_on", "2026-03-10"}};
const Json allLongAgo = {{"ok", true},
                         {"training_last_at", "2026-01-02 08:00:00"},
                         {"nutrition_last_on", "2026-01-02"},
                         {"weight_last_on", "2026-01-02"}};

// Two loads are in flight and the newer is answered first. The older answer then arrives late and
// may change neither the data nor the redraw count, or a slow reply could put 2020 dates over
// current ones.
TEST_F(RemindersFixture, OnlyTheLatestOfTwoRefreshesApplies) {
  auto& c = make();
  c.refresh(false);
  c.refresh(false);
  EXPECT_EQ(c.status, "loading");
  EXPECT_EQ(redraws, 0) << "starting a load does not redraw";
  // A copy, so index 0 still means the older request once the newer one has been answered.
  auto pending = headless.http().pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_NE(headless.http().requests()[0].body.find("locale=en"), std::string::npos);
  headless.http().answer(pending[1], {.body = allRecent.dump()});
  headless.flush();
  headless.http().answer(pending[0], {.body = Json{{"ok", true}, {"training_last_at", "2020-01-01"}}.dump()});
  headless.flush();
  EXPECT_EQ(c.status, "ready");
  EXPECT_EQ(c.data->value("training_last_at", ""), "2026-03-10 08:00:00");
  EXPECT_EQ(redraws, 1);
}

TEST_F(RemindersFixture, AFailedOrInvalidLoadKeepsTheLastStatusAndTheNotifications) {
  installPlugin();
  auto& c = make();
  replyStatus(allRecent);
  c.refresh(false);
  headless.flush();
  const auto scheduled = plugin->count("schedule");
  // Three unusable bodies: ok is false, a list instead of a table, and text that does not parse.
  // After each, the dates of the good load stay readable in data while status turns to error.
  for (const char* body : {R"({"ok": false})", R"([1, 2])", "not json"}) {
    headless.http().reply("POST", "/mobile_reminder_status.php", {.body = body});
    c.refresh(true);
    headless.flush();
    EXPECT_EQ(c.status, "error") << body;
    EXPECT_EQ(c.data->value("training_last_at", ""), "2026-03-10 08:00:00") << body;
    EXPECT_FALSE(c.modal) << body;
  }
  EXPECT_EQ(plugin->count("schedule"), scheduled);
  headless.http().reply("POST", "/mobile_reminder_status.php", {.status = 500, .body = "{}"});
  c.refresh(true);
  headless.flush();
  EXPECT_EQ(c.status, "error");
}

TEST_F(RemindersFixture, TheDialogTakesTurnsFromTheStoredCursor) {
  struct Case {
    Json cursor;
    std::set<std::string> unavailable;
    std::optional<std::string> kind;
    int savedCursor;
  };
  // The cursor is the index of the kind to try first, in the order training, nutrition, weight.
  // Values outside 0 to 2 start at training, which is how the 3 saved after weight wraps round.
  // From 1 with nutrition unavailable, the search goes on to weight and saves 3.
  const Case cases[] = {
      {0, {}, "training", 1},         {1, {}, "nutrition", 2}, {2, {}, "weight", 3},
      {3, {}, "training", 1},         {9, {}, "training", 1},
      {-4, {}, "training", 1},        {1, {"nutrition"}, "weight", 3},
      {0, {"training", "nutrition", "weight"}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    settings.set("reminderModalCursor", c.cursor, false);
    storeLongPastAnchors();
    unavailable = c.unavailable;
    // Each row needs a new controller, since one controller shows its dialog once; the settings
    // stay and carry the cursor in.
    auto& reminders = make();
    replyStatus(allOverdue);
    reminders.refresh(true);
    headless.flush();
    EXPECT_EQ(reminders.modal, c.kind) << c.cursor.dump();
    if (c.kind) {
      EXPECT_EQ(settings.get("reminderModalCursor"), c.savedCursor) << c.cursor.dump();
    }
  }
}

TEST_F(RemindersFixture, AtMostOneDialogPerRunAndNoneForRecentActivity) {
  auto& c = make();
  replyStatus(allRecent);
  c.refresh(true);
  headless.flush();
  EXPECT_FALSE(c.modal);
  // The load before found nothing overdue and so did not use up the run's one dialog.
  replyStatus(allLongAgo);
  c.refresh(true);
  headless.flush();
  ASSERT_EQ(c.modal, "training");
  c.closeModal();
  replyStatus(allLongAgo);
  c.refresh(true);
  headless.flush();
  EXPECT_FALSE(c.modal) << "shown once in this run";
}

TEST_F(RemindersFixture, ANewUserIsNotRemindedAtOnce) {
  auto& c = make();
  replyStatus(allOverdue);
  c.refresh(true);
  headless.flush();
  EXPECT_FALSE(c.modal);
  // The time of this first sight is saved as the anchor and also written into the status as a
  // date, so the 7 days start now instead of having run out.
  EXPECT_EQ(settings.get("reminderEmptyAnchors"), (Json{{"training", kNow}, {"nutrition", kNow}, {"weight", kNow}}));
  EXPECT_EQ(c.data->value("training_last_at", ""), "2026-03-10 12:00:00");
}

TEST_F(RemindersFixture, EveryKindIsScheduledOrCancelledWithItsTexts) {
  installPlugin();
  unavailable = {"weight"};
  auto& c = make();
  replyStatus({{"ok", true}, {"training_last_at", "2026-03-08 12:00:00"}, {"nutrition_last_on", "2026-03-10"}});
  c.refresh(false);
  headless.flush();
  // Training was scheduled first, as calls[0] shows, so argsOf gives the later call, the one for
  // nutrition.
  EXPECT_EQ(plugin->argsOf("schedule")[0], "nutrition");
  EXPECT_EQ(plugin->argsOf("cancel"), Json::array({"weight"}));
  const Json& training = plugin->calls[0].second;
  ASSERT_EQ(plugin->calls[0].first, "schedule");
  // The last training on 8 March 12:00 plus 7 days is 15 March 12:00, or 1773576000 seconds,
  // handed over in milliseconds. The next three follow 2 days, or 172800000 ms, apart.
  EXPECT_EQ(training, Json::array({"training", "1773576000000,1773748800000,1773921600000,1774094400000",
                                   "Time to train", "There has been no training activity for the selected period.",
                                   "Open"}));
}

TEST_F(RemindersFixture, SwitchingOffTheShownKindClosesItsDialogAndCancelsIt) {
  installPlugin();
  storeLongPastAnchors();
  auto& c = make();
  replyStatus(allOverdue);
  c.refresh(true);
  headless.flush();
  ASSERT_EQ(c.modal, "training");
  c.setEnabled("nutrition", false);
  EXPECT_EQ(c.modal, "training");
  c.setEnabled("training", false);
  EXPECT_FALSE(c.modal);
  EXPECT_EQ(plugin->argsOf("cancel"), Json::array({"nutrition"})) << "kinds cancel in order; weight stays planned";
  // Each change goes through the kinds again: the first cancels nutrition, the second training and
  // nutrition, so 1 + 2 = 3.
  EXPECT_EQ(plugin->count("cancel"), 3);
  // The text is stored as the number 14, and the unknown kind on the next line adds nothing to the
  // settings.
  c.setPeriod("weight", "14");
  c.setPeriod("sleep", 3);
  EXPECT_EQ(settings.get("reminders"),
            Json::parse(R"({"training": {"enabled": false, "periodDays": 7}, "nutrition": {"enabled": false,
              "periodDays": 7}, "weight": {"enabled": true, "periodDays": 14}})"));
  EXPECT_EQ(c.settings().at("weight").periodDays, 14);
}

TEST_F(RemindersFixture, BeforeAnyStatusASettingIsOnlySaved) {
  installPlugin();
  auto& c = make();
  c.setEnabled("training", false);
  // With no status loaded there are no dates to plan from, so the plug-in gets neither call.
  EXPECT_EQ(plugin->count("schedule") + plugin->count("cancel"), 0);
  EXPECT_EQ(settings.get("reminders").at("training").at("enabled"), false);
  EXPECT_EQ(redraws, 1);
}

TEST_F(RemindersFixture, StartAsksThePermissionOnceAndFollowsALaunchNotification) {
  installPlugin();
  plugin->answer("canNotify", false);
  plugin->answer("consumeLaunch", "nutrition");
  storeLongPastAnchors();
  auto& c = make();
  replyStatus(allOverdue);
  c.start();
  headless.flush();
  EXPECT_EQ(plugin->count("requestPermission"), 1);
  EXPECT_EQ(settings.get("reminderPermissionAsked"), true);
  EXPECT_EQ(opened, std::vector<std::string>{"nutrition:notification"});
  EXPECT_FALSE(c.modal) << "a run opened from a notification shows no dialog";

  // make() destroys the first controller, so c must not be used from here on. The settings survive
  // it, and the flag stored in them keeps the second start from asking again.
  auto& again = make();
  plugin->answer("consumeLaunch", "");
  replyStatus(allOverdue);
  again.start();
  headless.flush();
  EXPECT_EQ(plugin->count("requestPermission"), 1);
  EXPECT_EQ(again.modal, "training");
}

TEST_F(RemindersFixture, ResumeFollowsANotificationOrLoadsWithoutDialog) {
  installPlugin();
  storeLongPastAnchors();
  auto& c = make();
  replyStatus(allOverdue);
  c.start();
  headless.flush();
  ASSERT_EQ(c.modal, "training");
  engine::Event resume;
  resume.type = "applicationResume";
  plugin->answer("consumeLaunch", "weight");
  // The launch answer decides what a resume does: a kind closes the dialog and opens that kind
  // with no request, a null starts one load. The counts are read without a flush, so the request
  // is made inside onSystem.
  const auto requests = headless.http().requests().size();
  c.onSystem(resume);
  EXPECT_FALSE(c.modal);
  EXPECT_EQ(opened, std::vector<std::string>{"weight:notification"});
  EXPECT_EQ(headless.http().requests().size(), requests);

  plugin->answer("consumeLaunch", Json());
  c.onSystem(resume);
  EXPECT_EQ(headless.http().requests().size(), requests + 1);
  engine::Event suspend;
  suspend.type = "applicationSuspend";
  c.onSystem(suspend);
  EXPECT_EQ(headless.http().requests().size(), requests + 1);
}

TEST_F(RemindersFixture, SolveOpensTheKindAndDestroyDropsAPendingAnswer) {
  storeLongPastAnchors();
  auto& c = make();
  replyStatus(allOverdue);
  c.refresh(true);
  headless.flush();
  c.solve();
  EXPECT_EQ(opened, std::vector<std::string>{"training:modal"});
  EXPECT_FALSE(c.modal);

  c.refresh(false);
  const int before = redraws;
  // From here the answer still on its way must be dropped: status stays as the started load left
  // it, and redraw is not called for an owner that may be gone.
  c.destroy();
  headless.http().answer(headless.http().pending().at(0), {.body = allRecent.dump()});
  headless.flush();
  EXPECT_EQ(c.status, "loading");
  EXPECT_EQ(redraws, before);
}

}  // namespace
}  // namespace zem::features::reminders::testing
