/*
 * Maps columns to row fields and orders the rows by one of them. Each row's value is read once
 * into a sort key beside its index, the keys are sorted, and the rows are copied out in that
 * order, which leaves the input untouched.
 */
#include "domains/training/strength_results/sorting.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::strength_results::sorting {

namespace {

bool isTextKey(const std::string& key) { return key == "capt" || key == "user_label"; }

// A text, a finite number, or nothing (a missing value).
using SortValue = std::variant<std::monostate, std::string, double>;

SortValue valueOf(const Json& row, const std::string& key) {
  const Json& value = util::json_member::member(row, key);
  // A null text becomes an empty one and not a missing value, so it comes first in ascending
  // order.
  if (isTextKey(key)) return value.is_null() ? std::string() : util::text_form::of(value);
  auto number = util::lenient_number::readDouble(value);
  // Dropping NaN matters because it would break the consistent ordering `std::stable_sort`
  // requires.
  if (!number || !std::isfinite(*number)) return std::monostate{};
  return *number;
}

}  // namespace

std::optional<std::string> key(Mode mode, int column) {
  const bool own = mode == Mode::yours;
  switch (column) {
    case 2: return "capt";
    case 3: return "ts";
    case 4: return own ? "best1_raw" : "user_label";
    case 5: return own ? "bestw_raw" : "value_1rm";
    default: return std::nullopt;
  }
}

SortState defaultState(Mode mode) { return {mode == Mode::yours ? "bestw_raw" : "value_1rm", true}; }

std::vector<Json> apply(const std::vector<Json>& rows, const SortState& state) {
  std::vector<std::pair<SortValue, std::size_t>> keyed;
  keyed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keyed.emplace_back(valueOf(rows[i], state.key), i);
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    const bool aMissing = std::holds_alternative<std::monostate>(a.first);
    const bool bMissing = std::holds_alternative<std::monostate>(b.first);
    if (aMissing || bMissing) return !aMissing && bMissing;
    // Descending swaps the operands instead of negating the result, so equal values still compare
    // as false both ways. Values 100, missing, 120, 100 sorted descending give indices 2, 0, 3, 1.
    return state.descending ? b.first < a.first : a.first < b.first;
  });
  std::vector<Json> sorted;
  sorted.reserve(rows.size());
  for (const auto& [value, index] : keyed) sorted.push_back(rows[index]);
  return sorted;
}

}  // namespace zem::domains::training::strength_results::sorting
