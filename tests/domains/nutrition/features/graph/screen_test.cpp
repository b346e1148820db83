// The nutrition chart page drawn headless: heights by status and width, the series of both charts
// with their gaps, the chart routine's scales, and the summary table's rows.
#include "domains/nutrition/features/graph/screen.hpp"

#include <any>

#include "engine/picture_key.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "tests/domains/nutrition/features/graph/graph_screen_fixture.hpp"
#include "tests/support/load_status_names.hpp"

namespace zem::domains::nutrition::features::graph::testing {
namespace {

const engine::Color grey{0.5, 0.5, 0.5, 1};

// Without ready data the page has one fixed height at both widths. With data the layout changes
// between 619 and 620, and the wide form is 138 shorter.
TEST_F(GraphScreenFixture, HeightsFollowTheStatusAndTheWideBreak) {
  for (LoadStatus status : {LoadStatus::idle, LoadStatus::loading, LoadStatus::error}) {
    GraphState state;
    state.status = status;
    EXPECT_EQ(screen::height(state, 360), 480) << status;
    EXPECT_EQ(screen::height(state, 900), 480) << status;
  }
  const GraphState ready = readyState(3);
  EXPECT_EQ(screen::height(ready, 619), 1730);
  EXPECT_EQ(screen::height(ready, 620), 1592);
}

// Each value is the amount as a share of that day's own target: 1000 of 2000 is 50, and the
// average "1500", given as text, is 75. A target of 0 or a missing one gives null, because there
// is nothing to divide by.
TEST_F(GraphScreenFixture, PercentSeriesLeaveGapsWhereTheTargetIsMissingOrZero) {
  GraphState state;
  state.status = LoadStatus::ready;
  state.data = Json{{"points",
                     {{{"actual_kcal", 1000}, {"target_kcal", 2000}, {"average_7d_kcal", "1500"}},
                      {{"actual_kcal", 900}, {"target_kcal", 0}},
                      {{"actual_kcal", 800}},
                      {{"target_kcal", "2000"}, {"protein_g", 50}, {"target_protein_g", 100}}}}};
  const auto series = screen::percentSeries(state, grey);
  // `visible` was not set, so the defaults apply: calories bring three series and protein one,
  // while fat and carb are off.
  ASSERT_EQ(series.size(), 4u) << "calories, its target and average, then protein";
  EXPECT_EQ(series[0].values, (Json{50.0, nullptr, nullptr, 0.0})) << "no actual at a target above 0 is 0 %";
  EXPECT_EQ(series[1].values, (Json{100, 100, nullptr, 100})) << "the target line stands wherever a target is a number";
  EXPECT_EQ(series[2].values, (Json{75.0, nullptr, nullptr, 0.0}));
  EXPECT_EQ(series[3].values, (Json{nullptr, nullptr, nullptr, 50.0}));
  EXPECT_EQ(series[0].width, 2.5);
  EXPECT_EQ(series[1].label, "Target");

  // All four flags are written out because a key that is missing counts as shown.
  state.visible = {{"calories", false}, {"protein", false}, {"fat", false}, {"carb", false}};
  EXPECT_TRUE(screen::percentSeries(state, grey).empty());
  draw(state, 360);
  EXPECT_TRUE(shows(webT("graph_nutrition.no_data"))) << "all series off draws only the no-data text";
}

// Calls the drawing routine directly, without the page, to see the scale it settles on.
TEST_F(GraphScreenFixture, TheChartRoutineWidensFlatScalesAndDropsAFlatRightAxis) {
  auto group = engine::Group::create(host->root().get());
  const chart::Colors colors{grey, grey};
  const chart::Area area{0, 0, 344, 270};
  // Equal values would give a scale of zero height, so it is widened by 1 on both sides, from 100
  // to 99 and 101. The text entry is skipped and does not make the chart empty.
  const auto flat = chart::draw(*group, area, {{.values = {100, 100, "x", 100}}}, false, std::nullopt, colors, "none");
  EXPECT_FALSE(flat.empty);
  EXPECT_EQ(flat.low, 99);
  EXPECT_EQ(flat.high, 101);

  // The range function returns 70 to 70, which cannot carry an axis. The weights are then measured
  // on the left scale, where 70 lies between -200 and 100 and so moves neither end.
  const chart::RightAxis flatAxis{.range = [](const Json&) { return std::optional{std::pair{70.0, 70.0}}; }};
  const auto dropped = chart::draw(*group, area, {{.values = {-200, 100}, .bars = true}, {.values = {70, 70}, .rightAxis = true}},
                                   true, flatAxis, colors, "none");
  EXPECT_FALSE(dropped.rightAxis);
  EXPECT_EQ(dropped.right, 160) << "the box's right edge goes back";
  EXPECT_EQ(dropped.low, -200);
  EXPECT_EQ(dropped.high, 100) << "the weights joined the left scale";

  // Null and false are both gaps, and a chart made of gaps alone counts as empty.
  const auto empty = chart::draw(*group, area, {{.values = {nullptr, false}}}, true, std::nullopt, colors, "none");
  EXPECT_TRUE(empty.empty);

  // The results fit 54 % of one day's slot: 300 / 30 * 0.54 = 5.4. With 365 days that would be
  // about 0.44, so the minimum of 3 applies. A count of 0 is treated like 1 and gives 300 * 0.54 =
  // 162.
  EXPECT_EQ(chart::barWidth(300, 30), 5.4);
  EXPECT_EQ(chart::barWidth(300, 365), 3) << "at least 3 wide";
  EXPECT_EQ(chart::barWidth(300, 0), 162);
}

// The first two points hold nothing the chart draws, so all series begin at the third. They start
// together: the weight series opens with false on the day that has only a balance, which keeps
// bars and weights on the same days.
TEST_F(GraphScreenFixture, BalanceSeriesStartAtTheFirstBodyPointThatHoldsAValue) {
  const Json data = {{"body_points",
                      {Json::object(), {{"fat", 1}}, {{"calculated_balance_kcal", -100}}, {{"weight_kg", 80}}}}};
  const auto series = screen::balanceSeries(data);
  ASSERT_EQ(series.size(), 3u);
  EXPECT_EQ(series[0].values, (Json{-100, false}));
  EXPECT_TRUE(series[0].bars);
  EXPECT_EQ(series[1].values, (Json{false, 80}));
  EXPECT_TRUE(series[1].rightAxis && series[1].connectGaps);

  GraphState state;
  state.status = LoadStatus::ready;
  // Readiness 1 lets the balance chart be drawn instead of the setup text, so its own no-data text
  // can be counted beside that of the percent chart.
  state.data = Json{{"body_points", {Json::object()}}, {"energy_readiness", {{"ready", 1}}}};
  draw(state, 360);
  const auto shown = texts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), webT("graph_nutrition.no_data")), 2)
      << "both charts have nothing to draw";
  // The text "0" counts as not ready just as the number does. The setup text takes the chart's
  // place although a balance exists.
  state.data = Json{{"body_points", {{{"calculated_balance_kcal", -50}}}}, {"energy_readiness", {{"ready", "0"}}}};
  draw(state, 360);
  EXPECT_TRUE(shows(webT("graph_nutrition.balance_setup_title")));
  EXPECT_TRUE(shows("1")) << "the table still counts the deficit day";
}

// Empty data still gives the full set of 11 rows. Sums start from 0, while averages, shares and
// weight changes have nothing to work with and show a dash.
TEST_F(GraphScreenFixture, TheSummaryTableOnEmptyDataAndOnBalancesAndWeights) {
  const std::string kcal = " " + webT("graph_nutrition.kcal"), kg = " " + webT("graph_nutrition.kg"),
                    grams = " " + webT("graph_nutrition.grams");
  const auto empty = screen::summaryRows(Json::object());
  ASSERT_EQ(empty.size(), 11u);
  EXPECT_EQ(empty[0].total, "0");
  EXPECT_EQ(empty[1].total, "0" + kcal);
  EXPECT_EQ(empty[1].third, "—");
  EXPECT_EQ(empty[2].total, "—");
  for (int row : {3, 4, 5}) EXPECT_EQ(empty[row].total, "0" + grams);
  for (int row : {8, 9, 10}) EXPECT_EQ(empty[row].total, "—");

  // Intake is 1800 + 2200 = 4000 against targets of 4000, hence 100 %. The balances add up to
  // -7700, which at 7700 kcal per kilo is -1 kg. Weight goes from 80 to 79.25, skipping the entry
  // "x", so the change is -0.75. Numbers stored as text count in these sums.
  const auto balanced = screen::summaryRows(
      {{"points", {{{"actual_kcal", 1800}, {"target_kcal", "2000"}}, {{"actual_kcal", "2200"}, {"target_kcal", 2000}}}},
       {"body_points",
        {{{"calculated_balance_kcal", -7700}, {"weight_kg", 80.0}},
         {{"calculated_balance_kcal", 0}},
         {{"calculated_balance_kcal", 7700}, {"weight_kg", "x"}},
         {{"calculated_balance_kcal", "-7700"}, {"weight_kg", 79.25}}}}});
  EXPECT_EQ(balanced[1].third, "2000" + kcal);
  EXPECT_EQ(balanced[2].total, "100 %");
  EXPECT_EQ(balanced[6].total, "2") << "deficit days";
  EXPECT_EQ(balanced[7].total, "1") << "surplus days; a balance of 0 is neither";
  EXPECT_EQ(balanced[8].total, "-7700" + kcal);
  EXPECT_EQ(balanced[9].total, "-1" + kg);
  EXPECT_EQ(balanced[10].total, "-0.75" + kg);
  EXPECT_EQ(balanced[10].third, "79.25" + kg);

  // One recorded balance of 0 is a real total and is written "+0", unlike the dash for no balance
  // at all.
  const auto zero = screen::summaryRows({{"body_points", {{{"calculated_balance_kcal", 0}}}}});
  EXPECT_EQ(zero[8].total, "+0" + kcal);
}

TEST_F(GraphScreenFixture, TheHeadingTheSwitchesAndTheRetryCallBack) {
  GraphState state = readyState(30);
  state.visible["protein"] = false;
  draw(state, 360);
  const auto all = texts();
  // The search for an opening brace makes sure that no placeholder of the message was left
  // unfilled.
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const std::string& text) {
    return text.find("2025-12-03") != std::string::npos && text.find("2026-01-01") != std::string::npos &&
           text.find("30") != std::string::npos && text.find('{') == std::string::npos;
  })) << "the loaded period with its count";
  // The host lists its components in the order they were added, so the index follows the order of
  // the series: calories, protein, fat, carb.
  auto switches = [&] {
    std::vector<std::shared_ptr<ui::controls::switch_control::Switch>> found;
    for (const auto& c : host->owned())
      if (auto s = std::dynamic_pointer_cast<ui::controls::switch_control::Switch>(c)) found.push_back(s);
    return found;
  }();
  ASSERT_EQ(switches.size(), 4u);
  EXPECT_TRUE(switches[0]->value);
  EXPECT_FALSE(switches[1]->value);
  // The switch reports the change through `onVisible`, which here only records it. The state still
  // has protein off until someone writes it.
  switches[1]->setValue(true, true);
  EXPECT_EQ(chosen, (std::vector<std::string>{"protein on"}));

  state.status = LoadStatus::error;
  draw(state, 360);
  EXPECT_TRUE(shows(webT("graph_nutrition.load_error")));
  std::shared_ptr<ui::controls::button::Button> retry;
  for (const auto& c : host->owned())
    if (auto b = std::dynamic_pointer_cast<ui::controls::button::Button>(c)) retry = b;
  ASSERT_TRUE(retry);
  // Taps the middle of the button's real bounds, so the whole way from touch to callback is
  // covered and not just the callback.
  const auto box = retry->view->contentBounds();
  headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  EXPECT_EQ(chosen.back(), "retry");
}

// The painter keeps each chart's lines and bars as a picture while the key stays: a redraw of the
// same data keeps the keys, and any change to what the layers show changes them.
TEST_F(GraphScreenFixture, TheLinesAndBarsLayersKeepTheirPictureKeysUntilWhatTheyShowChanges) {
  // Draws the state and collects the keys in tree order, the percent chart first. The pointer form
  // of `any_cast` gives null for a group that carries no key or something else, so such groups are
  // passed over without an exception.
  auto keys = [this](const GraphState& state, double width) {
    draw(state, width);
    std::vector<std::uint64_t> found;
    for (auto* group : drawn<engine::Group>()) {
      if (const auto* key = std::any_cast<engine::PictureKey>(&group->attachment)) {
        found.push_back(key->value);
        for (const auto& child : group->children()) {
          EXPECT_TRUE(dynamic_cast<engine::Line*>(child.get()) || dynamic_cast<engine::Rect*>(child.get()))
              << "only lines and bars go into the picture";
        }
      }
    }
    return found;
  };
  const GraphState base = readyState(30);
  const auto first = keys(base, 360);
  ASSERT_EQ(first.size(), 2u) << "the percent chart and the balance chart";
  EXPECT_NE(first[0], first[1]);
  // The second draw builds new objects throughout, so equal keys show that a key comes from the
  // content and not from object identity.
  EXPECT_EQ(keys(base, 360), first) << "the same data draws the same layers";

  GraphState oneDay = base;
  (*oneDay.data)["points"][4]["actual_kcal"] = 1000;
  GraphState fatOff = base;
  fatOff.visible["fat"] = false;
  // Day 7 has no weight in the base data, since 7 % 3 is 1, so this adds a weight where there was
  // a gap. The percent chart does not show weights and must keep its key.
  GraphState weighed = base;
  (*weighed.data)["body_points"][7]["weight_kg"] = 70;
  const struct {
    GraphState state;
    double width;
    bool percentChanges, balanceChanges;
    const char* shows;
  } rows[] = {
      {oneDay, 360, true, false, "one day's intake"},
      {fatOff, 360, true, false, "a series switched off"},
      {weighed, 360, false, true, "one weight"},
      {base, 780, true, true, "the wide layout"},
  };
  // Both keys are compared with the first draw, so a row also fails when the chart that should be
  // unaffected changes its key.
  for (const auto& row : rows) {
    const auto changed = keys(row.state, row.width);
    ASSERT_EQ(changed.size(), 2u) << row.shows;
    EXPECT_EQ(changed[0] != first[0], row.percentChanges) << row.shows;
    EXPECT_EQ(changed[1] != first[1], row.balanceChanges) << row.shows;
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::graph::testing
