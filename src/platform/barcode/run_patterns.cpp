/*
 * Relates measured run lengths to whole module widths, as an exact lookup key or as a measure of
 * how badly they fit.
 */
#include "src/platform/barcode/run_patterns.hpp"

#include <algorithm>
#include <cmath>

#include "src/platform/barcode/rounding.hpp"

namespace zem::platform::barcode::run_patterns {

pattern_keys::Key widthsKey(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count, int modules) {
  long long total = totalLength(runs, first, count);
  pattern_keys::Key key = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // round(x) >= w + 1 exactly when x >= w + 0.5, that is 2 length x modules >= (2w + 1) total.
    long long twice = 2LL * runs[first + i].length * modules;
    // Counts up from 1, so a very thin run still has width 1. Length 5 of total 22 over 11 modules
    // is exactly 2.5: 110 reaches 66 and 110 but not 154, giving 3. From 4.5 modules on there is
    // no key.
    int width = 1;
    for (int w = 1; w <= pattern_keys::kWidestElement; ++w) width += twice >= (2LL * w + 1) * total ? 1 : 0;
    if (width > pattern_keys::kWidestElement) return pattern_keys::kNoKey;
    key |= pattern_keys::widthAt(i, width);
  }
  return key;
}

Normalised normalise(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count, int modules) {
  double total = totalLength(runs, first, count);
  Normalised out;
  double errors = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double exact = runs[first + i].length * modules / total;
    // A run of 0.3 modules is compared with 1, not 0, and adds 0.7.
    errors += std::abs(exact - std::max(1.0, rounding::roundHalfUp(exact)));
  }
  out.meanError = errors / static_cast<double>(count);
  out.unit = total / modules;
  return out;
}

double halfSplitUnit(const Split& split) {
  return std::max(1.0, split.value / 2);
}

}  // namespace zem::platform::barcode::run_patterns
