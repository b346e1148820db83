#pragma once
// EAN-13/UPC-A, EAN-8 and UPC-E read by sampling a line at the centres of the symbol's modules.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::ean_module_sampling {

struct Attempt {
  std::optional<std::string> digits;
  // A well-formed symbol failed the GTIN check: the caller tries no other symbology at this threshold.
  bool invalidChecksum = false;
  std::string uncheckedDigits;  // with invalidChecksum: what that symbol reads without the check
};

// modules: 95 (EAN-13/UPC-A), 67 (EAN-8) or 51 (UPC-E); runs are those of values at threshold.
Attempt decode(std::span<const double> values, const std::vector<runs::Run>& runs, double threshold, int modules);

}  // namespace zem::platform::barcode::ean_module_sampling
