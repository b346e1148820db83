#pragma once
// Finds a pattern's position in a symbol table by binary search: the decoders look up a pattern
// for nearly every run of a line, and most tables are too long to compare one entry at a time.
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zem::platform::barcode::pattern_index {

class PatternIndex {
 public:
  // The table must outlive the index; of equal patterns the first one counts.
  explicit PatternIndex(std::span<const std::string_view> table);

  std::optional<int> find(std::string_view pattern) const;

 private:
  std::vector<std::pair<std::string_view, int>> sorted_;  // by pattern, then by position
};

}  // namespace zem::platform::barcode::pattern_index
