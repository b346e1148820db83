#pragma once
// Letter case of the ASCII letters only, as wire names, schemes and codes need it (no locale).
#include <string>
#include <string_view>

namespace zem::util::ascii_case {

std::string lowerCase(std::string_view text);
std::string upperCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zem::util::ascii_case
