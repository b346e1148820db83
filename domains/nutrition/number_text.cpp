#include "domains/nutrition/number_text.hpp"

#include <cmath>
#include <cstdio>

namespace zem::domains::nutrition::number_text {

std::string format(double value, int places) {
  if (!std::isfinite(value)) return "0";
  const double scale = std::pow(10.0, places);
  const double rounded = std::floor(value * scale + 0.5) / scale;
  const double whole = std::round(rounded);
  char text[40];
  if (std::abs(rounded - whole) < 0.0001) {
    // + 0.0 turns a negative zero into "0".
    std::snprintf(text, sizeof text, "%.0f", whole + 0.0);
  } else {
    std::snprintf(text, sizeof text, "%.14g", rounded);
  }
  return text;
}

}  // namespace zem::domains::nutrition::number_text
