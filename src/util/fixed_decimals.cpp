/*
 * Formats by the rules of printf, taking a negative count of decimals as 0: 2.4 with -1 prints
 * "2".
 */
#include "src/util/fixed_decimals.hpp"

#include <cmath>
#include <cstdio>

namespace zem::util::fixed_decimals {

std::string of(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, std::isfinite(value) ? value : 0.0);
  return text;
}

}  // namespace zem::util::fixed_decimals
