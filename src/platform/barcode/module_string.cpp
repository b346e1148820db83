/*
 * Turns a module string into digits. The length alone picks the symbology; its guards are compared
 * at fixed positions before the groups of seven modules between them are looked up. A string that
 * fails in its own order is reversed and tried once more. The public functions share this path and
 * differ only in whether the GTIN check digit has to match.
 */
#include "src/platform/barcode/module_string.hpp"

#include "src/platform/barcode/gtin.hpp"
#include "src/platform/barcode/symbol_tables.hpp"

namespace zem::platform::barcode::module_string {

namespace {

using symbol_tables::Parity;

// substr throws when the position lies past the end, so the readers depend on readOneWay having
// matched the length first.
bool hasAt(std::string_view modules, std::size_t position, std::string_view expected) {
  return modules.substr(position - 1, expected.size()) == expected;
}

std::string_view digitAt(std::string_view modules, std::size_t position) {
  return modules.substr(position - 1, 7);
}

// A left-half digit in L or G parity, appending the digit and its parity letter.
bool readLeftDigit(std::string_view group, std::string& digits, std::string& parities) {
  // The parity letter is kept because the caller reads a further digit from the sequence of six.
  if (auto digit = symbol_tables::digitOf(Parity::L, group)) {
    digits += static_cast<char>('0' + *digit);
    parities += 'L';
    return true;
  }
  if (auto digit = symbol_tables::digitOf(Parity::G, group)) {
    digits += static_cast<char>('0' + *digit);
    parities += 'G';
    return true;
  }
  return false;
}

bool readDigit(Parity parity, std::string_view group, std::string& digits) {
  auto digit = symbol_tables::digitOf(parity, group);
  if (!digit) return false;
  digits += static_cast<char>('0' + *digit);
  return true;
}

// Positions count from 1, as module numbers in the symbology are given.
std::optional<std::string> readEan13(std::string_view modules, bool checked) {
  // 3 + 6 x 7 + 5 + 6 x 7 + 3 = 95 modules: left digits start at 4, 11 and so on to 39, the middle
  // guard at 46, right digits at 51 to 86, the end guard at 93.
  if (!hasAt(modules, 1, "101") || !hasAt(modules, 46, "01010") || !hasAt(modules, 93, "101")) return std::nullopt;
  std::string left, parities, right;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!readLeftDigit(digitAt(modules, 4 + 7 * i), left, parities)) return std::nullopt;
  }
  // The first digit has no bars of its own: the six left parities encode it, LLLLLL standing for
  // 0.
  auto first = symbol_tables::firstDigitOf(parities);
  if (!first) return std::nullopt;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!readDigit(Parity::R, digitAt(modules, 51 + 7 * i), right)) return std::nullopt;
  }
  std::string code = static_cast<char>('0' + *first) + left + right;
  if (checked && !gtin::isValid(code)) return std::nullopt;
  // The leading 0 goes only after the check, which has seen all 13 digits.
  return *first == 0 ? code.substr(1) : code;
}

std::optional<std::string> readEan8(std::string_view modules, bool checked) {
  // 3 + 4 x 7 + 5 + 4 x 7 + 3 = 67 modules, which puts the right digits at 37 to 58.
  if (!hasAt(modules, 1, "101") || !hasAt(modules, 32, "01010") || !hasAt(modules, 65, "101")) return std::nullopt;
  std::string code;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!readDigit(Parity::L, digitAt(modules, 4 + 7 * i), code)) return std::nullopt;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (!readDigit(Parity::R, digitAt(modules, 37 + 7 * i), code)) return std::nullopt;
  }
  if (checked && !gtin::isValid(code)) return std::nullopt;
  return code;
}

std::optional<std::string> readUpcE(std::string_view modules) {
  // 3 + 6 x 7 + 6 = 51 modules, with no right half. The parities yield both outer digits, so no
  // checked flag is taken.
  if (!hasAt(modules, 1, "101") || !hasAt(modules, 46, "010101")) return std::nullopt;
  std::string digits, parities;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!readLeftDigit(digitAt(modules, 4 + 7 * i), digits, parities)) return std::nullopt;
  }
  auto system = symbol_tables::upcEOf(parities);
  if (!system) return std::nullopt;
  return static_cast<char>('0' + system->numberSystem) + digits + static_cast<char>('0' + system->checkDigit);
}

std::optional<std::string> readOneWay(std::string_view modules, bool checked) {
  switch (modules.size()) {
    case 95: return readEan13(modules, checked);
    case 67: return readEan8(modules, checked);
    case 51: return readUpcE(modules);
    default: return std::nullopt;
  }
}

std::optional<std::string> readEitherWay(std::string_view modules, bool checked) {
  if (auto digits = readOneWay(modules, checked)) return digits;
  // An upside-down EAN-13 symbol shows its R patterns as G patterns, and six G parities name no
  // first digit, so it is read only here.
  std::string reversed(modules.rbegin(), modules.rend());
  return readOneWay(reversed, checked);
}

}  // namespace

std::optional<std::string> decode(std::string_view modules) {
  return readEitherWay(modules, true);
}

bool isWellFormed(std::string_view modules) {
  return decodeUnchecked(modules).has_value();
}

std::optional<std::string> decodeUnchecked(std::string_view modules) {
  return readEitherWay(modules, false);
}

}  // namespace zem::platform::barcode::module_string
