#include "src/platform/barcode/scan_lines.hpp"

#include <algorithm>
#include <cmath>

#include "src/platform/barcode/rounding.hpp"

namespace zem::platform::barcode::scan_lines {

namespace {

constexpr std::array<double, 11> kPositions = {0.5, 0.46, 0.54, 0.39, 0.61, 0.32, 0.68, 0.25, 0.75, 0.18, 0.82};
constexpr std::array<double, 13> kSlopes = {0,    0.015, -0.015, 0.035, -0.035, 0.065, -0.065,
                                            0.1, -0.1,  0.14,  -0.14, 0.18,  -0.18};

}  // namespace

const std::array<ScanLine, kLinesPerPass>& passLines() {
  static const std::array<ScanLine, kLinesPerPass> lines = [] {
    std::array<ScanLine, kLinesPerPass> built{};
    std::size_t next = 0;
    for (bool vertical : {false, true}) {
      for (double position : kPositions) {
        for (double slope : kSlopes) built[next++] = ScanLine{vertical, position, slope};
      }
    }
    return built;
  }();
  return lines;
}

std::span<const double> LineSampler::sample(const rgb_buffer::View& image, const ScanLine& line,
                                            Brightness brightness) {
  long long length = line.vertical ? image.height : image.width;
  long long across = line.vertical ? image.width : image.height;
  auto middle = static_cast<long long>(rounding::roundHalfUp(static_cast<double>(across - 1) * line.row));
  double centre = static_cast<double>(length - 1) / 2;
  auto count = static_cast<std::size_t>(length);
  offsets_.resize(count);
  values_.resize(count);
  // Bytes from one sample to the next along the line, and from one cross index to the next.
  std::size_t alongStep = line.vertical ? rgb_buffer::offset(0, 1, image.width) : rgb_buffer::offset(1, 0, image.width);
  std::size_t crossStep = line.vertical ? rgb_buffer::offset(1, 0, image.width) : rgb_buffer::offset(0, 1, image.width);
  // Where the pixels lie is worked out before any is read, so that the reads, scattered over
  // the buffer, can overlap. The distance from the centre counts up in exact steps of 1; clamping
  // to the whole-number bounds before truncating gives the same index as after, and truncation
  // equals rounding down once nothing below 0 is left.
  double lastCross = static_cast<double>(across - 1);
  double fromCentre = -centre;
  for (std::size_t i = 0; i < count; ++i, fromCentre += 1) {
    double exact = static_cast<double>(middle) + fromCentre * line.slope + 0.5;
    auto cross = static_cast<std::size_t>(std::min(std::max(exact, 0.0), lastCross));
    offsets_[i] = cross * crossStep + i * alongStep;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(image.rgb.data());
  auto lumaAt = [bytes](std::size_t offset) {
    return rgb_buffer::luma(bytes[offset], bytes[offset + 1], bytes[offset + 2]);
  };
  if (brightness == Brightness::raw) {
    for (std::size_t i = 0; i < count; ++i) values_[i] = lumaAt(offsets_[i]);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      values_[i] = std::clamp((1.3 * lumaAt(offsets_[i]) - 127.5) * 1.5 + 127.5, 0.0, 255.0);
    }
  }
  return values_;
}

}  // namespace zem::platform::barcode::scan_lines
