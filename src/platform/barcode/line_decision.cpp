#include "src/platform/barcode/line_decision.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "src/platform/barcode/ean_module_sampling.hpp"
#include "src/platform/barcode/ean_run_widths.hpp"
#include "src/platform/barcode/other_symbologies.hpp"
#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::line_decision {

namespace {

constexpr std::array<double, 7> kThresholdFractions = {0.34, 0.40, 0.46, 0.52, 0.58, 0.64, 0.70};
constexpr double kMinimumContrast = 28;

formats::Reading eanReading(std::string digits) {
  std::string_view format = digits.size() == 12 ? formats::kUpcA : formats::kEan13;
  return formats::Reading{std::string(format), std::move(digits)};
}

std::optional<formats::Reading> readAt(std::span<const double> values, double threshold, Pass pass) {
  auto forward = runs::at(values, threshold);
  auto backward = runs::reversed(forward, static_cast<int>(values.size()));
  if (auto digits = ean_run_widths::decode(forward)) return eanReading(*digits);
  if (auto digits = ean_run_widths::decode(backward)) return eanReading(*digits);
  auto ean13 = ean_module_sampling::decode(values, forward, threshold, 95);
  if (ean13.digits) return eanReading(*ean13.digits);
  // A well-formed symbol with a wrong check digit is not read as anything else.
  if (pass == Pass::strip || ean13.invalidChecksum) return std::nullopt;
  if (auto ean8 = ean_module_sampling::decode(values, forward, threshold, 67); ean8.digits) {
    return formats::Reading{std::string(formats::kEan8), *ean8.digits};
  }
  if (auto upcE = ean_module_sampling::decode(values, forward, threshold, 51); upcE.digits) {
    return formats::Reading{std::string(formats::kUpcE), *upcE.digits};
  }
  return other_symbologies::decode(forward, backward);
}

}  // namespace

std::optional<formats::Reading> decide(std::span<const double> values, Pass pass) {
  if (values.empty()) return std::nullopt;
  auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  double low = *lowest, range = *highest - *lowest;
  if (range < kMinimumContrast) return std::nullopt;

  // Readings in the order first seen, so that a tie goes to the one read at the lowest threshold.
  std::vector<std::pair<formats::Reading, int>> counts;
  for (double fraction : kThresholdFractions) {
    auto reading = readAt(values, low + range * fraction, pass);
    if (!reading) continue;
    auto known = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == *reading; });
    if (known == counts.end()) {
      counts.emplace_back(std::move(*reading), 1);
    } else {
      ++known->second;
    }
  }
  if (counts.empty()) return std::nullopt;
  auto best = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  return best->first;
}

}  // namespace zem::platform::barcode::line_decision
