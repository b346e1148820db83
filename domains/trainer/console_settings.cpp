/*
 * Holds one table of threshold ranges, which lookup, clamping and normalising all work from, so a
 * key outside it is dropped by `normalised`.
 */
#include "domains/trainer/console_settings.hpp"

#include <algorithm>
#include <cmath>

#include "src/util/lenient_number.hpp"

namespace zem::domains::trainer::console_settings {

const std::array<Range, 3>& ranges() {
  static const std::array<Range, 3> table{{
      {"training_inactive_days", 1, 60},
      {"nutrition_min_days_7", 0, 7},
      {"weight_stale_days", 1, 365},
  }};
  return table;
}

const Range* find(const std::string& key) {
  for (const Range& range : ranges())
    if (key == range.key) return &range;
  return nullptr;
}

// Clamping happens while the number is still a double, so a huge value cannot overflow the int
// cast. For 1 to 60, 59.9 gives 59, 0.5 floors to 0 and gives 1, and 1e12 gives 60.
int clamp(const Range& range, const Json& value) {
  std::optional<double> number = util::lenient_number::readDouble(value);
  if (!number || !std::isfinite(*number)) return range.minimum;
  return static_cast<int>(std::clamp(std::floor(*number), double(range.minimum), double(range.maximum)));
}

Json normalised(const Json& settings) {
  Json result = Json::object();
  for (const Range& range : ranges())
    result[range.key] = clamp(range, settings.is_object() && settings.contains(range.key) ? settings[range.key] : Json());
  return result;
}

}  // namespace zem::domains::trainer::console_settings
