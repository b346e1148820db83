/*
 * Turns a product code into a string of light and dark modules and draws that string as black bars
 * on a white rectangle. The drawing function asks for the module string first and creates nothing
 * in the parent when it is empty. The digit count picks the encoder, and the encoders share the
 * guards and the table lookups.
 */
#include "domains/nutrition/barcode_strip.hpp"

#include <algorithm>
#include <cmath>

#include "src/platform/barcode/symbol_tables.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::barcode_strip {

namespace {

namespace tables = platform::barcode::symbol_tables;
using tables::Parity;

constexpr const char* guard = "101";
constexpr const char* centreGuard = "01010";
constexpr double minimumBarWidth = 0.7;
constexpr double defaultWidth = 1;
constexpr double defaultHeight = 5;

// Expects an index inside the string and a character from 0 to 9; pattern() filters and counts the
// digits before it gets here.
int digitAt(const std::string& digits, std::size_t index) { return digits[index] - '0'; }

std::string ean13(const std::string& digits) {
  // The first digit gets no modules of its own: it selects which of the six left digits use the L
  // table and which the G table.
  std::string_view parities = tables::kFirstDigitParity[digitAt(digits, 0)];
  std::string modules = guard;
  for (std::size_t i = 1; i <= 6; ++i) {
    modules += tables::pattern(parities[i - 1] == 'L' ? Parity::L : Parity::G, digitAt(digits, i));
  }
  modules += centreGuard;
  for (std::size_t i = 7; i <= 12; ++i) modules += tables::pattern(Parity::R, digitAt(digits, i));
  return modules + guard;
}

std::string ean8(const std::string& digits) {
  std::string modules = guard;
  for (std::size_t i = 0; i < 4; ++i) modules += tables::pattern(Parity::L, digitAt(digits, i));
  modules += centreGuard;
  for (std::size_t i = 4; i < 8; ++i) modules += tables::pattern(Parity::R, digitAt(digits, i));
  return modules + guard;
}

std::string fourBits(const std::string& digits) {
  std::string modules = "1010";
  for (char digit : digits) {
    int value = digit - '0';
    // Highest bit first, then a light module as separator: 5 becomes 01010.
    for (int bit = 3; bit >= 0; --bit) modules += (value >> bit) & 1 ? '1' : '0';
    modules += '0';
  }
  return modules + guard;
}

double sizeOr(std::optional<double> size, double fallback) {
  return std::max(1.0, size && std::isfinite(*size) ? *size : fallback);
}

}  // namespace

std::string pattern(const Json& code) {
  std::string digits;
  for (char c : util::text_form::of(code)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // Must come before the length tests, or a 12-digit code would end up in the four-bit pattern.
  if (digits.size() == 12) digits.insert(digits.begin(), '0');
  if (digits.empty()) return {};
  if (digits.size() == 13) return ean13(digits);
  if (digits.size() == 8) return ean8(digits);
  return fourBits(digits);
}

std::shared_ptr<engine::Group> draw(engine::Group& parent, const Json& code, double x, double y,
                                    std::optional<double> width, std::optional<double> height) {
  std::string modules = pattern(code);
  if (modules.empty()) return nullptr;
  auto strip = engine::Group::create(&parent);
  strip->x = x;
  strip->y = y;
  double w = sizeOr(width, defaultWidth), h = sizeOr(height, defaultHeight);
  auto background = engine::Rect::create(strip.get(), 0, 0, w, h);
  background->fill = engine::Paint::solid(1, 1, 1);

  // EAN-13 strips (95 modules) get the wider quiet zone, EAN-8 strips (67) the narrower one.
  double quiet = modules.size() >= 90 ? 9 : 7;
  // With w = 113 and 95 modules, a module is 113 / (95 + 18) = 1 wide and the first bar is centred
  // at -56.5 + 9 + 0.5 = -47.
  double module = w / (static_cast<double>(modules.size()) + 2 * quiet);
  double start = -w / 2 + quiet * module;
  double barWidth = std::max(minimumBarWidth, module);
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (modules[i] != '1') continue;
    auto bar = engine::Rect::create(strip.get(), start + (static_cast<double>(i) + 0.5) * module, 0, barWidth, h);
    bar->fill = engine::Paint::solid(0, 0, 0);
  }
  return strip;
}

}  // namespace zem::domains::nutrition::barcode_strip
