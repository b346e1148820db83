#pragma once
// Breaks a tab bar's items into rows: greedy, then one rebalance so a single tab is not left
// alone under a long row when it can have company.
#include <cstddef>
#include <vector>

namespace zem::ui::controls::tab_layout {

struct Rows {
  std::vector<std::vector<std::size_t>> rows;  // positions into the widths, in order
  std::vector<double> widths;                  // the sum of each row's item widths
};

Rows rows(double barWidth, const std::vector<double>& itemWidths);

}  // namespace zem::ui::controls::tab_layout
