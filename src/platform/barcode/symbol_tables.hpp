#pragma once
// The EAN/UPC symbol tables, shared by the decoder and by anything that draws these symbols.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zem::platform::barcode::symbol_tables {

// L: odd parity, left half, starts light; G: even parity, left half; R: right half, starts dark.
enum class Parity { L, G, R };

// Widths in modules of light, dark, light, dark of the L pattern of each digit.
inline constexpr std::array<std::string_view, 10> kRunWidths = {
    "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};

// The L/G parities of the six left digits of an EAN-13 symbol, by its first digit.
inline constexpr std::array<std::string_view, 10> kFirstDigitParity = {
    "LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// The L/G parities of the six digits of a UPC-E symbol of number system 0, by its check digit;
// number system 1 uses the same patterns with L and G exchanged.
inline constexpr std::array<std::string_view, 10> kUpcEParity = {
    "GGGLLL", "GGLGLL", "GGLLGL", "GGLLLG", "GLGGLL", "GLLGGL", "GLLLGG", "GLGLGL", "GLGLLG", "GLLGLG"};

// The four run widths of a digit in a parity (G is L reversed, R equals L).
std::array<int, 4> runWidths(Parity parity, int digit);

// The 7-module pattern of a digit, "1" for a dark module.
const std::string& pattern(Parity parity, int digit);

// The digit whose pattern in that parity is these 7 modules.
std::optional<int> digitOf(Parity parity, std::string_view modules);

// The EAN-13 first digit of six left-digit parities such as "LGLLGG".
std::optional<int> firstDigitOf(std::string_view parities);

struct UpcESystem {
  int numberSystem = 0;
  int checkDigit = 0;
};

// The number system and check digit that six UPC-E digit parities stand for.
std::optional<UpcESystem> upcEOf(std::string_view parities);

// The six parities of UPC-E digits for a number system (0 or 1) and check digit.
std::string upcEParity(int numberSystem, int checkDigit);

}  // namespace zem::platform::barcode::symbol_tables
