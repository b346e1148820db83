#pragma once
// Validation of untrusted RGB buffers: 3 bytes a pixel, rows top to bottom, no row padding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zem::platform::barcode::rgb_buffer {

// A dimension as the callers hand it: rounded down; not a number (or absurdly large) counts as 0.
std::int64_t dimension(double value);

// Byte offset of pixel (x, y) counted from 0; the caller keeps x and y inside the image.
inline std::size_t offset(std::int64_t x, std::int64_t y, std::int64_t width) {
  return static_cast<std::size_t>((y * width + x) * 3);
}

struct Size {
  int width = 0, height = 0;
};

// A buffer already checked to hold width x height x 3 bytes.
struct View {
  std::string_view rgb;
  int width = 0, height = 0;
};

// The size when the buffer holds exactly width x height x 3 bytes and both reach the minimums.
std::optional<Size> checkedSize(std::string_view rgb, double width, double height, int minWidth, int minHeight);

// The share of one channel in the luma for each byte value: 0.299 R + 0.587 G + 0.114 B is then
// three lookups and two additions, the same products added in the same order.
constexpr std::array<double, 256> lumaShares(double weight) {
  std::array<double, 256> shares{};
  for (std::size_t value = 0; value < shares.size(); ++value) shares[value] = weight * static_cast<double>(value);
  return shares;
}
inline constexpr std::array<double, 256> kRedShares = lumaShares(0.299);
inline constexpr std::array<double, 256> kGreenShares = lumaShares(0.587);
inline constexpr std::array<double, 256> kBlueShares = lumaShares(0.114);

inline double luma(unsigned char red, unsigned char green, unsigned char blue) {
  return kRedShares[red] + kGreenShares[green] + kBlueShares[blue];
}

}  // namespace zem::platform::barcode::rgb_buffer
