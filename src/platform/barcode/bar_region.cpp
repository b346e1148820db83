/*
 * Finds the band of a brightness grid that looks most like upright bars. Each row is reduced to
 * its edge columns and then to its best dense run of them; runs in adjacent rows that overlap
 * enough are joined into clusters. find drops clusters that are too low or too narrow for their
 * height and returns the rows of the one with the highest weighted score.
 */
#include "src/platform/barcode/bar_region.hpp"

#include <algorithm>
#include <cmath>

namespace zem::platform::barcode::bar_region {

namespace {

struct Cluster {
  std::vector<Segment> items;
  int lastY = 0;
  double score = 0;
};

// The shared width as a part of the narrower segment, from 0 to 1. Columns 10 to 50 and 30 to 110
// share 20 of 40, which gives 0.5 and is enough for clusters to join them.
double overlap(const Segment& a, const Segment& b) {
  double shared = std::max(0, std::min(a.right, b.right) - std::max(a.left, b.left));
  return shared / std::max(1, std::min(a.right - a.left, b.right - b.left));
}

std::vector<int> edgeColumns(const luma_grid::LumaGrid& grid, int row) {
  std::vector<int> edges;
  // The neighbours on all four sides are read, so the outermost columns are left out; the row must
  // likewise lie between 2 and rows() - 1.
  for (int column = 2; column < grid.columns(); ++column) {
    double gx = std::abs(grid.at(column + 1, row) - grid.at(column - 1, row));
    double gy = std::abs(grid.at(column, row + 1) - grid.at(column, row - 1));
    // The sideways change must clearly beat the vertical one: with gx 30, a gy of 25 passes (29.5)
    // and 26 does not (30.68).
    if (gx >= 24 && 1.18 * gy < gx) edges.push_back(column);
  }
  return edges;
}

std::vector<Cluster> clusters(const luma_grid::LumaGrid& grid) {
  std::vector<Cluster> found;
  bool open = false;  // the row before belongs to the last cluster
  for (int row = 2; row < grid.rows(); ++row) {
    auto segment = rowSegment(grid, row);
    if (!segment) {
      open = false;
      continue;
    }
    // open is tested first because found may still be empty, and back() needs an element.
    if (!open || overlap(found.back().items.back(), *segment) < 0.45) found.emplace_back();
    Cluster& cluster = found.back();
    cluster.items.push_back(*segment);
    cluster.lastY = row;
    cluster.score += segment->score;
    open = true;
  }
  return found;
}

}  // namespace

std::optional<Segment> rowSegment(const luma_grid::LumaGrid& grid, int row) {
  std::vector<int> edges = edgeColumns(grid, row);
  int gap = std::max(5, grid.columns() / 24);
  double widest = 0.85 * grid.columns();
  std::optional<Segment> best;
  std::size_t bound = 0;      // the left bound only moves forward
  std::size_t chainStart = 0; // first edge of the chain of close neighbours ending at j
  for (std::size_t j = 0; j < edges.size(); ++j) {
    while (bound < j && edges[j] - edges[bound] > widest) ++bound;
    if (j > 0 && edges[j] - edges[j - 1] > gap) chainStart = j;
    std::size_t b = std::max(bound, chainStart);
    int count = static_cast<int>(j - b + 1);
    int width = edges[j] - edges[b] + 1;
    if (count < 10 || width < 0.12 * grid.columns()) continue;
    // Squaring the count favours long runs among equally dense ones: 10 edges over 50 columns
    // score 2, 20 over 100 score 4.
    double score = static_cast<double>(count) * count / std::max(1, width);
    if (!best || score > best->score) best = Segment{edges[b], edges[j], count, row, score};
  }
  return best;
}

std::optional<std::vector<Segment>> find(const luma_grid::LumaGrid& grid) {
  std::optional<std::vector<Segment>> chosen;
  double bestValue = 0;
  for (Cluster& cluster : clusters(grid)) {
    if (cluster.items.size() < 4) continue;
    int left = cluster.items.front().left, right = cluster.items.front().right;
    for (const Segment& item : cluster.items) {
      left = std::min(left, item.left);
      right = std::max(right, item.right);
    }
    int height = cluster.lastY - cluster.items.front().y + 1;
    double aspect = static_cast<double>(right - left + 1) / std::max(1, height);
    if (aspect < 1.25) continue;
    // The cap keeps a very flat band from winning by its shape alone: an aspect of 5 weighs the
    // same as 2.5.
    double value = cluster.score * std::min(2.5, aspect);
    if (!chosen || value > bestValue) {
      bestValue = value;
      chosen = std::move(cluster.items);
    }
  }
  return chosen;
}

}  // namespace zem::platform::barcode::bar_region
