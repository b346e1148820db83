// The load charts drawn into a plain group over the English catalogs: sizes of the preview, the
// axis numbers, the stacking of the bars and the group headings of the muscle chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "domains/training/muscle_charts/preview.hpp"
#include "domains/training/muscle_charts/renderer.hpp"
#include "domains/training/muscle_icons.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/design/theme.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::training::muscle_charts {
namespace {

// The runtime is declared ahead of the root group, so it is built first and destroyed last. The
// group lives through a whole test, so a loop over cases has to empty it before drawing again, or
// objects of the case before would be found too.
struct RendererTest : ::testing::Test {
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  std::shared_ptr<engine::Group> root = engine::Group::create();

  RendererTest() {
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"common"}, .locale = "en"});
  }

  // The width given here selects the wide or the narrow layout and is separate from the width and
  // height handed to the draw functions. The parent is a raw pointer to the fixture's group, so a
  // context must not outlive the fixture.
  renderer::BuildContext context(double width, const char* theme = "light") {
    renderer::BuildContext made;
    made.theme = ui::design::theme::get(theme, nullptr, nullptr);
    made.width = width;
    made.parent = root.get();
    return made;
  }

  // Visits depth first, the object itself before its children, in child order. barsOf hands its
  // results back in this order, and the stacking test depends on it when it takes index 0 for the
  // first label's bar.
  static void walk(const engine::DisplayObject& object, const std::function<void(const engine::DisplayObject&)>& visit) {
    visit(object);
    if (auto group = dynamic_cast<const engine::Group*>(&object))
      for (const auto& child : group->children()) walk(*child, visit);
  }
  static std::vector<std::string> texts(const engine::Group& group) {
    std::vector<std::string> found;
    walk(group, [&](const engine::DisplayObject& object) {
      if (auto text = dynamic_cast<const engine::Text*>(&object)) found.push_back(text->text());
    });
    return found;
  }
  // Bars are recognised by their fill alone, with alpha left out. Comparing the kind on top of the
  // cast leaves out an object that derives from Rect but reports another kind. The pointers belong
  // to the group and are valid only while it lives.
  static std::vector<const engine::Rect*> barsOf(const engine::Group& group, const engine::Color& colour) {
    std::vector<const engine::Rect*> found;
    walk(group, [&](const engine::DisplayObject& object) {
      auto rect = dynamic_cast<const engine::Rect*>(&object);
      if (rect && object.kind() == engine::DisplayObject::Kind::rect && rect->fill.color.r == colour.r &&
          rect->fill.color.g == colour.g && rect->fill.color.b == colour.b)
        found.push_back(rect);
    });
    return found;
  }
  // Compares whole strings, so a label that was cut or broken over two lines does not count as its
  // full name.
  static bool has(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
  }
};

// The row count is set apart from the models, which hold the same loads for any count. With 0 rows
// the chart still has labels and bars to draw, so only the count can keep the preview empty. Chest
// reaches 3 + 1 = 4, exactly the top of its scale.
plans::chart_adapter::PlanChart chartWithRows(std::size_t rows) {
  plans::chart_adapter::PlanChart chart;
  chart.rowCount = rows;
  chart.group.labels = {"Chest", "Back"};
  chart.group.effective = {3, 1};
  chart.group.fatigue = {1, 1};
  chart.group.maxY = 4;
  chart.muscle.labels = {"Upper chest"};
  chart.muscle.effective = {2};
  chart.muscle.fatigue = {0};
  return chart;
}

TEST_F(RendererTest, ThePreviewIsWideFrom680AndEmptyWithoutRows) {
  auto chart = chartWithRows(2);
  // One unit of width switches the layout: 679 gives the taller 1308, 680 gives 898. The build
  // further down must return the same 1308 that height() announces, since the two have to agree on
  // the space taken.
  EXPECT_EQ(preview::height(&chart, 679), 1308);
  EXPECT_EQ(preview::height(&chart, 680), 898);
  EXPECT_EQ(preview::height(nullptr, 680), 0);
  EXPECT_EQ(preview::build(context(679), 0, &chart, std::nullopt), 1308);

  // The build above left its objects in the root. Without clearing them the child count below
  // would not be 0 even if the empty chart drew nothing.
  root->removeChildren();
  auto empty = chartWithRows(0);  // its models have labels, yet nothing is drawn
  EXPECT_EQ(preview::build(context(680), 0, &empty, std::nullopt), 0);
  EXPECT_EQ(root->numChildren(), 0u);
}

TEST_F(RendererTest, TheCaptionsGivenReplaceTheChartsOwnTexts) {
  auto chart = chartWithRows(1);
  // Only the group title is set. The two other texts checked are looked up in the same catalog the
  // renderer uses, so the test does not depend on their wording.
  renderer::Captions captions;
  captions.groupTitle = "Groups of the plan";
  preview::build(context(680), 0, &chart, captions);
  auto shown = texts(*root);
  EXPECT_TRUE(has(shown, "Groups of the plan"));
  EXPECT_TRUE(has(shown, webT("plans.graph.muscles")));  // a missing caption falls back
  EXPECT_TRUE(has(shown, webT("muscle_charts.common.effective_load")));
}

// A quarter of 1 is 0.25 and shows as 0.3, three quarters are 0.75 and show as 0.8. Whole values
// carry no decimal, so the scale of 10 ends in "10" and not "10.0".
TEST_F(RendererTest, AxisNumbersAreQuartersOfTheScaleWithOneDecimalAtMost) {
  struct Case {
    const char* shows;
    double maxY;
    std::vector<std::string> numbers;
  } cases[] = {
      {"the scale of an empty model rounds its quarters half up", 1, {"0", "0.3", "0.5", "0.8", "1"}},
      {"a scale of 10", 10, {"0", "2.5", "5", "7.5", "10"}},
  };
  for (const auto& c : cases) {
    root->removeChildren();
    // The model has a scale but no labels, so the axis numbers and the text for missing data must
    // appear together.
    group_model::GroupModel model;
    model.maxY = c.maxY;
    auto chart = renderer::drawGroupChart(context(680), *root, model, 0, 0, 600, 300);
    auto shown = texts(*chart);
    for (const auto& number : c.numbers) EXPECT_TRUE(has(shown, number)) << c.shows << ": " << number;
    EXPECT_TRUE(has(shown, webT("muscle_charts.group.no_data"))) << c.shows;
  }
}

TEST_F(RendererTest, BarsStackFatigueOnEffectiveAndSkipEmptyParts) {
  group_model::GroupModel model;
  model.labels = {"Upper back", "Legs"};
  model.effective = {0, 2};
  model.fatigue = {1, 1};
  model.maxY = 3;
  auto chart = renderer::drawGroupChart(context(680), *root, model, 0, 0, 400, 300);
  // The chart's origin is its middle, so a height of 300 starts at -150. With 8 free above and 76
  // below, the plot is 216 high and its bottom lies at -150 + 8 + 216 = 74.
  const double plotBottom = -150 + 8 + (300 - 8 - 76);
  auto effective = barsOf(*chart, renderer::EFFECTIVE);
  auto fatigue = barsOf(*chart, renderer::FATIGUE);
  ASSERT_EQ(effective.size(), 1u);  // the first bar has no effective part
  ASSERT_EQ(fatigue.size(), 2u);
  // A bar's y is its centre and y grows downwards, so y plus half the height is the lower edge.
  // With no effective part beneath it, the first fatigue bar starts at the plot's bottom; the
  // second starts where the effective bar ends.
  EXPECT_NEAR(fatigue[0]->y + fatigue[0]->height / 2, plotBottom, 1e-9);  // stands on the bottom
  EXPECT_NEAR(fatigue[1]->y + fatigue[1]->height / 2, effective[0]->y - effective[0]->height / 2, 1e-9);
  EXPECT_TRUE(has(texts(*chart), "Upper\nback"));  // group labels break at spaces
}

TEST_F(RendererTest, MuscleBarsStandOnAPlotThatKeepsBothMarginsFree) {
  struct Case {
    const char* shows;
    double width, bottomMargin;
  } cases[] = {
      {"wide: 42 above for the headings, 104 below for the labels", 680, 104},
      {"narrow: 118 below", 679, 118},
  };
  // Both cases draw a chart of 400 by 300, and only the context's width differs. Wide, the bar
  // ends at 150 - 104 = 46 and is 300 - 42 - 104 = 154 high; narrow, it ends at 32 and is 140
  // high. The value equals maxY, so the bar fills the plot.
  for (const auto& c : cases) {
    root->removeChildren();
    muscle_model::MuscleModel model;
    model.labels = {"Biceps"};
    model.effective = {1};
    model.fatigue = {0};
    model.maxY = 1;
    auto chart = renderer::drawMuscleChart(context(c.width), *root, model, 0, 0, 400, 300);
    auto bars = barsOf(*chart, renderer::EFFECTIVE);
    ASSERT_EQ(bars.size(), 1u) << c.shows;
    EXPECT_NEAR(bars[0]->y + bars[0]->height / 2, 150 - c.bottomMargin, 1e-9) << c.shows;  // stands on the bottom
    EXPECT_NEAR(bars[0]->height, 300 - 42 - c.bottomMargin, 1e-9) << c.shows;             // a full bar
  }
}

TEST_F(RendererTest, TurnedMuscleLabelsStayUnderThePlotAndInsideTheChartOnOneLine) {
  const std::string longest = "Musculus flexor carpi radialis, pars superficialis longissima";
  struct Case {
    const char* shows;
    std::vector<std::string> labels;
    bool cut;  // whether the longest label loses its end
  } cases[] = {
      {"short names are shown whole", {"Biceps", "Triceps", "Calf"}, false},
      {"a long name last, nearest the right side, is cut behind an ellipsis", {"Biceps", "Calf", longest}, true},
      {"a long name first, nearest the left side, too", {longest, "Biceps", "Calf"}, true},
  };
  // The narrow layout keeps 118 free below the plot, which puts its bottom at 150 - 118 = 32. The
  // labels have to fit between there and the chart's lower edge at 150.
  const double width = 400, height = 300, plotBottom = height / 2 - 118;
  for (const auto& c : cases) {
    root->removeChildren();
    muscle_model::MuscleModel model;
    model.labels = c.labels;
    model.effective.assign(c.labels.size(), 1);
    model.fatigue.assign(c.labels.size(), 0);
    model.maxY = 1;
    auto chart = renderer::drawMuscleChart(context(679), *root, model, 0, 0, width, height);
    std::size_t seen = 0;
    walk(*chart, [&](const engine::DisplayObject& object) {
      auto label = dynamic_cast<const engine::Text*>(&object);
      // Only muscle labels are turned, so the rotation tells them from the axis numbers. The
      // counter proves that each label was met; without it the checks would pass on a chart that
      // drew none.
      if (!label || label->rotation == 0) return;
      ++seen;
      const double turn = label->rotation * std::acos(-1.0) / 180;
      // Size of the upright box around a turned rectangle. At 45 degrees a label of 100 by 10
      // takes (100 + 10) * 0.707, about 78, in both directions. The label's x and y are the middle
      // of that box.
      const double across = label->width() * std::abs(std::cos(turn)) + label->height() * std::abs(std::sin(turn));
      const double down = label->width() * std::abs(std::sin(turn)) + label->height() * std::abs(std::cos(turn));
      EXPECT_GE(label->x - across / 2, -width / 2 - 1e-6) << c.shows << ": " << label->text();
      EXPECT_LE(label->x + across / 2, width / 2 + 1e-6) << c.shows << ": " << label->text();
      EXPECT_GE(label->y - down / 2, plotBottom) << c.shows << ": " << label->text();
      EXPECT_LE(label->y + down / 2, height / 2 + 1e-6) << c.shows << ": " << label->text();
      EXPECT_EQ(label->text().find('\n'), std::string::npos) << c.shows << ": " << label->text();
    });
    EXPECT_EQ(seen, c.labels.size()) << c.shows;
    const auto shown = texts(*chart);
    for (const auto& name : c.labels)
      EXPECT_EQ(has(shown, name), !(c.cut && name == longest)) << c.shows << ": " << name;
    if (c.cut) {
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& text) {
        // The ellipsis takes three bytes in UTF-8, so dropping three bytes leaves the kept part,
        // which must be a beginning of the full name. The size check demands that something of the
        // name is left.
        return text.size() > 3 && text.ends_with("…") && longest.starts_with(text.substr(0, text.size() - 3));
      })) << c.shows;
    }
  }
}

TEST_F(RendererTest, GroupHeadingsNeedOneCountPerCaptionAndStopAtTheLastMuscle) {
  struct Case {
    const char* shows;
    std::vector<double> counts;
    std::vector<std::string> types;
    std::vector<std::string> headings, absent;
  } cases[] = {
      {"one count per caption", {2, 1}, {"Arms", "Legs"}, {"Arms", "Legs"}, {}},
      {"counts and captions that differ in number draw nothing", {2, 1}, {"Arms"}, {}, {"Arms"}},
      {"counts beyond the muscles stop at the last one", {2, 5, 4}, {"Arms", "Legs", "Calf"}, {"Arms", "Legs"},
       {"Calf"}},
      {"a negative count covers nothing", {-1, 3}, {"Back", "Legs"}, {"Legs"}, {"Back"}},
  };
  // Counts are used up from the left over the muscles a, b and c. With 2, 5, 4 the first heading
  // covers a and b, the second only c, and the third finds no muscle left. With -1, 3 the first
  // covers nothing and the second still starts at a.
  for (const auto& c : cases) {
    root->removeChildren();
    muscle_model::MuscleModel model;
    model.labels = {"a", "b", "c"};
    model.effective = {1, 1, 1};
    model.fatigue = {0, 0, 0};
    model.maxY = 1;
    model.groupCounts = c.counts;
    model.groupTypes = c.types;
    auto chart = renderer::drawMuscleChart(context(680), *root, model, 0, 0, 400, 300);
    auto shown = texts(*chart);
    for (const auto& heading : c.headings) EXPECT_TRUE(has(shown, heading)) << c.shows << ": " << heading;
    for (const auto& heading : c.absent) EXPECT_FALSE(has(shown, heading)) << c.shows << ": " << heading;
  }
}

TEST_F(RendererTest, TotalsShowSetsWithSystematicityAndEfficiencyAsPercent) {
  group_model::GroupModel model;
  model.totalEffective = 12.34;
  model.totalFatigue = 3;
  model.totalSets = 23.5;
  model.systematicity = 61.2;
  model.efficiency = 72.44;
  renderer::drawGroupMeta(context(679), *root, model, 0, std::nullopt);
  auto shown = texts(*root);
  for (const char* value : {"12.3", "3.0", "24 (61%)", "72.4%"}) EXPECT_TRUE(has(shown, value)) << value;
}

// An index may come as a number or as text, and both give the same file. 9 is accepted and 10 is
// not; a fraction, null or a word gives no path instead of a rounded or default one.
TEST(MuscleIconsTest, FilesOfKnownKeysAndIndicesOnly) {
  EXPECT_EQ(muscle_icons::smallPath("3"), "assets/domains/training/images/ui/pic_chest.png");
  EXPECT_EQ(muscle_icons::smallPath(3), "assets/domains/training/images/ui/pic_chest.png");
  EXPECT_EQ(muscle_icons::smallFile(9), "pic_calf.png");
  for (const Json& outside : {Json(10), Json(-1), Json("x"), Json(2.5), Json(nullptr)})
    EXPECT_FALSE(muscle_icons::smallPath(outside)) << outside.dump();
  EXPECT_EQ(muscle_icons::groupPath("legs"), "assets/domains/training/images/ui/gr_legs.png");
  EXPECT_FALSE(muscle_icons::groupPath("core"));
}

}  // namespace
}  // namespace zem::domains::training::muscle_charts
