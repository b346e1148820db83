/*
 * Checks rectify, which takes an RGB buffer with its width and height and answers a straightened
 * strip around a band of upright bars, or nothing when it finds no such band. Synthetic images go
 * in, mostly from stripes, and the tests read the strip's size, padding, bytes and four corners.
 * The corners are positions in the source image, so the last test can trace strip pixels back to
 * where they came from. One test calls the corner geometry directly with parallel lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/platform/barcode/region_geometry.hpp"
#include "src/platform/barcode/region_rectifier.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;
using barcode::region_rectifier::rectify;

// Bars of barWidth pixels over a band of whole pixel rows in the middle of the image.
images::Image stripes(int width, int height, int bandWidth, int bandHeight, double skew = 0, int barWidth = 2) {
  images::Render render;
  render.width = width;
  render.height = height;
  render.moduleWidth = barWidth;
  render.barHeight = bandHeight;
  // An odd band is centred on the middle of a pixel row, an even one on the border between two
  // rows. In 100 rows, a band of 3 centres at 50.5 and covers 49 to 52, and a band of 4 centres at
  // 50 and covers 48 to 52.
  render.centerY = (height / 2 + (bandHeight % 2) * 0.5) / height;
  render.skew = skew;
  // Bar and gap are added in pairs until the band is at least bandWidth wide, so it may come out
  // wider: 30 pixels at a barWidth of 2 become 16 modules, or 32 pixels.
  std::string modules;
  while (static_cast<int>(modules.size()) * barWidth < bandWidth) modules += "10";
  return images::render(modules, render);
}

// 80 by 20 is the smallest size accepted; one pixel less on either axis, a missing byte or a
// height that is not a number gives no strip.
TEST(RegionRectifier, RefusesSmallOrMismatchedBuffers) {
  EXPECT_TRUE(rectify(stripes(80, 20, 80, 20).rgb, 80, 20));
  EXPECT_FALSE(rectify(stripes(79, 20, 79, 20).rgb, 79, 20));
  EXPECT_FALSE(rectify(stripes(80, 19, 80, 19).rgb, 80, 19));
  std::string shorter = stripes(80, 20, 80, 20).rgb;
  shorter.pop_back();
  EXPECT_FALSE(rectify(shorter, 80, 20));
  EXPECT_FALSE(rectify(stripes(80, 20, 80, 20).rgb, 80.5, std::nan("")));
}

TEST(RegionRectifier, FindsNoRegionWithoutUprightBarEdges) {
  EXPECT_FALSE(rectify(images::uniform(320, 200, 128).rgb, 320, 200));
  images::Render turned;
  turned.width = 320;
  turned.height = 320;
  turned.vertical = true;
  auto image = images::render(images::ean13("4006381333931"), turned);
  EXPECT_FALSE(rectify(image.rgb, image.width, image.height));
}

TEST(RegionRectifier, NeedsFourRowsAndAWideEnoughBand) {
  EXPECT_FALSE(rectify(stripes(200, 100, 100, 3).rgb, 200, 100)) << "three rows";
  EXPECT_TRUE(rectify(stripes(200, 100, 100, 4).rgb, 200, 100)) << "four rows";
  EXPECT_FALSE(rectify(stripes(200, 100, 30, 40).rgb, 200, 100)) << "narrower than 1.25 times its height";
  EXPECT_TRUE(rectify(stripes(200, 100, 60, 40).rgb, 200, 100)) << "1.5 times wider than high";
  // Wide enough on the grid, but pixels per grid row are twice pixels per column: the strip is square.
  EXPECT_FALSE(rectify(stripes(720, 880, 160, 240).rgb, 720, 880));
}

TEST(RegionRectifier, ClampsTheStripSizeAndPadsIt) {
  auto small = rectify(stripes(300, 100, 40, 20).rgb, 300, 100);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 144);  // 120 and 12 on each side
  EXPECT_EQ(small->height, 32);
  EXPECT_EQ(small->rgb.size(), static_cast<std::size_t>(144 * 32 * 3));
  // The first 36 bytes are the 12 padding pixels at the left of the top row, three bytes each, and
  // must be white.
  EXPECT_EQ(small->rgb.substr(0, 36), std::string(36, '\xff'));

  auto wide = rectify(stripes(2400, 300, 2300, 150).rgb, 2400, 300);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, 1440);  // 1200 and 120 on each side
}

// How far the strip's top edge rises per pixel to the right: the skew it took out.
double removedSkew(const barcode::region_rectifier::Strip& strip) {
  auto [topLeft, topRight, bottomRight, bottomLeft] = strip.corners;
  // Rows count downwards, so the sign is turned to make a rise positive: from (10, 50) to (110,
  // 20) the result is 30 / 100 = 0.3.
  return -(topRight.y - topLeft.y) / (topRight.x - topLeft.x);
}

TEST(RegionRectifier, StraightensSkewUpToItsLimit) {
  auto leaning = rectify(stripes(340, 200, 200, 60, 0.3, 4).rgb, 340, 200);
  ASSERT_TRUE(leaning);
  EXPECT_NEAR(removedSkew(*leaning), 0.3, 0.1);  // central differences of a sharp edge overstate it

  auto steep = rectify(stripes(340, 200, 200, 60, 0.8, 4).rgb, 340, 200);
  ASSERT_TRUE(steep);
  // Beyond the limit the removed skew is the limit itself and no longer a measurement, hence the
  // tight tolerance.
  EXPECT_NEAR(removedSkew(*steep), 0.55, 1e-9);
}

TEST(RegionGeometry, ACornerOnAnEdgeParallelToTheCrossingLandsOnTheBorder) {
  // The crossing line has row = 30 - skew * (column - 100), so its columns change by -1 / skew per
  // row. These slopes match that exactly or to within 1e-12, where a plain intersection would
  // divide by zero or land immensely far away.
  for (double slope : {-1 / 0.55, -1 / 0.55 + 1e-12, 1 / 0.55}) {
    auto point = barcode::region_geometry::corner({slope, 40}, 30, slope > 0 ? -0.55 : 0.55, 100, 360, 220);
    EXPECT_TRUE(std::isfinite(point.column) && std::isfinite(point.row)) << slope;
    EXPECT_TRUE(point.column == 1 || point.column == 360) << slope << ": " << point.column;
  }
  // An edge of slope 0 stays at column 40, and the crossing line there has row 30 + 0.2 * 60 = 42.
  auto upright = barcode::region_geometry::corner({0, 40}, 30, 0.2, 100, 360, 220);
  EXPECT_DOUBLE_EQ(upright.column, 40);
  EXPECT_DOUBLE_EQ(upright.row, 30 - 0.2 * (40 - 100));
}

TEST(RegionRectifier, CornersCountFromOneWhereTheBufferCountsFromZero) {
  images::Render render;
  render.width = 330;
  render.height = 200;
  auto image = images::render(images::ean13("4006381333931"), render);
  // The blue channel names each pixel's position (counted from 0), too faintly to move an edge.
  auto code = [](int x, int y) { return static_cast<unsigned char>(x % 8 + 8 * (y % 8)); };
  // Pixel (10, 3) gets 2 + 8 * 3 = 26. The codes repeat every 8 pixels, so a shift by one pixel
  // shows up in either direction.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3 + 2] = static_cast<char>(code(x, y));
  }
  auto strip = rectify(image.rgb, image.width, image.height);
  ASSERT_TRUE(strip);
  // The top edge's length is the strip's width without padding; what remains of strip->width is
  // split evenly between the two sides.
  int w = static_cast<int>(std::lround(std::hypot(strip->corners[1].x - strip->corners[0].x,
                                                  strip->corners[1].y - strip->corners[0].y)));
  int pad = (strip->width - w) / 2;
  auto [p1, p2, p3, p4] = strip->corners;
  for (int i : {1, strip->height / 2, strip->height}) {
    for (int j : {1, w / 2, w}) {
      // Strip pixels are taken at their centres, as fractions of the height and of the unpadded
      // width. Point a then moves down the left edge, b down the right edge, and u goes from a to
      // b.
      double t = (i - 0.5) / strip->height, u = (j - 0.5) / w;
      double ax = p1.x + (p4.x - p1.x) * t, ay = p1.y + (p4.y - p1.y) * t;
      double bx = p2.x + (p3.x - p2.x) * t, by = p2.y + (p3.y - p2.y) * t;
      int x = static_cast<int>(std::floor(ax + (bx - ax) * u + 0.5));  // counted from 1
      int y = static_cast<int>(std::floor(ay + (by - ay) * u + 0.5));
      std::size_t at = (static_cast<std::size_t>(i - 1) * strip->width + pad + j - 1) * 3 + 2;
      // The codes match exactly only if the strip copies the nearest source pixel; blending
      // neighbours would mix their codes.
      EXPECT_EQ(static_cast<unsigned char>(strip->rgb[at]), code(x - 1, y - 1)) << "row " << i << ", pixel " << j;
    }
  }
}

}  // namespace
