#pragma once
// EAN-13/UPC-A (95 modules), EAN-8 (67) and UPC-E (51) module strings of "1" (dark) and "0".
#include <optional>
#include <string>
#include <string_view>

namespace zem::platform::barcode::module_string {

// The digits of the symbol, read in the string's own order or else reversed: 12 digits for an
// EAN-13 symbol whose first digit is 0 (UPC-A), 13 otherwise; 8 for EAN-8 and for UPC-E
// (number system, six digits, the check digit its parities give; not expanded).
std::optional<std::string> decode(std::string_view modules);

// Passes every guard, pattern and parity test, either way round, leaving out only the GTIN check.
bool isWellFormed(std::string_view modules);

// The digits of a well-formed string as decode reads them, without the GTIN check.
std::optional<std::string> decodeUnchecked(std::string_view modules);

}  // namespace zem::platform::barcode::module_string
