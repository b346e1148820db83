#pragma once
// Codabar between start and stop letters A to D, which the text leaves out.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::codabar {

inline constexpr std::string_view kCharacters = "0123456789-$:/.+ABCD";

// The seven elements (bar first) of each of kCharacters, "n" narrow and "w" wide.
inline constexpr std::array<std::string_view, 20> kPatterns = {
    "nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw", "nwnnwnn", "nwwnnnn", "wnnwnnn",
    "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw", "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn"};

std::optional<std::string> decode(const std::vector<runs::Run>& runs);

}  // namespace zem::platform::barcode::codabar
