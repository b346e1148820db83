#pragma once
// The one lenient reading of numbers: a JSON number, or a text that reads as one in decimal
// (surrounding white space allowed). Booleans are never numbers.
#include <optional>

#include "engine/json.hpp"

namespace zem::util::lenient_number {

// A JSON number; whole numbers read from text stay exact integers.
std::optional<Json> read(const Json& value);
std::optional<double> readDouble(const Json& value);

}  // namespace zem::util::lenient_number
