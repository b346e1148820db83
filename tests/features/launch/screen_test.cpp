/*
 * Builds the launch screen into a host's root group on a headless runtime and inspects the shapes
 * that land there. The fixture makes options for a palette and window size, build() hands its
 * components to the host through the add callback, and drawn() reads them back by type. Time moves
 * by headless.advance(), so the bar's growth can be checked at exact moments without waiting.
 */
#include "src/features/launch/screen.hpp"

#include <gtest/gtest.h>

#include "engine/error.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::features::launch::screen {
namespace {

struct LaunchScreen : ::testing::Test {
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  std::shared_ptr<ui::core::screen_host::ScreenHost> host =
      ui::core::screen_host::create(engine::Group::create(&headless.runtime().stage().root()));

  Options options(const std::string& palette, double width, double height) {
    ui::core::responsive::Metrics m;
    m.width = width;
    m.height = height;
    m.centerX = width / 2;
    m.centerY = height / 2;
    m.bottom = height;
    Options o;
    o.parent = host->root().get();
    o.theme = ui::design::theme::get(palette, Json::array({20, 133, 94}), -1);
    o.metrics = m;
    o.add = shell::domain::Add([this](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                      double x, double y) { host->add(component, parent, x, y); });
    o.image = "assets/apps/trainer/images/trainer-launch.png";
    o.title = "Zembrik Trainer";
    return o;
  }
  // Looks at the direct children of the root and keeps their order, so bars[0] is the shape
  // inserted before bars[1].
  template <typename Shape>
  std::vector<std::shared_ptr<Shape>> drawn() const {
    std::vector<std::shared_ptr<Shape>> found;
    for (const auto& child : host->root()->children()) {
      if (auto shape = std::dynamic_pointer_cast<Shape>(child)) found.push_back(shape);
    }
    return found;
  }
};

TEST_F(LaunchScreen, ThePictureTakesTheSmallestSideAndGreysInTheDark) {
  struct Case {
    const char* palette;
    double width, height, side;
    bool grey;
  };
  // The expected sides are 360 * 0.76 = 273.6 and 360 * 0.55 = 198. On the 1400 square either
  // factor would give far more (1064 or 770), so that case pins the cap of 430.
  for (const auto& c : std::vector<Case>{{"light", 360, 780, 360 * 0.76, false},
                                         {"dark", 780, 360, 360 * 0.55, true},
                                         {"light", 1400, 1400, 430, false}}) {
    // The three cases share one host, and the check for exactly one image needs the previous
    // picture gone.
    host->clear();
    build(options(c.palette, c.width, c.height));
    const auto images = drawn<engine::Image>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_DOUBLE_EQ(images[0]->width, c.side);
    EXPECT_EQ(images[0]->y, c.height / 2 - 35);
    EXPECT_DOUBLE_EQ(images[0]->alpha, 0.8);
    EXPECT_EQ(images[0]->tint.r < 1, c.grey) << c.palette;
  }
}

TEST_F(LaunchScreen, TheBarFillsTheTrackFromItsLeftEdgeOverTheDuration) {
  build(options("light", 360, 780));
  const auto bars = drawn<engine::RoundedRect>();
  ASSERT_EQ(bars.size(), 2u);  // the track, then the bar
  EXPECT_EQ(bars[0]->width, 300);
  EXPECT_EQ(bars[0]->y, 780 - 62);
  const auto& bar = bars[1];
  EXPECT_EQ(bar->x, 180 - 150);
  EXPECT_EQ(bar->anchorX, 0);
  // A 300 wide bar starts at a scale of 1/300, one unit wide, not at zero.
  EXPECT_NEAR(bar->xScale * bar->width, 1, 1e-9);
  headless.advance(550);
  EXPECT_NEAR(bar->xScale, 0.5, 0.05);  // halfway through the in-out curve
  // The clock now stands at 550 + 600 = 1150, past the end of the growth, where the scale must be
  // exactly 1.
  headless.advance(600);
  EXPECT_EQ(bar->xScale, 1);
}

TEST_F(LaunchScreen, ItsRequiredOptionsAreChecked) {
  Options o = options("light", 360, 780);
  o.title.reset();
  EXPECT_THROW(build(o), zem::Error);
}

}  // namespace
}  // namespace zem::features::launch::screen
