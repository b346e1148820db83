#pragma once
// What one sampled line reads, decided over seven thresholds.
#include <optional>
#include <span>

#include "src/platform/barcode/formats.hpp"

namespace zem::platform::barcode::line_decision {

enum class Pass {
  whole,  // the whole buffer: every format
  strip,  // the rectified strip: EAN-13 and UPC-A only
};

// The line's result: what most thresholds read. Nothing for a line of too little contrast.
std::optional<formats::Reading> decide(std::span<const double> values, Pass pass);

}  // namespace zem::platform::barcode::line_decision
