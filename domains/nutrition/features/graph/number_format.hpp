#pragma once
// How the nutrition chart writes a number: rounded half up to d places, whole results without a
// fraction, others with at most 14 significant digits; "—" for what is not a number. The signed
// form writes 0 as +0.
#include <string>

#include "engine/json.hpp"

namespace zem::domains::nutrition::features::graph::number_format {

inline constexpr const char* none = "—";

std::string text(const Json& value, int decimals = 1);
std::string signedText(const Json& value, int decimals = 1);

}  // namespace zem::domains::nutrition::features::graph::number_format
