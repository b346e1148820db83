/*
 * Finds a bar region on a coarse luma grid and resamples it from the full image as an upright
 * strip. The region's rows give two fitted edge lines, and the luma gradients give the skew of the
 * bars. Together they place four corners, which are scaled from grid cells to pixels before the
 * strip is sized and sampled.
 */
#include "src/platform/barcode/region_rectifier.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "src/platform/barcode/bar_region.hpp"
#include "src/platform/barcode/luma_grid.hpp"
#include "src/platform/barcode/region_geometry.hpp"
#include "src/platform/barcode/rgb_buffer.hpp"
#include "src/platform/barcode/rounding.hpp"

namespace zem::platform::barcode::region_rectifier {

namespace {

using luma_grid::LumaGrid;
using rounding::roundHalfUp;

// Limits the result of skew, the fallback included.
constexpr double kMaxSkew = 0.55;

struct Sample {
  double value, weight;
};

// How far a bar moves right per grid row down: the weighted median of the edges' direction.
double skew(const LumaGrid& grid, int firstRow, int lastRow, int firstColumn, int lastColumn, double fallback) {
  std::vector<Sample> samples;
  double total = 0;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      // Central differences read one cell on every side, so the caller must keep the range off the
      // grid's border.
      double gx = (grid.at(c + 1, r) - grid.at(c - 1, r)) / 2;
      double gy = (grid.at(c, r + 1) - grid.at(c, r - 1)) / 2;
      // Keeps strong edges whose luma changes more across than down, as at the side of a bar.
      if (std::abs(gx) >= 22 && std::abs(gx) > 1.05 * std::abs(gy)) {
        // Along a bar's edge luma stays constant, so its shift per row is -gy / gx: gx 40 and gy
        // -8 give 0.2. Stronger edges weigh more.
        samples.push_back(Sample{-gy / gx, std::abs(gx)});
        total += std::abs(gx);
      }
    }
  }
  double k = fallback;
  if (!samples.empty()) {
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.value < b.value; });
    double added = 0;
    // Values 0.1, 0.2 and 0.5 with weights 30, 30 and 100 total 160; the running sum first reaches
    // 80 at 0.5, which becomes the skew.
    for (const Sample& sample : samples) {
      added += sample.weight;
      if (added >= total / 2) {
        k = sample.value;
        break;
      }
    }
  }
  return std::clamp(k, -kMaxSkew, kMaxSkew);
}

double distance(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

Point along(Point from, Point to, double t) {
  return Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// Walks the four-cornered region row by row between its left and right sides and copies the
// nearest pixel for each strip position. Corners must come in the order top-left, top-right,
// bottom-right, bottom-left, or the strip is twisted.
std::string sampleStrip(std::string_view rgb, int width, int height, const std::array<Point, 4>& corners, int w, int h,
                        int pad) {
  const std::string white(static_cast<std::size_t>(pad) * 3, static_cast<char>(255));
  std::string strip;
  strip.reserve(static_cast<std::size_t>(w + 2 * pad) * static_cast<std::size_t>(h) * 3);
  for (int i = 1; i <= h; ++i) {
    double t = (i - 0.5) / h;
    Point a = along(corners[0], corners[3], t);
    Point b = along(corners[1], corners[2], t);
    strip += white;
    for (int j = 1; j <= w; ++j) {
      // Half steps sample the middle of each strip pixel: a w of 4 uses the fractions 0.125,
      // 0.375, 0.625 and 0.875.
      Point p = along(a, b, (j - 0.5) / w);
      // pixelAt checks no bounds, so the rounded position is held inside the image here.
      int x = static_cast<int>(std::clamp(roundHalfUp(p.x), 1.0, static_cast<double>(width)));
      int y = static_cast<int>(std::clamp(roundHalfUp(p.y), 1.0, static_cast<double>(height)));
      strip.append(reinterpret_cast<const char*>(luma_grid::pixelAt(rgb, width, x, y)), 3);
    }
    strip += white;
  }
  return strip;
}

}  // namespace

std::optional<Strip> rectify(std::string_view rgb, double widthValue, double heightValue) {
  // Has to come first: the grid and the strip both index the buffer by this size unchecked.
  auto size = rgb_buffer::checkedSize(rgb, widthValue, heightValue, 80, 20);
  if (!size) return std::nullopt;
  int width = size->width, height = size->height;

  LumaGrid grid(rgb, width, height);
  auto rows = bar_region::find(grid);
  if (!rows) return std::nullopt;

  int y1 = rows->front().y, y2 = rows->back().y;
  auto left = region_geometry::fit(*rows, region_geometry::Side::left);
  auto right = region_geometry::fit(*rows, region_geometry::Side::right);
  double ym = (y1 + y2) / 2.0;
  double xL = left.slope * ym + left.intercept;
  double xR = right.slope * ym + right.intercept;
  double xc = (xL + xR) / 2;
  // Both margins are in grid cells: edges 100 columns apart move out by 55 on each side, and 40
  // rows gain 10 above and below.
  double margin = std::max(8.0, 0.55 * (xR - xL));
  double vertical = std::max(3.0, 0.25 * (y2 - y1 + 1));
  double top = std::max(1.0, y1 - vertical);
  double bottom = std::min(static_cast<double>(grid.rows()), y2 + vertical);

  // The search area stops one cell short of the grid's border for the sake of the gradients. The
  // mean slope of the edges stands in when no edge is strong enough.
  double k = skew(grid, std::max(2, static_cast<int>(std::floor(top))),
                  std::min(grid.rows() - 1, static_cast<int>(std::ceil(bottom))),
                  std::max(2, static_cast<int>(std::floor(xL - margin))),
                  std::min(grid.columns() - 1, static_cast<int>(std::ceil(xR + margin))),
                  (left.slope + right.slope) / 2);

  // The edge lines moved outward by the margin.
  region_geometry::EdgeLine leftSide{left.slope, left.intercept - margin};
  region_geometry::EdgeLine rightSide{right.slope, right.intercept + margin};
  auto toPixels = [&](region_geometry::EdgeLine side, double row) {
    // Top and bottom run across the bars by the skew, while the sides follow the fitted edges.
    auto point = region_geometry::corner(side, row, k, xc, grid.columns(), grid.rows());
    return Point{point.column * grid.scaleX(), point.row * grid.scaleY()};
  };
  std::array<Point, 4> corners = {toPixels(leftSide, top), toPixels(rightSide, top), toPixels(rightSide, bottom),
                                  toPixels(leftSide, bottom)};

  // Measured in pixels, since a cell's width and height may scale differently; opposite sides are
  // averaged.
  double across = (distance(corners[0], corners[1]) + distance(corners[3], corners[2])) / 2;
  double down = (distance(corners[0], corners[3]) + distance(corners[1], corners[2])) / 2;
  int w = static_cast<int>(roundHalfUp(std::clamp(across, 120.0, 1200.0)));
  int h = static_cast<int>(roundHalfUp(std::clamp(down, 32.0, 320.0)));
  // Tested on the limited sizes: 120 x 100 is just wide enough, 120 x 101 is not.
  if (static_cast<double>(w) / h < 1.2) return std::nullopt;
  // A w of 600 gets 60 white pixels on each side, making the strip 720 wide.
  int pad = std::max(12, static_cast<int>(roundHalfUp(0.1 * w)));

  return Strip{sampleStrip(rgb, width, height, corners, w, h, pad), w + 2 * pad, h, corners};
}

}  // namespace zem::platform::barcode::region_rectifier
