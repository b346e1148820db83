/*
 * Builds hue sliders on a headless stage and checks how option values and finger positions become
 * whole hues from 0 to 359. Two vectors record what a slider reports: inputs while the finger is
 * down and changes for a finished touch, so both lists can be compared with the final value. The
 * touch cases share these vectors and one stage point, so they clear the vectors first and destroy
 * the slider at the end.
 */
#include "src/ui/controls/hue_slider.hpp"

#include <cmath>
#include <limits>

#include "engine/error.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/ui/controls/controls_fixture.hpp"

namespace {

namespace hue_slider = zem::ui::controls::hue_slider;

struct HueSliderTest : zem::ui::testing::ControlsFixture {
  std::vector<int> inputs, changes;
  // The callbacks write to this fixture's vectors, so a slider made from these options must not
  // report once the fixture is gone.
  hue_slider::Options options(double value = 0, bool enabled = true) {
    return {.theme = theme, .value = value, .enabled = enabled,
            .onInput = [this](int hue, hue_slider::HueSlider&) { inputs.push_back(hue); },
            .onChange = [this](int hue, hue_slider::HueSlider&) { changes.push_back(hue); }};
  }
  // The thumb's centre travels 252 units, from -126 to 126 around the slider's centre.
  static constexpr double track = 280 - 28;
};

// Values wrap by whole turns: 725 - 720 = 5 and -361 + 720 = 359. Values that aren't finite become
// 0.
TEST_F(HueSliderTest, ValuesAreFlooredIntoAWholeTurn) {
  struct Case {
    double value;
    int hue;
  } cases[] = {{725, 5}, {-1, 359}, {359.9, 359}, {360, 0}, {-361, 359}, {42.7, 42},
               {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto slider = hue_slider::create(options(c.value));
    EXPECT_EQ(slider->getValue(), c.hue);
    // The right end stands for 359, not 360, which would be the same hue as 0.
    EXPECT_DOUBLE_EQ(slider->thumb->x, -track / 2 + c.hue / 359.0 * track);
  }
}

TEST_F(HueSliderTest, SpectrumAndThumbColours) {
  auto slider = hue_slider::create(options(120));
  EXPECT_EQ(slider->thumb->fill.color, (engine::Color{0, 1, 0, 1}));
  // 36 segments under the frame, the thumb and the hit area.
  ASSERT_EQ(slider->view->numChildren(), 39u);
  auto first = std::static_pointer_cast<engine::Rect>(slider->view->child(0));
  // The first segment is 8 wide but centred half of a 7-unit step in, at -122.5, so it reaches
  // past its step on both sides.
  EXPECT_DOUBLE_EQ(first->width, track / 36 + 1);
  EXPECT_DOUBLE_EQ(first->x, -track / 2 + 0.5 * track / 36);
  EXPECT_EQ(first->fill.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(slider->view->child(38), slider->hit);
}

// Touches round to the nearest hue, while options are floored: offset 0 gives 0.5 * 359 = 179.5,
// reported as 180, and offset 63 gives 269.25, reported as 269. Offsets beyond the track, such as
// 139, clamp to its end. A cancelled drag keeps its last hue but reports no change.
TEST_F(HueSliderTest, TouchTable) {
  struct Case {
    const char* name;
    bool enabled;
    std::vector<double> path;  // finger x offsets from the slider's centre, began first
    const char* phase;
    std::vector<int> inputs;
    std::vector<int> changes;
    int hue;
  } cases[] = {
      {"tap at the far right", true, {139}, "ended", {359}, {359}, 359},
      {"tap at the far left", true, {-139}, "ended", {0}, {0}, 0},
      {"tap in the middle", true, {0}, "ended", {180}, {180}, 180},
      {"drag then cancel", true, {0, track / 4, track / 2}, "cancelled", {180, 269, 359}, {}, 359},
      {"disabled", false, {0, 100}, "ended", {}, {}, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    inputs.clear();
    changes.clear();
    auto slider = place(hue_slider::create(options(90, c.enabled)));
    rt.touch("began", 1, 180 + c.path[0], 400);
    // The moves run 30 units below the press, and the hue still follows x alone.
    for (std::size_t i = 1; i < c.path.size(); ++i) rt.touch("moved", 1, 180 + c.path[i], 400 + 30);
    rt.touch(c.phase, 1, 180 + c.path.back(), 400);
    EXPECT_EQ(inputs, c.inputs);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(slider->getValue(), c.hue);
    EXPECT_FALSE(rt.stage().focusFor(1));
    slider->destroy();
  }
}

TEST_F(HueSliderTest, APullToRefreshThatRedrawsEndsTheSliderWithoutAReport) {
  namespace scroll_container = zem::ui::core::scroll_container;
  auto root = engine::Group::create(&stage);
  zem::ui::core::screen_host::ScreenHost host(root);
  scroll_container::PullToRefresh pull;
  // The refresh redraws the screen, which destroys the slider the drag began on.
  pull.onRefresh = [&](scroll_container::ScrollContainer&) { host.clear(); };
  auto scroller =
      host.add(scroll_container::create({.width = 360, .height = 600, .contentHeight = 1000, .pullToRefresh = pull}),
               nullptr, 180, 390);
  auto slider = host.add(hue_slider::create(options(90)), scroller->content.get(), 0, -200);  // stage y 390
  headless.drag(180, 390, 180, 490, 4);
  EXPECT_TRUE(slider->destroyed);
  // The press and the four drag steps each report an input; the slider is destroyed before a
  // change could follow.
  EXPECT_EQ(inputs.size(), 5u);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(rt.stage().focusFor(1));
}

TEST_F(HueSliderTest, RefusesAMissingTheme) {
  try {
    hue_slider::create({});
    // Reached only when create returns, so a missing exception can't pass unnoticed.
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "hue slider theme is required");
  }
}

}  // namespace
