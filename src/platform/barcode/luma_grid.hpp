#pragma once
// A coarse luma grid over an RGB buffer. The rectifier counts columns, rows and pixels from 1.
#include <string_view>
#include <vector>

#include "src/platform/barcode/rgb_buffer.hpp"

namespace zem::platform::barcode::luma_grid {

// The bytes of pixel (x, y) counted from 1, inside a buffer already checked to hold the image.
inline const unsigned char* pixelAt(std::string_view rgb, int width, int x, int y) {
  return reinterpret_cast<const unsigned char*>(rgb.data()) + rgb_buffer::offset(x - 1, y - 1, width);
}

class LumaGrid {
 public:
  static constexpr int kMaxColumns = 360;
  static constexpr int kMaxRows = 220;

  LumaGrid(std::string_view rgb, int width, int height);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  double scaleX() const { return scaleX_; }  // pixels per column
  double scaleY() const { return scaleY_; }  // pixels per row
  // Cell (column, row), both counted from 1.
  double at(int column, int row) const { return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)]; }

 private:
  int columns_, rows_;
  double scaleX_, scaleY_;
  std::vector<double> cells_;
};

}  // namespace zem::platform::barcode::luma_grid
