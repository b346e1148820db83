#include "src/platform/barcode/run_patterns.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "src/platform/barcode/rounding.hpp"

namespace zem::platform::barcode::run_patterns {

bool isQuietZone(const std::vector<runs::Run>& runs, std::size_t index, double unit) {
  return index < runs.size() && runs[index].value == 0 && runs[index].length >= 5 * unit;
}

int totalLength(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count) {
  int total = 0;
  for (std::size_t i = 0; i < count; ++i) total += runs[first + i].length;
  return total;
}

Normalised normalise(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count, int modules) {
  double total = totalLength(runs, first, count);
  Normalised out;
  double errors = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double exact = runs[first + i].length * modules / total;
    double rounded = std::max(1.0, rounding::roundHalfUp(exact));
    errors += std::abs(exact - rounded);
    if (rounded < 10) {
      out.widths += static_cast<char>('0' + static_cast<int>(rounded));
    } else {
      out.widths += std::to_string(static_cast<long long>(rounded));
    }
  }
  out.meanError = errors / static_cast<double>(count);
  out.unit = total / modules;
  return out;
}

double halfSplitUnit(const Split& split) {
  return std::max(1.0, split.value / 2);
}

Split split(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count) {
  std::array<int, 16> lengths{};
  for (std::size_t i = 0; i < count; ++i) lengths[i] = runs[first + i].length;
  std::sort(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(count));
  std::size_t k = static_cast<std::size_t>(std::floor(0.55 * static_cast<double>(count)));
  Split out;
  out.value = (lengths[k - 1] + lengths[k]) / 2.0;
  out.pattern.assign(count, 'n');
  for (std::size_t i = 0; i < count; ++i) {
    if (runs[first + i].length <= out.value) continue;
    out.pattern[i] = 'w';
    ++out.wide;
  }
  return out;
}

}  // namespace zem::platform::barcode::run_patterns
