#pragma once
// Interleaved 2 of 5: digit pairs, bars carrying the first digit and spaces the second.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::itf {

// The five elements of the digits 0 to 9, "n" narrow and "w" wide.
inline constexpr std::array<std::string_view, 10> kPatterns = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

// An even number of digits, at least six; no check digit is tested or removed.
std::optional<std::string> decode(const std::vector<runs::Run>& runs);

}  // namespace zem::platform::barcode::itf
