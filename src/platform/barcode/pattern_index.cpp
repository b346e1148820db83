/*
 * Sorts a table's patterns together with their positions, so that a binary search can give back
 * the original position.
 */
#include "src/platform/barcode/pattern_index.hpp"

#include <algorithm>

namespace zem::platform::barcode::pattern_index {

PatternIndex::PatternIndex(std::span<const std::string_view> table) {
  sorted_.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) sorted_.emplace_back(table[i], static_cast<int>(i));
  // Pairs order equal patterns by position, and lower_bound lands on the smallest: "b", "a", "b"
  // sorts to (a,1), (b,0), (b,2), so "b" gives 0.
  std::sort(sorted_.begin(), sorted_.end());
}

std::optional<int> PatternIndex::find(std::string_view pattern) const {
  auto found = std::lower_bound(sorted_.begin(), sorted_.end(), pattern,
                                [](const auto& entry, std::string_view wanted) { return entry.first < wanted; });
  if (found == sorted_.end() || found->first != pattern) return std::nullopt;
  return found->second;
}

}  // namespace zem::platform::barcode::pattern_index
