/*
 * Fits straight lines to a region's ragged ends and intersects them with lines drawn across the
 * bars.
 */
#include "src/platform/barcode/region_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace zem::platform::barcode::region_geometry {

namespace {
constexpr double kSmallestDenominator = 1e-9;
}  // namespace

EdgeLine fit(const std::vector<bar_region::Segment>& rows, Side side) {
  double n = static_cast<double>(rows.size()), sy = 0, sx = 0, syy = 0, sxy = 0;
  for (const bar_region::Segment& row : rows) {
    double x = side == Side::left ? row.left : row.right;
    sy += row.y;
    sx += x;
    syy += static_cast<double>(row.y) * row.y;
    sxy += x * row.y;
  }
  double d = n * syy - sy * sy;
  // With a single row, or rows all at one y, the slope is undefined; the edge becomes vertical at
  // the mean x. Dividing by n needs at least one row.
  if (rows.size() < 2 || std::abs(d) < 0.001) return EdgeLine{0, sx / n};
  double slope = (n * sxy - sy * sx) / d;
  return EdgeLine{slope, (sx - slope * sy) / n};
}

GridPoint corner(const EdgeLine& edge, double row, double k, double centre, int columns, int rows) {
  double denominator = 1 + edge.slope * k;
  if (std::abs(denominator) < kSmallestDenominator) denominator = std::copysign(kSmallestDenominator, denominator);
  // Solves column = slope x y + intercept with y = row - k x (column - centre). Slope 0.5,
  // intercept 10, k 0.5, row 10 and centre 40 give 25 / 1.25 = column 20, crossing at row 20.
  double column = (edge.slope * row + edge.slope * k * centre + edge.intercept) / denominator;
  double crossing = row - k * (column - centre);
  return GridPoint{std::clamp(column, 1.0, static_cast<double>(columns)),
                   std::clamp(crossing, 1.0, static_cast<double>(rows))};
}

}  // namespace zem::platform::barcode::region_geometry
