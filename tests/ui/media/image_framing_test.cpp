/*
 * Checks the arithmetic behind the image editor without a stage: the dialog and crop sizes for a
 * safe area, the scale that covers the square, and the steps of the zoom and stepper buttons. The
 * functions take plain numbers and return new ones, so the tests feed each result into the next
 * call to walk a value to its limit.
 */
#include "src/ui/media/image_framing.hpp"

#include <gtest/gtest.h>

namespace {

namespace framing = zem::ui::media::image_framing;

TEST(ImageFraming, DialogAndCropSideFollowTheSafeAreaWithAMinimumSide) {
  struct Case {
    double safeWidth, safeHeight;
    bool food;
    double width, height, side;
  };
  // The dialog leaves 16 units free and stops at 350 x 700. The side is the width less 40, but the
  // food form also takes 390 from the height: 584 - 390 = 194, and 384 - 390 = -6, which the
  // minimum replaces.
  for (const auto& c : {Case{360, 780, false, 344, 700, 304}, Case{360, 780, true, 344, 700, 304},
                        Case{360, 600, true, 344, 584, 194}, Case{360, 600, false, 344, 584, 304},
                        // Too low for the food form's controls: the side would be -6.
                        Case{780, 400, true, 350, 384, framing::minimumCropSide},
                        Case{780, 250, false, 350, 234, framing::minimumCropSide}}) {
    auto d = framing::dialog(c.safeWidth, c.safeHeight, c.food);
    EXPECT_DOUBLE_EQ(d.width, c.width);
    EXPECT_DOUBLE_EQ(d.height, c.height);
    EXPECT_DOUBLE_EQ(d.cropSide, c.side) << c.safeWidth << " x " << c.safeHeight << " food " << c.food;
  }
}

TEST(ImageFraming, FittingCoversTheSquareAndResetsTheTransform) {
  auto t = framing::fitted(304, 1200, 800);
  EXPECT_DOUBLE_EQ(t.base, 0.38);
  EXPECT_DOUBLE_EQ(t.xScale(), 0.38);
  EXPECT_DOUBLE_EQ(t.yScale(), 0.38);
  EXPECT_DOUBLE_EQ(framing::coverScale(304, 800, 1600), 0.38);
  // A picture smaller than the square is enlarged.
  EXPECT_DOUBLE_EQ(framing::coverScale(100, 50, 50), 2);

  t.zoom = 2;
  t.scaleX = 1.5;
  t.mirrorX = -1;
  t.mirrorY = -1;
  // Mirroring adds the sign and the factors multiply: -0.38 * 2 * 1.5 = -1.14. The vertical scale
  // has no stretch of its own set and stays at -0.76.
  EXPECT_DOUBLE_EQ(t.xScale(), -0.38 * 2 * 1.5);
  EXPECT_DOUBLE_EQ(t.yScale(), -0.38 * 2);
}

TEST(ImageFraming, SteppersStopAtTheirLimitsAndShowTheirValues) {
  struct Case {
    const framing::Stepper* stepper;
    double start;
    int direction, steps;
    double end;
    const char* shown;
  };
  for (const auto& c : {Case{&framing::stepperXY, 1, -1, 5, 0.8, "80%"}, Case{&framing::stepperXY, 1, 1, 30, 3, "300%"},
                        Case{&framing::stepperX, 1, -1, 10, 0.3, "30%"}, Case{&framing::stepperY, 1, 1, 3, 1.3, "130%"},
                        Case{&framing::stepperRotation, 0, -1, 20, -180, "-180°"},
                        Case{&framing::stepperRotation, 0, 1, 20, 180, "180°"},
                        Case{&framing::stepperRotation, 0, -1, 1, -15, "-15°"}}) {
    double value = c.start;
    for (int i = 0; i < c.steps; ++i) value = framing::stepped(*c.stepper, value, c.direction);
    EXPECT_DOUBLE_EQ(value, c.end) << c.stepper->label;
    EXPECT_EQ(framing::shown(*c.stepper, value), c.shown);
  }
  EXPECT_EQ(framing::shown(framing::stepperX, 1), "100%");
  EXPECT_EQ(framing::shown(framing::stepperRotation, 0), "0°");
}

TEST(ImageFraming, TheOtherFormsZoomFromOneToFour) {
  double zoom = 1;
  zoom = framing::zoomed(zoom, -1);
  EXPECT_DOUBLE_EQ(zoom, 1);
  // Thirty steps of 0.1 reach 4; ten more must change nothing.
  for (int i = 0; i < 40; ++i) zoom = framing::zoomed(zoom, 1);
  EXPECT_DOUBLE_EQ(zoom, 4);
  EXPECT_DOUBLE_EQ(framing::zoomed(1.5, -1), 1.4);
}

}  // namespace
