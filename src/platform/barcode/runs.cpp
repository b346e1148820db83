#include "src/platform/barcode/runs.hpp"

#include <algorithm>
#include <cassert>
#include <limits>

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

void atEach(std::span<const double> values, std::span<const double> thresholds, std::span<std::vector<Run>> runsAt) {
  assert(thresholds.size() == runsAt.size() && std::is_sorted(thresholds.begin(), thresholds.end()));
  for (std::vector<Run>& runs : runsAt) runs.clear();
  if (values.empty()) return;
  // With ascending thresholds a sample is light at the first `level` of them and dark at the
  // rest. Neighbouring samples mostly share a level, and each threshold the level steps across
  // between two samples starts a new run there.
  int levels = static_cast<int>(thresholds.size());
  auto threshold = [&](int k) { return thresholds[static_cast<std::size_t>(k)]; };
  int level = 0;
  while (level < levels && !(values[0] < threshold(level))) ++level;
  for (int k = 0; k < levels; ++k) runsAt[static_cast<std::size_t>(k)].push_back(Run{k >= level ? 1 : 0, 0, 0});
  int count = static_cast<int>(values.size());
  auto cut = [&](int k, int at) {
    std::vector<Run>& runs = runsAt[static_cast<std::size_t>(k)];
    runs.back().length = at - runs.back().start;
    runs.push_back(Run{1 - runs.back().value, at, 0});
  };
  // The values that keep the level: light at the first `level` thresholds, dark at the next.
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  auto lower = [&] { return level > 0 ? threshold(level - 1) : -kInfinity; };
  auto upper = [&] { return level < levels ? threshold(level) : kInfinity; };
  double low = lower(), high = upper();
  for (int i = 1; i < count; ++i) {
    double value = values[static_cast<std::size_t>(i)];
    if (value < high && !(value < low)) continue;
    while (level < levels && !(value < threshold(level))) cut(level++, i);
    while (level > 0 && value < threshold(level - 1)) cut(--level, i);
    low = lower();
    high = upper();
  }
  for (std::vector<Run>& runs : runsAt) runs.back().length = count - runs.back().start;
}

void reversed(const std::vector<Run>& runs, int lineLength, std::vector<Run>& out) {
  out.clear();
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    out.push_back(Run{it->value, lineLength - it->start - it->length, it->length});
  }
}

}  // namespace zem::platform::barcode::runs
