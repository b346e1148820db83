/*
 * Breaks items into rows no wider than the bar, in order, then evens out a lone last item.
 */
#include "src/ui/controls/tab_layout.hpp"

namespace zem::ui::controls::tab_layout {

Rows rows(double barWidth, const std::vector<double>& itemWidths) {
  Rows result{{{}}, {0}};
  for (std::size_t i = 0; i < itemWidths.size(); ++i) {
    // An empty row takes any item, so one wider than the bar gets a row to itself.
    if (!result.rows.back().empty() && barWidth < result.widths.back() + itemWidths[i]) {
      result.rows.emplace_back();
      result.widths.push_back(0);
    }
    result.rows.back().push_back(i);
    result.widths.back() += itemWidths[i];
  }
  std::size_t count = result.rows.size();
  if (count > 1) {
    auto& last = result.rows[count - 1];
    auto& previous = result.rows[count - 2];
    // With a bar of 100, widths 30, 30, 30, 40 first give rows of 90 and 40, then 60 and 70.
    if (last.size() == 1 && previous.size() >= 3) {
      double moving = itemWidths[previous.back()];
      if (result.widths[count - 1] + moving <= barWidth) {
        last.insert(last.begin(), previous.back());
        previous.pop_back();
        result.widths[count - 1] += moving;
        result.widths[count - 2] -= moving;
      }
    }
  }
  return result;
}

}  // namespace zem::ui::controls::tab_layout
