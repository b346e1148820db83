#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::runs {

std::vector<Run> at(std::span<const double> values, double threshold) {
  std::vector<Run> runs;
  runs.reserve(64);
  int count = static_cast<int>(values.size());
  for (int i = 0; i < count; ++i) {
    int value = values[i] < threshold ? 1 : 0;
    if (runs.empty() || runs.back().value != value) {
      runs.push_back(Run{value, i, 1});
    } else {
      ++runs.back().length;
    }
  }
  return runs;
}

std::vector<Run> reversed(const std::vector<Run>& runs, int lineLength) {
  std::vector<Run> out;
  out.reserve(runs.size());
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    out.push_back(Run{it->value, lineLength - it->start - it->length, it->length});
  }
  return out;
}

}  // namespace zem::platform::barcode::runs
