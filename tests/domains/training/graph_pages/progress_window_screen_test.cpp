// The progress window page over a hand-set context: heights at the legend and column thresholds
// against the drawing, the no-data page, the apply button's states, and what the switches, the
// buttons and the dots call.
#include "domains/training/graphs/progress_window/screen.hpp"

#include "domains/training/graphs/progress_window/charts.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "tests/domains/training/graph_pages/graph_pages_fixture.hpp"

namespace zem::domains::training::graphs::progress_window::screen {
namespace {

using testing::estimatesWithChanges;
using testing::sessionsWithBest;
using ui::controls::action_button::ActionButton;
using ui::controls::switch_control::Switch;

// Push: bench press rising 2 % a session (an expected window of 1.7 to 2.0 against the stored 1
// to 3) and the overhead press without history; pull: one change of 8 % (active adaptation, not
// applicable); legs: a decline (weak); the curl belongs to no cluster.
Json config(const Json& policy = Json::object()) {
  // The changes become estimates from 100 on: {2, 2, 2} gives 100, 102, 104.04 and 106.1208, four
  // sessions for three changes, and {-3} gives 100 and 97. The plan names ohp, but progress has no
  // entry for it.
  Json cfg = {{"PLANS_EXERCISES", {{{"name", "Base"}, {"lessons", {{{"bench_press", 3}, {"ohp", 3}, {"row", 3},
                                                                     {"squat", 3}, {"curl", 3}}}}}}},
              {"CURRENT_PLAN", 0},
              {"progress", {{"bench_press", sessionsWithBest(estimatesWithChanges({2, 2, 2}))},
                            {"row", sessionsWithBest(estimatesWithChanges({8}))},
                            {"squat", sessionsWithBest(estimatesWithChanges({-3}))},
                            {"curl", sessionsWithBest(estimatesWithChanges({1}))}}}};
  // update replaces whole top-level keys and adds new ones, so a policy can set the limits without
  // touching the plan or the progress.
  cfg.update(policy);
  return cfg;
}

// The curl is left out here, so its change of 1 % must not enter the overall mean, which the dots
// test expects to be (2 + 8 - 3) / 3.
const Json reference = {
    {"PULL_PUSH_LEGS", {{"bench_press", "push"}, {"ohp", "push"}, {"row", "pull"}, {"squat", "legs"}}}};

struct ProgressWindowScreenTest : testing::GraphPagesFixture {
  page_callbacks::Callbacks callbacks;
  struct Point {
    std::string kind;
    Json series, point;
  };
  std::vector<Point> points;
  // The addresses serve to compare identity with the switches' views; they are of use only until
  // the next draw, which destroys the components.
  std::vector<std::tuple<std::string, bool, const engine::DisplayObject*>> toggles;
  std::vector<std::pair<std::string, const engine::DisplayObject*>> anchors;
  std::vector<std::pair<std::string, std::optional<model::Recommendation>>> applied;

  ProgressWindowScreenTest() {
    callbacks.progressWindowPoint = [this](const std::string& kind, const Json& series, const Json& point) {
      points.push_back({kind, series, point});
    };
    callbacks.toggleExercises = [this](const std::string& cluster, bool visible, const engine::DisplayObject& control) {
      toggles.emplace_back(cluster, visible, &control);
    };
    callbacks.restoreAnchor = [this](const std::string& key, const engine::DisplayObject& control) {
      anchors.emplace_back(key, &control);
    };
    callbacks.apply = [this](const std::string& cluster, const std::optional<model::Recommendation>& recommendation) {
      applied.emplace_back(cluster, recommendation);
    };
  }
  double drawPage(double width, const std::string& theme = "light") {
    const double content = height(*graphs, width);
    draw(width, content, [&](const BuildContext& context) { build(context, *graphs, callbacks); }, theme);
    return content;
  }
  // Makes a new controller, so the open exercise charts and the saving flag of the one before are
  // gone; tests set them after this call.
  void reload(const Json& cfg, bool foreign = false) {
    graphs = controller::create(service::create(*app));
    view(cfg, reference, foreign);
  }
  double titleH(double width) const {
    const Layout page = layout(*graphs, width);
    return title_block::layout(width, page.heading, page.body, page.footer, {.bodySize = 10}).height;
  }
};

TEST_F(ProgressWindowScreenTest, HeightsAtTheLegendAndColumnThresholdsMatchTheDrawing) {
  struct Case {
    // The widths come in pairs around the two limits: at 680 the legend falls from 68 to 40, and
    // at 1100 the clusters go from a stack to three columns.
    double width;
    bool pushOpen;
    double legendH;
    bool columns;
    const char* shows;
  } cases[] = {
      {459, false, 68, false, "the narrowest: two legend columns, stacked clusters"},
      {460, false, 68, false, "no threshold of this page at 460"},
      {679, false, 68, false, "narrow legend"},
      {680, false, 40, false, "wide legend, still stacked"},
      {1099, false, 40, false, "stacked"},
      {1100, false, 40, true, "three columns"},
      {679, true, 68, false, "push's exercise charts open"},
      {1100, true, 40, true, "push's exercise charts open, in columns"},
  };
  for (const Case& c : cases) {
    reload(config());
    graphs->setProgressWindowExercisesVisible("push", c.pushOpen);
    const Layout page = layout(*graphs, c.width);
    EXPECT_EQ(page.legendH, c.legendH) << c.shows;
    EXPECT_EQ(page.columns, c.columns) << c.shows;
    double sum = 0, tallest = 0;
    for (const Block& block : page.blocks) {
      ASSERT_TRUE(block.window && block.window->recommendation) << c.shows;
      const double th = title_block::measureText(block.recommendation, std::max(80.0, block.width - 24), 11);
      // The card grows with its text above a minimum. With a button, a text of 30 gives 64 + 30 +
      // 32 = 126, just the minimum; without one, the minimum of 108 holds up to a text of 44.
      EXPECT_DOUBLE_EQ(block.recH, block.showApply ? std::max(126.0, 64 + th + 32) : std::max(108.0, 64 + th))
          << block.key << ": " << c.shows;
      // Push has two exercises, but ohp has no history and gets no chart, so opening the charts
      // adds 270 once.
      const double exercises = block.key == "push" && c.pushOpen ? 270 : 0;  // one charted exercise
      EXPECT_DOUBLE_EQ(block.height, 332 + 10 + block.recH + exercises) << block.key << ": " << c.shows;
      // At 1100 each column is (1100 - 36) / 3, about 354.67 wide; stacked at 679, a block is 663
      // wide.
      EXPECT_DOUBLE_EQ(block.width, c.columns ? (c.width - 36) / 3 : c.width - 16) << c.shows;
      sum += block.height;
      tallest = std::max(tallest, block.height);
    }
    // Columns stand side by side, so the tallest one sets the height; stacked blocks add up, with
    // 24 in all for the space between them.
    const double clustersH = c.columns ? tallest : sum + 24;
    EXPECT_DOUBLE_EQ(page.height, 8 + titleH(c.width) + c.legendH + 8 + 360 + 12 + clustersH + 18) << c.shows;

    const double content = drawPage(c.width);
    EXPECT_DOUBLE_EQ(lowestCardEdge(), content - 18) << c.shows;
    EXPECT_EQ(drawn<ui::primitives::surface::Surface>().size(), 1u + 1 + 1 + 3 * 2 + (c.pushOpen ? 1 : 0))
        << "title, legend, overall, a chart and a recommendation per cluster, the exercise cards: " << c.shows;
  }
}

TEST_F(ProgressWindowScreenTest, WithoutCorridorOnlyTheNoDataCardFollowsTheLegend) {
  struct Case {
    bool loaded;
    double width;
  } cases[] = {{false, 360}, {false, 680}, {true, 360}};
  for (const Case& c : cases) {
    graphs = controller::create(service::create(*app));
    // A plan whose exercises are in no cluster.
    if (c.loaded) view(config(), Json::object());
    const double legendH = c.width >= 680 ? 40 : 68;
    // The 112 of the no-data card stands in place of the overall chart and the clusters. Without
    // the title the page is 214 high at a width of 360 and 186 at 680.
    EXPECT_DOUBLE_EQ(height(*graphs, c.width), 8 + titleH(c.width) + legendH + 8 + 112 + 18);
    EXPECT_EQ(layout(*graphs, c.width).footer.has_value(), c.loaded);
    const double content = drawPage(c.width);
    EXPECT_TRUE(shows(webT("gwndprg.errors.no_data")));
    EXPECT_FALSE(shows(webT("gwndprg.overall_title")));
    EXPECT_DOUBLE_EQ(lowestCardEdge(), content - 18);
  }
}

TEST_F(ProgressWindowScreenTest, TheApplyButtonsStates) {
  struct Case {
    // The stored limits are fractions while the recommendation is in percent: 0.017 and 0.02 are
    // 1.7 % and 2.0 %, the very window recommended for push, so no button is offered.
    Json policy;
    bool foreign, saving;
    std::string cluster;
    std::optional<bool> enabled;  // none: no button
    const char* shows;
  } cases[] = {
      {Json::object(), false, false, "push", true, "an expected, changed window"},
      {Json::object(), false, true, "push", false, "drawn disabled while a save runs"},
      {Json::object(), false, false, "pull", false, "active adaptation: offered, never applicable"},
      {Json::object(), false, false, "legs", std::nullopt, "a weak trend"},
      {{{"custom_type_progress", 1}, {"min_progress_push", 0.017}, {"max_progress_push", 0.02}}, false, false, "push",
       std::nullopt, "the window equals the stored one"},
      {Json::object(), true, false, "push", std::nullopt, "another user's charts"},
  };
  for (const Case& c : cases) {
    reload(config(c.policy), c.foreign);
    // Set after reload, which makes a new controller, and before drawPage, which turns it into the
    // button's state.
    graphs->progressWindowSaving = c.saving;
    drawPage(360);
    std::size_t index = 0;
    while (model::clusterKeys[index] != c.cluster) ++index;
    // Buttons go in cluster order; count those of the clusters before this one.
    const auto buttons = drawn<ActionButton>();
    std::size_t before = 0;
    // The drawn buttons do not tell their cluster, so the position is counted from the layout. For
    // pull, push's button comes first, so before is 1 and buttons[1] is pull's.
    for (std::size_t i = 0; i < index; ++i) before += layout(*graphs, 360).blocks[i].showApply ? 1 : 0;
    const Block block = layout(*graphs, 360).blocks[index];
    EXPECT_EQ(block.showApply, c.enabled.has_value()) << c.shows;
    if (c.enabled) {
      ASSERT_GT(buttons.size(), before) << c.shows;
      EXPECT_EQ(buttons[before]->enabled, *c.enabled) << c.shows;
      EXPECT_EQ(buttons[before]->label->text(), webT("gwndprg.recommendation.apply")) << c.shows;
    }
    EXPECT_EQ(drawn<Switch>().size(), 3u) << "every recommendation keeps its switch: " << c.shows;
  }
}

TEST_F(ProgressWindowScreenTest, ApplyHandsOverTheClusterAndItsRecommendation) {
  reload(config());
  drawPage(360);
  const auto buttons = drawn<ActionButton>();
  ASSERT_EQ(buttons.size(), 2u) << "push enabled, pull disabled";
  // The disabled button is tapped first, while applied is still empty, so any entry found next
  // would come from it.
  tap(*buttons[1]->view);
  EXPECT_TRUE(applied.empty()) << "a disabled button calls nothing";
  tap(*buttons[0]->view);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].first, "push");
  ASSERT_TRUE(applied[0].second);
  EXPECT_DOUBLE_EQ(applied[0].second->recMinPct, 1.7);
  EXPECT_DOUBLE_EQ(applied[0].second->recMaxPct, 2.0);
  EXPECT_TRUE(applied[0].second->canApply);
}

TEST_F(ProgressWindowScreenTest, SwitchesToggleTheirClusterAndAskForTheirAnchor) {
  reload(config());
  graphs->setProgressWindowExercisesVisible("pull", true);
  drawPage(360);
  const auto switches = drawn<Switch>();
  ASSERT_EQ(switches.size(), 3u);
  // Building the page asks for the anchors by itself, once per switch, before anything is tapped.
  ASSERT_EQ(anchors.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(anchors[i].first, std::string("cluster:") + model::clusterKeys[i]);
    EXPECT_EQ(anchors[i].second, switches[i]->view.get());
    EXPECT_EQ(switches[i]->value, i == 1) << "on where the charts show";
  }
  tap(*switches[0]->view);
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_EQ(std::get<0>(toggles[0]), "push");
  // Push's charts were hidden, so the callback receives the state asked for, true, and not the one
  // shown.
  EXPECT_TRUE(std::get<1>(toggles[0]));
  EXPECT_EQ(std::get<2>(toggles[0]), switches[0]->view.get());
}

TEST_F(ProgressWindowScreenTest, DotsReportTheirSeriesAndPoint) {
  reload(config());
  graphs->setProgressWindowExercisesVisible("push", true);
  drawPage(360);
  // In drawing order: the overall corridor (one step: the second longest series has one change),
  // push (three), bench press under it (three), pull (one), legs (one).
  const auto dots = tapCircles(15);
  // The positions are 0 for the overall corridor, 1 to 3 for push, 4 to 6 for bench press, 7 for
  // pull and 8 for legs. So dots[3] is push's third step and dots[6] the third change of bench
  // press.
  ASSERT_EQ(dots.size(), 1u + 3 + 1 + 1 + 3);
  tap(*dots[0]);
  tap(*dots[3]);
  tap(*dots[6]);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].kind, "window");
  EXPECT_EQ(points[0].series["title"], webT("gwndprg.overall_title"));
  EXPECT_FALSE(points[0].series.contains("minLine")) << "the overall chart has no limits";
  EXPECT_EQ(points[0].point["step"], 1);
  // This is 7 / 3, about 2.333. With a single step there are no neighbours to smooth with, so
  // smooth equals mean.
  EXPECT_NEAR(points[0].point["smooth"].get<double>(), (2.0 + 8 - 3) / 3, 1e-9) << "the smoothed mean";
  EXPECT_EQ(points[0].point["smooth"], points[0].point["mean"]);
  EXPECT_EQ(points[1].kind, "window");
  EXPECT_EQ(points[1].series["title"], webT("gwndprg.groups.push"));
  EXPECT_EQ(points[1].series["minLine"], 1);
  EXPECT_FALSE(points[1].point.contains("smooth")) << "a cluster's mean is not smoothed";
  EXPECT_EQ(points[2].kind, "single");
  EXPECT_EQ(points[2].series["name"], "bench_press");
  EXPECT_EQ(points[2].point["session"], 3);
  EXPECT_NEAR(points[2].point["value"].get<double>(), 2, 1e-9);
  // Bench press is the only push exercise with a history, so low, high and mean coincide at 2.00%.
  // The stored limits are written with one decimal, the measured values with two.
  EXPECT_EQ(graphs->progressWindowPointText(points[1].kind, points[1].series, points[1].point).body,
            webT("gwndprg.tooltip.step") + ": 3\n" + webT("gwndprg.tooltip.low") + ": 2.00%\n" +
                webT("gwndprg.tooltip.high") + ": 2.00%\n" + webT("gwndprg.tooltip.mean") + ": 2.00%\n" +
                webT("gwndprg.tooltip.current_min") + ": 1.0%\n" + webT("gwndprg.tooltip.current_max") + ": 3.0%");
}

TEST_F(ProgressWindowScreenTest, AClusterWithoutDataShowsItsCountAndNoRecommendation) {
  // Pull's row loses its history: one plan exercise, nothing to chart.
  Json cfg = config();
  cfg["progress"].erase("row");
  reload(cfg);
  const Layout page = layout(*graphs, 360);
  // Without a recommendation both its card and the 10 above it go, which leaves the 332 of the
  // chart card.
  EXPECT_EQ(page.blocks[1].height, 332);
  EXPECT_EQ(page.blocks[1].recH, 0);
  drawPage(360);
  EXPECT_TRUE(shows(webT("gwndprg.exercise_count", {{"count", 1}})));
  EXPECT_TRUE(shows(webT("gwndprg.last") + ": —"));
  EXPECT_TRUE(shows(webT("gwndprg.no_chart_data")));
  // The switch belongs to the recommendation card, so pull loses its switch while push and legs
  // keep theirs.
  EXPECT_EQ(drawn<Switch>().size(), 2u);
}

TEST(ProgressWindowStepLabels, EveryMthStepAndTheLast) {
  // Twelve steps over 11 x 272 / 12, about 249.33, lie 22.67 apart. Every third one is labelled,
  // 68 apart, and the last step, 11, is added although it is only two steps after 9. In the next
  // line the steps lie 83.33 apart and each gets its label.
  EXPECT_EQ(charts::labelledSteps(12, 11 * 272.0 / 12), (std::vector<std::size_t>{0, 3, 6, 9, 11}));
  EXPECT_EQ(charts::labelledSteps(12, 11 * 1000.0 / 12).size(), 12u);
  // A single step has no interval to divide the width by, and still gets its label; with no steps
  // there is no last one to add.
  EXPECT_EQ(charts::labelledSteps(1, 0), (std::vector<std::size_t>{0}));
  EXPECT_TRUE(charts::labelledSteps(0, 0).empty());
}

}  // namespace
}  // namespace zem::domains::training::graphs::progress_window::screen
