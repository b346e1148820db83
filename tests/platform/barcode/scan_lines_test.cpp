/*
 * Holds the line sampler against a plain reference that works out each sample from its definition.
 * Random images of several shapes are sampled along the lines of a pass, and the two lists of
 * values must be equal to the last bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "src/platform/barcode/scan_lines.hpp"

namespace {

namespace barcode = zem::platform::barcode;
using barcode::scan_lines::Brightness;
using barcode::scan_lines::ScanLine;

// Each sample worked out on its own, one pixel at a time, as the line sampling is defined.
std::vector<double> samplePixelByPixel(const barcode::rgb_buffer::View& image, const ScanLine& line,
                                       Brightness brightness) {
  int length = line.vertical ? image.height : image.width;
  int across = line.vertical ? image.width : image.height;
  // Rounds to a whole row or column first: with 180 rows, a line at 0.5 has its middle at
  // floor(89.5 + 0.5) = 90.
  double middle = std::floor((across - 1) * line.row + 0.5);
  std::vector<double> values;
  for (int i = 0; i < length; ++i) {
    // The line turns about its own midpoint. At a width of 320, a slope of 0.015 and a middle of
    // 90, the first sample is at floor(90 - 2.39 + 0.5) = 88 and the last at 92.
    double cross = std::floor(middle + (i - (length - 1) / 2.0) * line.slope + 0.5);
    // Where a slanted line leaves the image, it goes on along the border pixels, so there are
    // always length samples.
    int c = static_cast<int>(std::clamp(cross, 0.0, across - 1.0));
    int x = line.vertical ? c : i, y = line.vertical ? i : c;
    std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    // char may be signed, and without the cast bytes from 128 up would count as negative.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(image.rgb[at + k]); };
    double luma = 0.299 * byte(0) + 0.587 * byte(1) + 0.114 * byte(2);
    // Raises contrast and cuts to the range of a byte: 100 becomes 131.25, 0 would be -63.75 and
    // becomes 0, and from about 163.5 up the result is 255.
    if (brightness == Brightness::stretched) luma = std::clamp((1.3 * luma - 127.5) * 1.5 + 127.5, 0.0, 255.0);
    values.push_back(luma);
  }
  return values;
}

TEST(LineSampler, GivesEveryLineOfAPassAsSampledPixelByPixel) {
  std::mt19937 random(3);
  for (auto [width, height] : {std::pair{97, 53}, std::pair{48, 8}, std::pair{320, 180}}) {
    std::string rgb(static_cast<std::size_t>(width) * height * 3, '\0');
    for (char& byte : rgb) byte = static_cast<char>(random());
    barcode::rgb_buffer::View image{rgb, width, height};
    // One sampler serves the whole frame, with both kinds of brightness in turn, so anything it
    // keeps from one line must not leak into the next.
    barcode::scan_lines::LineSampler sampler;
    for (const ScanLine& line : barcode::scan_lines::passLines()) {
      for (Brightness brightness : {Brightness::stretched, Brightness::raw}) {
        auto values = sampler.sample(image, line, brightness);
        ASSERT_EQ(std::vector<double>(values.begin(), values.end()), samplePixelByPixel(image, line, brightness))
            << width << " x " << height << ", vertical " << line.vertical << ", row " << line.row << ", slope "
            << line.slope;
      }
    }
  }
}

// Frames of camera size, odd and even, and lines far longer than the other axis, so that the cross
// index runs into both bounds.
TEST(LineSampler, GivesTheLinesOfLargeAndLopsidedFramesAsSampledPixelByPixel) {
  std::mt19937 random(8);
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{1281, 719}, std::pair{2001, 9}, std::pair{9, 2001}}) {
    std::string rgb(static_cast<std::size_t>(width) * height * 3, '\0');
    for (char& byte : rgb) byte = static_cast<char>(random());
    barcode::rgb_buffer::View image{rgb, width, height};
    barcode::scan_lines::LineSampler sampler;
    for (const ScanLine& line : barcode::scan_lines::passLines()) {
      auto values = sampler.sample(image, line, Brightness::stretched);
      ASSERT_EQ(std::vector<double>(values.begin(), values.end()), samplePixelByPixel(image, line, Brightness::stretched))
          << width << " x " << height << ", vertical " << line.vertical << ", row " << line.row << ", slope "
          << line.slope;
    }
  }
}

}  // namespace
