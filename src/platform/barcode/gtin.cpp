/*
 * Checks a GTIN by weighting its digits 3, 1, 3, ... leftwards from the one before the check
 * digit.
 */
#include "src/platform/barcode/gtin.hpp"

#include <algorithm>

namespace zem::platform::barcode::gtin {

bool isValid(std::string_view code) {
  std::size_t length = code.size();
  if (length != 8 && length != 12 && length != 13 && length != 14) return false;
  if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  int sum = 0, weight = 3;
  for (std::size_t i = length - 1; i-- > 0;) {
    sum += (code[i] - '0') * weight;
    weight = 4 - weight;
  }
  // For 96385074 the sum is 86 and 10 - 6 gives the 4. The outer % 10 turns 10 into 0.
  return (10 - sum % 10) % 10 == code.back() - '0';
}

}  // namespace zem::platform::barcode::gtin
