/*
 * Formats chart numbers in two steps, rounding first and writing the rounded value second, so the
 * whole-number test and the sign both follow what is displayed.
 */
#include "domains/nutrition/features/graph/number_format.hpp"

#include <charconv>
#include <cmath>

#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::graph::number_format {

namespace {

std::optional<double> rounded(const Json& value, int decimals) {
  const auto number = util::lenient_number::readDouble(value);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const double scale = std::pow(10.0, decimals);
  // Halves go up, towards positive infinity: with 0 decimals 2.5 becomes 3 and -2.5 becomes -2.
  return std::floor(*number * scale + 0.5) / scale;
}

std::string written(double value) {
  const double whole = std::round(value);
  char text[40];
  // + 0.0 turns a negative zero into "0".
  const auto end = std::abs(value - whole) < 0.001
                       ? std::to_chars(text, text + sizeof text, whole + 0.0, std::chars_format::fixed, 0)
                       : std::to_chars(text, text + sizeof text, value, std::chars_format::general, 14);
  return std::string(text, end.ptr);
}

}  // namespace

std::string text(const Json& value, int decimals) {
  const auto number = rounded(value, decimals);
  return number ? written(*number) : none;
}

std::string signedText(const Json& value, int decimals) {
  const auto number = rounded(value, decimals);
  if (!number) return none;
  const std::string shown = written(*number);
  // The sign is read from the written text: -0.04 at one decimal is written as "0" and so comes
  // out as "+0".
  return shown.front() == '-' ? shown : "+" + shown;
}

}  // namespace zem::domains::nutrition::features::graph::number_format
