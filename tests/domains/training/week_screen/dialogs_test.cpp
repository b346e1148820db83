/*
 * Checks the week screen's set entry, its target and reserve dialogs, and the route state around
 * them: focus, scroll offset, stored settings and alerts. A test loads a week into the controller
 * first, then opens a dialog through the route's actions or assigns one to the route, draws the
 * overlay and presses what was drawn. Requests are answered by a scripted HTTP double, and time
 * moves only when a test advances it, so a late answer can be placed exactly between two user
 * steps. The pure helpers for validation, lists and offsets are called directly, without drawing.
 */
#include "domains/training/week/screen_route.hpp"
#include "domains/training/week/screen_set_entry.hpp"
#include "src/core/local_settings.hpp"
#include "tests/domains/training/week_screen/week_screen_fixture.hpp"

namespace zem::domains::training::week::screen {
namespace {

using testing::exercise;
using testing::set;
using testing::weekOf;

// A comma or a trailing point is accepted as a decimal mark, and an empty text means 0 even for
// "rep", where a typed "0" is refused. Too many decimals in a weight give the range code, while a
// fraction in "rep" has its own code, "integer".
TEST(SetEntryValidation, EachFieldKeepsItsOwnRange) {
  struct Row { const char* field; const char* text; bool accepted; Json value; const char* error; };
  const Row rows[] = {
      {"weight", "12.", true, 12, ""},          {"weight", "0,5", true, 0.5, ""},
      {"weight", "62.25", true, 62.25, ""},      {"weight", "12.345", false, nullptr, "0–1999"},
      {"weight", "2000", false, nullptr, "0–1999"}, {"weight", "", true, 0, ""},
      {"weight", "abc", false, nullptr, "invalid"}, {"rep", "0", false, nullptr, "1–99"},
      {"rep", "", true, 0, ""},                  {"rep", "8", true, 8, ""},
      {"rep", "8.5", false, nullptr, "integer"}, {"rep", "100", false, nullptr, "1–99"},
      {"rir", "0", true, 0, ""},                 {"rir", "5", false, nullptr, "0–4"},
      {"dropset", "3", true, 3, ""},
  };
  for (const auto& row : rows) {
    auto verdict = validateSetField(row.field, row.text);
    EXPECT_EQ(verdict.accepted, row.accepted) << row.field << " " << row.text;
    if (row.accepted) EXPECT_EQ(verdict.value, row.value) << row.field << " " << row.text;
    else EXPECT_EQ(verdict.code.value_or(""), row.error) << row.field << " " << row.text;
  }
}

// The route keeps a pointer to the settings, so they are declared before it: members are destroyed
// in reverse order, and the route's own reference goes first.
struct WeekDialogsTest : testing::WeekScreenFixture {
  core::local_settings::LocalSettings settings;
  screen_route::WeekRoutePtr route;

  WeekDialogsTest() {
    settings.configure({.appId = "trainer", .defaults = {{"trainingWeekView", {{"progress", true}, {"advanced", false}}},
                                                         {"trainingWeekSelection", 1}}});
    route = screen_route::WeekRoute::create(week, {.settings = &settings, .invalidate = [this] { ++redraws; }});
  }
  // A target dialog of exercise 1 with three variants; the present target is the first.
  TargetDialogPtr targetDialog() {
    auto dialog = std::make_shared<TargetDialog>();
    dialog->ei = 1;
    // The exercise comes from the current workout, so a week must be loaded before this helper is
    // called.
    dialog->exercise = week->training()->at("exercises")[0];
    dialog->name = "Bench";
    dialog->data.rir = 1;
    // The window 80–90 sorts the five variants below: 78 lies under it (red), 81 and 85 inside
    // (green), 87 inside but marked as an alternative, and 91 above (violet).
    dialog->data.minRm = 80;
    dialog->data.maxRm = 90;
    for (auto [rep, weight, rm, tag, alternative] :
         {std::tuple{9.0, 60.0, 78.0, "red", false}, std::tuple{9.0, 62.5, 81.0, "green", false},
          std::tuple{9.0, 65.0, 85.0, "green", false}, std::tuple{10.0, 65.0, 87.0, "green", true},
          std::tuple{9.0, 70.0, 91.0, "violet", false}}) {
      variant_model::Variant item;
      item.rep = rep;
      item.weight = weight;
      item.rm = rm;
      item.tag = tag;
      item.alternative = alternative;
      item.key = variant_model::variantKey(rep, weight);
      dialog->data.items.push_back(item);
    }
    // Selected and current key start out equal, which stands for "nothing chosen yet": accept is
    // disabled, and the list opens on the window's middle instead of on this row.
    dialog->data.currentKey = dialog->selectedKey = dialog->data.items[0].key;
    return dialog;
  }
  // Draws the dialog the route holds at this moment. Call it again after a state change, or the
  // lookups still see the previous drawing.
  void drawOverlay() {
    clear();
    route->overlay(overlayContext());
  }
};

TEST_F(WeekDialogsTest, SetEntryShowsTheAdvancedFieldsOnlyBehindTheExpandButtonInTheBasicView) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(8, 60)}, {{"prev_rep", 8}, {"prev_weight", 57.5}})}})));
  View basic, advanced{.advanced = true};
  auto shown = setEntryOptions({.week = *week, .view = basic, .exercise = 1, .set = 1, .field = "weight", .theme = theme});
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->macroOrder, (std::vector<std::string>{"rep", "weight"}));
  EXPECT_EQ(shown->macroExpandedOrder->size(), 5u);
  EXPECT_EQ(*shown->macroKey, "weight");
  EXPECT_EQ(shown->macroValues["rir"], 1);  // the week's reserve
  EXPECT_EQ(*shown->title, webT("main.info.guide_status_col_set") + " 1 — " + exerciseName(week->training()->at("exercises")[0]));
  EXPECT_EQ(shown->summaryExtras.at(0).value, "8@57.5 (72)");
  EXPECT_EQ(shown->summaryExtras.at(1).value, "8@60 (78)");  // the target counts the reserve
  // Zero reps and weight give a dash, not a computed 0.
  EXPECT_EQ(shown->summaryValue({{"rep", 0}, {"weight", 0}}), "—");
  const auto rm = model::setMetrics(week->week, week->training()->at("exercises")[0], {{"rep", 8}, {"weight", 60}});
  EXPECT_EQ(shown->summaryValue({{"rep", 8}, {"weight", 60}}),
            "78.0 (" + formatWhole(rm.percent) + ")");
  // The eight reps and the week's reserve of one count as nine: 60 * (1 + 9 / 30) = 78. The values
  // passed in name no "rir", so the reserve comes from the week.
  EXPECT_DOUBLE_EQ(rm.oneRm, 78);
  auto full = setEntryOptions({.week = *week, .view = advanced, .exercise = 1, .set = 1, .field = "rep", .theme = theme});
  EXPECT_EQ(full->macroOrder.size(), 5u);
  // The advanced view already lists all five fields, so there is no longer order to expand to.
  EXPECT_FALSE(full->macroExpandedOrder);
  // The workout has one exercise, so number 2 yields an empty result instead of options.
  EXPECT_FALSE(setEntryOptions({.week = *week, .view = basic, .exercise = 2, .set = 1, .field = "rep", .theme = theme}));
}

TEST_F(WeekDialogsTest, ApplyingTheSetEntryStoresNoOwnReserveEqualToTheEffectiveOne) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set()})}})));
  route->view.focusSet = FocusSet{1, 1};
  auto options = setEntryOptions({.week = *week, .view = route->view, .exercise = 1, .set = 1, .field = "rep",
                                  .theme = theme, .apply = [this](const Json& values) {
                                    week->editSet(1, 1, values);
                                  }});
  // The week's reserve is 1, so the "rir" of 1 applied here adds nothing and must not appear in
  // the stored set. The 3 given to the second set below differs from it and is kept.
  options->onApplyValues({{"rep", 8}, {"weight", 60}, {"cheat_rep", 0}, {"dropset", 0}, {"rir", 1}});
  const Json& stored = week->training()->at("exercises")[0]["sets"][0];
  EXPECT_EQ(stored["rep"], 8);
  EXPECT_FALSE(stored.contains("rir"));
  week->editSet(1, 2, {{"rep", 8}, {"weight", 60}, {"rir", 3}});
  EXPECT_EQ(week->training()->at("exercises")[0]["sets"][1]["rir"], 3);
}

TEST_F(WeekDialogsTest, ManualListsFollowTheReserveAndTheWeightSteps) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  auto parent = targetDialog();
  // Reps run from the reserve plus one up to 40, so a reserve of 4 gives 5 to 40, which is 36
  // entries. Weights come out sorted and without duplicates, with 0 in front: steps 10, 5, 2.5, 5
  // become 0, 2.5, 5, 10. Without steps only the 0 remains.
  struct Row { const char* shows; std::int64_t rir; Json meta; std::size_t reps; std::vector<double> weights; };
  const Row rows[] = {
      {"reserve 4", 4, Json::object(), 36, {0}},
      {"own weight and steps", 0, {{"own_weight", true}, {"steps", {10, 5, 2.5, 5}}}, 40, {0, 2.5, 5, 10}},
      {"neither", 1, {{"steps", Json::array()}}, 39, {0}},
  };
  for (const auto& row : rows) {
    parent->data.rir = row.rir;
    parent->data.meta = row.meta;
    auto manual = manualTarget(parent, false);
    EXPECT_EQ(manual->reps.size(), row.reps) << row.shows;
    EXPECT_EQ(manual->reps.front(), row.rir + 1) << row.shows;
    EXPECT_EQ(manual->reps.back(), 40) << row.shows;
    EXPECT_EQ(manual->weights, row.weights) << row.shows;
  }
  // Rows are rounded up: 36 cells in 5 columns need 8 rows, the last holding one cell, and in 8
  // columns they need 5 rows, the last holding four.
  auto grid = manualGrid(36, false, true, 300, 300);
  EXPECT_EQ(grid.columns, 5);
  EXPECT_EQ(grid.rows, 8);
  grid = manualGrid(36, false, false, 300, 300);
  EXPECT_EQ(grid.columns, 8);
  EXPECT_EQ(grid.rows, 5);
  grid = manualGrid(60, true, true, 300, 300);
  EXPECT_EQ(grid.columns, 5);
  EXPECT_GT(grid.contentHeight, 300);  // the rest scrolls
}

TEST_F(WeekDialogsTest, TheTargetListOpensOnTheWindowsMiddleOrOnTheChosenRow) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  // The expected offset is the height of the rows above, plus half the row, minus half the list's
  // height, which centres the row. The first result, 84 + 21 - 20 = 85, equals the window's middle
  // of 85 only by coincidence.
  auto dialog = targetDialog();
  // Rows of 42: the red, two greens (the window's middle is 85: the second green), the violet.
  EXPECT_DOUBLE_EQ(targetListOffset(*dialog, 40), 2 * 42 + 21 - 20);
  dialog->showOther = true;  // the alternative (48 high, 87) is shown after the greens
  EXPECT_DOUBLE_EQ(targetListOffset(*dialog, 40), 2 * 42 + 21 - 20);
  // A selection that differs from the current target takes over from the window's middle. Three
  // rows of 42 and the alternative of 48 stand above the violet one, so the offset is 126 + 48 +
  // 21 - 20 = 175.
  dialog->selectedKey = dialog->data.items[4].key;
  EXPECT_DOUBLE_EQ(targetListOffset(*dialog, 40), 3 * 42 + 48 + 21 - 20);
  // With a list height of 1000 the same sum is 195 - 500, which is negative and is held at 0.
  EXPECT_DOUBLE_EQ(targetListOffset(*dialog, 1000), 0);
  // A key that matches no row opens the list at the top; it does not fall back to the window's
  // middle.
  dialog->selectedKey = "nothing";
  EXPECT_DOUBLE_EQ(targetListOffset(*dialog, 40), 0);
  dialog->showOther = false;
  dialog->selectedKey = dialog->data.items[3].key;  // a hidden alternative shows while chosen
  EXPECT_EQ(visibleItems(*dialog).size(), 5u);
}

TEST_F(WeekDialogsTest, ATargetAcceptWithUnsavedSetsShowsPendingSetsInTheDialog) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set()})}})));
  auto dialog = targetDialog();
  route->dialog = dialog;
  drawOverlay();
  EXPECT_FALSE(button(webT("main.variant_editor.accept")).enabled);  // the present target is chosen
  tap(object("week.target.row." + dialog->data.items[2].key));
  EXPECT_EQ(dialog->selectedKey, dialog->data.items[2].key);
  // This edit is not saved yet when accept is pressed, and that is what makes the accept fail.
  week->editSet(1, 1, {{"rep", 5}, {"weight", 60}});
  drawOverlay();
  auto accept = buttonNamed(webT("main.variant_editor.accept"));
  ASSERT_TRUE(accept && accept->enabled);
  press(*accept);
  EXPECT_EQ(dialog->error, "pending_sets");
  EXPECT_FALSE(dialog->saving);
  EXPECT_EQ(route->dialog, dialog);
  drawOverlay();
  bool shown = false;
  // A std::function is needed because the lambda calls itself for the children. The |= keeps an
  // earlier hit when later texts differ.
  std::function<void(engine::DisplayObject*)> walk = [&](engine::DisplayObject* object) {
    if (auto* text = dynamic_cast<engine::Text*>(object)) shown |= text->text() == "pending_sets";
    if (auto* group = dynamic_cast<engine::Group*>(object))
      for (const auto& child : group->children()) walk(child.get());
  };
  walk(root.get());
  EXPECT_TRUE(shown);
}

TEST_F(WeekDialogsTest, TwoQuickPressesInTheReserveDialogSendOneRequest) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  route->actions().rir();
  drawOverlay();
  http.reply("POST", "/week_rir_update.php", json({{"ok", true}, {"data_rev", 13}}));
  // Both presses act on the same drawing, with no redraw or time between them, so the second must
  // be stopped by the dialog's state and not by a missing button.
  press(button("2"));
  press(button("2"));
  headless.advance(200);
  std::size_t sent = 0;
  for (const auto& request : http.requests()) sent += request.url.find("/week_rir_update.php") != std::string::npos;
  EXPECT_EQ(sent, 1u);
  EXPECT_FALSE(route->dialog);
}

TEST_F(WeekDialogsTest, AReserveRefusedForUnsavedSetsShowsTheSavingTextAndKeepsTheDialog) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  week->editSet(1, 1, {{"rep", 5}, {"weight", 60}});
  route->actions().rir();
  drawOverlay();
  press(button("3"));
  headless.advance(100);
  ASSERT_EQ(headless.native().alerts.size(), 1u);
  EXPECT_EQ(headless.native().alerts[0].title, webT("main.week.fix_rir_title"));
  EXPECT_EQ(headless.native().alerts[0].message, webT("main.status.saving"));
  EXPECT_TRUE(route->dialog);
}

// The answer is due after 500 ms. The reset comes at 100 ms and a new reserve dialog opens at
// once, so the old answer arrives while a dialog of the same kind is showing. Comparing the
// pointers proves that this very dialog was left open.
TEST_F(WeekDialogsTest, ALateReserveAnswerAfterAResetChangesNothing) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  auto slow = json({{"ok", true}, {"data_rev", 13}});
  slow.delayMs = 500;
  http.reply("POST", "/week_rir_update.php", slow);
  route->actions().rir();
  drawOverlay();
  press(button("2"));
  headless.advance(100);
  route->reset();
  route->actions().rir();
  auto reopened = route->dialog;
  headless.advance(600);
  EXPECT_EQ(route->dialog, reopened);
}

TEST_F(WeekDialogsTest, AManualAcceptAnsweredAfterTheUserMovedOnChangesNothing) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  auto slow = json({{"ok", false}, {"error", "refused"}});
  slow.delayMs = 500;
  http.reply("POST", "/week_target_update.php", slow);
  auto parent = targetDialog();
  route->dialog = manualTarget(parent, false);
  drawOverlay();
  press(button(webT("main.variant_editor.accept")));
  // The manual dialog saves through its parent, so the saving flag and the later error are found
  // on the parent. The late answer still settles both there, but must not replace the dialog now
  // shown.
  EXPECT_TRUE(parent->saving);
  route->actions().rir();  // the user moved on to the reserve dialog
  auto reserve = route->dialog;
  headless.advance(600);
  EXPECT_EQ(route->dialog, reserve);
  EXPECT_FALSE(parent->saving);
  EXPECT_EQ(parent->error, "refused");
}

// The second argument of manualTarget decides where Back leads: with true the dialog closes to the
// page, with false the parent dialog returns.
TEST_F(WeekDialogsTest, AManualTargetOpenedDirectlyGoesBackToThePage) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  auto parent = targetDialog();
  route->dialog = manualTarget(parent, true);
  drawOverlay();
  press(button(webT("main.variant_editor.back")));
  EXPECT_FALSE(route->dialog);
  route->dialog = manualTarget(parent, false);
  drawOverlay();
  tap(object("week.manual.cell.12"));
  // The cast is unchecked and relies on the tap leaving the manual dialog in place.
  EXPECT_EQ(std::static_pointer_cast<ManualTargetDialog>(route->dialog)->rep, 12);
  press(button(webT("main.variant_editor.back")));
  EXPECT_EQ(route->dialog, parent);
}

TEST_F(WeekDialogsTest, TimerLaunchFocusSearchesTheCurrentWorkoutFirstThenTheOthersInOrder) {
  Json filled = exercise("bench_press", 8, {set(8, 60), set(8, 60)});
  Json open = exercise("bench_press", 8, {set(8, 60), set()});
  Json untargeted = exercise("row", 0, {set()});
  load(testing::bootstrap(weekOf({{filled}, {untargeted, open}, {filled}, {open}})));
  // The search starts at workout 3, which is filled, then goes to 1, also filled, and stops at 2.
  // There the "row" exercise is passed over although its set is empty, because its rep target is
  // 0, so the focus lands on exercise 2, set 2. Workout 4 has an open set too but comes later.
  week->selectTraining(3);
  route->timerLaunch = true;
  EXPECT_TRUE(route->focusTimerLaunch(360));
  EXPECT_FALSE(route->timerLaunch);
  EXPECT_EQ(week->trainingIndex, 2);
  EXPECT_EQ(settings.get("trainingWeekSelection"), 2);
  ASSERT_TRUE(route->view.focusSet);
  EXPECT_EQ(route->view.focusSet->exerciseIndex, 2);
  EXPECT_EQ(route->view.focusSet->setIndex, 2);
  EXPECT_DOUBLE_EQ(route->scrollOffset, focusOffset(*week, 360, route->view, 2, 2));
  // The counter is read after the focus call, so this redraw comes from a timer and not from the
  // call itself.
  const int before = redraws;
  headless.advance(2);
  EXPECT_EQ(redraws, before + 1);
}

TEST_F(WeekDialogsTest, TimerLaunchWithEverySetFilledOnlyClearsTheFlagAndWaitsForAWeek) {
  Json filled = exercise("bench_press", 8, {set(8, 60)});
  load(testing::bootstrap(weekOf({{filled}, {filled}})));
  route->timerLaunch = true;
  EXPECT_FALSE(route->focusTimerLaunch(360));
  EXPECT_FALSE(route->timerLaunch);
  EXPECT_EQ(week->trainingIndex, 1);
  EXPECT_FALSE(route->view.focusSet);

  // Without a week the search cannot run, so the flag stays set for a later call, unlike above,
  // where a finished search without a hit clears it.
  week->holdState(controller::State::noWeek);
  week->week = nullptr;
  week->weekChanged();
  route->timerLaunch = true;
  EXPECT_FALSE(route->focusTimerLaunch(360));
  EXPECT_TRUE(route->timerLaunch);
}

TEST_F(WeekDialogsTest, ViewSwitchesStoreBothFlagsAndAWorkoutChangeScrollsUp) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}, {exercise("row", 8, {set()})}})));
  auto actions = route->actions();
  actions.toggleView("advanced", true);
  EXPECT_EQ(settings.get("trainingWeekView"), Json({{"progress", true}, {"advanced", true}}));
  route->scrollOffset = 120;
  route->view.focusSet = FocusSet{1, 1};
  // There are only two workouts, so 9 is held at 2, and the stored selection is the corrected
  // number.
  actions.selectTraining(9);
  EXPECT_EQ(week->trainingIndex, 2);
  EXPECT_EQ(settings.get("trainingWeekSelection"), 2);
  EXPECT_EQ(route->scrollOffset, 0);
  EXPECT_FALSE(route->view.focusSet);
  // A flag that is present but not a boolean reads as false, even for "progress", which is true
  // when nothing at all is stored.
  EXPECT_TRUE(screen_route::WeekRoute::storedView({{"progress", "yes"}}).progress == false);
  EXPECT_TRUE(screen_route::WeekRoute::storedView(nullptr).progress);
  EXPECT_FALSE(screen_route::WeekRoute::storedView({{"advanced", 1}}).advanced);
}

TEST_F(WeekDialogsTest, ARefusedPlanApplicationShowsItsMessage) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  http.reply("POST", "/week_plan_apply.php", json({{"ok", false}, {"error", "plan locked"}}));
  route->applyPlan();
  ASSERT_EQ(headless.native().alerts.size(), 1u);
  // The first alert asks for confirmation, and answer 1 sends the request. The answered alert
  // leaves the list, so the count is 1 again below, now for the refusal.
  headless.native().answerAlert(1);
  headless.flush();
  ASSERT_EQ(headless.native().alerts.size(), 1u);
  EXPECT_EQ(headless.native().alerts[0].message, "plan locked");
}

}  // namespace
}  // namespace zem::domains::training::week::screen
