#include "src/platform/barcode/ean_module_sampling.hpp"

#include <algorithm>
#include <cmath>

#include "src/platform/barcode/module_string.hpp"
#include "src/platform/barcode/rounding.hpp"

namespace zem::platform::barcode::ean_module_sampling {

namespace {

using runs::Run;

// Runs from the first dark run of the start guard to the last dark run of the end guard.
std::size_t symbolRuns(int modules) {
  switch (modules) {
    case 95: return 59;
    case 67: return 43;
    default: return 33;
  }
}

// The quiet zone before a start guard is 7 guard runs long, each of them one sample at least.
constexpr int kShortestQuietZone = 7;

bool isGuardRun(const Run& run, double unit) {
  return run.length >= 0.82 * unit && run.length <= 1.24 * unit;
}

// The module string of a candidate, or nothing when its guards or quiet zones do not fit. Runs
// alternate and s is dark, so s and e, an even number of runs on, each begin dark, light, dark,
// and the runs before s and after e + 2 are light.
std::optional<std::string> sampleCandidate(std::span<const double> values, const std::vector<Run>& runs,
                                           double threshold, int modules, std::size_t s) {
  double guardMean = (runs[s].length + runs[s + 1].length + runs[s + 2].length) / 3.0;
  if (runs[s - 1].length < 7 * guardMean) return std::nullopt;
  std::size_t e = s + symbolRuns(modules) - 3;
  if (e + 2 >= runs.size()) return std::nullopt;

  int first = runs[s].start;
  int span = runs[e + 2].start + runs[e + 2].length - first;
  double unit = static_cast<double>(span) / modules;
  if (std::abs(unit - guardMean) > std::max(0.6, 0.22 * unit)) return std::nullopt;
  for (std::size_t guard : {s, s + 1, s + 2, e, e + 1, e + 2}) {
    if (!isGuardRun(runs[guard], unit)) return std::nullopt;
  }
  if (e + 3 >= runs.size() || runs[e + 3].length < 7 * unit) return std::nullopt;

  std::string moduleString(static_cast<std::size_t>(modules), '0');
  int last = static_cast<int>(values.size()) - 1;
  for (int i = 0; i < modules; ++i) {
    int index = static_cast<int>(rounding::roundHalfUp(first + (i + 0.5) * span / modules));
    if (values[std::clamp(index, 0, last)] < threshold) moduleString[i] = '1';
  }
  return moduleString;
}

}  // namespace

Attempt decode(std::span<const double> values, const std::vector<Run>& runs, double threshold, int modules) {
  // A start guard begins dark, and the runs alternate: only every other run can begin one.
  std::size_t firstDark = runs.size() > 1 && runs[1].value == 1 ? 1 : 2;
  for (std::size_t s = firstDark; s + 2 < runs.size(); s += 2) {
    // Most runs of a line are short: a candidate is ruled out by the run before it first.
    if (runs[s - 1].length < kShortestQuietZone) continue;
    auto moduleString = sampleCandidate(values, runs, threshold, modules, s);
    if (!moduleString) continue;
    if (auto digits = module_string::decode(*moduleString)) return Attempt{digits, false};
    if (auto unchecked = module_string::decodeUnchecked(*moduleString)) return Attempt{std::nullopt, true, *unchecked};
  }
  return Attempt{};
}

}  // namespace zem::platform::barcode::ean_module_sampling
