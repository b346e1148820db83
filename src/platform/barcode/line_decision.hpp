#pragma once
// What one sampled line reads, decided over seven thresholds.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "src/platform/barcode/formats.hpp"
#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::line_decision {

enum class Pass {
  whole,  // the whole buffer: every format
  strip,  // the rectified strip: EAN-13 and UPC-A only
};

inline constexpr std::array<double, 7> kThresholdFractions = {0.34, 0.40, 0.46, 0.52, 0.58, 0.64, 0.70};

struct Extremes {
  double lowest = 0, highest = 0;
};

// The lowest and highest of values, which must not be empty.
Extremes extremesOf(std::span<const double> values);

// Decides line after line of one pass, keeping its run buffers from one line to the next.
class LineDecider {
 public:
  explicit LineDecider(Pass pass) : pass_(pass) {}

  // The line's result: what most thresholds read. Nothing for a line of too little contrast.
  std::optional<formats::Reading> decide(std::span<const double> values);

  // The digits, read without the check, of the well-formed 95-module symbols that failed the GTIN
  // check on the line decided last.
  const std::vector<std::string>& damagedSymbols() const { return damaged_; }

 private:
  std::optional<formats::Reading> readAt(std::span<const double> values, std::size_t thresholdIndex);

  Pass pass_;
  std::array<double, kThresholdFractions.size()> thresholds_{};
  std::array<std::vector<runs::Run>, kThresholdFractions.size()> forward_;
  std::vector<runs::Run> backward_;
  std::vector<std::string> damaged_;
};

// One line decided on its own.
std::optional<formats::Reading> decide(std::span<const double> values, Pass pass);

}  // namespace zem::platform::barcode::line_decision
