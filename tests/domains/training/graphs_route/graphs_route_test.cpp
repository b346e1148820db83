// The graphs route's own decisions: the graph kind and the viewed user, the setters' scroll
// anchors, the alerts, the 1RM history editor with its one save at a time, and the confirmed apply.
#include <gtest/gtest.h>

#include "engine/error.hpp"
#include "tests/domains/training/graphs_route/graphs_route_fixture.hpp"

namespace zem::domains::training::graphs::testing {
namespace {

using Route = GraphsRouteFixture;

// The kind is "group" after the load, so choosing it again is a no-op: selectKind returns false,
// asks for no redraw, and the open record, the offset and the anchor survive. An unknown kind
// throws, and the kind in force stays.
TEST_F(Route, SelectingTheShownKindAgainKeepsEverything) {
  load();
  route->callbacks().edit("bench_press");
  route->callbacks().detail("lesson", *scrolled());
  route->scrollOffset = 120;
  const auto record = route->editor();
  const int before = redraws;
  EXPECT_FALSE(route->selectKind("group", false));
  EXPECT_EQ(route->editor(), record);
  EXPECT_DOUBLE_EQ(route->scrollOffset, 120);
  EXPECT_TRUE(route->anchor());
  EXPECT_EQ(redraws, before);
  EXPECT_THROW(route->selectKind("bars", false), Error);
  EXPECT_EQ(route->kind(), "group");
}

// A real change returns true and drops what belonged to the old page: the record, the anchor and
// the scroll offset. The silent flag affects the redraw alone, so both values pass through the
// same checks.
TEST_F(Route, AnotherKindStartsAtTheTopWithoutEditorOrAnchor) {
  load();
  for (bool silent : {true, false}) {
    // Each pass has to leave "wave" again: the second begins where the first ended, and repeating
    // the shown kind would clear nothing.
    route->selectKind("one_rm", true);
    route->callbacks().edit("bench_press");
    route->callbacks().cols("3", *scrolled());
    route->scrollOffset = 80;
    const int before = redraws;
    EXPECT_TRUE(route->selectKind("wave", silent));
    EXPECT_EQ(route->kind(), "wave");
    EXPECT_FALSE(route->editor());
    EXPECT_FALSE(route->anchor());
    EXPECT_DOUBLE_EQ(route->scrollOffset, 0);
    EXPECT_EQ(redraws - before, silent ? 0 : 1);
  }
}

// Two paths fold the clusters. Entering the kind folds "push", which was opened while another kind
// was shown, and the second load folds "legs" although the kind does not change.
TEST_F(Route, TheProgressWindowOpensWithItsClustersFoldedOnSwitchAndOnEveryLoad) {
  load();
  graphs->setProgressWindowExercisesVisible("push", true);
  route->selectKind("progress_window", true);
  EXPECT_FALSE(graphs->progressWindowExercisesVisible("push"));
  route->callbacks().toggleExercises("legs", true, *loose());
  EXPECT_TRUE(graphs->progressWindowExercisesVisible("legs"));
  load();
  EXPECT_FALSE(graphs->progressWindowExercisesVisible("legs"));
}

TEST_F(Route, AViewedUserChangeClosesTheEditor) {
  load();
  route->callbacks().edit("bench_press");
  ASSERT_TRUE(route->editor());
  route->setUser(9, {{"users", Json::array()}});
  EXPECT_FALSE(route->editor());
  EXPECT_EQ(graphs->selectedUserId, 9);
}

// A setter stores its anchor as the kind, a colon and its own name, such as "group:detail".
// restoreAnchor is given the name without the kind and clears the anchor on a match, so one anchor
// serves one restore.
TEST_F(Route, SettersAnchorTheirControlUnderTheKindAndName) {
  load();
  struct Row {
    const char* shows;
    const char* kind;
    const char* restoreKey;
    bool inScroller;
    const char* anchorKey;  // after the change; "" for none
    bool restored;
  };
  const Row rows[] = {
      {"the setter's name under the kind", "group", "detail", true, "group:detail", true},
      {"another key leaves the anchor", "group", "lesson", true, "group:detail", false},
      {"a control outside a scroller leaves none", "group", "detail", false, "", false},
      {"one_rm's own setter", "one_rm", "detail", true, "one_rm:detail", true},
  };
  // The rows build on each other. The first three stay on "group", where selecting the kind again
  // clears nothing, so the anchor that the second row leaves is still there when the third row's
  // loose control replaces it by none.
  for (const auto& row : rows) {
    route->selectKind(row.kind, true);
    auto control = row.inScroller ? scrolled() : loose();
    const int before = redraws;
    route->callbacks().detail("lesson", *control);
    EXPECT_EQ(redraws - before, 1) << row.shows;
    ASSERT_EQ(route->anchor().has_value(), *row.anchorKey != 0) << row.shows;
    if (!route->anchor()) continue;
    EXPECT_EQ(route->anchor()->key, row.anchorKey) << row.shows;
    route->callbacks().restoreAnchor(row.restoreKey, *control);
    EXPECT_EQ(!route->anchor(), row.restored) << row.shows;
  }
  EXPECT_EQ(graphs->detail, "lesson");
  EXPECT_EQ(graphs->oneRmDetail, "lesson");

  route->selectKind("group", true);
  route->callbacks().detail("exercise", *scrolled());
  route->callbacks().detail("all", *loose());
  EXPECT_FALSE(route->anchor()) << "a later change outside a scroller replaces the anchor by none";
  // A fresh anchor is needed, because the step before left none. The key then matches, so the
  // loose control alone makes the restore fail.
  route->callbacks().detail("lesson", *scrolled());
  route->callbacks().restoreAnchor("detail", *loose());
  EXPECT_TRUE(route->anchor()) << "restoring fails for a control in no scroller";
}

// callbacks() is wired for the kind shown when it is called, so the same call writes the wave's
// fields first and the 1RM's fields later. A setter that the kind lacks is left empty and has to
// be tested before use.
TEST_F(Route, EachKindsSettersReachItsOwnSelections) {
  load();
  route->selectKind("wave", true);
  auto wave = route->callbacks();
  EXPECT_FALSE(wave.source) << "the wave has no source";
  wave.order("last", *loose());
  wave.total(false, *loose());
  wave.micro("4", *loose());
  EXPECT_EQ(graphs->waveOrder, "last");
  EXPECT_FALSE(graphs->waveShowTotal);
  EXPECT_EQ(graphs->waveMicro, "4");
  route->selectKind("one_rm", true);
  route->callbacks().noRir(true, *loose());
  route->callbacks().source("progress", *loose());
  EXPECT_TRUE(graphs->oneRmNoRir);
  EXPECT_EQ(graphs->oneRmSource, "progress");
  EXPECT_EQ(graphs->waveMicro, "4");
}

// The stored key has three parts here. The bare "pull" lacks the "cluster:" part, so it matches
// nothing and leaves the anchor; "cluster:pull" completes the key and uses the anchor up.
TEST_F(Route, TheClusterToggleAnchorsUnderItsClusterKey) {
  load();
  route->selectKind("progress_window", true);
  auto control = scrolled();
  route->callbacks().toggleExercises("pull", true, *control);
  ASSERT_TRUE(route->anchor());
  EXPECT_EQ(route->anchor()->key, "progress_window:cluster:pull");
  route->callbacks().restoreAnchor("pull", *control);
  EXPECT_TRUE(route->anchor());
  route->callbacks().restoreAnchor("cluster:pull", *control);
  EXPECT_FALSE(route->anchor());
}

TEST_F(Route, PointsShowTheirTextWithOneCloseButton) {
  load();
  route->callbacks().point({{"label", "x"}});
  ASSERT_EQ(native().alerts.size(), 1u);
  EXPECT_EQ(native().alerts.back().buttons, std::vector<std::string>{"Close"});
  EXPECT_EQ(native().alerts.back().title, graphs->powerPointText({{"label", "x"}}).title);
}

// --- the history editor

struct Editor : Route {
  void open(const Json& history = sessions({50, 51})) {
    load(userReply(config(history)));
    route->selectKind("one_rm", true);
    route->callbacks().edit("bench_press");
    ASSERT_TRUE(route->editor());
  }
  void answerSave(const Json& saved) {
    answer("/graph_user_save.php", {{"ok", true}, {"config_rev", 8}, {"sessions", saved}});
  }
};

// Two levels are in play: route->editor() is the record of one exercise, and the editor inside it
// is the form for a single session, empty until a session is added or edited.
TEST_F(Editor, EditOpensTheExercisesRecordAndHistory) {
  open();
  EXPECT_EQ(route->editor()->name, "bench_press");
  EXPECT_EQ(route->editor()->data["sessions"].size(), 2u);
  EXPECT_FALSE(route->editor()->editor);
}

TEST_F(Editor, ANewSessionIsSavedInTimeOrderAndClosesTheSessionEditor) {
  open();
  // The form opens without an index, which marks the session as new: applying it grows the list
  // from two to three instead of replacing an entry.
  route->addSession();
  const auto state = route->editor()->editor;
  ASSERT_TRUE(state);
  EXPECT_EQ(state->session, Json::parse(R"([{"rep":8,"weight":0,"count":1}])")) << "one row of 8 at 0";
  EXPECT_FALSE(state->index);
  // Without a time the session counts as time 0: it goes first.
  route->applySession(Json::parse(R"([{"rep":5,"weight":60}])"));
  EXPECT_TRUE(route->editor()->saving);
  const Json sent = savedSessions();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0][0]["weight"], 60);
  EXPECT_EQ(sent[1][0]["weight"], 50);

  route->applySession(Json::parse(R"([{"rep":5,"weight":70}])"));
  EXPECT_EQ(sentTo("/graph_user_save.php"), 1u) << "one save at a time";

  // The form stays open during the save; the success answer closes it and clears saving, which
  // lets the next save through.
  answerSave(sent);
  EXPECT_FALSE(route->editor()->saving);
  EXPECT_FALSE(route->editor()->editor);
  EXPECT_EQ(route->editor()->data["sessions"], sent) << "read again from the controller";
}

TEST_F(Editor, AnEditedSessionReplacesItsPosition) {
  open();
  // Positions count from 1: 2 is the session of weight 51, the one missing from the list that is
  // sent. Its new time of 1 is earlier than that of the remaining session, so the list is sorted
  // again and 90 moves to the front.
  route->editSession(2);
  ASSERT_EQ(route->editor()->editor->index, 2);
  route->applySession(Json::parse(R"([{"rep":3,"weight":90,"time":1}])"));
  const Json sent = savedSessions();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0]["weight"], 90) << "earliest first";
  EXPECT_EQ(sent[1][0]["weight"], 50);
}

TEST_F(Editor, DeleteAsksFirstAndTheOnlySessionLeavesAnEmptyList) {
  open(sessions({50}));
  route->deleteSession(1);
  ASSERT_EQ(native().alerts.size(), 1u);
  EXPECT_EQ(native().alerts.back().message, "Delete this workout from progress history?");
  native().answerAlert(0);
  EXPECT_EQ(sentTo("/graph_user_save.php"), 0u) << "cancelled";
  route->deleteSession(1);
  native().answerAlert(1);
  EXPECT_EQ(savedSessions(), Json::array());
  EXPECT_FALSE(route->editor()->editor) << "the list stays open";
}

// A confirmation belongs to the record that raised the question, not to the exercise's name. The
// reopened record shows the same exercise, yet the old answer must not delete from it.
TEST_F(Editor, AConfirmedDeleteActsOnlyOnTheRecordItAskedAbout) {
  open();
  route->deleteSession(1);
  // Meanwhile the record was closed and the same exercise opened again.
  route->closeRecord();
  route->callbacks().edit("bench_press");
  native().answerAlert(1);
  EXPECT_EQ(sentTo("/graph_user_save.php"), 0u);
  route->deleteSession(1);
  route->selectKind("wave", true);
  native().answerAlert(1);
  EXPECT_EQ(sentTo("/graph_user_save.php"), 0u) << "a kind change dropped the record";
}

TEST_F(Editor, AnAnswerAfterTheRecordClosedChangesNothing) {
  open();
  route->addSession();
  route->applySession(Json::parse(R"([{"rep":5,"weight":60}])"));
  // This hold on the record outlasts closeRecord, so the record can be inspected after the late
  // answer. The answer no longer finds it open in the route and therefore clears neither saving
  // nor the session form.
  const auto record = route->editor();
  route->closeRecord();
  const int before = redraws;
  answerSave(savedSessions());
  EXPECT_FALSE(route->editor());
  EXPECT_TRUE(record->saving) << "the closed record is left alone";
  EXPECT_TRUE(record->editor);
  EXPECT_EQ(redraws, before) << "no redraw of the route's";
}

TEST_F(Editor, AFailedSaveKeepsTheDialogsAndTheEdits) {
  open();
  route->addSession();
  // The form's session is changed in place, so the 42 exists nowhere but in the form until a save
  // succeeds.
  route->editor()->editor->session[0]["weight"] = 42;
  route->applySession(route->editor()->editor->session);
  // The failure clears saving, so the user can try again, and raises an alert. The form keeps its
  // edits while data still holds the two loaded sessions, because a new session enters it with a
  // successful answer only.
  answer("/graph_user_save.php", {{"ok", false}, {"message", "Disk full"}}, 500);
  ASSERT_TRUE(route->editor());
  EXPECT_FALSE(route->editor()->saving);
  ASSERT_TRUE(route->editor()->editor);
  EXPECT_EQ(route->editor()->editor->session[0]["weight"], 42);
  ASSERT_FALSE(native().alerts.empty());
  EXPECT_EQ(native().alerts.back().title, "Progress history");
  EXPECT_EQ(route->editor()->data["sessions"].size(), 2u);
}

// Each back() closes one layer and returns true. Once nothing is open it returns false, which
// tells the caller that the step was not used here.
TEST_F(Editor, BackClosesTheSessionEditorThenTheChartThenTheRecord) {
  open();
  route->openChart("rm");
  route->addSession();
  EXPECT_TRUE(route->back());
  EXPECT_FALSE(route->editor()->editor);
  EXPECT_TRUE(route->editor()->chart);
  EXPECT_TRUE(route->back());
  EXPECT_FALSE(route->editor()->chart);
  EXPECT_TRUE(route->back());
  EXPECT_FALSE(route->editor());
  EXPECT_FALSE(route->back());
}

// --- applying a progress-window recommendation

struct Apply : Route {
  controller::Recommendation recommendation() {
    controller::Recommendation rec;
    rec.recMinPct = 1.4;
    rec.recMaxPct = 2.3;
    // With this set, a refusal in the tests below comes from the route's own checks and not from
    // the recommendation.
    rec.canApply = true;
    return rec;
  }
};

TEST_F(Apply, AnotherUsersChartsGiveThePermissionAlertAndSendNothing) {
  load(userReply(config(), 9, 0));
  const std::size_t sent = http.requests().size();
  route->callbacks().apply("push", recommendation());
  ASSERT_EQ(native().alerts.size(), 1u);
  EXPECT_EQ(native().alerts.back().message, "You do not have permission to change this user’s progress window.");
  EXPECT_EQ(native().alerts.back().buttons.size(), 1u);
  EXPECT_EQ(http.requests().size(), sent);
}

TEST_F(Apply, ConfirmedItSavesAndReportsTheAnswer) {
  load();
  route->callbacks().apply("push", recommendation());
  ASSERT_EQ(native().alerts.size(), 1u);
  EXPECT_EQ(native().alerts.back().buttons, (std::vector<std::string>{"Cancel", "Use as guidance"}));
  native().answerAlert(0);
  EXPECT_EQ(sentTo("/cget.php"), 0u);
  route->callbacks().apply("push", recommendation());
  native().answerAlert(1);
  // A second apply confirmed while the first saves shows nothing and sends nothing.
  route->callbacks().apply("push", recommendation());
  native().answerAlert(1);
  // Counted after the second question was shown and answered, so that dialog is included and
  // exactly one more alert, the first apply's result, may follow.
  const std::size_t alertsWhileSaving = native().alerts.size();
  answer("/cget.php", {{"ok", true}, {"cfg_b64", util::base64::encode("{}")}, {"config_rev", 7}});
  EXPECT_EQ(sentTo("/cget.php"), 1u);
  const int before = redraws;
  answer("/cupload.php", {{"ok", true}, {"config_rev", 8}});
  ASSERT_EQ(native().alerts.size(), alertsWhileSaving + 1) << "one answer, for the first apply";
  EXPECT_EQ(native().alerts.back().message, "Progress window updated.");
  EXPECT_GT(redraws, before);
}

// The question is tied to the load it was asked under. A newer load, even of the same charts, or a
// reset outdates it, and a late yes is ignored.
TEST_F(Apply, AConfirmationAfterANewerLoadAppliesNothing) {
  load();
  route->callbacks().apply("push", recommendation());
  load();
  native().answerAlert(1);
  EXPECT_EQ(sentTo("/cget.php"), 0u);
  route->callbacks().apply("push", recommendation());
  route->reset();
  native().answerAlert(1);
  EXPECT_EQ(sentTo("/cget.php"), 0u) << "nor after a reset";
}

TEST_F(Route, TheUserSelectorIsOnlyOnTheChartsRoute) {
  load();
  route->callbacks().edit("bench_press");
  features::shell::domain::AccessoryContext accessory;
  accessory.route = "week";
  EXPECT_DOUBLE_EQ(route->navigationAccessory(accessory), 0);
  EXPECT_TRUE(route->editor());
}

TEST_F(Route, KindTabsAreIconOnlyInKindOrder) {
  route->selectKind("wave", true);
  const auto tabs = route->secondaryTabs();
  ASSERT_EQ(tabs.items.size(), 6u);
  EXPECT_EQ(tabs.selected, 5);
  EXPECT_EQ(*tabs.items[3].image, "assets/domains/training/images/ui/pic_g1pm.png");
  EXPECT_TRUE(tabs.items[0].iconOnly);
  EXPECT_EQ(*tabs.items[0].minWidth, 23);
  EXPECT_EQ(*tabs.items[0].iconSize, 17);
  EXPECT_FALSE(*tabs.items[0].imageThemeAdaptive);
  tabs.onChange(2);
  EXPECT_EQ(route->kind(), "muscle");
  // Index 9 lies beyond the six tabs and falls back to "group"; if it were ignored, "muscle" would
  // still be shown.
  tabs.onChange(9);
  EXPECT_EQ(route->kind(), "group");
}

}  // namespace
}  // namespace zem::domains::training::graphs::testing
