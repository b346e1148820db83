/*
 * Fills images of several sizes with random bytes and compares every cell of the grid with a value
 * worked out directly from the pixel under the cell's centre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "src/platform/barcode/luma_grid.hpp"

namespace {

namespace barcode = zem::platform::barcode;

// Each cell worked out on its own, as the grid is defined: positions counted from 1.
double cellByItself(const std::string& rgb, int width, int height, const barcode::luma_grid::LumaGrid& grid,
                    int column, int row) {
  // With a scale of 2, column 1 gives floor(0.5 * 2 + 1) = 2, the second pixel; the clamp holds
  // cells at the edges inside the image.
  int x = std::clamp(static_cast<int>(std::floor((column - 0.5) * grid.scaleX() + 1)), 1, width);
  int y = std::clamp(static_cast<int>(std::floor((row - 0.5) * grid.scaleY() + 1)), 1, height);
  std::size_t at = (static_cast<std::size_t>(y - 1) * width + (x - 1)) * 3;
  // Without the cast a byte of 255 would count as -1 where char is signed.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(rgb[at + k]); };
  return 0.299 * byte(0) + 0.587 * byte(1) + 0.114 * byte(2);
}

TEST(LumaGrid, GivesEveryCellAsWorkedOutByItself) {
  std::mt19937 random(9);
  for (auto [width, height] : {std::pair{80, 20}, std::pair{359, 221}, std::pair{1280, 720}, std::pair{1000, 97}}) {
    std::string rgb(static_cast<std::size_t>(width) * height * 3, '\0');
    for (char& byte : rgb) byte = static_cast<char>(random());
    barcode::luma_grid::LumaGrid grid(rgb, width, height);
    for (int row = 1; row <= grid.rows(); ++row) {
      for (int column = 1; column <= grid.columns(); ++column) {
        // Compared with no tolerance, so the grid's arithmetic must round exactly as the formula
        // above does.
        ASSERT_EQ(grid.at(column, row), cellByItself(rgb, width, height, grid, column, row))
            << width << " x " << height << ", cell " << column << ", " << row;
      }
    }
  }
}

}  // namespace
