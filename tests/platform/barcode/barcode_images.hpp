#pragma once
// Test symbols: module strings of each symbology, and RGB images of them with the faults of a
// real photo (blur, noise, skew, rotation, mirroring, low contrast).
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/barcode/formats.hpp"

namespace zem::tests::barcode_images {

// Module strings, "1" dark. Wide elements are `wide` modules, narrow ones 1.
std::string ean13(std::string_view digits13);
std::string upcA(std::string_view digits12);
std::string ean8(std::string_view digits8);
std::string upcE(int numberSystem, std::string_view sixDigits, int checkDigit);
// A start value, data values, then the check symbol and the stop; a wrong check when asked.
std::string code128(int startValue, const std::vector<int>& data, int checkOffset = 0);
// Data values (0..46), then C, K and the stop; a wrong C when asked.
std::string code93(const std::vector<int>& data, int checkOffset = 0);
std::string itf(std::string_view digits, int wide = 3);
std::string code39(std::string_view text, int wide = 3);  // the asterisks are added
std::string codabar(char start, std::string_view data, char stop, int wide = 3);

std::string reversed(std::string_view modules);

// Samples of one line: quiet zone, the modules at moduleWidth samples each, quiet zone.
std::vector<double> lineSamples(std::string_view modules, int moduleWidth, int quietModules = 12,
                                double dark = 30, double light = 220);

struct Image {
  std::string rgb;
  int width = 0, height = 0;
};

struct Render {
  int width = 640, height = 360;
  double moduleWidth = 3;   // pixels
  double barHeight = 120;   // pixels
  double centerX = 0.5, centerY = 0.5;  // fractions of the image
  bool vertical = false;    // modules run top to bottom
  double rotation = 0;      // degrees, clockwise
  double skew = 0;          // how far a bar leans right per pixel downwards
  int blurRadius = 0;       // box blur, pixels
  double noise = 0;         // uniform noise amplitude per channel
  unsigned seed = 7;
  int dark = 25, light = 230;
};

Image render(std::string_view modules, const Render& options);
Image uniform(int width, int height, unsigned char value);

}  // namespace zem::tests::barcode_images

namespace zem::platform::barcode::formats {
inline void PrintTo(const Reading& reading, std::ostream* out) {
  *out << reading.format << " \"" << reading.code << "\"";
}
}  // namespace zem::platform::barcode::formats
