#pragma once
// The order of the strength results table: which row field each column sorts by in each mode,
// the state a mode starts with, and one stable sort with missing values last in both
// directions, so a tap on a heading never shuffles rows that compare equal.
#include <optional>
#include <string>
#include <vector>

#include "domains/training/strength_results/mode.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::strength_results::sorting {

struct SortState {
  std::string key;
  bool descending = true;
  bool operator==(const SortState&) const = default;
};

// Column 1 and columns outside 2..5 have no key.
std::optional<std::string> key(Mode mode, int column);
SortState defaultState(Mode mode);
// `capt` and `user_label` compare as texts, byte by byte; every other key as a finite number.
std::vector<Json> apply(const std::vector<Json>& rows, const SortState& state);

}  // namespace zem::domains::training::strength_results::sorting
