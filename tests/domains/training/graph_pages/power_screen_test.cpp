// The productive tension index page over a hand-set context: its height against the drawing at
// the wide threshold, with and without a context, the scale, the error result and the markers'
// taps.
#include "domains/training/graphs/power/screen.hpp"

#include <cmath>
#include <set>

#include "src/util/fixed_decimals.hpp"
#include "tests/domains/training/graph_pages/graph_pages_fixture.hpp"

namespace zem::domains::training::graphs::power::screen {
namespace {

using testing::sessionsWithBest;

// Two exercises: one rising by 2 % a session, one rising then falling.
Json config(const Json& progress = {{"bench_press", sessionsWithBest({100, 102, 104.04, 106.12})},
                                    {"squat", sessionsWithBest({100, 104, 101})}}) {
  // One plan with one lesson of both exercises. The progress is a separate argument, so a test can
  // shorten or remove a history while the plan still names both exercises.
  return {{"PLANS_EXERCISES", {{{"name", "Base"}, {"lessons", {{{"bench_press", 3}, {"squat", 3}}}}}}},
          {"CURRENT_PLAN", 0},
          {"progress", progress}};
}

struct PowerScreenTest : testing::GraphPagesFixture {
  std::vector<Json> points;
  page_callbacks::Callbacks callbacks;

  PowerScreenTest() {
    callbacks.point = [this](const Json& point) { points.push_back(point); };
  }
  // draw needs the page's height beforehand, so it is computed first, and returned for comparison
  // with what was really drawn.
  double drawPage(double width, const std::string& theme = "light") {
    const double content = height(*graphs, width);
    draw(width, content, [&](const BuildContext& context) { build(context, *graphs, callbacks); }, theme);
    return content;
  }
  // The legend's swatches: 11 x 11 rounded squares.
  std::set<double> swatchRows() const {
    // Swatches side by side share one y and collapse into one entry, so the set's size is the
    // number of legend rows.
    std::set<double> rows;
    testing::walk(*root, [&](const engine::DisplayObject& object) {
      auto swatch = dynamic_cast<const engine::RoundedRect*>(&object);
      if (swatch && swatch->width == 11 && swatch->height == 11) rows.insert(swatch->y);
    });
    return rows;
  }
};

TEST_F(PowerScreenTest, HeightsAtTheWideThresholdMatchTheDrawing) {
  struct Case {
    double width;
    bool loaded;
    double chartH, metricsH;
    std::size_t legendRows;
    const char* shows;
  } cases[] = {
      {679, true, 385, 362, 3, "narrow: a legend of three rows, the tiles in a column"},
      {680, true, 474, 88, 1, "wide: a legend of one row, the tiles in a row"},
      {679, false, 385, 362, 3, "narrow without a context"},
      {680, false, 474, 88, 1, "wide without a context"},
  };
  for (const Case& c : cases) {
    // A new controller for each case: the cases without a context would otherwise keep the one of
    // the case before.
    graphs = controller::create(service::create(*app));
    if (c.loaded) view(config(), Json::object());
    const Layout page = layout(*graphs, c.width);
    const std::optional<std::string> footer =
        c.loaded ? std::optional(webT("gpower.user") + ": " + graphs->context->selectedUserLabel + "   •   " +
                                 webT("gpower.plan") + ": " + graphs->context->activePlanName)
                 : std::nullopt;
    EXPECT_EQ(page.footer, footer) << c.shows;
    // The title and method heights depend on how their texts wrap, so they are measured from the
    // page's own texts; the chart and the tiles have fixed heights in the table.
    const double titleH = title_block::layout(c.width, page.heading, page.body, footer, {.bodySize = 10}).height;
    const double methodH = std::ceil(title_block::measureText(page.method, c.width - 56, 10) + 32);
    EXPECT_EQ(page.chartH, c.chartH) << c.shows;
    EXPECT_EQ(page.metricsH, c.metricsH) << c.shows;
    // From the top: 8, title, chart, 8, tiles, 8, method, 18. Without the title and the method
    // this is 8 + 474 + 8 + 88 + 8 + 18 = 604 at a width of 680, and 789 at 679.
    EXPECT_DOUBLE_EQ(height(*graphs, c.width), 8 + titleH + c.chartH + 8 + c.metricsH + 8 + methodH + 18) << c.shows;

    const double content = drawPage(c.width);
    // Ties the drawing to the computed height: the last card must end 18 above the bottom, so a
    // card drawn taller than the layout assumed fails here.
    EXPECT_DOUBLE_EQ(lowestCardEdge(), content - 18) << c.shows;
    EXPECT_EQ(swatchRows().size(), c.legendRows) << c.shows;
  }
}

TEST_F(PowerScreenTest, AnErrorShowsItsTextDashesAndNoPoints) {
  for (bool loaded : {false, true}) {
    graphs = controller::create(service::create(*app));
    // A context whose plan has no exercise with two sessions.
    if (loaded) view(config({{"bench_press", sessionsWithBest({100})}}), Json::object());
    drawPage(360);
    // Without a context the error is the insufficient one. With one session of bench press and
    // none of squat there is a context but no change between sessions, and the error becomes
    // no_1rm_data.
    EXPECT_TRUE(shows(webT(loaded ? "gpower.errors.no_1rm_data" : "gpower.errors.insufficient")));
    const auto all = texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), "—"), 5) << "every tile";
    EXPECT_FALSE(shows("0.00")) << "no grid";
    const std::string method = layout(*graphs, 360).method;
    EXPECT_TRUE(method.ends_with(webT("gpower.meta.points_exercises", {{"points", 0}, {"exercises", 0}}))) << method;
    EXPECT_TRUE(tapCircles(17).empty());
  }
}

TEST_F(PowerScreenTest, TheScaleTakesTheGreatestLineValueAndAtLeast3_9) {
  struct Case {
    Json progress;
    // The top label is 1.08 times the larger of 3.9 and the greatest line value. A change of 1 %
    // stays below 3.9, so 4.212 is shown as 4.21.
    const char* top;
    const char* shows;
  } cases[] = {
      {{{"bench_press", sessionsWithBest({100, 101})}}, "4.21", "small values: 1.08 x 3.9"},
      // One change of 5 %: the index and the growth line stand at 5.
      {{{"bench_press", sessionsWithBest({100, 105})}}, "5.40", "a value of 5: 1.08 x 5"},
  };
  for (const Case& c : cases) {
    graphs = controller::create(service::create(*app));
    view(config(c.progress), Json::object());
    drawPage(360);
    EXPECT_TRUE(shows(c.top)) << c.shows;
    EXPECT_TRUE(shows("0.00")) << c.shows;
  }
}

TEST_F(PowerScreenTest, TilesShowTheLatestStep) {
  view(config(), Json::object());
  drawPage(680);
  const model::Result& data = graphs->powerData();
  ASSERT_EQ(data.error, "");
  EXPECT_TRUE(shows(util::fixed_decimals::of(data.current, 2)));
  // currentDeclines is a fraction, shown as a rounded whole percentage: 0.333 would read 33%.
  EXPECT_TRUE(shows(std::to_string(static_cast<int>(std::lround(data.currentDeclines * 100))) + "%"));
  EXPECT_TRUE(shows(webT("gpower.level." + data.level)));
}

TEST_F(PowerScreenTest, ATappedMarkerReportsItsStep) {
  view(config(), Json::object());
  drawPage(360);
  const model::Result& data = graphs->powerData();
  // There is one marker per step, drawn in step order, so the last marker pairs with the last
  // entries of xs and siLine.
  const auto markers = tapCircles(17);
  ASSERT_EQ(markers.size(), data.xs.size());
  tap(*markers.back());
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]["step"], data.xs.back());
  EXPECT_DOUBLE_EQ(points[0]["si"].get<double>(), data.siLine.back());
  ASSERT_EQ(points[0]["contributors"].size(), 2u) << "both exercises changed at the last step";
  // The reported point goes back into the controller, so it must carry what the tooltip text is
  // made from.
  EXPECT_EQ(graphs->powerPointText(points[0]).title, webT("gpower.tooltip_step") + ": " + std::to_string(data.xs.back()));
}

}  // namespace
}  // namespace zem::domains::training::graphs::power::screen
