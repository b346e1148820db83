#pragma once
// Rounding as the decoder and the rectifier define it: halves go up, also below zero.
#include <cmath>

namespace zem::platform::barcode::rounding {

inline double roundHalfUp(double value) {
  return std::floor(value + 0.5);
}

}  // namespace zem::platform::barcode::rounding
