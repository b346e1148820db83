#include "src/platform/barcode/run_patterns.hpp"

#include <algorithm>
#include <cmath>

#include "src/platform/barcode/rounding.hpp"

namespace zem::platform::barcode::run_patterns {

Normalised normalise(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count, int modules) {
  double total = totalLength(runs, first, count);
  Normalised out;
  double errors = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double exact = runs[first + i].length * modules / total;
    double rounded = std::max(1.0, rounding::roundHalfUp(exact));
    errors += std::abs(exact - rounded);
    // No table holds a wider element, so such a run leaves no key to find.
    if (rounded > pattern_keys::kWidestElement) {
      out.widths = pattern_keys::kNoKey;
    } else if (out.widths != pattern_keys::kNoKey) {
      out.widths |= pattern_keys::widthAt(i, static_cast<int>(rounded));
    }
  }
  out.meanError = errors / static_cast<double>(count);
  out.unit = total / modules;
  return out;
}

double halfSplitUnit(const Split& split) {
  return std::max(1.0, split.value / 2);
}

}  // namespace zem::platform::barcode::run_patterns
