/*
 * Drives week planning from the finished week to the saved next one, through a real route and
 * controller over scripted HTTP. Finishing or creating a week opens an options record while the
 * merge reads and uploads the config. Create or Update turns that same record into a preview, and
 * accepting the preview uploads it and reloads the week. Replies are scripted before the step that
 * sends the request, and answers arrive when the headless clock is flushed or advanced. Buttons
 * are looked up in the last drawing, so a test draws the overlay again after a change.
 */
#include "domains/training/week/screen_route.hpp"
#include "src/core/local_settings.hpp"
#include "src/util/base64.hpp"
#include "tests/domains/training/week_screen/week_screen_fixture.hpp"

namespace zem::domains::training::week::screen {
namespace {

using testing::exercise;
using testing::set;
using testing::weekOf;

// The config travels as base64 of its JSON text inside the JSON body, so a test passes the plain
// document and this wraps it. The default revision 6 differs from the 9 and 30 that uploads
// answer, which shows whose revision the controller ended up with.
engine::headless::ScriptedReply configRead(const Json& document, int revision = 6) {
  return {200, Json({{"ok", true}, {"cfg_b64", util::base64::encode(document.dump())}, {"config_rev", revision}}).dump()};
}

// The route is given a pointer to settings, so settings is declared first: members are destroyed
// in reverse order and the route goes before what it points to. The controller belongs to the base
// fixture and outlives both.
struct PlanningFlowTest : testing::WeekScreenFixture {
  core::local_settings::LocalSettings settings;
  screen_route::WeekRoutePtr route;

  PlanningFlowTest() {
    settings.configure({.appId = "trainer", .defaults = {{"trainingWeekView", {{"progress", true}, {"advanced", false}}},
                                                         {"trainingWeekSelection", 1}}});
    // Invalidation only counts here and draws nothing, which is why tests call drawOverlay()
    // themselves.
    route = screen_route::WeekRoute::create(week, {.settings = &settings, .invalidate = [this] { ++redraws; }});
  }
  Json weekWith(Json shift) {
    Json made = weekOf({{exercise("bench_press", 8, {set(), set()})}});
    // The number decides the code of the next week: from 7, Create plans "week8", while Update
    // keeps "2026-W52".
    made["week_no"] = 7;
    // A null shift removes the key that weekOf() put there, so the case tested is a week without
    // the field, not one holding null.
    if (shift.is_null()) made.erase("rir_shift");
    else made["rir_shift"] = shift;
    return made;
  }
  // Loads the week, finishes it and lets the merge answer from an unchanged history.
  PlanningOptionsPtr finished(Json shift = 1, const std::string& name = "bench_press") {
    // The name is replaced after the week is built; a name other than bench_press has no entry in
    // the bootstrap's planning exercises.
    Json made = weekWith(shift);
    made["trainings"][0]["exercises"][0]["name"] = name;
    load(testing::bootstrap(made));
    http.reply("POST", "/cget.php", configRead({{"progress", Json::object()}}));
    route->actions().finishWeek();
    headless.flush();
    return options();
  }
  // Null both when no dialog is open and when the open one is of another type, such as the
  // progress window. A test that opens a second dialog therefore keeps the record in a variable
  // first.
  PlanningOptionsPtr options() const { return std::dynamic_pointer_cast<PlanningOptions>(route->dialog); }
  // The earlier drawing is cleared first, so lookups cannot find a button of the previous state.
  void drawOverlay(double width = 360, double height = 780) {
    clear();
    route->overlay(overlayContext(width, height));
  }
  // Matches by substring, so the leading slash matters: "/upload.php" does not count a request to
  // "/cupload.php", whereas "upload.php" would count both. The count covers the whole test, so a
  // test with several loads compares it with an earlier count.
  std::size_t sentTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : http.requests()) count += request.url.find(path) != std::string::npos;
    return count;
  }
  // A press acts only after planningPressDelayMs, hence the clock moves 10 ms past it. A missing
  // button fails the test but returns only from this helper, and the caller carries on.
  void pressAndWait(const std::string& text) {
    auto button = buttonNamed(text);
    ASSERT_TRUE(button) << text;
    press(*button);
    headless.advance(planningPressDelayMs + 10);
  }
};

TEST_F(PlanningFlowTest, TheOptionsStartFromTheWeeksReserve) {
  struct Row {
    const char* shows;
    Json shift;
    bool firstWeek;
    std::int64_t rir;
  } rows[] = {{"a week at reserve 3", 3, false, 3}, {"a week without a shift", nullptr, false, 2}, {"a first week", 3, true, 0}};
  // The reserve comes from rir_shift: 3 gives 3 and a missing shift gives 2. A first week starts
  // at 0 even though its document says 3.
  for (const auto& row : rows) {
    load(testing::bootstrap(weekWith(row.shift)));
    http.reply("POST", "/cget.php", configRead({{"progress", Json::object()}}));
    // The options open within this call, before any answer arrives, so the loading state can be
    // checked ahead of the flush.
    row.firstWeek ? route->actions().createWeek() : route->actions().finishWeek();
    ASSERT_TRUE(options()) << row.shows;
    EXPECT_EQ(options()->rir, row.rir) << row.shows;
    EXPECT_EQ(options()->firstWeek, row.firstWeek) << row.shows;
    EXPECT_TRUE(options()->progressLoading) << row.shows;
    headless.flush();
    EXPECT_TRUE(options()->progressReady) << row.shows;
    EXPECT_TRUE(options()->summary.is_object()) << row.shows;
    // The rows share one route and controller, so the route is reset before the next row loads its
    // week.
    route->reset();
  }
}

TEST_F(PlanningFlowTest, AnUnsentEditGoesOutBeforeTheMergeAndKeepsCreateDisabledMeanwhile) {
  load(testing::bootstrap(weekWith(1)));
  // Leaves a set edit that the server has not received, which the merge has to send before it
  // reads the config.
  week->editSet(1, 1, {{"rep", 8}, {"weight", 60}});
  auto slow = json({{"ok", true}, {"data_rev", 13}});
  // The delay keeps the set update in flight while the overlay is drawn, so Create is seen
  // disabled. The later advance of 1000 ms takes the clock past it.
  slow.delayMs = 300;
  http.reply("POST", "/week_set_update.php", slow);
  http.reply("POST", "/cget.php", configRead({{"progress", Json::object()}}));
  // Revision 9 differs from the 6 of the read, so the check below proves that the controller took
  // over the upload's revision.
  http.reply("POST", "/cupload.php", json({{"ok", true}, {"config_rev", 9}}));
  route->actions().finishWeek();
  drawOverlay();
  EXPECT_TRUE(find(root.get(), "week.dialog.panel"));
  ASSERT_TRUE(buttonNamed(webT("load.action.create")));
  EXPECT_FALSE(button(webT("load.action.create")).enabled);
  headless.advance(1000);
  headless.flush();
  ASSERT_TRUE(options()->progressReady);
  std::size_t set = 0, read = 0;
  // Keeps the position of the last match for each path. If no read was sent, its position stays 0
  // and the comparison fails.
  for (std::size_t i = 0; i < http.requests().size(); ++i) {
    if (http.requests()[i].url.find("/week_set_update.php") != std::string::npos) set = i;
    if (http.requests()[i].url.find("/cget.php") != std::string::npos) read = i;
  }
  EXPECT_LT(set, read);
  EXPECT_EQ(week->configRev, 9);
  EXPECT_TRUE(week->config["progress"].contains("bench_press"));
  // The button checked before belongs to the drawing made during loading; the enabled state shows
  // only in a new one.
  drawOverlay();
  EXPECT_TRUE(button(webT("load.action.create")).enabled);
}

TEST_F(PlanningFlowTest, FailedMergesShowTheirTextAndTheStatusBoxRetries) {
  load(testing::bootstrap(weekWith(1)));
  http.reply("POST", "/cget.php", json({{"ok", false}, {"error", "read refused"}}, 500));
  route->actions().finishWeek();
  drawOverlay();
  tap(object("week.planning.status"));  // nothing to open while loading
  EXPECT_EQ(route->dialog, options());
  headless.flush();
  ASSERT_TRUE(options()->progressError);
  // The failed answer has been used, so the retry needs its own reply before it starts.
  http.reply("POST", "/cget.php", configRead({{"progress", Json::object()}}));
  // Called on the options record directly. It returns to the loading state at once, and the
  // earlier error must be gone when the second read succeeds.
  options()->retryProgress();
  EXPECT_TRUE(options()->progressLoading);
  headless.flush();
  EXPECT_TRUE(options()->progressReady);
  EXPECT_FALSE(options()->progressError);
}

TEST_F(PlanningFlowTest, TwoQuickTapsOnCreateBuildTheWeekOnce) {
  auto record = finished();
  drawOverlay();
  // Held, not looked up again: the first press redraws the dialog.
  auto create = buttonNamed(webT("load.action.create"));
  auto back = buttonNamed(webT("preview.back"));
  ASSERT_TRUE(create && back);
  press(*create);
  press(*back);  // ignored: the first press of the drawing wins
  // Nothing has changed yet, because the accepted press is still waiting out its delay.
  EXPECT_EQ(record->kind, "planning_load");
  headless.advance(planningPressDelayMs + 10);
  // The preview is the same record with another kind, not a new dialog, so pointers held from
  // before stay meaningful.
  EXPECT_EQ(route->dialog, record);
  EXPECT_EQ(record->kind, "planning_preview");
  // Create leaves merge false and plans a new week, from week number 7 to "week8". Showing the
  // preview sends no upload.
  EXPECT_FALSE(record->merge);
  EXPECT_EQ(record->week["week_code"], "week8");
  EXPECT_EQ(sentTo("/upload.php"), 0u);
}

TEST_F(PlanningFlowTest, BackFromThePreviewKeepsTheChoicesOrClosesAFirstWeek) {
  auto record = finished();
  // These values are set away from the start so that a record rebuilt on the way back would be
  // noticed.
  record->advanced = true;
  record->mode = "high";
  record->delta = 4;
  drawOverlay();
  pressAndWait(webT("load.action.update"));
  ASSERT_EQ(record->kind, "planning_preview");
  // Update sets merge and keeps the code of the loaded week, in contrast to Create.
  EXPECT_TRUE(record->merge);
  EXPECT_EQ(record->week["week_code"], "2026-W52");
  drawOverlay();
  pressAndWait(webT("preview.back"));
  EXPECT_EQ(route->dialog, record);
  EXPECT_EQ(record->kind, "planning_load");
  EXPECT_EQ(record->delta, 4);

  // The first-week preview is set up by hand on the same record. With firstWeek set, Back has no
  // options to return to and closes the dialog.
  record->firstWeek = true;
  record->kind = "planning_preview";
  drawOverlay();
  pressAndWait(webT("preview.back"));
  EXPECT_FALSE(route->dialog);
}

TEST_F(PlanningFlowTest, AnAcceptedPreviewReloadsOnTheFirstTrainingAtTheTop) {
  auto record = finished();
  drawOverlay();
  pressAndWait(webT("load.action.create"));
  // Selection 2 and scroll 300 differ from the expected 1 and 0. With the default selection of 1
  // the check would pass even if accepting reset nothing.
  settings.set("trainingWeekSelection", 2);
  route->scrollOffset = 300;
  http.reply("POST", "/upload.php", json({{"ok", true}, {"data_rev", 14}}));
  Json next = weekWith(1);
  // The reload answers with another code than the loaded week, so the new code in the controller
  // proves that the reload happened.
  next["week_code"] = "week8";
  http.reply("POST", "/diary_bootstrap.php", json(testing::bootstrap(next)));
  drawOverlay();
  pressAndWait(webT("preview.accept"));
  // The press delay is over but the upload's answer has not been delivered, so the record is still
  // saving.
  EXPECT_TRUE(record->saving);
  headless.flush();
  EXPECT_FALSE(route->dialog);
  EXPECT_EQ(week->week["week_code"], "week8");
  EXPECT_EQ(week->trainingIndex, 1);
  EXPECT_EQ(settings.get("trainingWeekSelection"), 1);
  EXPECT_EQ(route->scrollOffset, 0);
}

TEST_F(PlanningFlowTest, ARefusedUploadKeepsThePreviewWithItsErrorAndReloadsNothing) {
  struct Row {
    const char* shows;
    engine::headless::ScriptedReply reply;
    std::string error;
  } rows[] = {
      {"refused in a 2xx body", json({{"ok", false}, {"code", "week_task_denied"}, {"error", "not allowed"}}), "not allowed"},
      {"a server failure", json({{"ok", false}, {"error", "broken"}}, 500), "broken"},
  };
  for (const auto& row : rows) {
    auto record = finished();
    drawOverlay();
    pressAndWait(webT("load.action.create"));
    // Counted after this row's own load, because earlier rows have loaded too; from here on the
    // number must not grow.
    const std::size_t loads = sentTo("/diary_bootstrap.php");
    http.reply("POST", "/upload.php", row.reply);
    drawOverlay();
    pressAndWait(webT("preview.accept"));
    headless.flush();
    EXPECT_EQ(route->dialog, record) << row.shows;
    EXPECT_FALSE(record->saving) << row.shows;
    EXPECT_EQ(record->error, row.error) << row.shows;
    EXPECT_EQ(sentTo("/diary_bootstrap.php"), loads) << row.shows;
    route->reset();
  }
}

TEST_F(PlanningFlowTest, AcceptWhileASetEditWaitsAnswersPendingSets) {
  auto record = finished();
  drawOverlay();
  pressAndWait(webT("load.action.create"));
  // Edited after the preview opened, since an edit made earlier would have been sent by the merge.
  // Accepting then stops with "pending_sets" before any upload.
  week->editSet(1, 1, {{"rep", 8}, {"weight", 60}});
  drawOverlay();
  pressAndWait(webT("preview.accept"));
  EXPECT_EQ(record->error, "pending_sets");
  EXPECT_EQ(sentTo("/upload.php"), 0u);
}

TEST_F(PlanningFlowTest, PlanningAnswersAfterAResetChangeNothingAndStillArrive) {
  load(testing::bootstrap(weekWith(1)));
  week->editSet(1, 1, {{"rep", 8}, {"weight", 60}});
  http.reply("POST", "/week_set_update.php", json({{"ok", true}, {"data_rev", 13}}));
  http.reply("POST", "/cget.php", configRead({{"progress", Json::object()}}));
  auto slow = json({{"ok", true}, {"config_rev", 30}});
  // The set update and the read are answered within the first 300 ms, while the config upload
  // takes 500 ms. The controller is thus destroyed with the upload in flight.
  slow.delayMs = 500;
  http.reply("POST", "/cupload.php", slow);
  std::vector<net::RequestResult> merged;
  week->finalizeProgress([&](net::RequestResult result) { merged.push_back(std::move(result)); });
  headless.advance(300);
  ASSERT_TRUE(merged.empty());
  // A switch of person: the next load is another person's week.
  week->destroy();
  // The late answer still reaches the callback, once and as a success, but the controller must
  // take neither revision 30 nor the merged progress from it.
  headless.advance(1000);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_TRUE(merged[0].ok);
  EXPECT_NE(week->configRev, 30);
  EXPECT_FALSE(week->config.contains("progress"));

  auto late = json({{"ok", true}, {"data_rev", 20}});
  // The same check for the plan's upload: it is answered after 500 ms and the controller is
  // destroyed at 100 ms. The callback gets its answer, and no reload may follow.
  late.delayMs = 500;
  http.reply("POST", "/upload.php", late);
  std::vector<net::RequestResult> applied;
  week->applyPlanning(weekWith(1), false, [&](net::RequestResult result) { applied.push_back(std::move(result)); });
  headless.advance(100);
  week->destroy();
  const std::size_t loads = sentTo("/diary_bootstrap.php");
  headless.advance(1000);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_TRUE(applied[0].ok);
  EXPECT_EQ(sentTo("/diary_bootstrap.php"), loads);
}

TEST_F(PlanningFlowTest, ACoachMergesWithoutSavingAndCannotSaveTheWindow) {
  // The second argument replaces the default trainer block and turns trainer mode on. No config
  // reply is scripted because the merge must become ready without a read or an upload.
  load(testing::bootstrap(weekWith(1), {{"auth_user_id", 7}, {"is_trainer_mode", 1}}));
  route->actions().finishWeek();
  headless.flush();
  ASSERT_TRUE(options()->progressReady);
  EXPECT_EQ(sentTo("/cget.php") + sentTo("/cupload.php"), 0u);
  drawOverlay();
  pressAndWait(weekText("user.profile.progress_window", "Окно прогресса"));
  auto window = std::dynamic_pointer_cast<ProgressWindowDialog>(route->dialog);
  ASSERT_TRUE(window);
  drawOverlay();
  press(button(webT("user.actions.save")));
  headless.flush();
  // A refused save leaves the window open with the permissions text, and saving is off so that it
  // does not look busy.
  EXPECT_EQ(route->dialog, window);
  EXPECT_EQ(window->error, webT("gwndprg.errors.permissions"));
  EXPECT_FALSE(window->saving);
}

TEST_F(PlanningFlowTest, TheSummaryStepsBackAndEveryOtherDialogClosesOnBack) {
  auto record = finished();
  drawOverlay();
  tap(object("week.planning.status"));
  ASSERT_TRUE(std::dynamic_pointer_cast<PlanningSummary>(route->dialog)) << "a ready merge's status box opens the summary";
  // Starts again from the options with a summary built by hand, so that its parent is known. Back
  // goes to that parent first, and a second Back closes the options.
  route->dialog = record;
  auto summary = std::make_shared<PlanningSummary>();
  summary->parent = record;
  route->dialog = summary;
  EXPECT_TRUE(route->back());
  EXPECT_EQ(route->dialog, record);
  EXPECT_TRUE(route->back());
  EXPECT_FALSE(route->dialog);
}

TEST_F(PlanningFlowTest, AMergeAnswerStillReachesTheOptionsWhileTheWindowIsOpen) {
  load(testing::bootstrap(weekWith(1)));
  auto slow = configRead({{"progress", Json::object()}});
  slow.delayMs = 300;
  http.reply("POST", "/cget.php", slow);
  route->actions().finishWeek();
  // Held here because options() gives null once the progress window is the open dialog. The answer
  // must reach this record although it is not on screen.
  auto record = options();
  drawOverlay();
  pressAndWait(weekText("user.profile.progress_window", "Окно прогресса"));
  ASSERT_TRUE(std::dynamic_pointer_cast<ProgressWindowDialog>(route->dialog));
  headless.advance(400);
  EXPECT_TRUE(record->progressReady);
  EXPECT_FALSE(record->progressLoading);
}

TEST_F(PlanningFlowTest, TargetChoiceChangesOnlyThePlannedWeek) {
  auto record = finished(1, "plank");
  drawOverlay();
  pressAndWait(webT("load.action.create"));
  // Taken once the preview is open; choosing targets changes the planned week in memory and must
  // add no request.
  const std::size_t requests = http.requests().size();
  // plank has no planning entry: no variants, so the manual dialog opens directly.
  drawOverlay();
  tap(object("week.planning.preview.target.1.1"));
  auto manual = std::dynamic_pointer_cast<ManualTargetDialog>(route->dialog);
  ASSERT_TRUE(manual);
  EXPECT_TRUE(manual->direct);
  drawOverlay();
  press(button(webT("main.variant_editor.back")));
  EXPECT_EQ(route->dialog, record);
  drawOverlay();
  tap(object("week.planning.preview.target.1.1"));
  manual = std::dynamic_pointer_cast<ManualTargetDialog>(route->dialog);
  manual->rep = 10;
  manual->weight = 5;
  drawOverlay();
  // Read just before accepting, as the revision only has to grow from here.
  const auto revision = record->weekRevision;
  press(button(webT("main.variant_editor.accept")));
  EXPECT_EQ(route->dialog, record);
  EXPECT_GT(record->weekRevision, revision) << "the preview's tags are computed again";
  const Json& planned = record->week["trainings"][0]["exercises"][0];
  // The entered repetitions are stored less the planned week's reserve: with a shift of 1, an
  // entered 10 becomes 9. The weight is stored as entered.
  EXPECT_EQ(planned["target_rep"], 10 - record->week["rir_shift"].get<int>());
  EXPECT_EQ(planned["target_weight"], 5);
  EXPECT_EQ(http.requests().size(), requests);
  // The loaded week keeps its target of 60, so the plan is a separate copy.
  EXPECT_NE(week->week["trainings"][0]["exercises"][0]["target_weight"], 5);
}

TEST_F(PlanningFlowTest, AcceptedSettingsReplanTheExerciseByItsDecision) {
  load(testing::bootstrap(weekWith(1)));
  // Replaces the bootstrap's entry with a repetition range of 6 to 12 and weight steps that
  // include 60, the weight both rows expect to keep.
  week->planningExercises = {
      {"bench_press", {{"name", "bench_press"}, {"reps", {6, 12}}, {"steps", {50, 55, 57.5, 60, 62.5, 65, 70}}}}};
  struct Row {
    const char* shows;
    Json exercise;
    std::int64_t rir;
    std::string mode;
    Json targetRep, targetWeight;
  } rows[] = {
      // 7 x 60 at reserve 1 repeats 8 x 60 (effective 8): at reserve 2 the same effort is 6 x 60.
      {"a repeat keeps the effective repetitions at the weight",
       {{"target_rep", 7}, {"target_weight", 60}, {"prev_rep", 8}, {"prev_weight", 60}, {"carried_target", true}}, 2, "mid",
       6, 60},
      {"a reserve equal to the week's is stored as the exercise's own",
       {{"target_rep", 7}, {"target_weight", 60}, {"prev_rep", 8}, {"prev_weight", 60}}, 1, "mid", 7, 60},
  };
  for (const auto& row : rows) {
    auto options = std::make_shared<PlanningOptions>();
    options->week = weekWith(1);
    // Lays the row's fields over the built exercise, so target_rep becomes 7 instead of 8. The
    // options are new for each row, which is why the revision is expected to be exactly 1.
    options->week["trainings"][0]["exercises"][0].update(row.exercise);
    options->planningExercises = week->planningExercises;
    // Hides the fixture's settings inside the loop; this one is the exercise's form, not the local
    // store.
    PlanningExerciseSettings settings;
    settings.parent = options;
    // Training and exercise are counted from one here: 1 and 1 address trainings[0] and
    // exercises[0] in the document.
    settings.ti = settings.ei = 1;
    settings.rir = row.rir;
    settings.mode = row.mode;
    // A shift of 3 is passed on purpose: in mode "mid" it must be stored as 0.
    settings.delta = 3;
    screen_route::applySettings(*week, settings);
    const Json& planned = options->week["trainings"][0]["exercises"][0];
    EXPECT_EQ(planned["target_rep"], row.targetRep) << row.shows;
    EXPECT_EQ(planned["target_weight"], row.targetWeight) << row.shows;
    EXPECT_EQ(planned["rir"], row.rir) << row.shows;
    EXPECT_EQ(planned["delta"], 0) << row.shows << ": the normal range has no shift";
    // Once replanned, the target no longer counts as carried over, so the first row's flag must be
    // gone.
    EXPECT_FALSE(planned.contains("carried_target")) << row.shows;
    EXPECT_EQ(options->weekRevision, 1u) << row.shows;
  }
}

}  // namespace
}  // namespace zem::domains::training::week::screen
