/*
 * Draws donut charts from values and checks what ends up on screen: sweeps, labels, arc points,
 * the overlay's tilt and the caption's place in its ring. Angles run clockwise from 12 o'clock
 * with y pointing down. The tests read the chart's own display objects after drawing, and the
 * overlay test also feeds accelerometer readings through the runtime, which move the overlay until
 * the chart is destroyed.
 */
#include "src/ui/data/donut_chart.hpp"

#include <cmath>
#include <functional>

#include "tests/ui/picture_files.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace donut_chart = zem::ui::data::donut_chart;
namespace theme = zem::ui::design::theme;

struct DonutChartTest : zem::ui::testing::UiFixture {
  // In the fixture the bare name theme means its member, while theme:: still finds the namespace,
  // because lookup of a name before :: skips data members.
  std::shared_ptr<donut_chart::DonutChart> draw(donut_chart::Options options) {
    options.theme = theme;
    return donut_chart::create(options);
  }
  static std::vector<std::string> labels(const donut_chart::DonutChart& chart) {
    std::vector<std::string> out;
    for (const auto& slice : chart.slices) out.push_back(slice.label->text());
    return out;
  }
};

TEST_F(DonutChartTest, SlicesAndTheirLabels) {
  struct Case {
    const char* name;
    std::vector<double> values;
    std::vector<std::optional<std::string>> labels;
    std::vector<std::string> shown;
    std::vector<double> sweeps;
  } cases[] = {
      {"nothing to draw", {0, 0}, {}, {}, {}},
      {"a negative value takes no room", {-5, 5}, {}, {"100"}, {360}},
      {"percentages rounded half up", {1, 2, 1}, {}, {"25", "50", "25"}, {90, 180, 90}},
      {"thirds", {1, 2}, {}, {"33", "67"}, {120, 240}},
      {"some labels given", {1, 1, 2}, {"P", std::nullopt}, {"P", "25", "50"}, {90, 90, 180}},
  };
  // A value without a share gets no slice, so {-5, 5} gives one slice of 360 degrees. The label
  // list may be shorter than the values: in the last case the null entry and the missing third one
  // fall back to 1/4 = 25 and 2/4 = 50 percent.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = draw({.values = c.values, .labels = c.labels});
    EXPECT_EQ(labels(*chart), c.shown);
    ASSERT_EQ(chart->slices.size(), c.sweeps.size());
    for (std::size_t i = 0; i < c.sweeps.size(); ++i) EXPECT_DOUBLE_EQ(chart->slices[i].sweepDegrees, c.sweeps[i]);
  }
}

// A label stands only on a slice whose chord at the label's distance holds it: the label of a
// thin slice would lie over its neighbours' labels.
TEST_F(DonutChartTest, AThinSliceShowsNoLabel) {
  struct Case {
    const char* name;
    double size;
    std::vector<double> values;
    std::vector<bool> shown;
  } cases[] = {
      {"a large chart holds every label", 126, {16, 9, 75}, {true, true, true}},
      {"a small chart drops the 1 % slice's label beside the 8 % one", 96, {8, 1, 91}, {true, false, true}},
      {"and the 3 % one", 96, {8, 3, 89}, {true, false, true}},
  };
  // With the label 0.76 r out, the chord is 2 * 0.76 r * sin(half the sweep). At size 96 that is
  // about 18 units for 8 %, 7 for 3 % and 2 for 1 %; at size 126 the 9 % slice has about 27.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = draw({.size = c.size, .values = c.values});
    std::vector<bool> shown;
    for (const auto& slice : chart->slices) shown.push_back(slice.label->isVisible);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(DonutChartTest, ArcsRunAlongTheMiddleOfTheRing) {
  auto chart = draw({.size = 100, .values = {3, 1}, .colors = {engine::Color{1, 0, 0, 1}}});
  // The stroke is centred on its path, so the path runs halfway between hole and rim: (50 + 24) /
  // 2 = 37. The stroke is one unit wider than the ring's 26.
  double r = 50, hole = 24, middle = 37;
  const auto& first = chart->slices[0];
  EXPECT_DOUBLE_EQ(first.arc->strokeWidth, r - hole + 1);
  EXPECT_EQ(first.arc->points.size(), 91u);  // 270 degrees in 90 segments
  EXPECT_EQ(chart->slices[1].arc->points.size(), 31u);
  // A missing colour takes the last one given.
  EXPECT_EQ(chart->slices[1].arc->strokeColor, (engine::Color{1, 0, 0, 1}));
  // The arc starts just before 12 o'clock, reaching 0.65 units into its neighbour.
  auto start = first.arc->points.front();
  EXPECT_NEAR(std::hypot(start.x, start.y), middle, 1e-9);
  EXPECT_NEAR(std::atan2(start.x, -start.y) * middle, -0.65, 1e-9);
  // Labels sit at the middle of their slice, 0.76 r out.
  const auto& label = chart->slices[1].label;
  EXPECT_NEAR(label->x, 0.76 * r * std::sin(315 * M_PI / 180), 1e-9);
  EXPECT_NEAR(label->y, -0.76 * r * std::cos(315 * M_PI / 180), 1e-9);
  EXPECT_EQ(label->color, theme::color(*theme, "primaryText"));

  auto plain = draw({.size = 100});
  EXPECT_EQ(plain->slices[0].arc->strokeColor, theme::color(*theme, "primary"));
}

TEST_F(DonutChartTest, OverlayTiltsTowardsTheDeviceUntilTheChartIsGone) {
  zem::ui::testing::writeResourcePicture(headless.root(), "shine.png");
  auto chart = draw({.size = 100, .overlayImage = "shine.png", .overlayScale = -2, .overlayAlpha = 3, .overlayTilt = true});
  ASSERT_TRUE(chart->overlay);
  EXPECT_DOUBLE_EQ(chart->overlay->width, 100);
  EXPECT_DOUBLE_EQ(chart->overlay->alpha, 1);
  // Each reading moves the overlay a fifth of the way to its target. A reading of 1 aims at -7 and
  // gives 0.2 * -7 = -1.4; a reading of 5 aims at the same -7, the limit, and gives -2.52.
  rt.accelerometer(1, 0, 0);
  EXPECT_NEAR(chart->overlay->rotation, -1.4, 1e-9);
  rt.accelerometer(5, 0, 0);  // beyond the largest tilt
  EXPECT_NEAR(chart->overlay->rotation, -1.4 + 0.2 * (-7 + 1.4), 1e-9);
  // This pointer keeps the overlay alive past destroy, so its rotation can still be read.
  auto overlay = chart->overlay;
  double before = overlay->rotation;
  chart->destroy();
  rt.accelerometer(-1, 0, 0);
  EXPECT_DOUBLE_EQ(overlay->rotation, before);

  // No size is given, so the default 112 applies: 112 * 1.5 = 168. Without overlayTilt a reading
  // turns nothing.
  auto still = draw({.overlayImage = "shine.png", .overlayScale = 1.5, .overlayAlpha = 0.4});
  EXPECT_DOUBLE_EQ(still->overlay->width, 168);
  rt.accelerometer(1, 0, 0);
  EXPECT_DOUBLE_EQ(still->overlay->rotation, 0);
}

TEST_F(DonutChartTest, TheCaptionStaysInsideItsRing) {
  for (double size : {112.0, 80.0}) {
    SCOPED_TRACE(size);
    auto chart = draw({.size = size, .centerIcon = "meal", .centerText = "KCAL"});
    const engine::Text* caption = nullptr;
    const engine::Circle* ring = nullptr;
    // The visitor calls itself by name, which a lambda held in a plain auto variable could not do.
    std::function<void(const engine::DisplayObject&)> visit = [&](const engine::DisplayObject& object) {
      if (auto text = dynamic_cast<const engine::Text*>(&object); text && text->text() == "KCAL") caption = text;
      if (auto circle = dynamic_cast<const engine::Circle*>(&object); circle && circle->strokeWidth == 4) ring = circle;
      if (auto group = dynamic_cast<const engine::Group*>(&object))
        for (const auto& child : group->children()) visit(*child);
    };
    visit(*chart->view);
    ASSERT_TRUE(caption && ring);
    // The ring's stroke is 4 wide, so its inner edge lies at radius - 2. All four corners of the
    // scaled caption must fall within it. Comparing x and y directly needs caption and ring to
    // share one coordinate space.
    const double halfWidth = caption->width() * caption->xScale / 2, halfHeight = caption->height() * caption->yScale / 2;
    for (double dx : {-halfWidth, halfWidth})
      for (double dy : {-halfHeight, halfHeight})
        EXPECT_LE(std::hypot(caption->x + dx - ring->x, caption->y + dy - ring->y), ring->radius - 2 + 1e-9);
  }
}

}  // namespace
