/*
 * Checks the drawer's geometry functions against tables of literal cases, without building a
 * drawer or a runtime. Row positions are measured from the vertical centre, so a height of 700
 * runs from -350 to 350. The second test does the same for the avatar size.
 */
#include "src/ui/navigation/drawer_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace drawer_layout = zem::ui::navigation::drawer_layout;

TEST(DrawerLayout, ItemsFollowHeightCountAndOrientation) {
  struct Case {
    double height, count;
    const char* orientation;
    double firstY, lastY, step, hitH, iconSize, fontSize;
    bool compact;
  };
  // Twelve rows between -148 and 152 leave eleven gaps of about 27.27.
  const double crowded = 300.0 / 11;
  for (const auto& c : {
           Case{700, 9, "portrait", -272, 330, 40, 38, 24, 14, false},
           Case{320, 12, "landscape", -148, 152, crowded, crowded - 1, 22, 12, true},
           // Full-height landscape rows start half a row below the top, not 12.
           Case{320, 1, "landscape", -141, 152, 0, 38, 24, 14, false},
           Case{800, 9, "landscape", -381, 392, 40, 38, 24, 14, false},
           Case{700, 0, "portrait", -272, 330, 0, 38, 24, 14, false},
           // Too low for the margins: the last item is raised to the first.
           Case{60, 3, "portrait", 48, 48, 0, 38, 24, 14, false},
           // Very crowded landscape: small icons and the smallest font.
           Case{100, 8, "landscape", -38, 42, 80.0 / 7, 12, 10, 10, true},
       }) {
    SCOPED_TRACE(testing::Message() << c.height << " x " << c.count << " " << c.orientation);
    auto layout = drawer_layout::items(c.height, c.count, c.orientation);
    EXPECT_NEAR(layout.firstY, c.firstY, 1e-9);
    EXPECT_NEAR(layout.lastY, c.lastY, 1e-9);
    EXPECT_NEAR(layout.step, c.step, 1e-9);
    // Hit height and icon are also held to the step, so that neighbouring rows do not overlap: at
    // 100 x 8 the step is 80 / 7, about 11.43, which cuts the table's 12 to 11.43 and leaves the
    // icon's 10. A step of 0 sets no such limit.
    EXPECT_NEAR(layout.hitH, std::min(c.step > 0 ? c.step : 38, c.hitH), 1e-9);
    EXPECT_NEAR(layout.iconSize, std::min(c.step > 0 ? c.step : 24, c.iconSize), 1e-9);
    EXPECT_DOUBLE_EQ(layout.fontSize, c.fontSize);
    EXPECT_EQ(layout.compact, c.compact);
  }
}

TEST(DrawerLayout, AvatarSizeIsCappedByAPositiveNavigationHeight) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::optional<double> navigationHeight;
    double defaultSize, expected;
  };
  // A missing, zero or negative height sets no cap, a NaN default becomes 60, and the result is
  // held at 1 or more.
  for (const auto& c : {Case{std::nullopt, 60, 60}, Case{0, 60, 60}, Case{-5, 60, 60}, Case{48, 60, 48},
                        Case{80, 60, 60}, Case{std::nullopt, nan, 60}, Case{std::nullopt, 0, 1}, Case{0.5, 60, 1}}) {
    EXPECT_DOUBLE_EQ(drawer_layout::avatarSize("portrait", c.navigationHeight, c.defaultSize), c.expected);
    EXPECT_DOUBLE_EQ(drawer_layout::avatarSize("landscape", c.navigationHeight, c.defaultSize), c.expected);
  }
}

}  // namespace
