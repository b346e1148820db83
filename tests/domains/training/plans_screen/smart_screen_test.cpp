// The smart section: its heights and the number dialog's sizes, the day titles, the group captions
// beside their buttons, the entry (meta, then a first week), the scroll anchor across the redraws
// a generation causes, the number dialog, and applies whose answer comes after a sign-out.
#include <gtest/gtest.h>

#include "domains/training/muscle_charts/preview.hpp"
#include "domains/training/plans/screen_route.hpp"
#include "domains/training/plans/smart_screen.hpp"
#include "engine/runtime.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/plans/plans_fixture.hpp"
#include "tests/domains/training/plans_screen/drawing.hpp"

namespace zem::domains::training::plans {
namespace {

using controller::LoadStatus;
using dialog_states::PlanMode;
using testing::listReply;
using testing::reply;
using testing::row;

// The index runs through 0 to 9 and starts over, so the eleventh group of groups(11) carries index
// 0 again while its caption, "g10", stays its own.
Json groups(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back({{"caption", "g" + std::to_string(i)}, {"index", i % 10}});
  return list;
}

// The smallest meta these tests work with: one weight range, and a default step list that names
// that same range by its key.
Json meta() {
  return {{"ok", true},
          {"smart_meta", {{"weight_ranges", Json::parse(R"([{"key": "a", "caption": "A"}])")},
                          {"default_allowed_steps", {"a"}}}}};
}

// Takes one row count for each day and fills every day from the start of the key list, so days({3,
// 2}) is bench, squat, curl and then bench, squat. After five rows the keys repeat: the sixth row
// of a day is bench again.
Json days(std::vector<int> rows) {
  Json lessons = Json::array();
  const char* keys[] = {"bench", "squat", "curl", "row", "bench_2"};
  for (int count : rows) {
    Json day = Json::array();
    for (int i = 0; i < count; ++i) day.push_back(row(keys[i % 5]));
    lessons.push_back(std::move(day));
  }
  return lessons;
}

// Gives every lesson a tag, so both arrays have the same length. The tags are counted before the
// lessons are moved into the reply.
Json week(Json lessons) {
  Json tags = Json::array();
  for (std::size_t i = 0; i < lessons.size(); ++i) tags.push_back("");
  return {{"ok", true}, {"smart", {{"lessons", std::move(lessons)}, {"day_tags", std::move(tags)}}}};
}

// Runs a real route over the fixture's controller, with hooks that only count redraws and note
// navigations. The noPlan hook reads the flag at the moment the route asks, which lets a test
// change it between a press and its answer.
struct SmartScreenTest : testing::PlansFixture {
  bool noPlan = false;
  int redraws = 0;
  std::vector<std::tuple<std::string, std::string>> navigations;
  screen_route::PlansRoutePtr route = screen_route::PlansRoute::create(
      plans, {.invalidate = [this] { ++redraws; },
              .noPlan = [this] { return noPlan; },
              .requestLeave = nullptr,
              .navigate = [this](const std::string& to, const std::string& reason) {
                navigations.emplace_back(to, reason);
              }});
  // A reference into the route, so the route has to be declared, and thereby constructed, before
  // it.
  smart_route::SmartRoute& smart = route->smart();
  std::shared_ptr<ui::core::scroll_container::ScrollContainer> scroller;
  std::shared_ptr<engine::Group> control;

  void SetUp() override {
    Json list = listReply();
    list["muscle_groups"] = groups(10);
    prepared(list);
    // Preparing the controller may leave a result behind; from here the tests count their own from
    // zero.
    results.clear();
  }
  void TearDown() override {
    if (scroller) scroller->destroy();
  }
  // The smart section entered with its meta and a first week of these days.
  void entered(std::vector<int> rows = {3, 2}) {
    // Choosing the section asks for the meta, and only the meta's answer asks for the week. The
    // two replies must therefore be given in this order, and afterwards one generation has been
    // sent.
    route->selectSection("smart");
    answerNext(reply(meta()));
    answerNext(reply(week(days(rows))));
  }
  // A control inside a scroller, as the section draws its controls.
  const engine::DisplayObject& scrolled() {
    // Builds the scroller on the first call and hands out the same control afterwards, so a test
    // may use scrolled() first and *control from then on. Before the first call control is null.
    if (!scroller) {
      // The content is higher than the view, 2000 against 600, which leaves the scroller room to
      // move.
      scroller = ui::core::scroll_container::create({.width = 360, .height = 600, .contentHeight = 2000});
      engine::runtime().stage().root().insert(scroller->view);
      control = engine::Group::create(scroller->content.get());
      control->y = 100;
    }
    return *control;
  }
  // Counts over all requests since the test began, answered or not. The week loaded by entered()
  // is included, so a test that enters starts at 1.
  std::size_t generations() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < http.requests().size(); ++i) count += sentAction(i) == "smart_generate";
    return count;
  }
};

TEST_F(SmartScreenTest, TheSectionsHeightAddsItsParts) {
  // The preview's own height, read from the chart the week gives.
  auto preview = [this](double width) {
    // The chart is read anew on each call because every case puts in other lessons. The gap of 8
    // belongs to the preview and goes away with it when the chart has no height.
    const auto chart = plans->smartChartData();
    const double height = muscle_charts::preview::height(&chart, width);
    return height > 0 ? 8 + height : 0;
  };
  EXPECT_EQ(smart_screen::height(*plans, 400), 240) << "before the meta";
  // Without the meta the height would stay at the fixed 240 and no case below could be measured.
  entered({5, 6});
  // A day card is 58 plus 28 for each row, with 8 between grid rows: 5 and 6 rows give 198 + 8 +
  // 226 = 432. In two columns, days of 2, 4 and 1 rows give 170 for the first pair, set by the 4,
  // then 8 and 86, so 264. The settings card starts at 437; the full split adds 42, the
  // upper/lower and ppl splits 58, and eleven single groups a further 42 * 6 + 38 = 290.
  struct Case {
    const char* shows;
    double width;
    Json lessons;
    Json settings;
    std::size_t groups;
    double settingsCard, grid;
  } cases[] = {
      {"narrow, full body, two days of 5 and 6 rows", 400, days({5, 6}), {{"split", "full"}}, 10, 479,
       (58 + 140) + 8 + (58 + 168)},
      {"wide, two columns: a grid row as high as its higher card", 700, days({2, 4, 1}), {{"split", "full"}}, 10, 479,
       (58 + 112) + 8 + (58 + 28)},
      {"wide with one day: one column", 700, days({2}), {{"split", "full"}}, 10, 479, 58 + 56},
      {"upper and lower", 400, days({1}), {{"split", "upper_lower"}}, 10, 437 + 58, 58 + 28},
      {"pull, push, legs", 400, days({1}), {{"split", "ppl"}}, 10, 437 + 58, 58 + 28},
      {"bro: no day choices", 400, days({1}), {{"split", "bro"}}, 10, 437, 58 + 28},
      {"per group with eleven groups", 400, days({1}), {{"split", "full"}, {"per_group", true}}, 11,
       479 + 42 * 6 + 38, 58 + 28},
      {"no days", 400, Json::array(), {{"split", "bro"}}, 10, 437, 0},
  };
  for (const auto& c : cases) {
    plans->muscleGroups = groups(static_cast<int>(c.groups));
    // Drops what the case before has set. Otherwise per_group would carry over from the eleven
    // groups into the last case and raise its 437.
    plans->smart.settings = nullptr;
    for (const auto& [key, value] : c.settings.items()) plans->setSmartSetting(key, value);
    // The lessons are put in directly, so no case has to send and answer a generation.
    plans->smart.lessons = c.lessons;
    EXPECT_EQ(smart_screen::settingsHeight(plans->smartSettings(), c.groups), c.settingsCard) << c.shows;
    // For the first case the fixed parts and cards come to 8 + 40 + 479 + 8 + 38 + 432 + 18 =
    // 1023, and the preview comes on top.
    EXPECT_EQ(smart_screen::height(*plans, c.width),
              8 + 40 + c.settingsCard + 8 + 38 + c.grid + preview(c.width) + 18)
        << c.shows;
  }
}

// Narrow, a group caption too long even at the smallest size is cut behind an ellipsis short of
// its number button; a short one shows whole.
TEST_F(SmartScreenTest, GroupCaptionsStopShortOfTheirNumberButtons) {
  const std::string longest = "Ellenbogenstreckermuskulatur";
  Json list = groups(4);
  list[0]["caption"] = longest;
  list[1]["caption"] = "Brust";
  plans->muscleGroups = list;
  entered();
  // Number buttons beside the single groups belong to the per-group setting, so it has to be on
  // before the section is drawn.
  plans->setSmartSetting("per_group", true);
  // Written straight into the field, since selectSection would ask for the meta again.
  route->section = "smart";
  testing::Drawing drawing;
  screen::BuildContext context;
  context.theme = ui::design::theme::get("light", nullptr, nullptr);
  context.add = drawing.add();
  context.width = 360;
  context.parent = context.root = drawing.root.get();
  // Taken at the same 360 as the context's width, because the height depends on the width.
  context.contentHeight = route->height(360);
  route->build(context);

  std::vector<const engine::RoundedRect*> buttons;  // the number buttons: 56 x 30
  std::vector<const engine::Text*> captions;
  // Captions and buttons are both direct children of the root, so their coordinates can be
  // compared without conversion.
  for (const auto& child : drawing.root->children()) {
    if (auto face = dynamic_cast<const engine::RoundedRect*>(child.get()); face && face->width == 56)
      buttons.push_back(face);
    // The long caption is found by its beginning because its end may have been cut.
    if (auto text = dynamic_cast<const engine::Text*>(child.get());
        text && (text->text() == "Brust" || text->text().starts_with("Ellenbogen")))
      captions.push_back(text);
  }
  // Must stop the test when it fails, as captions[0] and captions[1] are read further down.
  ASSERT_EQ(captions.size(), 2u);
  for (const auto* caption : captions) {
    const engine::RoundedRect* button = nullptr;
    // Picks the nearest button to the right on the caption's own line. With several groups on one
    // line, a button further along would let an overlap with the nearer one pass.
    for (const auto* face : buttons)
      if (face->y == caption->y && face->x > caption->x && (!button || face->x < button->x)) button = face;
    ASSERT_TRUE(button) << caption->text();
    // A caption's x is its left edge, a button's x its centre. For a button 56 wide the caption
    // has to end at least 28 before that centre.
    EXPECT_LE(caption->x + caption->width(), button->x - button->width / 2) << caption->text();
  }
  EXPECT_EQ(captions[1]->text(), "Brust");
  EXPECT_TRUE(captions[0]->text().ends_with("…")) << captions[0]->text();
  // The ellipsis takes three bytes in UTF-8. What remains without them must be an unchanged
  // beginning of the full caption.
  EXPECT_TRUE(longest.starts_with(captions[0]->text().substr(0, captions[0]->text().size() - 3)));
}

// Both layouts hold 48 buttons, 8 by 6 or 6 by 8. Rows are 36 high with 5 between them, so six
// rows take 216 + 25 = 241 and the dialog 76 + 241 + 18 = 335. The width is the screen less 16,
// but at most 600: 390 gives 374. The height is bounded the same way: on a screen 300 high the 335
// become 284.
TEST_F(SmartScreenTest, TheNumberDialogFitsTheScreen) {
  struct Case {
    const char* shows;
    double screenWidth, screenHeight;
    int columns, rows;
    double width, height, buttonWidth;
  } cases[] = {
      {"landscape: eight columns", 800, 400, 8, 6, 600, 76 + (6 * 36 + 25) + 18, 67},
      {"portrait: six columns", 390, 844, 6, 8, 374, 76 + (8 * 36 + 35) + 18, 53},
      {"square counts as portrait", 500, 500, 6, 8, 484, 417, 71},
      {"a low screen cuts the height", 1000, 300, 8, 6, 600, 284, 67},
  };
  for (const auto& c : cases) {
    const auto size = smart_screen::numberDialogSize(c.screenWidth, c.screenHeight);
    EXPECT_EQ(size.columns, c.columns) << c.shows;
    EXPECT_EQ(size.rows, c.rows) << c.shows;
    EXPECT_EQ(size.width, c.width) << c.shows;
    EXPECT_EQ(size.height, c.height) << c.shows;
    EXPECT_EQ(size.buttonWidth, c.buttonWidth) << c.shows;
  }
}

// A tag with a text of its own gets that text; "full" and a null tag fall back to the numbered
// workout title.
TEST_F(SmartScreenTest, DayTitlesByTag) {
  struct Case {
    Json tag;
    std::string key;
  } cases[] = {
      {"upper", "plans.preview.day_upper"}, {"legs", "plans.preview.day_legs"}, {"chest", "plans.preview.day_chest"},
      {"legs_press", "plans.preview.day_legs_press"}, {"", "plans.dynamic.workout_number"},
      {"full", "plans.dynamic.workout_number"}, {nullptr, "plans.dynamic.workout_number"},
  };
  for (const auto& c : cases) {
    // Only these two titles are expected without the day's number; the others receive n = 2.
    const bool numbered = c.key != "plans.preview.day_chest" && c.key != "plans.preview.day_legs_press";
    EXPECT_EQ(smart_screen::dayTitle(c.tag, 2), numbered ? webT(c.key, {{"n", 2}}) : webT(c.key)) << c.tag;
  }
}

TEST_F(SmartScreenTest, TheEntryLoadsTheMetaThenAFirstWeekOnce) {
  route->selectSection("smart");
  EXPECT_EQ(plans->smart.metaStatus, LoadStatus::loading);
  EXPECT_GE(redraws, 1) << "the placeholder shows at once";
  answerNext(reply(meta()));
  // The test never asks for this request; the meta's answer sends it.
  EXPECT_EQ(sentAction(http.requests().size() - 1), "smart_generate");
  answerNext(reply(week(days({2}))));
  EXPECT_EQ(plans->smart.lessons.size(), 1u);

  // Back again: the meta once more, the week kept.
  route->selectSection("current");
  route->selectSection("smart");
  answerNext(reply(meta()));
  EXPECT_TRUE(http.pending().empty()) << "no second generation";
  EXPECT_EQ(generations(), 1u);
}

TEST_F(SmartScreenTest, AFailedMetaFailsTheRouteLoadAndRetryStartsAgain) {
  // With the section set before the load, the route's load covers the list and then the meta, and
  // its callback waits for both.
  route->section = "smart";
  route->load(collect());
  answerNext(reply(listReply()));
  // The list has succeeded by now, yet the load as a whole reports the meta's code.
  answerNext(testing::refusal("meta_down", 500));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_EQ(results[0].code, "meta_down");
  EXPECT_EQ(generations(), 0u);

  // The retry runs outside any route load. It leads on to the first week but adds nothing to
  // results, which is why the next load brings the count to 2 and not 3.
  smart.actions().retryMeta();
  answerNext(reply(meta()));
  answerNext(reply(week(days({1}))));
  EXPECT_EQ(plans->smart.metaStatus, LoadStatus::ready);

  route->load(collect());
  answerNext(reply(listReply()));
  // The week from the retry is still there, so this load ends with the meta.
  answerNext(reply(meta()));
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].ok) << "the plans reply once the meta is there";
  EXPECT_TRUE(results[1].data->contains("plans"));
}

TEST_F(SmartScreenTest, AStickyAnchorHoldsUntilTheAnswerAndOnceAfter) {
  entered();
  auto actions = smart.actions();
  // Changing a setting captures the anchor, stores the value and sends a generation in one step.
  // The anchor stays sticky until that generation is answered.
  actions.setting("full_days", 4, scrolled());
  ASSERT_TRUE(smart.anchor);
  // The stored key carries the "smart:" prefix, while restoreAnchor takes the key without it.
  EXPECT_EQ(smart.anchor->at.key, "smart:setting:full_days");
  EXPECT_TRUE(smart.anchor->sticky);
  EXPECT_EQ(plans->smartSettings()["full_days"], 4);
  actions.restoreAnchor("setting:full_days", *control);
  actions.restoreAnchor("setting:full_days", *control);
  EXPECT_TRUE(smart.anchor) << "restored on each redraw while the week is awaited";
  // Another control's key must not use up the anchor, as each control of a redraw offers its own.
  actions.restoreAnchor("setting:split", *control);
  answerNext(reply(week(days({1, 1, 1, 1}))));
  ASSERT_TRUE(smart.anchor);
  // The answer does not remove the anchor, since the redraw it causes still needs it. It only
  // marks the next matching restore as the last.
  EXPECT_TRUE(smart.anchor->final);
  actions.restoreAnchor("setting:full_days", *control);
  EXPECT_FALSE(smart.anchor) << "once more after the answer, then forgotten";
}

TEST_F(SmartScreenTest, AnOvertakenGenerationStillMarksTheAnchorFinal) {
  entered();
  auto actions = smart.actions();
  // Neither of the two presses is answered yet, so two generations are pending, and answerNext
  // takes the older first.
  actions.repeatPlan("repeat_top", scrolled());
  actions.repeatPlan("repeat_preview", *control);
  EXPECT_EQ(smart.anchor->at.key, "smart:repeat_preview") << "the newer capture replaces the older";
  answerNext(testing::refusal("boom", 500));  // the first, overtaken
  // The mark does not depend on which generation was answered. It is set here although the refused
  // one no longer counts.
  EXPECT_TRUE(smart.anchor->final);
  EXPECT_TRUE(plans->smart.loading) << "the newest one still runs";
}

TEST_F(SmartScreenTest, AReplacementAnchorsOnceAndOpensThePickerForAnExistingRow) {
  std::vector<smart_route::Replacement> opened;
  // Entering through the fixture's route is enough for the second one too, because both work on
  // the same controller and its lessons.
  entered({3, 2});
  // The route wires the picker; here the hook is watched on a route of its own.
  auto watched = smart_route::SmartRoute::create(
      plans, {.invalidate = [] {}, .shown = nullptr, .openSave = nullptr,
              .openReplace = [&](const smart_route::Replacement& r) { opened.push_back(r); }});
  auto actions = watched->actions();
  // Day and row are counted from 1. Row 2 of day 2 is the second key of the list, squat.
  actions.replace(2, 2, scrolled());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].day, 2);
  EXPECT_EQ(opened[0].targetKey, "squat");
  EXPECT_FALSE(watched->anchor->sticky);
  // Day 2 has two rows. The anchor is captured before the row is looked up, so a press on row 3
  // moves the anchor even though no picker opens.
  actions.replace(2, 3, *control);
  EXPECT_EQ(opened.size(), 1u) << "no such row";
  EXPECT_EQ(watched->anchor->at.key, "smart:replace:2:3");
  actions.restoreAnchor("replace:2:3", *control);
  EXPECT_FALSE(watched->anchor) << "non-sticky: restored once";
  EXPECT_EQ(generations(), 1u) << "a replacement generates nothing";
}

TEST_F(SmartScreenTest, ACaptureOutsideAScrollerKeepsTheOldAnchor) {
  entered();
  auto actions = smart.actions();
  actions.repeatPlan("repeat_top", scrolled());
  // Created without a parent, so there is no scroller above it whose position could be kept.
  auto loose = engine::Group::create();
  actions.setting("split", "bro", *loose);
  EXPECT_EQ(smart.anchor->at.key, "smart:repeat_top");
}

TEST_F(SmartScreenTest, TheNumberDialogSetsATargetOrTheWeeklyMinimumAndGenerates) {
  entered();
  auto actions = smart.actions();
  // Opens the dialog through the actions and captures the anchor at that moment; smart.pickNumber
  // below is the choice made inside it.
  actions.pickNumber("group", 10, "Calves", 4, scrolled());
  ASSERT_TRUE(smart.number);
  EXPECT_EQ(smart.number->anchorKey, "number:group:10");
  EXPECT_EQ(smart.anchor->at.key, "smart:number:group:10");
  smart.pickNumber(12);
  EXPECT_FALSE(smart.number);
  // Group numbers count from 1 and the target list from 0, so group 10 is entry 9.
  EXPECT_EQ(plans->smartSettings()["group_targets"][9], 12);
  EXPECT_EQ(generations(), 2u);
  answerNext(reply(week(days({1}))));

  actions.pickNumber("common", 0, "Weekly", 8, *control);
  // With "common" the number goes to the weekly minimum. The 12 chosen for group 10 before is
  // overwritten too: a minimum of 12 makes its target 6.
  smart.pickNumber(12);
  EXPECT_EQ(plans->smartSettings()["min_sets_week"], 12);
  EXPECT_EQ(plans->smartSettings()["group_targets"][9], 6) << "per group off: every target follows";
  EXPECT_EQ(generations(), 3u);
}

TEST_F(SmartScreenTest, ClosingTheNumberDialogReleasesItsAnchor) {
  struct Case {
    const char* shows;
    bool byBack;
  } cases[] = {{"the close button", false}, {"the back key", true}};
  entered();
  for (const auto& c : cases) {
    auto actions = smart.actions();
    actions.pickNumber("common", 0, "Weekly", 8, scrolled());
    if (c.byBack) EXPECT_TRUE(smart.back()) << c.shows;
    else smart.closeNumber();
    EXPECT_FALSE(smart.number) << c.shows;
    // No generation was sent, so no answer will come to end the sticky anchor. The close has to
    // mark it final itself, and the next redraw then lets it go.
    EXPECT_TRUE(smart.anchor->final) << c.shows;
    // The common number's key has no group number at its end, unlike "number:group:10".
    actions.restoreAnchor("number:common", *control);
    EXPECT_FALSE(smart.anchor) << c.shows;
  }
  EXPECT_FALSE(smart.back()) << "nothing open: the back key goes on";
  EXPECT_EQ(generations(), 1u) << "a close generates nothing";
}

TEST_F(SmartScreenTest, ResetForgetsTheDialogAndTheAnchorAndLateAnswersDoNothing) {
  entered();
  auto actions = smart.actions();
  // Leaves a generation pending, whose answer then arrives after the reset.
  actions.repeatPlan("repeat_top", scrolled());
  actions.pickNumber("common", 0, "Weekly", 8, *control);
  // Taken before the reset, so the comparison at the end covers the reset as well as the late
  // answer.
  const int before = redraws;
  route->reset();
  EXPECT_FALSE(smart.number);
  EXPECT_FALSE(smart.anchor);
  answerNext(reply(week(days({1}))));
  EXPECT_EQ(redraws, before);
}

// Each case sends the apply, resets the route and only then answers. Good and refused answers both
// have to find nothing left to act on.
TEST_F(SmartScreenTest, AnApplyAnsweredAfterAResetChangesNothing) {
  struct Case {
    const char* shows;
    PlanMode mode;
    bool ok;
  } cases[] = {{"smart, good", PlanMode::smart, true}, {"smart, refused", PlanMode::smart, false},
               {"ready, good", PlanMode::ready, true}, {"ready, refused", PlanMode::ready, false}};
  entered();
  plans->templateKey = "base";
  for (const auto& c : cases) {
    // Having no plan is the state in which a good answer would otherwise navigate, so an empty
    // list of navigations really tells something here.
    noPlan = true;
    route->section = "smart";
    route->openCreate(c.mode);
    route->applyPlanDialog("Mine", true);
    route->reset();
    answerNext(c.ok ? reply(listReply()) : testing::refusal("nope", 500));
    EXPECT_TRUE(navigations.empty()) << c.shows;
    EXPECT_EQ(route->section, "current") << c.shows << ": as the reset left it";
    // A refusal that still reaches its dialog raises an alert, as the next test shows; after the
    // reset it must stay silent.
    EXPECT_TRUE(headless.native().alerts.empty()) << c.shows;
  }
}

// The first plan ends in the section of its own mode and leads to the week; a further plan ends in
// "current" and navigates nowhere.
TEST_F(SmartScreenTest, AnApplyFollowsWhetherTheUserHadAPlanAtThePress) {
  struct Case {
    const char* shows;
    PlanMode mode;
    bool noPlanAtPress;
    std::string section;
    bool navigates;
  } cases[] = {{"the first smart plan", PlanMode::smart, true, "smart", true},
               {"another smart plan", PlanMode::smart, false, "current", false},
               {"the first ready plan", PlanMode::ready, true, "ready", true},
               {"another ready plan", PlanMode::ready, false, "current", false}};
  entered();
  plans->templateKey = "base";
  for (const auto& c : cases) {
    navigations.clear();
    noPlan = c.noPlanAtPress;
    // Every case starts from the same section, so "ready" or "current" at the end comes from the
    // apply and not from the case before.
    route->section = "smart";
    route->openCreate(c.mode);
    route->applyPlanDialog("Mine", true);
    noPlan = !c.noPlanAtPress;  // read at the press, not at the answer
    answerNext(reply(listReply()));
    EXPECT_FALSE(route->planDialog) << c.shows << ": the dialog closed";
    EXPECT_EQ(route->section, c.section) << c.shows;
    // Has to stop the test on a wrong count, because navigations[0] is read next.
    ASSERT_EQ(navigations.size(), c.navigates ? 1u : 0u) << c.shows;
    if (c.navigates) {
      EXPECT_EQ(navigations[0], std::make_tuple(std::string("week"), std::string("first_plan_created")));
    }
  }
  route->openCreate(PlanMode::smart);
  route->applyPlanDialog("Mine", true);
  answerNext(testing::refusal("nope", 500));
  // The alerts are never cleared in this test, so exactly one also means that the four good
  // applies raised none.
  ASSERT_EQ(headless.native().alerts.size(), 1u);
  EXPECT_TRUE(route->planDialog) << "a refusal keeps the dialog";
}

}  // namespace
}  // namespace zem::domains::training::plans
