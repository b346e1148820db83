#pragma once
// Line fits and corner placement of the region rectifier, in grid units counted from 1.
#include <vector>

#include "src/platform/barcode/bar_region.hpp"

namespace zem::platform::barcode::region_geometry {

// x = slope x y + intercept.
struct EdgeLine {
  double slope = 0, intercept = 0;
};

enum class Side { left, right };

// The least-squares edge line through the rows' left or right ends.
EdgeLine fit(const std::vector<bar_region::Segment>& rows, Side side);

struct GridPoint {
  double column = 0, row = 0;
};

// Where the line through (centre, row) across bars of skew k meets the edge line, clamped into
// columns x rows. An edge line nearly parallel to that line (1 + slope x k near 0) lands on the border.
GridPoint corner(const EdgeLine& edge, double row, double k, double centre, int columns, int rows);

}  // namespace zem::platform::barcode::region_geometry
