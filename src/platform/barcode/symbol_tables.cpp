/*
 * Turns the width tables of the header into strings of 7 modules and back, and translates between
 * L/G parity rows and the digits they stand for. The strings for all parity and digit pairs are
 * built once, on the first lookup, and shared by later calls. Reverse lookups search the ten
 * digits in order and answer nullopt when nothing matches.
 */
#include "src/platform/barcode/symbol_tables.hpp"

#include <algorithm>

namespace zem::platform::barcode::symbol_tables {

namespace {

std::string expand(const std::array<int, 4>& widths, char first) {
  std::string modules;
  char module = first;
  for (int width : widths) {
    modules.append(static_cast<std::size_t>(width), module);
    module = module == '0' ? '1' : '0';
  }
  return modules;
}

using PatternSet = std::array<std::string, 10>;

// The sets stand in the order of Parity, because pattern and digitOf index them with the enum's
// value. Digit 0 has widths 3211: L gives 0001101, G, reversed to 1123, gives 0100111, and R,
// starting dark, gives 1110010.
const std::array<PatternSet, 3>& patterns() {
  static const std::array<PatternSet, 3> table = [] {
    std::array<PatternSet, 3> built;
    for (int digit = 0; digit < 10; ++digit) {
      built[0][digit] = expand(runWidths(Parity::L, digit), '0');
      built[1][digit] = expand(runWidths(Parity::G, digit), '0');
      built[2][digit] = expand(runWidths(Parity::R, digit), '1');
    }
    return built;
  }();
  return table;
}

std::string swapParities(std::string_view parities) {
  std::string swapped(parities);
  for (char& parity : swapped) parity = parity == 'L' ? 'G' : 'L';
  return swapped;
}

}  // namespace

// digit has to be 0..9, as it indexes the table directly.
std::array<int, 4> runWidths(Parity parity, int digit) {
  std::array<int, 4> widths{};
  for (int i = 0; i < 4; ++i) widths[i] = kRunWidths[digit][i] - '0';
  if (parity == Parity::G) std::reverse(widths.begin(), widths.end());
  return widths;
}

const std::string& pattern(Parity parity, int digit) {
  return patterns()[static_cast<int>(parity)][digit];
}

std::optional<int> digitOf(Parity parity, std::string_view modules) {
  const PatternSet& set = patterns()[static_cast<int>(parity)];
  for (int digit = 0; digit < 10; ++digit) {
    if (set[digit] == modules) return digit;
  }
  return std::nullopt;
}

std::optional<int> firstDigitOf(std::string_view parities) {
  for (int digit = 0; digit < 10; ++digit) {
    if (kFirstDigitParity[digit] == parities) return digit;
  }
  return std::nullopt;
}

// Each row of kUpcEParity starts with G, so each exchanged row starts with L and no input fits
// both systems: GGGLLL is system 0 and check digit 0, LLLGGG is system 1 and check digit 0.
std::optional<UpcESystem> upcEOf(std::string_view parities) {
  for (int check = 0; check < 10; ++check) {
    if (kUpcEParity[check] == parities) return UpcESystem{0, check};
    if (swapParities(kUpcEParity[check]) == parities) return UpcESystem{1, check};
  }
  return std::nullopt;
}

std::string upcEParity(int numberSystem, int checkDigit) {
  std::string_view parities = kUpcEParity[checkDigit];
  return numberSystem == 0 ? std::string(parities) : swapParities(parities);
}

}  // namespace zem::platform::barcode::symbol_tables
