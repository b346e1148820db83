#include "src/platform/barcode/rgb_buffer.hpp"

#include <cmath>

namespace zem::platform::barcode::rgb_buffer {

namespace {
// Keeps width x height x 3 far inside 64 bits; no real image comes near it.
constexpr double kLargestDimension = 1 << 30;
}  // namespace

std::int64_t dimension(double value) {
  if (!std::isfinite(value)) return 0;
  double floored = std::floor(value);
  if (floored > kLargestDimension) return 0;
  return static_cast<std::int64_t>(floored);
}

std::optional<Size> checkedSize(std::string_view rgb, double width, double height, int minWidth, int minHeight) {
  std::int64_t w = dimension(width), h = dimension(height);
  if (w < minWidth || h < minHeight) return std::nullopt;
  // Sizes are multiplied in 64 bits before anything is read.
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 3u != rgb.size()) return std::nullopt;
  return Size{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace zem::platform::barcode::rgb_buffer
