/*
 * Turns JSON values into text by their stored type, so integers never pass through a double and
 * keep all their digits.
 */
#include "src/util/text_form.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace zem::util::text_form {

std::string ofNumber(double number) {
  std::array<char, 32> buffer{};
  // With no format given, to_chars takes the shorter of plain and scientific notation, so 1e30
  // reads "1e+30".
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  if (error != std::errc()) return {};
  return std::string(buffer.data(), end);
}

std::string trimmed(const std::string& text) {
  // Takes an unsigned char because std::isspace is undefined for negative values.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  auto begin = std::find_if(text.begin(), text.end(), notSpace);
  auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
  // In a text of white space alone the two searches pass each other, and the test turns that into
  // "".
  return begin < end ? std::string(begin, end) : std::string{};
}

std::string of(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float: return ofNumber(value.get<double>());
    case Json::value_t::null:
    case Json::value_t::discarded: return {};
    // Arrays and objects come out as their JSON text.
    default: return value.dump();
  }
}

}  // namespace zem::util::text_form
