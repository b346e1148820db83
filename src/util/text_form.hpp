#pragma once
// The text form of a value: texts as they are, booleans as "true"/"false", numbers in their
// shortest decimal form (whole numbers without a fraction), nothing as "".
#include <string>

#include "engine/json.hpp"

namespace zem::util::text_form {

std::string of(const Json& value);
std::string ofNumber(double number);
// The text without its leading and trailing white space.
std::string trimmed(const std::string& text);

}  // namespace zem::util::text_form
