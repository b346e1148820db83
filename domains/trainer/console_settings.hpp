#pragma once
// The thresholds at which the service raises an athlete's signals: three whole numbers, each
// kept within its range.
#include <array>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::trainer::console_settings {

struct Range {
  const char* key;
  int minimum;
  int maximum;
};

// In the order the settings dialog shows them.
const std::array<Range, 3>& ranges();
const Range* find(const std::string& key);

// The value as a number, rounded down and clamped; the minimum for a missing or non-numeric one.
int clamp(const Range& range, const Json& value);
// Every key normalised; all minima for a missing record.
Json normalised(const Json& settings);

}  // namespace zem::domains::trainer::console_settings
