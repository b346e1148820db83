#pragma once
// The fixed fan of sampling lines of one pass, and sampling one of them.
#include <array>
#include <span>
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

// Samples line after line, keeping its buffers from one line to the next.
class LineSampler {
 public:
  // The brightness of every sample of the line, pixel positions counted from 0; valid until
  // the next call.
  std::span<const double> sample(const rgb_buffer::View& image, const ScanLine& line, Brightness brightness);

 private:
  std::vector<std::size_t> offsets_;  // of each sample's pixel in the buffer
  std::vector<double> values_;
};

}  // namespace zem::platform::barcode::scan_lines
