#pragma once
// Cuts the most barcode-like region of an RGB buffer out as a straightened, white-padded strip.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zem::platform::barcode::region_rectifier {

// Pixel coordinates counted from 1.
struct Point {
  double x = 0, y = 0;
};

struct Strip {
  std::string rgb;  // height rows of width pixels: pad white, the region, pad white
  int width = 0;    // the region's width plus both paddings
  int height = 0;
  std::array<Point, 4> corners;  // top-left, top-right, bottom-right, bottom-left
};

// Nothing for a buffer under 80 x 20 pixels or not of width x height x 3 bytes, without a region,
// or whose region is not wide enough.
std::optional<Strip> rectify(std::string_view rgb, double width, double height);

}  // namespace zem::platform::barcode::region_rectifier
