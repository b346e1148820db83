#pragma once
// The fixed fan of sampling lines of one pass, and sampling one of them.
#include <array>
#include <vector>

#include "src/platform/barcode/rgb_buffer.hpp"

namespace zem::platform::barcode::scan_lines {

struct ScanLine {
  bool vertical = false;  // false: along x, left to right; true: along y, top to bottom
  double row = 0;         // where it crosses the other axis, 0..1 of that axis
  double slope = 0;       // pixels it moves across per sample
  bool operator==(const ScanLine&) const = default;
};

inline constexpr int kLinesPerPass = 286;

// Horizontal then vertical; the central positions first, each from level to steepest.
const std::array<ScanLine, kLinesPerPass>& passLines();

enum class Brightness {
  stretched,  // luma with its contrast stretched, clamped to 0..255
  raw,        // luma as it is
};

// The brightness of every sample of the line, pixel positions counted from 0.
void sample(const rgb_buffer::View& image, const ScanLine& line, Brightness brightness, std::vector<double>& values);

}  // namespace zem::platform::barcode::scan_lines
