#pragma once
// The GTIN check digit shared by every EAN/UPC reading.
#include <string_view>

namespace zem::platform::barcode::gtin {

// 8, 12, 13 or 14 decimal digits whose last digit is the check digit of the others.
bool isValid(std::string_view code);

}  // namespace zem::platform::barcode::gtin
