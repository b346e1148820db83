#include "src/util/decimal_rounding.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace zem::util::decimal_rounding {

namespace {

// The shortest decimal text of a finite value as its significant digits and the power of ten
// of the first one: 62.45 is "6245" and 1.
struct Digits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Digits digitsOf(double value) {
  std::array<char, 40> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  std::string text(buffer.data(), error == std::errc() ? end : buffer.data());
  Digits out;
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') {
    out.negative = true;
    ++at;
  }
  auto mark = text.find('e', at);
  for (std::size_t i = at; i < mark && i < text.size(); ++i) {
    if (text[i] != '.') out.digits += text[i];
  }
  if (mark != std::string::npos && mark + 1 < text.size()) {
    std::size_t exponentAt = mark + 1 + (text[mark + 1] == '+' ? 1 : 0);  // from_chars takes no "+"
    std::from_chars(text.data() + exponentAt, text.data() + text.size(), out.exponent);
  }
  return out;
}

bool anyNonZero(const std::string& digits, std::size_t from) {
  for (std::size_t i = from; i < digits.size(); ++i) {
    if (digits[i] != '0') return true;
  }
  return false;
}

}  // namespace

double halfUp(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (value == 0) return 0.0;
  if (decimals < 0) decimals = 0;
  Digits parts = digitsOf(value);
  // How many leading digits lie at or above the last kept decimal place.
  long kept = static_cast<long>(parts.exponent) + 1 + decimals;
  if (kept >= static_cast<long>(parts.digits.size())) return value;

  std::uint64_t units = 0;  // the value in units of the last kept place, cut toward zero
  for (long i = 0; i < kept; ++i) units = units * 10 + static_cast<std::uint64_t>(parts.digits[i] - '0');
  std::size_t next = kept < 0 ? 0 : static_cast<std::size_t>(kept);
  // With kept < 0 the value lies below a tenth of the last place: no half reached.
  int firstDropped = kept < 0 ? 0 : parts.digits[next] - '0';
  bool beyondHalf = firstDropped > 5 || (firstDropped == 5 && anyNonZero(parts.digits, next + 1));
  bool awayFromZero = parts.negative ? beyondHalf : firstDropped >= 5;
  if (awayFromZero) ++units;
  if (units == 0) return 0.0;

  std::string text = std::to_string(units);
  auto places = static_cast<std::size_t>(decimals);
  if (places > 0) {
    text = text.size() <= places ? "0." + std::string(places - text.size(), '0') + text
                                 : text.substr(0, text.size() - places) + "." + text.substr(text.size() - places);
  }
  double magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude);
  return parts.negative ? -magnitude : magnitude;
}

Json jsonNumber(double value) {
  constexpr double wholeLimit = 9007199254740992.0;  // 2^53: every whole double below is exact
  if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < wholeLimit) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

}  // namespace zem::util::decimal_rounding
