/*
 * Builds barcode symbols as strings of modules, '1' for dark, and turns them into sample lines or
 * RGB images for the decoder tests. The symbology functions assemble guards, characters and check
 * symbols from pattern tables through fromWidths() and fromElements(). Their strings go to
 * lineSamples() for a single scan line or to render() for a picture. Check digits of the EAN and
 * UPC symbols are drawn as given, so a test can ask for a wrong one.
 */
#include "tests/platform/barcode/barcode_images.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "src/platform/barcode/codabar.hpp"
#include "src/platform/barcode/code128.hpp"
#include "src/platform/barcode/code39.hpp"
#include "src/platform/barcode/code93.hpp"
#include "src/platform/barcode/itf.hpp"
#include "src/platform/barcode/symbol_tables.hpp"

namespace zem::tests::barcode_images {

namespace {

namespace barcode = zem::platform::barcode;

// The L patterns as the symbology publishes them; G and R follow from them. Kept apart from the
// decoder's tables so that a wrong table entry there cannot hide behind the same entry here.
constexpr std::string_view kLPatterns[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                             "0110001", "0101111", "0111011", "0110111", "0001011"};

// R is the complement of L: for 0, 0001101 becomes 1110010.
std::string rPattern(int digit) {
  std::string modules(kLPatterns[digit]);
  for (char& module : modules) module = module == '0' ? '1' : '0';
  return modules;
}

// G is R read backwards: for 0, 1110010 becomes 0100111.
std::string gPattern(int digit) {
  return reversed(rPattern(digit));
}

std::string leftDigit(char parity, char digit) {
  int d = digit - '0';
  return parity == 'L' ? std::string(kLPatterns[d]) : gPattern(d);
}

// Each character is the width of one element, beginning with a bar and alternating: "212" becomes
// "11011".
std::string fromWidths(std::string_view widths) {
  std::string modules;
  char module = '1';
  for (char width : widths) {
    modules.append(static_cast<std::size_t>(width - '0'), module);
    module = module == '1' ? '0' : '1';
  }
  return modules;
}

// Here 'w' is a wide element and any other character a single module: "wnn" with wide 3 becomes
// "11101". The colour flips after each element, starting from first.
std::string fromElements(std::string_view elements, int wide, char first = '1') {
  std::string modules;
  char module = first;
  for (char element : elements) {
    modules.append(static_cast<std::size_t>(element == 'w' ? wide : 1), module);
    module = module == '1' ? '0' : '1';
  }
  return modules;
}

std::string_view code39Pattern(char character) {
  auto at = barcode::code39::kCharacters.find(character);
  // Throwing here keeps npos from being used as an index into the pattern table, which runs
  // parallel to the character list.
  if (at == std::string_view::npos) throw std::invalid_argument("not a Code 39 character");
  return barcode::code39::kPatterns[at];
}

std::string_view codabarPattern(char character) {
  auto at = barcode::codabar::kCharacters.find(character);
  if (at == std::string_view::npos) throw std::invalid_argument("not a Codabar character");
  return barcode::codabar::kPatterns[at];
}

}  // namespace

// The first digit has no modules of its own; it selects the L or G parity of the next six. In
// 4006381333931 the 4 picks the parities, 006381 is drawn on the left and 333931 on the right. The
// length is 3 + 42 + 5 + 42 + 3 = 95 modules.
std::string ean13(std::string_view digits) {
  std::string_view parities = barcode::symbol_tables::kFirstDigitParity[digits[0] - '0'];
  std::string modules = "101";
  for (int i = 0; i < 6; ++i) modules += leftDigit(parities[i], digits[1 + i]);
  modules += "01010";
  for (int i = 0; i < 6; ++i) modules += rPattern(digits[7 + i] - '0');
  return modules + "101";
}

// A UPC-A symbol is an EAN-13 with a leading 0, whose parities are all L.
std::string upcA(std::string_view digits12) {
  return ean13("0" + std::string(digits12));
}

// All left digits use L, since there is no hidden digit to encode. The length is 3 + 28 + 5 + 28 +
// 3 = 67 modules.
std::string ean8(std::string_view digits) {
  std::string modules = "101";
  for (int i = 0; i < 4; ++i) modules += kLPatterns[digits[i] - '0'];
  modules += "01010";
  for (int i = 0; i < 4; ++i) modules += rPattern(digits[4 + i] - '0');
  return modules + "101";
}

// Only the six digits are drawn; the number system and the check digit are carried by the
// parities. With the six-module end guard that gives 3 + 42 + 6 = 51 modules.
std::string upcE(int numberSystem, std::string_view six, int checkDigit) {
  std::string parities = barcode::symbol_tables::upcEParity(numberSystem, checkDigit);
  std::string modules = "101";
  for (int i = 0; i < 6; ++i) modules += leftDigit(parities[i], six[i]);
  return modules + "010101";
}

std::string code128(int startValue, const std::vector<int>& data, int checkOffset) {
  long long sum = startValue;
  // Data values are weighted by their position from 1, and the start value counts once. For start
  // 104 and data 33, 34 the sum is 104 + 33 + 68 = 205, so the check is 205 % 103 = 102.
  for (std::size_t i = 0; i < data.size(); ++i) sum += static_cast<long long>(data[i]) * static_cast<long long>(i + 1);
  int check = static_cast<int>((sum + checkOffset) % 103);
  std::string modules = fromWidths(barcode::code128::kPatterns[startValue]);
  for (int value : data) modules += fromWidths(barcode::code128::kPatterns[value]);
  modules += fromWidths(barcode::code128::kPatterns[check]);
  return modules + fromWidths(barcode::code128::kStop);
}

std::string code93(const std::vector<int>& data, int checkOffset) {
  int c = (barcode::code93::checkC(data) + checkOffset) % 47;
  std::vector<int> withC = data;
  withC.push_back(c);
  // K is computed over the data with C already appended, even a shifted C. With a checkOffset the
  // symbol thus has a wrong C but a K that matches it.
  int k = barcode::code93::checkK(withC);
  std::string modules = fromWidths(barcode::code93::kPatterns[barcode::code93::kStartStop]);
  for (int value : withC) modules += fromWidths(barcode::code93::kPatterns[value]);
  modules += fromWidths(barcode::code93::kPatterns[k]);
  modules += fromWidths(barcode::code93::kPatterns[barcode::code93::kStartStop]);
  return modules + "1";  // termination bar
}

std::string itf(std::string_view digits, int wide) {
  std::string modules = "1010";
  // Digits go in pairs, the first in the bars and the second in the spaces between them. An odd
  // last digit has no partner and is left out, so "123" draws just 12.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    std::string_view bars = barcode::itf::kPatterns[digits[i] - '0'];
    std::string_view spaces = barcode::itf::kPatterns[digits[i + 1] - '0'];
    std::string elements;
    for (int e = 0; e < 5; ++e) {
      elements += bars[e];
      elements += spaces[e];
    }
    modules += fromElements(elements, wide);
  }
  return modules + fromElements("wnn", wide);
}

std::string code39(std::string_view text, int wide) {
  std::string framed = "*" + std::string(text) + "*";
  std::string modules;
  for (std::size_t i = 0; i < framed.size(); ++i) {
    // A character begins and ends with a bar, so without this narrow space the bars of neighbours
    // would merge.
    if (i > 0) modules += "0";
    modules += fromElements(code39Pattern(framed[i]), wide);
  }
  return modules;
}

std::string codabar(char start, std::string_view data, char stop, int wide) {
  std::string framed = start + std::string(data) + stop;
  std::string modules;
  for (std::size_t i = 0; i < framed.size(); ++i) {
    if (i > 0) modules += "0";
    modules += fromElements(codabarPattern(framed[i]), wide);
  }
  return modules;
}

// The header declares this function, which is why gPattern() above can already call it.
std::string reversed(std::string_view modules) {
  return std::string(modules.rbegin(), modules.rend());
}

// The line has (modules + 2 * quietModules) * moduleWidth samples: 95 modules at width 2 with 12
// quiet modules give 238.
std::vector<double> lineSamples(std::string_view modules, int moduleWidth, int quietModules, double dark, double light) {
  std::vector<double> samples(static_cast<std::size_t>(quietModules * moduleWidth), light);
  for (char module : modules) samples.insert(samples.end(), static_cast<std::size_t>(moduleWidth), module == '1' ? dark : light);
  samples.insert(samples.end(), static_cast<std::size_t>(quietModules * moduleWidth), light);
  return samples;
}

// Works backwards from each pixel to the module that covers it, so rotation and skew leave no
// gaps. Brightness stays in floating point through the blur and the noise and is rounded once at
// the end.
Image render(std::string_view modules, const Render& options) {
  int width = options.width, height = options.height;
  std::vector<double> luma(static_cast<std::size_t>(width) * height, options.light);
  double cx = options.centerX * width, cy = options.centerY * height;
  double angle = options.rotation * std::numbers::pi / 180;
  double cosA = std::cos(angle), sinA = std::sin(angle);
  // The symbol is centred on u = 0, so half its length shifts u to a module index: with 95
  // modules, u = 0 gives floor(47.5) = 47, the middle one.
  double half = static_cast<double>(modules.size()) / 2;
  // Each pixel is the mean of 3 x 3 point samples, so that slanted edges are smooth as in a photo.
  constexpr int kSubsamples = 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int darkSamples = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          double dx = x + (sx + 0.5) / kSubsamples - cx, dy = y + (sy + 0.5) / kSubsamples - cy;
          // Into the symbol's own frame: u along the modules, v along the bars.
          double u = dx * cosA + dy * sinA, v = -dx * sinA + dy * cosA;
          // The swap comes before the skew, so bars lean relative to the symbol's own axes in
          // either orientation.
          if (options.vertical) std::swap(u, v);
          u -= options.skew * v;
          if (std::abs(v) > options.barHeight / 2) continue;
          double module = std::floor(u / options.moduleWidth + half);
          // Checked while still a double, because converting a negative value to size_t would be
          // undefined. Samples beyond the ends stay light and form the quiet zone.
          if (module < 0 || module >= static_cast<double>(modules.size())) continue;
          if (modules[static_cast<std::size_t>(module)] == '1') ++darkSamples;
        }
      }
      double dark = static_cast<double>(darkSamples) / (kSubsamples * kSubsamples);
      // Blends by the covered share: 3 dark samples of 9, with light 230 and dark 25, give about
      // 161.7.
      luma[static_cast<std::size_t>(y) * width + x] = options.light + (options.dark - options.light) * dark;
    }
  }
  if (options.blurRadius > 0) {
    int r = options.blurRadius;
    std::vector<double> pass(luma.size());
    // Blurs along rows first and then along columns. The swap after each pass makes the second one
    // read the result of the first, and clamping repeats the edge pixels so the divisor stays the
    // same.
    for (int axis = 0; axis < 2; ++axis) {
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          double sum = 0;
          for (int d = -r; d <= r; ++d) {
            int sx = axis == 0 ? std::clamp(x + d, 0, width - 1) : x;
            int sy = axis == 1 ? std::clamp(y + d, 0, height - 1) : y;
            sum += luma[static_cast<std::size_t>(sy) * width + sx];
          }
          pass[static_cast<std::size_t>(y) * width + x] = sum / (2 * r + 1);
        }
      }
      luma.swap(pass);
    }
  }
  // A fixed seed makes the same options give the same noise on every run.
  std::mt19937 random(options.seed);
  std::uniform_real_distribution<double> noise(-options.noise, options.noise);
  Image image{std::string(luma.size() * 3, '\0'), width, height};
  for (std::size_t i = 0; i < luma.size(); ++i) {
    for (std::size_t channel = 0; channel < 3; ++channel) {
      // Noise is drawn per channel, so the three channels of a pixel differ and the image is no
      // longer pure grey.
      double value = luma[i] + (options.noise > 0 ? noise(random) : 0);
      // Clamping keeps noisy values from wrapping: 270 becomes 255 instead of 14.
      image.rgb[i * 3 + channel] = static_cast<char>(static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L)));
    }
  }
  return image;
}

Image uniform(int width, int height, unsigned char value) {
  return Image{std::string(static_cast<std::size_t>(width) * height * 3, static_cast<char>(value)), width, height};
}

}  // namespace zem::tests::barcode_images
