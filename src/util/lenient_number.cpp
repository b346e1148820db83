/*
 * Passes JSON numbers through and parses strings once trimmed, trying a signed integer, then an
 * unsigned one, then a double, so that whole numbers keep all their digits. Other JSON types give
 * nothing.
 */
#include "src/util/lenient_number.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace zem::util::lenient_number {

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\n\r\f\v";
  auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
  T number{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must use up the whole text: "12kg" stops at "k" and is refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<Json> fromText(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  // from_chars accepts a leading "-" but no "+".
  std::string_view unsigned_part = text.front() == '+' ? text.substr(1) : text;
  if (auto whole = parseWhole<std::int64_t>(unsigned_part)) return Json(*whole);
  // Reached by whole numbers above the signed range, such as 9223372036854775808.
  if (auto whole = parseWhole<std::uint64_t>(unsigned_part)) return Json(*whole);
  auto number = parseWhole<double>(unsigned_part);
  // from_chars also reads "inf" and "nan", which are refused here.
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return Json(*number);
}

}  // namespace

std::optional<Json> read(const Json& value) {
  if (value.is_number()) return value;
  if (value.is_string()) return fromText(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<double> readDouble(const Json& value) {
  // Charts and sums read thousands of plain numbers a redraw; those need no copy of the value.
  if (value.is_number()) return value.get<double>();
  auto number = read(value);
  if (!number) return std::nullopt;
  return number->get<double>();
}

}  // namespace zem::util::lenient_number
