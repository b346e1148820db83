/*
 * Translates between the texts sent over HTTP and plain values, keeping no state between calls.
 * Form texts are cut into pairs first and each half is then decoded, so an escaped "&" or "="
 * stays inside its value. One bad escape rejects the whole form, while a malformed cookie is just
 * skipped. Cookie values are trimmed but not percent-decoded.
 */
#include "tools/stand_in/wire.hpp"

#include <charconv>

namespace zem::stand_in::wire {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> decodeComponent(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
      // the letter "A".
      if (i + 2 >= text.size()) return std::nullopt;
      int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::map<std::string, std::string>> decodeForm(std::string_view text) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  // `start` ends one past the size, which stops the loop. Empty pieces are skipped, so "a=1&&b=2&"
  // gives two fields and an empty text gives an empty map.
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view pair = text.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    std::size_t equals = pair.find('=');
    auto name = decodeComponent(pair.substr(0, equals));
    // Only the first "=" splits: "a=b=c" gives "b=c", and a bare "a" gives an empty value.
    auto value = decodeComponent(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
    if (!name || !value || name->empty()) return std::nullopt;
    fields[*name] = *value;
  }
  return fields;
}

std::map<std::string, std::string> cookies(std::string_view header) {
  std::map<std::string, std::string> out;
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find(';', start);
    if (end == std::string_view::npos) end = header.size();
    std::string_view pair = trim(header.substr(start, end - start));
    start = end + 1;
    std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    // emplace leaves an existing entry alone, which keeps the first of a repeated name.
    out.emplace(std::string(trim(pair.substr(0, equals))), std::string(trim(pair.substr(equals + 1))));
  }
  return out;
}

std::string percentEncode(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: a signed char of 0x80 or above would turn into a negative index
  // into `digits`. 0xE9 splits into 14 and 9, giving "%E9".
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

std::string htmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12a" parses but fails the end
  // test. Empty texts and numbers beyond 64 bits come back as errors.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace zem::stand_in::wire
