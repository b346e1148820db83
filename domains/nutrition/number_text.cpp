/*
 * Rounds a number and writes it as display text, with "0" for infinities and NaN.
 */
#include "domains/nutrition/number_text.hpp"

#include <charconv>
#include <cmath>

namespace zem::domains::nutrition::number_text {

std::string format(double value, int places) {
  if (!std::isfinite(value)) return "0";
  const double scale = std::pow(10.0, places);
  // Halves go up, also below zero: with no places 2.5 becomes 3 and -2.5 becomes -2.
  const double rounded = std::floor(value * scale + 0.5) / scale;
  const double whole = std::round(rounded);
  char text[40];
  // + 0.0 turns a negative zero into "0".
  const auto written = std::abs(rounded - whole) < 0.0001
                           ? std::to_chars(text, text + sizeof text, whole + 0.0, std::chars_format::fixed, 0)
                           : std::to_chars(text, text + sizeof text, rounded, std::chars_format::general, 14);
  // `to_chars` writes no closing zero, so the end pointer sets the length.
  return std::string(text, written.ptr);
}

}  // namespace zem::domains::nutrition::number_text
