#pragma once
// The record a scan job answers after each step.
#include <optional>
#include <string>

#include "src/platform/barcode/scan_lines.hpp"

namespace zem::platform::barcode::scan_result {

struct ScanResult {
  bool done = false;
  std::optional<std::string> code;    // only when a code was accepted
  std::optional<std::string> format;  // with code
  double progress = 0;                // 0..1
  // The line examined last, or the one that completed the acceptance; none past the job's end.
  std::optional<scan_lines::ScanLine> line;
};

}  // namespace zem::platform::barcode::scan_result
