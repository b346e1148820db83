#pragma once
// Code 93 with its two check characters; shift characters are answered as they stand.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::code93 {

// Bar and space widths (dark first) over 9 modules of the values 0 to 47.
inline constexpr std::array<std::string_view, 48> kPatterns = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141"};
inline constexpr int kStartStop = 47;

// The text of value 0 to 46: digits, letters, "-", ".", space, "$", "/", "+", "%" and the shifts.
std::string_view textOf(int value);

// The check characters C and K of the data values.
int checkC(const std::vector<int>& data);
int checkK(const std::vector<int>& dataAndC);

std::optional<std::string> decode(const std::vector<runs::Run>& runs);

}  // namespace zem::platform::barcode::code93
