#pragma once
// The most barcode-like band of a luma grid: consecutive rows with long runs of upright edges.
#include <optional>
#include <vector>

#include "src/platform/barcode/luma_grid.hpp"

namespace zem::platform::barcode::bar_region {

// The best run of bar edges on one grid row; columns and rows counted from 1.
struct Segment {
  int left = 0;   // column of its first edge
  int right = 0;  // column of its last edge
  int count = 0;  // number of edges
  int y = 0;      // grid row
  double score = 0;
};

// The best segment of a grid row, if any.
std::optional<Segment> rowSegment(const luma_grid::LumaGrid& grid, int row);

// The rows of the best cluster of at least 4 rows that is at least 1.25 times wider than high.
std::optional<std::vector<Segment>> find(const luma_grid::LumaGrid& grid);

}  // namespace zem::platform::barcode::bar_region
