/*
 * Shrinks an RGB image to at most 360 x 220 luma cells, each taken from the one pixel at the
 * cell's middle, with no averaging of its neighbours.
 */
#include "src/platform/barcode/luma_grid.hpp"

#include <algorithm>
#include <cmath>

namespace zem::platform::barcode::luma_grid {

LumaGrid::LumaGrid(std::string_view rgb, int width, int height)
    : columns_(std::min(kMaxColumns, width)),
      rows_(std::min(kMaxRows, height)),
      scaleX_(static_cast<double>(width) / columns_),
      scaleY_(static_cast<double>(height) / rows_) {
  // Filled cell by cell in row order, so it is not cleared first.
  cells_.reserve(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
  // Every row samples the same columns.
  std::vector<int> xs(static_cast<std::size_t>(columns_));
  // The middle of each column, as a pixel counted from 1: a width of 720 has scale 2, so column 1
  // reads pixel 2 and column 360 pixel 720. At scale 1 column and pixel are equal.
  for (int column = 1; column <= columns_; ++column) {
    xs[static_cast<std::size_t>(column - 1)] =
        std::clamp(static_cast<int>(std::floor((column - 0.5) * scaleX_ + 1)), 1, width);
  }
  for (int row = 1; row <= rows_; ++row) {
    int y = std::clamp(static_cast<int>(std::floor((row - 0.5) * scaleY_ + 1)), 1, height);
    for (int column = 1; column <= columns_; ++column) {
      const unsigned char* pixel = pixelAt(rgb, width, xs[static_cast<std::size_t>(column - 1)], y);
      cells_.push_back(rgb_buffer::luma(pixel[0], pixel[1], pixel[2]));
    }
  }
}

}  // namespace zem::platform::barcode::luma_grid
