#pragma once
// EAN-13 and UPC-A read from the relative widths of a line's runs.
#include <optional>
#include <string>
#include <vector>

#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::ean_run_widths {

// 13 digits, or the 12 after a leading 0 (UPC-A), of the first symbol found in the runs.
std::optional<std::string> decode(const std::vector<runs::Run>& runs);

}  // namespace zem::platform::barcode::ean_run_widths
