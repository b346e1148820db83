/*
 * Compares what the week screen measures with what it draws: amounts and cut texts, column shares,
 * heights of header, cards, page and footer, and the controls that work in a given state. A test
 * usually loads a week through the fixture or holds a state on it, calls the measuring function,
 * then draws and looks objects up by name, type, colour or image path. Edits made in place to the
 * week's Json are followed by `weekChanged()` before the next measurement. Tests that call
 * `footer()` directly hold the sync first, because the context they pass takes its height from it.
 */
#include "domains/training/week/screen.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "tests/domains/training/week/state_names.hpp"
#include "tests/domains/training/week_screen/week_screen_fixture.hpp"

namespace zem::domains::training::week::screen {
namespace {

using testing::exercise;
using testing::set;
using testing::weekOf;
using controller::State;
using controller::Sync;

struct WeekLayoutTest : testing::WeekScreenFixture {
  // The footer of a `width`-wide content area standing on the 780-high screen's bottom.
  FooterContext footerAt(double width) {
    FooterContext context;
    context.theme = theme;
    context.add = adder();
    context.root = root.get();
    context.width = width;
    // Depends on the sync the week holds at this moment: at 360 wide a conflict gives 86 and a
    // saved week 46. Hold the sync before calling, or the footer is laid out for the wrong height.
    context.height = footerHeight(*week, width);
    context.x = width / 2;
    context.bottom = 780;
    return context;
  }
};

// The first two rows reach one catalog text by a bare and by a prefixed key, so a missed lookup
// would show as the fallback. The rows with `no_such_text` prove that placeholders are filled in
// the fallback too, and that `{name}` is left standing when the parameters lack it.
TEST_F(WeekLayoutTest, WeekTextLooksUpTheMainNamespaceAndFallsBackWithItsPlaceholders) {
  struct Row { const char* shows; std::string key, fallback; Json params; std::string text; };
  const Row rows[] = {
      {"a page group gets main. in front", "week.finish", "Завершить неделю", Json::object(), "Finish week"},
      {"a key already in main stays", "main.week.finish", "x", Json::object(), "Finish week"},
      {"a group of another namespace is looked up as it is", "preview.weight_range_exhausted", "x", Json::object(),
       webT("preview.weight_range_exhausted")},
      {"no catalog holds it: the fallback", "week.no_such_text", "Завершить неделю", Json::object(), "Завершить неделю"},
      {"a placeholder filled", "week.no_such_text", "План — {name}", {{"name", "Жим"}}, "План — Жим"},
      {"a placeholder without its parameter stays", "week.no_such_text", "Изменить план — {name}", Json::object(),
       "Изменить план — {name}"},
  };
  for (const auto& row : rows) EXPECT_EQ(weekText(row.key, row.fallback, row.params), row.text) << row.shows;
}

TEST(WeekNumbers, AmountsDropTrailingZerosAndWholesRoundHalfUp) {
  struct Row { Json value; std::optional<int> decimals; const char* text; };
  // Without decimals an amount is cut, not rounded: 62.25 gives 62 and 2.7 gives 2, yet 1.9999999
  // gives 2, so a value a hair below a whole counts as that whole. A numeric string is read as its
  // number, while "abc" and null become 0.
  const Row rows[] = {
      {62.5, 1, "62.5"}, {60, 1, "60"}, {62.25, std::nullopt, "62"}, {62.04, 1, "62"}, {2.7, std::nullopt, "2"},
      {62.5, 2, "62.5"}, {"abc", 1, "0"}, {nullptr, 2, "0"}, {"7.5", 1, "7.5"}, {1.9999999, std::nullopt, "2"},
      // Halves up, as the results show the same weight: binary printing would give 66.2 and 107.2.
      {66.25, 1, "66.3"}, {107.25, 1, "107.3"}, {62.45, 1, "62.5"}, {12.125, 2, "12.13"},
  };
  for (const auto& row : rows) EXPECT_EQ(formatAmount(row.value, row.decimals), row.text) << row.value.dump();
  // Unlike an amount without decimals, a whole is rounded: 84.5 goes up to 85 and 84.49 down to
  // 84.
  EXPECT_EQ(formatWhole(84.5), "85");
  EXPECT_EQ(formatWhole(84.49), "84");
}

TEST_F(WeekLayoutTest, EllipsizeKeepsWholeWordsThatFitWithTheEllipsis) {
  const double line = measure("Ag", 10, false).height;
  EXPECT_EQ(ellipsize("short text", 200, 10, false, line), "short text");
  std::string cut = ellipsize("one two three four five six seven eight nine ten", 60, 10, false, line);
  ASSERT_TRUE(cut.ends_with("…"));
  EXPECT_LE(measure(cut, 10, false, 60).height, line);
  EXPECT_EQ(cut.rfind("one", 0), 0u);
  // A single word is wider than 10 but has no place to break, so it stays one line high and is
  // returned whole. With a second word behind it, that word is dropped and the ellipsis joins the
  // first.
  EXPECT_EQ(ellipsize("Supercalifragilistic", 10, 10, false, line), "Supercalifragilistic");  // one line still
  EXPECT_EQ(ellipsize("Supercalifragilistic expialidocious", 10, 10, false, line), "Supercalifragilistic…");
  // Half a line is too low for anything, and the result is then the whole text with the ellipsis,
  // not an empty string.
  EXPECT_EQ(ellipsize("ab cd", 100, 10, false, line / 2), "ab cd…");  // not even the first word fits
}

TEST(WeekColumns, PortraitMovesThreePointsFromWeightToReserve) {
  struct Row { bool advanced, progress, portrait; std::vector<double> percents; };
  // With `advanced` the move is 24 to 21 and 14 to 17, or without progress 28 to 25 and 18 to 21,
  // so a row's total stays at 100 or 94. Without `advanced` three or two columns are left, which
  // share 100.
  const Row rows[] = {
      {true, true, false, {17, 24, 11, 11, 14, 23}}, {true, true, true, {17, 21, 11, 11, 17, 23}},
      {true, false, false, {20, 28, 14, 14, 18}},    {true, false, true, {20, 25, 14, 14, 21}},
      {false, true, true, {28, 36, 36}},             {false, false, true, {40, 60}},
  };
  for (const auto& row : rows) {
    std::vector<double> got;
    for (const auto& column : columns({.progress = row.progress, .advanced = row.advanced}, row.portrait))
      got.push_back(column.percent);
    EXPECT_EQ(got, row.percents) << row.advanced << row.progress << row.portrait;
  }
}

TEST_F(WeekLayoutTest, TheMeasuredHeaderEqualsTheDrawnOneInEveryViewAndForm) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set()})}})));
  for (double width : {360.0, 712.0}) {
    for (bool progress : {false, true}) {
      for (bool advanced : {false, true}) {
        View view{.progress = progress, .advanced = advanced, .guide = true};
        draw(view, {}, width);
        auto* panel = static_cast<engine::RoundedRect*>(find("week.header"));
        auto* card = find("week.card.1");
        ASSERT_TRUE(panel && card);
        // The panel is placed by its middle and the card by its top, so half the panel's height is
        // added before the gap of 6 is checked.
        const double panelBottom = panel->y + panel->height / 2;
        EXPECT_DOUBLE_EQ(panel->height, headerHeight(view, width));
        EXPECT_DOUBLE_EQ(card->y, panelBottom + 6) << width << progress << advanced;
        // The guide gets the width less 12: 712 leaves 700, where it is wide, and 360 leaves 348,
        // where it is not.
        EXPECT_EQ(guideLayout(view, width - 12).wide, width >= 712);
        // The guide's last block ends inside the panel.
        const auto guide = guideLayout(view, width - 12);
        EXPECT_NEAR(guideTop + guide.height + 5, panel->height, 1e-9);
      }
    }
  }
}

TEST_F(WeekLayoutTest, ATwoLineTitleMovesRowsAndFocusOffsetsAlike) {
  const std::string longName = "a very long exercise name that wraps onto a second line on a phone";
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set(), set()}),
                                   exercise("x", 8, {set(), set()}, {{"capt", longName}})}})));
  View view;
  auto one = cardMetrics(*week, week->training()->at("exercises")[0], 348);
  auto two = cardMetrics(*week, week->training()->at("exercises")[1], 348);
  ASSERT_GT(two.titleExtra, 0);
  EXPECT_DOUBLE_EQ(two.headerH, one.headerH + two.titleExtra);
  const double header = headerHeight(view, 360);
  // An offset sums what lies above the set: the header, 8, the card's own header, less 18. For set
  // 2 of the second card, the whole first card, a gap of 7 and one 23 high row come on top.
  EXPECT_DOUBLE_EQ(focusOffset(*week, 360, view, 1, 1), header + 8 + one.headerH - 18);
  EXPECT_DOUBLE_EQ(focusOffset(*week, 360, view, 2, 2), header + 8 + one.h + 7 + two.headerH + 23 - 18);
  // No set asked for means the first set; an exercise past the end of the two loaded gives 0, the
  // top of the page.
  EXPECT_DOUBLE_EQ(focusOffset(*week, 360, view, 2, std::nullopt), focusOffset(*week, 360, view, 2, 1));
  EXPECT_EQ(focusOffset(*week, 360, view, 3, 1), 0);
  // The drawn row sits 21 below the offset, the focus margin above the set's top.
  draw(view);
  auto* card = find("week.card.2");
  ASSERT_TRUE(card);
  // The cell's y is its middle and is relative to the card, so half of 23 comes off and the card's
  // y goes on to get the set's top on the page.
  auto* row = find(card, "week.cell.rep.2");
  ASSERT_TRUE(row);
  // Card positions are from the page's top.
  EXPECT_NEAR(card->y + row->y - 23.0 / 2 - focusOffset(*week, 360, view, 2, 2), 21, 1e-9);
  EXPECT_DOUBLE_EQ(screen::height(*week, 360, view), std::max(250.0, header + 8 + one.h + 7 + two.h + 7));
}

// The card metrics are kept between redraws: a set added in place (with word of it), a title that wraps, another
// workout or another width must each give the page the height and drawing of what it now shows.
TEST_F(WeekLayoutTest, KeptCardMetricsFollowTheWeekTheWorkoutAndTheWidth) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set()})},
                                   {exercise("bench_press", 8, {set(), set(), set(), set()})}})));
  View view;
  const double header = headerHeight(view, 360);
  auto expected = [&](double width) {
    double total = headerHeight(view, width) + 8;
    for (const Json& exercise : week->training()->at("exercises"))
      total += cardMetrics(*week, exercise, width - 12).h + 7;
    return std::max(250.0, total);
  };
  const double two = screen::height(*week, 360, view);
  EXPECT_DOUBLE_EQ(two, expected(360));
  week->week["trainings"][0]["exercises"][0]["sets"].push_back(set());
  // Tells the week that its Json was edited, so the kept metrics are not reused; the added set
  // must then show as exactly one more row of 23.
  week->weekChanged();
  EXPECT_DOUBLE_EQ(screen::height(*week, 360, view), two + 23) << "a set added in place";
  week->week["trainings"][0]["exercises"][0]["capt"] =
      "a very long exercise name that wraps onto a second line on a phone";
  week->week["trainings"][0]["exercises"][0]["name"] = "x";
  week->weekChanged();
  EXPECT_GT(screen::height(*week, 360, view), two + 23) << "a title that wraps";
  EXPECT_DOUBLE_EQ(screen::height(*week, 360, view), expected(360));
  // The index counts from 1, so 2 is the workout with four sets. No `weekChanged()` follows here:
  // the kept metrics have to notice a new index, and below a new width, by themselves.
  week->trainingIndex = 2;
  EXPECT_DOUBLE_EQ(screen::height(*week, 360, view), expected(360)) << "another workout";
  EXPECT_DOUBLE_EQ(screen::height(*week, 1280, view), expected(1280)) << "another width";
  draw(view);
  ASSERT_TRUE(find("week.card.1"));
  EXPECT_TRUE(find(find("week.card.1"), "week.cell.rep.4")) << "the drawing walks the same cards";
  EXPECT_DOUBLE_EQ(focusOffset(*week, 360, view, 1, 1), header + 8 + cardMetrics(*week, week->training()->at("exercises")[0], 348).headerH - 18);
}

// Of the week beyond its workout, a kept card reads the body weight and the reserve: each shows in
// the plan line's 1RM of a body-weight exercise as soon as it changes (in place, with word of it).
TEST_F(WeekLayoutTest, KeptCardMetricsFollowTheBodyWeightAndTheReserveOfTheWeek) {
  load(testing::bootstrap(weekOf({{exercise("pull_up", 8, {set()}, {{"own_weight", true}, {"target_weight", 10}})}})));
  week->week["body_weight"] = 80;
  week->weekChanged();
  const CardLabels labels = CardLabels::lookUp();
  const struct {
    const char* change;
    std::function<void()> apply;
  } rows[] = {
      {"the body weight", [&] { week->week["body_weight"] = 90; }},
      {"the week's reserve", [&] { week->week["rir_shift"] = 3; }},
      {"the exercise's target", [&] { week->week["trainings"][0]["exercises"][0]["target_weight"] = 20; }},
  };
  // The changes add up: the body weight stays at 90 while the reserve and then the target change.
  // Each row takes its own text from before, so a kept plan line that missed one change fails at
  // that row.
  for (const auto& row : rows) {
    const std::string before = trainingCardMetrics(*week, 348, labels).at(0).plan;
    row.apply();
    week->weekChanged();
    const std::string after = trainingCardMetrics(*week, 348, labels).at(0).plan;
    EXPECT_NE(after, before) << row.change;
    EXPECT_EQ(after, cardMetrics(*week, week->training()->at("exercises")[0], 348, labels).plan) << row.change;
  }
}

TEST_F(WeekLayoutTest, PageHeightPerState) {
  load(testing::bootstrap(weekOf({{}})));
  View view;
  // The first part of the `noWeek` heights follows (width - 4) / 4.45 between limits: 700 would
  // give 156.4 and is held at 176, 1000 would give 223.8 and is held at 220, and 900 gives 201.3
  // as it is. The 200 is added for `noPlan` and `noWeek` alike. With no cards, ready and readonly
  // come to the 250 floor.
  struct Row { State state; double width, height; };
  const Row rows[] = {
      {State::noPlan, 360, 300 + 200}, {State::noWeek, 700, 176 + 200}, {State::noWeek, 1000, 220 + 200},
      {State::noWeek, 900, (900 - 4) / 4.45 + 200}, {State::ready, 360, 250}, {State::readonly, 360, 250},
  };
  for (const auto& row : rows) {
    week->holdState(row.state);
    EXPECT_DOUBLE_EQ(screen::height(*week, row.width, view), row.height) << row.state << row.width;
  }
}

// What each state lets the user do: the header buttons, the card's fill button, the set cells;
// the selector, switches and the guide bar always work.
TEST_F(WeekLayoutTest, StatesDecideWhichControlsWork) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set()})}})));
  struct Row { State state; bool edits; };
  for (const auto& row :
       {Row{State::ready, true}, Row{State::readonly, false}, Row{State::conflict, false}, Row{State::loading, false}}) {
    week->holdState(row.state);
    int opened = 0, guides = 0;
    Actions actions;
    actions.openSet = [&](std::size_t, std::size_t, const std::string&) { ++opened; };
    actions.toggleGuide = [&] { ++guides; };
    View view{.advanced = true};
    draw(view, actions);
    ASSERT_TRUE(find("week.header")) << row.state;
    for (const auto& button : addedOf<ui::controls::action_button::ActionButton>())
      EXPECT_EQ(button->enabled, row.edits) << row.state << " " << *button->exceptionId;
    // When the state does not edit, the cell is not found at all and there is nothing to tap; when
    // it does, one tap has to reach `openSet` once.
    if (auto* cell = find("week.cell.rep.1")) tap(*cell);
    EXPECT_EQ(opened, row.edits ? 1 : 0) << row.state;
    EXPECT_EQ(find("week.cell.rep.1") != nullptr, row.edits) << row.state;
    tap(object("week.guide_bar"));
    EXPECT_EQ(guides, 1) << row.state;
    // The reserve column is a choice only while editing.
    bool choice = false;
    for (const auto& field : addedOf<ui::controls::text_field::TextField>()) choice |= field->width < 100;
    EXPECT_EQ(choice, row.edits) << row.state;
  }
  week->holdState(State::noWeek);
  draw({});
  EXPECT_FALSE(find("week.header"));
}

TEST_F(WeekLayoutTest, TheFillButtonNeedsATargetAndTheApplyIconPendingPlanChanges) {
  Json plain = weekOf({{exercise("bench_press", 0, {set()})}});
  load(testing::bootstrap(plain));
  draw({});
  for (const auto& button : addedOf<ui::controls::action_button::ActionButton>())
    EXPECT_EQ(button->enabled, *button->exceptionId != "training.week.exercise_fill") << *button->exceptionId;
  auto icons = [this] {
    int count = 0;
    for (const auto& icon : addedOf<ui::controls::icon_button::IconButton>())
      count += icon->image && icon->image->path == exchangeIcon;
    return count;
  };
  EXPECT_EQ(icons(), 0);
  // The finish button is found by its `exceptionId` and its x noted in both drawings, with and
  // without the apply icon; the icon has to push it exactly 40 to the left.
  double finishWithout = 0, finishWith = 0;
  for (const auto& button : addedOf<ui::controls::action_button::ActionButton>())
    if (*button->exceptionId == "training.week.finish") finishWithout = button->view->x;
  week->week["trainings"][0]["exercises"][0]["pending_plan_change"] = true;
  week->weekChanged();
  ASSERT_TRUE(model::hasChanges(week->week));
  draw({});
  EXPECT_EQ(icons(), 1);
  for (const auto& button : addedOf<ui::controls::action_button::ActionButton>())
    if (*button->exceptionId == "training.week.finish") finishWith = button->view->x;
  EXPECT_DOUBLE_EQ(finishWithout - finishWith, 40);
}

TEST_F(WeekLayoutTest, AFrozenProgressWindowShowsTheSnowflakeExceptForProgressAndRemoved) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set()})}})));
  auto snowflakes = [this] {
    int count = 0;
    std::function<void(engine::DisplayObject*)> walk = [&](engine::DisplayObject* object) {
      if (auto* image = dynamic_cast<engine::Image*>(object)) count += image->path == frozenIcon;
      if (auto* group = dynamic_cast<engine::Group*>(object))
        for (const auto& child : group->children()) walk(child.get());
    };
    walk(root.get());
    return count;
  };
  draw({});
  EXPECT_EQ(snowflakes(), 0);
  // The window is frozen in the config, not in the week, so no `weekChanged()` is called: the next
  // drawing has to read the flag.
  week->config["freeze_progress"] = true;
  draw({});
  EXPECT_EQ(snowflakes(), 2);  // the exercise and its one unfilled set
}

TEST_F(WeekLayoutTest, FooterHeightAndBand) {
  load(testing::bootstrap(weekOf({{}})));
  // The rows agree with a band of the width less 96, less 46 more beside the social button, and
  // not below 96: 360 gives 264 or 218, 700 gives 604, and 100 stays at 96. A conflict needs 86 of
  // height at 360 but 46 at 700.
  struct Row { Sync sync; double width; bool social; double height, band; };
  const Row rows[] = {
      {Sync::conflict, 360, true, 86, 218}, {Sync::conflict, 360, false, 86, 264}, {Sync::conflict, 700, false, 46, 604},
      {Sync::saved, 360, false, 46, 264},   {Sync::none, 100, true, 46, 96},
  };
  for (const auto& row : rows) {
    week->holdSync(row.sync);
    EXPECT_DOUBLE_EQ(footerHeight(*week, row.width), row.height) << row.sync << row.width;
    EXPECT_DOUBLE_EQ(footerBand(row.width, row.social).width(), row.band) << row.sync << row.width;
  }
  week->holdState(State::noWeek);
  week->week = nullptr;
  week->weekChanged();
  EXPECT_DOUBLE_EQ(footerHeight(*week, 360), 0);
}

TEST_F(WeekLayoutTest, SyncTextsAndTheirColours) {
  load(testing::bootstrap(weekOf({{}})));
  // The message replaces the catalog text in the error and conflict rows that have one; the colour
  // follows the sync alone, so it is the same with and without a message.
  struct Row { Sync sync; const char* message; std::string text, color; };
  const Row rows[] = {
      {Sync::none, "", webT("main.status.no_changes"), "tabLevel2"},
      {Sync::clean, "", webT("main.status.no_changes"), "tabLevel2"},
      {Sync::saving, "", webT("main.status.saving"), "gold"},
      {Sync::saved, "", webT("main.status.saved"), "primary"},
      {Sync::offline, "", webT("main.status.saved_on_device"), "gold"},
      {Sync::error, "", webT("main.status.save_failed"), "danger"},
      {Sync::error, "set refused", "set refused", "danger"},
      {Sync::conflict, "", webT("main.status.data_revision_conflict"), "danger"},
      {Sync::conflict, "the set was refused", "the set was refused", "danger"},
  };
  for (const auto& row : rows) {
    week->holdSync(row.sync);
    week->syncMessage = row.message;
    EXPECT_EQ(syncText(*week), row.text) << row.sync;
    EXPECT_EQ(syncColor(*week), row.color) << row.sync;
  }
}

// A message from a reply may be long, even one long word: it stays on one line of the footer's
// band, while the catalog's own texts keep wrapping in it.
TEST_F(WeekLayoutTest, AServicesMessageInTheFooterStaysOnOneLineOfItsBand) {
  load(testing::bootstrap(weekOf({{}})));
  struct Row { Sync sync; std::string message; double width; };
  const std::string words = "The week is locked while the service is busy with maintenance, please try again later";
  const Row rows[] = {
      {Sync::error, std::string(300, 'z'), 360},    {Sync::error, words, 360},    {Sync::error, words, 700},
      {Sync::conflict, std::string(300, 'z'), 360}, {Sync::conflict, words, 700},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.sync << " " << row.width << " " << row.message.substr(0, 10));
    week->holdSync(row.sync);
    week->syncMessage = row.message;
    // The footer is added to what `root` already holds, so the message of the row before would be
    // found again without this.
    clear();
    footer(footerAt(row.width), *week, {});
    const engine::Text* shown = nullptr;
    std::function<void(engine::DisplayObject*)> walk = [&](engine::DisplayObject* object) {
      if (auto* text = dynamic_cast<engine::Text*>(object); text && text->color == colorOf(*theme, "danger"))
        shown = text;
      if (auto* group = dynamic_cast<engine::Group*>(object))
        for (const auto& child : group->children()) walk(child.get());
    };
    walk(root.get());
    ASSERT_TRUE(shown);
    // Measured without a wrap width, so the size is that of the text on a single line, and its
    // width can be held against the band.
    const auto size = measure(shown->text(), shown->fontSize(), true);
    EXPECT_LE(size.width, footerBand(row.width, false).width());
    EXPECT_LE(size.height, measure("Ag", shown->fontSize(), true).height);
    EXPECT_EQ(shown->text().rfind(row.message.substr(0, 3), 0), 0u);
  }
}

// The conflict's text and both buttons stay inside the footer, side by side or, where a label
// would not fit its half of the band even shrunk, one under the other.
TEST_F(WeekLayoutTest, TheConflictFooterHoldsItsTextAndButtons) {
  load(testing::bootstrap(weekOf({{}})));
  struct Row { const char* locale; double width; bool social; bool stacked; };
  // Only the German labels at 360 beside the social button are stacked: the band is then 218,
  // against 264 without that button.
  const Row rows[] = {
      {"en", 360, false, false}, {"en", 360, true, false}, {"de", 360, false, false},
      {"de", 360, true, true},   {"de", 700, true, false},
  };
  week->holdSync(Sync::conflict);
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.locale) + " " + std::to_string(row.width) + (row.social ? " social" : ""));
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"common"}, .locale = row.locale});
    clear();
    FooterContext context = footerAt(row.width);
    context.socialFabVisible = row.social;
    footer(context, *week, {});
    // Top and bottom follow from the 780 high screen: with a height of 86 objects may reach from
    // 693 to 781, one unit of slack included on either side.
    const engine::Bounds inside{-1, 780 - context.height - 1, row.width + 1, 781};
    std::vector<engine::Bounds> labels;
    std::vector<engine::Bounds> buttons;
    std::function<void(engine::DisplayObject*)> walk = [&](engine::DisplayObject* object) {
      if (auto* group = dynamic_cast<engine::Group*>(object)) {
        for (const auto& child : group->children()) walk(child.get());
        return;
      }
      const engine::Bounds at = object->contentBounds();
      EXPECT_TRUE(at.xMin >= inside.xMin && at.yMin >= inside.yMin && at.xMax <= inside.xMax && at.yMax <= inside.yMax)
          << at.xMin << "," << at.yMin << " " << at.xMax << "," << at.yMax;
      auto* text = dynamic_cast<engine::Text*>(object);
      if (text && text->color != colorOf(*theme, "danger")) labels.push_back(at);
      if (dynamic_cast<engine::RoundedRect*>(object)) buttons.push_back(at);
    };
    walk(root.get());
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_EQ(buttons.size(), 2u);
    // Label and button are paired by the order of the walk, which fills both lists.
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_TRUE(labels[i].xMin >= buttons[i].xMin && labels[i].xMax <= buttons[i].xMax) << "label " << i;
    }
    // Buttons side by side share their top edge, so different tops mean they are stacked.
    EXPECT_EQ(buttons[0].yMin != buttons[1].yMin, row.stacked);
  }
}

TEST_F(WeekLayoutTest, WelcomeCardButtonFollowsTheCoachsRights) {
  struct Row { State state; Json trainer; bool allowed; };
  // A right matters only in coach mode, and only the one that fits the state: editing the plan for
  // `noPlan`, creating a week for `noWeek`. The last row has the other right and is refused. Flags
  // come as numbers or booleans.
  const Row rows[] = {
      {State::noPlan, {{"is_trainer_mode", 0}}, true},
      {State::noPlan, {{"is_trainer_mode", 1}}, false},
      {State::noPlan, {{"is_trainer_mode", true}, {"can_edit_plan", 1}}, true},
      {State::noWeek, {{"is_trainer_mode", 1}, {"can_create_week_task", true}, {"can_edit_plan", 0}}, true},
      {State::noWeek, {{"is_trainer_mode", 1}, {"can_edit_plan", 1}}, false},
  };
  for (const auto& row : rows) {
    week->holdState(row.state);
    week->trainer = row.trainer;
    EXPECT_EQ(mayAct(*week), row.allowed) << row.trainer.dump();
    draw({});
    // A coach without the right gets no button at all, rather than a disabled one.
    EXPECT_EQ(addedOf<ui::controls::action_button::ActionButton>().size(), row.allowed ? 1u : 0u) << row.trainer.dump();
  }
}

}  // namespace
}  // namespace zem::domains::training::week::screen
