#pragma once
// Base64 of the standard alphabet with padding, as the configuration calls carry documents.
#include <optional>
#include <string>
#include <string_view>

namespace zem::stand_in::base64 {

std::string encode(std::string_view bytes);
// Nothing for a text that is not whole groups of four characters of the alphabet, padded at
// the end only.
std::optional<std::string> decode(std::string_view text);

}  // namespace zem::stand_in::base64
