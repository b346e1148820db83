/*
 * Exercises the planning dialogs from the slider arithmetic up to drawn overlays. The sliders and
 * texts are checked as plain values first; the dialog tests then put a dialog record into
 * `route->dialog`, draw the overlay, find its objects by name or text and send touches to them.
 * Presses change the record, and a change in what is built shows only after another
 * `drawOverlay()`, since `invalidate` merely counts. The preview tests at the end add scrolling,
 * where the offset lives in the record and outlasts a rebuild.
 */
#include "domains/training/week/screen_planning.hpp"
#include "domains/training/week/screen_route.hpp"
#include "engine/runtime.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "tests/domains/training/week_screen/week_screen_fixture.hpp"

namespace zem::domains::training::week::screen {
namespace {

TEST(PlanningSliders, ValuesFollowTheTrackAndStayInRange) {
  // A track of 390 makes the numbers easy to follow: its middle, 195, lies at 1 + 39 / 2 = 20.5
  // repetitions and rounds to 21, and at 0.1 + 4.9 / 2 = 2.55 percent, which rounds to 2.6. An x
  // outside the track gives the nearer end.
  struct Row {
    const char* shows;
    SliderScale scale;
    double x, value;
  } rows[] = {
      {"left end", repetitionScale, 0, 1},         {"right end", repetitionScale, 390, 40},
      {"half way rounds up", repetitionScale, 195, 21}, {"left of the track", repetitionScale, -40, 1},
      {"right of the track", repetitionScale, 500, 40},  {"percent left end", percentScale, 0, 0.1},
      {"percent beyond the end", percentScale, 900, 5}, {"percent half way, halves up", percentScale, 195, 2.6},
      {"percent a tenth", percentScale, 7.96, 0.2},
  };
  for (const auto& row : rows) EXPECT_DOUBLE_EQ(row.scale.valueAt(row.x, 0, 390), row.value) << row.shows;
  // The reverse way, with the track starting at -100: the top value sits at -100 + 390 = 290 and
  // the lowest at -100.
  EXPECT_DOUBLE_EQ(repetitionScale.knobAt(40, -100, 390), 290);
  EXPECT_DOUBLE_EQ(percentScale.knobAt(0.1, -100, 390), -100);
}

TEST(PlanningSliders, OneEndPushesTheOther) {
  struct Row {
    const char* shows;
    bool minimum;
    double value, lower, upper;
  } rows[] = {{"the minimum above the maximum raises it", true, 30, 30, 30},
              {"the maximum below the minimum lowers it", false, 5, 5, 5},
              {"inside the pair nothing else moves", true, 12, 12, 18}};
  for (const auto& row : rows) {
    SliderPair pair{10, 18};
    row.minimum ? pair.setMinimum(row.value) : pair.setMaximum(row.value);
    EXPECT_EQ(pair.minimum, row.lower) << row.shows;
    EXPECT_EQ(pair.maximum, row.upper) << row.shows;
  }
}

struct PlanningTexts : testing::WeekScreenFixture {};

TEST_F(PlanningTexts, TheSetLineWritesCountsCheatsAndDropSets) {
  // A group reads count×rep@weight, with dirty repetitions in brackets and drop sets after a
  // slash, and groups stand two spaces apart. The weight keeps two decimals, 52.25, while the
  // volume is rounded to one, 813.56 to 813.6. Without groups even the volume is left out.
  struct Row {
    const char* shows;
    Json entry;
    std::string line;
  } rows[] = {
      {"three sets with two cheat repetitions", {{"sets", {{{"count", 3}, {"rep", 8}, {"weight", 60}, {"dirty", 2}}}}, {"volume", 1440}},
       "3×8@60(2)  Volume: 1440"},
      {"a missing count is one, drop sets after a slash",
       {{"sets", {{{"rep", 6}, {"weight", 52.25}, {"DS", 3}}, {{"count", 2}, {"rep", 5}, {"weight", 50}}}}, {"volume", 813.56}},
       "1×6@52.25/3  2×5@50  Volume: 813.6"},
      {"no groups, no volume", {{"sets", Json::array()}, {"volume", 0}}, ""},
  };
  for (const auto& row : rows) EXPECT_EQ(summarySetLine(row.entry), row.line) << row.shows;
}

TEST_F(PlanningTexts, TheDecisionIconFollowsTheTargetFirst) {
  const Json planning = {{"bench", {{"name", "bench"}, {"reps", {6, 12}}, {"steps", {50, 60, 70}}}}};
  const Json week = {{"rir_shift", 1}};
  // The order of the tests matters: a target of 0 gives `new` although the same row is also marked
  // as carried, and a carried or skipped target is `move` before any comparison with the previous
  // result. At 60, a target of 9 after 8 is progress, and one of 7 is a repeat.
  struct Row {
    const char* shows;
    Json exercise;
    std::string decision;
  } rows[] = {
      {"no target is new whatever else", {{"name", "bench"}, {"target_rep", 0}, {"carried_target", true}, {"prev_rep", 8}}, "new"},
      {"a carried target moves", {{"name", "bench"}, {"target_rep", 8}, {"target_weight", 60}, {"carried_target", true}}, "move"},
      {"a skipped one too", {{"name", "bench"}, {"target_rep", 8}, {"skipped_target", 1}}, "move"},
      {"above the previous 1RM", {{"name", "bench"}, {"target_rep", 9}, {"target_weight", 60}, {"prev_rep", 8}, {"prev_weight", 60}}, "progress"},
      {"the previous result again", {{"name", "bench"}, {"target_rep", 7}, {"target_weight", 60}, {"prev_rep", 8}, {"prev_weight", 60}}, "repeat"},
  };
  for (const auto& row : rows) EXPECT_EQ(previewDecision(Json::object(), week, row.exercise, planning), row.decision) << row.shows;
  EXPECT_EQ(previewTag(Json::object(), week, {{"name", "squat"}}, planning), "red") << "no planning entry";
  EXPECT_EQ(previewTag({{"freeze_progress", 1}}, week, {{"name", "bench"}, {"prev_rep", 8}, {"prev_weight", 60}}, planning),
            "frozen");
}

struct PlanningDialogsTest : testing::WeekScreenFixture {
  screen_route::WeekRoutePtr route = screen_route::WeekRoute::create(week, {.invalidate = [this] { ++redraws; }});

  void drawOverlay() {
    clear();
    route->overlay(overlayContext());
  }
  static void drag(engine::DisplayObject& strip, double fromX, double toX) {
    auto box = strip.contentBounds();
    const double y = (box.yMin + box.yMax) / 2;
    for (auto [phase, x] : {std::pair{"began", fromX}, std::pair{"moved", toX}, std::pair{"ended", toX}}) {
      engine::Event event;
      event.name = "touch";
      event.phase = phase;
      event.id = 1;
      event.x = x;
      event.y = y;
      event.xStart = fromX;
      event.yStart = y;
      strip.dispatchEvent(event);
    }
  }
  // The x of a value on a slider's track, in content coordinates.
  static double trackX(engine::DisplayObject& strip, const SliderScale& scale, double value) {
    auto box = strip.contentBounds();
    // The strip is wider than its track by 15 on either side, so the bounds are narrowed before
    // the scale turns the value into an x.
    const double left = box.xMin + 15, width = box.xMax - box.xMin - 30;
    return scale.knobAt(value, left, width);
  }
  std::string pairText() {
    for (const auto& text : {"20 — 20", "20 — 30", "30 — 30"})
      if (textShown(root.get(), text)) return text;
    return {};
  }
  static bool textShown(engine::DisplayObject* object, const std::string& wanted, bool part = false) {
    if (auto* text = dynamic_cast<engine::Text*>(object))
      if (part ? text->text().find(wanted) != std::string::npos : text->text() == wanted) return true;
    if (auto* group = dynamic_cast<engine::Group*>(object))
      for (const auto& child : group->children())
        if (textShown(child.get(), wanted, part)) return true;
    return false;
  }
};

TEST_F(PlanningDialogsTest, RepetitionLimitsStartInOrderPushOnDragAndCancelKeepsTheRecord) {
  auto options = std::make_shared<PlanningOptions>();
  // The record starts out of order: the drawn pair begins at 20 — 20, the maximum raised to the
  // minimum, while the record itself keeps 20 and 10 until OK.
  options->minRep = 20;
  options->maxRep = 10;
  options->kind = "planning_rep_range";
  route->dialog = options;
  drawOverlay();
  EXPECT_EQ(pairText(), "20 — 20");
  for (const char* text : {"Alternative variant limits", "Minimum reps", "Maximum reps"})
    EXPECT_TRUE(textShown(root.get(), text)) << "the catalogs' texts of these limits stand in for keys none holds: " << text;
  // No Russian catalog holds those texts: the dialog's own Russian words stand in, not English.
  i18n::runtime::instance().setLocale("ru");
  drawOverlay();
  for (const char* text : {"Границы альтернативных вариантов", "Минимум повторов", "Максимум повторов"})
    EXPECT_TRUE(textShown(root.get(), text)) << text;
  i18n::runtime::instance().setLocale("en");
  drawOverlay();
  auto& minimum = object("week.planning.slider.min");
  drag(minimum, trackX(minimum, repetitionScale, 20), trackX(minimum, repetitionScale, 30));
  EXPECT_EQ(pairText(), "30 — 30") << "the pair follows without a redraw";
  EXPECT_EQ(options->minRep, 20) << "nothing is reported while dragging";
  press(button(webT("main.week.apply_plan_cancel")));
  // Cancel goes back to the load dialog by changing `kind` on the same record, and the limits keep
  // even their odd order.
  EXPECT_EQ(options->kind, "planning_load");
  EXPECT_EQ(options->minRep, 20);
  EXPECT_EQ(options->maxRep, 10);

  options->kind = "planning_rep_range";
  drawOverlay();
  auto& maximum = object("week.planning.slider.max");
  // The maximum starts at 20 here, raised again from the stored 10, and OK leaves the record with
  // both ends in order, 20 and 30.
  drag(maximum, trackX(maximum, repetitionScale, 20), trackX(maximum, repetitionScale, 30));
  press(button("OK"));
  EXPECT_EQ(options->minRep, 20);
  EXPECT_EQ(options->maxRep, 30);
}

TEST_F(PlanningDialogsTest, TheRangeSliderStoresFractionsAndFrozenGroupsDoNotOpenIt) {
  load(testing::bootstrap(testing::weekOf({{testing::exercise("bench_press", 8, {testing::set()})}})));
  auto window = std::make_shared<ProgressWindowDialog>();
  window->parent = std::make_shared<PlanningOptions>();
  window->values = week->progressWindow();
  window->values["freeze_progress_pull"] = true;
  window->values["custom_type_progress"] = true;
  route->dialog = window;
  drawOverlay();
  EXPECT_FALSE(find("week.planning.window.max_progress_pull")) << "a frozen group's boxes do not react";
  ASSERT_TRUE(find("week.planning.window.max_progress_push"));
  ASSERT_TRUE(find("week.planning.window.freeze_progress_pull"));
  tap(object("week.planning.window.freeze_progress_pull"));
  EXPECT_EQ(window->values["freeze_progress_pull"], false);
  drawOverlay();
  ASSERT_TRUE(find("week.planning.window.max_progress_pull"));
  tap(object("week.planning.window.max_progress_pull"));
  ASSERT_EQ(window->rangeSuffix, "_pull");
  drawOverlay();
  auto& maximum = object("week.planning.slider.max");
  // The slider works in percent and the record in fractions: 9 is past the scale's end, stops at 5
  // and is stored as 0.05, and the untouched minimum of 1 stands as 0.01.
  drag(maximum, trackX(maximum, percentScale, 2.5), trackX(maximum, percentScale, 9));
  press(button("OK"));
  EXPECT_FALSE(window->rangeSuffix);
  EXPECT_EQ(window->values["max_progress_pull"], 0.05) << "5 % at most";
  EXPECT_EQ(window->values["min_progress_pull"], 0.01);

  // Setting the suffix by hand opens the same slider as the tap above. Moving the minimum to 2.5
  // stays under the maximum of 5, so it pushes nothing.
  window->rangeSuffix = "_pull";
  drawOverlay();
  auto& minimum = object("week.planning.slider.min");
  drag(minimum, trackX(minimum, percentScale, 1), trackX(minimum, percentScale, 2.5));
  press(button("OK"));
  EXPECT_EQ(window->values["min_progress_pull"], 0.025);
}

TEST_F(PlanningDialogsTest, OnlyTheFirstGuardedPressOfADrawingActsAndOnlyAfterTheDelay) {
  load(testing::bootstrap(testing::weekOf({{testing::exercise("bench_press", 8, {testing::set()})}})));
  auto options = std::make_shared<PlanningOptions>();
  options->progressReady = true;
  route->dialog = options;
  drawOverlay();
  // Both presses land in one drawing, and the first alone may act. At 20 ms before the delay the
  // dialog is still there; 40 ms later, 20 past it, back has closed it.
  press(button(webT("preview.back")));
  press(button(webT("load.action.create")));
  headless.advance(planningPressDelayMs - 20);
  EXPECT_EQ(route->dialog, options);
  headless.advance(40);
  EXPECT_FALSE(route->dialog) << "back acted; create never did";
}

TEST_F(PlanningDialogsTest, EverySixDialogDrawsInBothOrientationsWithCatalogTexts) {
  load(testing::bootstrap(testing::weekOf({{testing::exercise("bench_press", 8, {testing::set(8, 60)})}})));
  auto options = std::make_shared<PlanningOptions>();
  options->progressReady = true;
  options->advanced = true;
  options->mode = "low";
  options->summary = {{"loadedInPlan", {{{"capt", "Bench"}, {"name", "bench_press"}, {"status", "new"}}}}};
  // A copy, because the preview needs another `kind` and a planned week while `options` stays the
  // load dialog and the parent of others.
  auto planned = std::make_shared<PlanningOptions>(*options);
  planned->kind = "planning_preview";
  planned->week = week->buildPlanningWeek(*options, false);
  planned->planningExercises = week->planningExercises;
  auto summary = std::make_shared<PlanningSummary>();
  summary->parent = options;
  summary->summary = options->summary;
  auto window = std::make_shared<ProgressWindowDialog>();
  window->parent = options;
  window->values = week->progressWindow();
  auto settings = std::make_shared<PlanningExerciseSettings>();
  settings->parent = planned;
  settings->ti = settings->ei = 1;
  settings->mode = "high";
  const std::vector<WeekDialogPtr> dialogs = {options, summary, window, settings, planned};
  for (const auto& [width, height] : {std::pair{360.0, 780.0}, std::pair{780.0, 360.0}}) {
    for (const auto& dialog : dialogs) {
      route->dialog = dialog;
      clear();
      EXPECT_TRUE(route->overlay(overlayContext(width, height))) << dialog->kind;
      EXPECT_FALSE(textShown(root.get(), "NO_TEXT", true)) << dialog->kind;
    }
  }
}

// The advanced options, portrait and landscape: each dropdown's text ends left of its arrow and
// no two fields overlap, however their rows had to split.
TEST_F(PlanningDialogsTest, AdvancedOptionFieldsFitBesideTheirArrowsWithoutOverlapping) {
  load(testing::bootstrap(testing::weekOf({{testing::exercise("bench_press", 8, {testing::set(8, 60)})}})));
  auto options = std::make_shared<PlanningOptions>();
  options->advanced = true;
  options->mode = "high";
  route->dialog = options;
  for (const auto& [width, height] : {std::pair{360.0, 780.0}, std::pair{780.0, 360.0}}) {
    clear();
    ASSERT_TRUE(route->overlay(overlayContext(width, height)));
    std::vector<engine::Bounds> frames;
    std::function<void(engine::DisplayObject&)> visit = [&](engine::DisplayObject& object) {
      auto* group = dynamic_cast<engine::Group*>(&object);
      if (!group) return;
      const engine::DisplayObject* frame = nullptr;
      const engine::Text* shown = nullptr;
      // A group counts as a field when it has both the frame and a text as direct children; the
      // first text is the one checked, and children are visited too, as fields may be nested.
      for (const auto& child : group->children()) {
        if (child->name == "text_field.frame") frame = child.get();
        if (auto* text = dynamic_cast<const engine::Text*>(child.get()); text && !shown) shown = text;
        visit(*child);
      }
      if (!frame || !shown) return;
      const auto box = frame->contentBounds();
      frames.push_back(box);
      // The arrow's room is 29 at the frame's right, with 1 of slack: in a frame ending at 200 the
      // text must end by 172.
      EXPECT_LE(shown->contentBounds().xMax, box.xMax - 29 + 1) << shown->text() << " at " << width;
    };
    visit(*root);
    // Without a least number of fields the checks would pass on a drawing where none was found.
    EXPECT_GE(frames.size(), 5u);
    // Two fields overlap only if they cross on both axes; the strict comparison lets neighbours
    // share an edge.
    for (std::size_t i = 0; i < frames.size(); ++i)
      for (std::size_t j = i + 1; j < frames.size(); ++j)
        EXPECT_FALSE(frames[i].xMin < frames[j].xMax && frames[j].xMin < frames[i].xMax &&
                     frames[i].yMin < frames[j].yMax && frames[j].yMin < frames[i].yMax)
            << "fields " << i << " and " << j << " overlap at " << width;
  }
}

// Three trainings of eight cards at 360 x 780: a 488 high list over 2226 of content, each training
// a 38 high title and cards 80 high with 8 between.
struct PreviewNearCardsTest : PlanningDialogsTest {
  // With a gap after the last card too, a training is 38 + 8 × 88 = 742 high, and three make the
  // 2226.
  PlanningOptionsPtr preview = [] {
    auto options = std::make_shared<PlanningOptions>();
    options->kind = "planning_preview";
    std::vector<Json> cards;
    for (int e = 0; e < 8; ++e) cards.push_back(testing::exercise("bench_press", 8, {testing::set(8, 60)}));
    options->week = testing::weekOf({cards, cards, cards});
    return options;
  }();

  PreviewNearCardsTest() {
    load(testing::bootstrap(testing::weekOf({{testing::exercise("bench_press", 8, {testing::set(8, 60)})}})));
    route->dialog = preview;
  }
  // The cards built, as "training.exercise".
  std::vector<std::string> built() {
    std::vector<std::string> cards;
    for (int t = 1; t <= 3; ++t)
      for (int e = 1; e <= 8; ++e)
        if (find("week.planning.preview.target." + std::to_string(t) + "." + std::to_string(e)))
          cards.push_back(std::to_string(t) + "." + std::to_string(e));
    return cards;
  }
  ui::core::scroll_container::ScrollContainer& scroller() {
    auto scrollers = addedOf<ui::core::scroll_container::ScrollContainer>();
    EXPECT_EQ(scrollers.size(), 1u);
    return *scrollers.front();
  }
};

TEST_F(PreviewNearCardsTest, OnlyTheCardsNearTheViewportAreBuilt) {
  // The range reaches 488 / 3, about 163, beyond the viewport on either side. At the top it ends
  // at 651, so 1.7 at 566 is built and 1.8 at 654 is not. From 1000 it runs from 837 to 1651: 2.1,
  // which ends at 860, and 3.2 at 1610 are in, 3.3 at 1698 is not.
  struct Row {
    const char* shows;
    double offset, kept;
    std::vector<std::string> cards;
  } rows[] = {
      {"at the top: the viewport and a third below it", 0, 0, {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"}},
      {"mid-list: a third of the viewport above and below",
       1000, 1000,
       {"2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "3.1", "3.2"}},
      {"an offset kept from a longer week is clamped to the bottom",
       5000, 2226 - 488,
       {"3.1", "3.2", "3.3", "3.4", "3.5", "3.6", "3.7", "3.8"}},
  };
  for (const auto& row : rows) {
    // Drawing writes the clamped offset back to the record: 5000 becomes 2226 - 488 = 1738.
    preview->previewScroll = row.offset;
    drawOverlay();
    EXPECT_EQ(built(), row.cards) << row.shows;
    EXPECT_DOUBLE_EQ(preview->previewScroll, row.kept) << row.shows;
    EXPECT_DOUBLE_EQ(scroller().getOffset(), row.kept) << row.shows;
  }
}

TEST_F(PreviewNearCardsTest, AScrollPastTheBuiltCardsRebuildsAroundWhereItRests) {
  drawOverlay();
  const int before = redraws;
  // The time that follows lets the scroll come to rest; after that the record must hold the new
  // offset, redraw or not.
  scroller().setOffset(150, false);
  headless.advance(1000);
  EXPECT_EQ(redraws, before) << "150 + 488 stays inside the cards built";
  EXPECT_DOUBLE_EQ(preview->previewScroll, 150);

  scroller().setOffset(900, false);
  headless.advance(1000);
  EXPECT_EQ(redraws, before + 1);
  // `invalidate` only counted, so the rebuild is done here. At 900 the range is 737 to 1551: 1.8
  // ends at 734 and stays out, 3.1 starts at 1522 and is the last one in.
  drawOverlay();
  const auto cards = built();
  EXPECT_EQ(cards.front(), "2.1");
  EXPECT_EQ(cards.back(), "3.1");
  EXPECT_DOUBLE_EQ(scroller().getOffset(), 900) << "the offset is kept across the rebuild";

  // The dialog is gone before the scroll has settled, so the late settle finds no preview to
  // redraw.
  scroller().setOffset(2000, false);
  route->dialog = nullptr;
  headless.advance(1000);
  EXPECT_EQ(redraws, before + 1) << "a settle after the preview closed redraws nothing";
}

}  // namespace
}  // namespace zem::domains::training::week::screen
