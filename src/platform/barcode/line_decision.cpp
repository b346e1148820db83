/*
 * Decides what one line reads by a vote over several thresholds. LineDecider::decide finds the
 * line's extremes, spreads the thresholds between them, has the runs made for all of them together
 * and calls readAt for each; the reading seen most often wins. readAt tries the decoders in a
 * fixed order and stops at the first answer. Runs and damaged symbols live in members that the
 * next line overwrites.
 */
#include "src/platform/barcode/line_decision.hpp"

#include <algorithm>

#include "src/platform/barcode/ean_module_sampling.hpp"
#include "src/platform/barcode/ean_run_widths.hpp"
#include "src/platform/barcode/other_symbologies.hpp"

namespace zem::platform::barcode::line_decision {

// Four running minima and maxima, so that each comparison waits on the one four values back instead
// of the one before; the minimum and maximum of a set do not depend on the order of comparing.
Extremes extremesOf(std::span<const double> values) {
  auto take = [](Extremes& extremes, double value) {
    extremes.lowest = std::min(extremes.lowest, value);
    extremes.highest = std::max(extremes.highest, value);
  };
  // Reads values[0] untested, hence the ban on empty input. Starting all four from a real value
  // keeps the default 0 out of the result.
  Extremes a{values[0], values[0]}, b = a, c = a, d = a;
  std::size_t i = 0;
  for (; i + 4 <= values.size(); i += 4) {
    take(a, values[i]);
    take(b, values[i + 1]);
    take(c, values[i + 2]);
    take(d, values[i + 3]);
  }
  // Takes the up to three values left over: of 10 values, the loop above covers 0 to 7 and this
  // one 8 and 9.
  for (; i < values.size(); ++i) take(a, values[i]);
  take(a, b.lowest);
  take(a, b.highest);
  take(c, d.lowest);
  take(c, d.highest);
  take(a, c.lowest);
  take(a, c.highest);
  return a;
}

namespace {

constexpr double kMinimumContrast = 28;

// The digit count alone tells the two formats apart; ean_run_widths has already dropped the
// leading 0 of a UPC-A code.
formats::Reading eanReading(std::string digits) {
  std::string_view format = digits.size() == 12 ? formats::kUpcA : formats::kEan13;
  return formats::Reading{std::string(format), std::move(digits)};
}

}  // namespace

std::optional<formats::Reading> LineDecider::readAt(std::span<const double> values, std::size_t thresholdIndex) {
  double threshold = thresholds_[thresholdIndex];
  const std::vector<runs::Run>& forward = forward_[thresholdIndex];
  // Refilled at each threshold, so it matches forward only within this call. The width decoder
  // reads one direction at a time and needs it for symbols lying the other way round.
  runs::reversed(forward, static_cast<int>(values.size()), backward_);
  if (auto digits = ean_run_widths::decode(forward)) return eanReading(*digits);
  if (auto digits = ean_run_widths::decode(backward_)) return eanReading(*digits);
  auto ean13 = ean_module_sampling::decode(values, forward, threshold, 95);
  if (ean13.digits) return eanReading(*ean13.digits);
  // A well-formed symbol with a wrong check digit is not read as anything else.
  if (ean13.invalidChecksum && std::find(damaged_.begin(), damaged_.end(), ean13.uncheckedDigits) == damaged_.end()) {
    // Kept once per line, although the same symbol may fail at several thresholds.
    damaged_.push_back(ean13.uncheckedDigits);
  }
  if (pass_ == Pass::strip || ean13.invalidChecksum) return std::nullopt;
  if (auto ean8 = ean_module_sampling::decode(values, forward, threshold, 67); ean8.digits) {
    return formats::Reading{std::string(formats::kEan8), *ean8.digits};
  }
  if (auto upcE = ean_module_sampling::decode(values, forward, threshold, 51); upcE.digits) {
    return formats::Reading{std::string(formats::kUpcE), *upcE.digits};
  }
  return other_symbologies::decode(forward, backward_);
}

std::optional<formats::Reading> LineDecider::decide(std::span<const double> values) {
  // Cleared before the early returns, so that a blank line does not show the damaged symbols of
  // the line before.
  damaged_.clear();
  if (values.empty()) return std::nullopt;
  auto [low, high] = extremesOf(values);
  double range = high - low;
  if (range < kMinimumContrast) return std::nullopt;

  // Values from 50 to 150 give thresholds 84, 90, 96, 102, 108, 114 and 120.
  for (std::size_t k = 0; k < kThresholdFractions.size(); ++k) thresholds_[k] = low + range * kThresholdFractions[k];
  runs::atEach(values, thresholds_, forward_);

  // Readings in the order first seen, so that a tie goes to the one read at the lowest threshold.
  std::vector<std::pair<formats::Reading, int>> counts;
  for (std::size_t k = 0; k < kThresholdFractions.size(); ++k) {
    auto reading = readAt(values, k);
    if (!reading) continue;
    // Format and code must both agree: the same digits under two formats are counted apart.
    auto known = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == *reading; });
    if (known == counts.end()) {
      counts.emplace_back(std::move(*reading), 1);
    } else {
      ++known->second;
    }
  }
  if (counts.empty()) return std::nullopt;
  // max_element answers the first of equal counts, which is what makes the order of counts settle
  // a tie. One threshold is enough to win when the others read nothing.
  auto best = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  return best->first;
}

// The decider lasts for this call only, so its damaged symbols are lost and its buffers are
// allocated anew for each line.
std::optional<formats::Reading> decide(std::span<const double> values, Pass pass) {
  return LineDecider(pass).decide(values);
}

}  // namespace zem::platform::barcode::line_decision
