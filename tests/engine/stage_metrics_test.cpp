/*
 * Checks how engine::Stage fits a content area of 360 by 780 units into windows of other shapes.
 * Each test sets a window size in pixels on a fresh stage and compares the scale, the visible
 * rectangle, the safe area or the orientation with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/stage.hpp"

namespace {

// The scale is the smaller of width / 360 and height / 780. The screen rectangle is the whole
// window in content units: 1080 by 2400 gives scale 3 and a height of 800, which is 20 more than
// the content, so it starts at y = -10.
struct LetterboxCase {
  double windowWidth, windowHeight;
  double scale;
  double screenX, screenY, screenWidth, screenHeight;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, ContentIsCentredAndScaledToFit) {
  const auto& c = GetParam();
  engine::Stage stage;
  stage.setWindowSize(c.windowWidth, c.windowHeight);
  EXPECT_DOUBLE_EQ(stage.scale(), c.scale);
  auto screen = stage.screen();
  EXPECT_NEAR(screen.xMin, c.screenX, 1e-9);
  EXPECT_NEAR(screen.yMin, c.screenY, 1e-9);
  EXPECT_NEAR(screen.width(), c.screenWidth, 1e-9);
  EXPECT_NEAR(screen.height(), c.screenHeight, 1e-9);
  // The middle of the content must land in the middle of the window, whatever the bars.
  auto centre = stage.contentToWindow({180, 390});
  EXPECT_NEAR(centre.x, c.windowWidth / 2, 1e-9);
  EXPECT_NEAR(centre.y, c.windowHeight / 2, 1e-9);
  auto back = stage.windowToContent(stage.contentToWindow({12, 700}));
  EXPECT_NEAR(back.x, 12, 1e-9);
  EXPECT_NEAR(back.y, 700, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(LetterboxCase{360, 780, 1, 0, 0, 360, 780},
                      LetterboxCase{720, 1560, 2, 0, 0, 360, 780},
                      // wider than tall: bars left and right
                      LetterboxCase{1200, 780, 1, -420, 0, 1200, 780},
                      // taller than the content ratio: bars top and bottom
                      LetterboxCase{360, 1000, 1, 0, -110, 360, 1000},
                      LetterboxCase{1080, 2400, 3, 0, -10, 360, 800}));

TEST(SafeArea, InsetsInPixelsBecomeContentUnits) {
  engine::Stage stage;
  stage.setWindowSize(1080, 2400);  // scale 3, 10 units of bar above and below
  stage.setSafeInsets(0, 90, 0, 60);
  auto safe = stage.safeArea();
  EXPECT_NEAR(safe.yMin, 20, 1e-9);   // -10 + 90 / 3
  EXPECT_NEAR(safe.yMax, 770, 1e-9);  // 790 - 60 / 3
  EXPECT_NEAR(safe.xMin, 0, 1e-9);
  EXPECT_NEAR(safe.xMax, 360, 1e-9);
}

// A stage is portrait even before it is given a window size.
TEST(Orientation, FollowsTheWindowShape) {
  engine::Stage stage;
  EXPECT_EQ(stage.orientation(), "portrait");
  stage.setWindowSize(1000, 500);
  EXPECT_EQ(stage.orientation(), "landscapeRight");
}

}  // namespace
