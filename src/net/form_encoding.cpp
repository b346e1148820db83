/*
 * Turns a JSON record into the body of a form POST. Each key and value goes through the same
 * chain: its text, CR LF line ends, then percent-encoding; only the finished pairs are sorted and
 * joined.
 */
#include "src/net/form_encoding.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "src/util/text_form.hpp"

namespace zem::net::form_encoding {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

std::string lineFeedsAsCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::string percentEncode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Without the unsigned cast a byte from 0x80 up could be negative and index outside the
    // digits; 0xC3 gives "%C3".
    auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    }
  }
  return out;
}

std::string fieldText(const Json& value) {
  if (value.is_boolean() && !value.get<bool>()) return {};
  if (value.is_number_float()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", value.get<double>());
    return buffer;
  }
  return util::text_form::of(value);
}

std::string encode(const Json& fields) {
  if (!fields.is_object()) return {};
  std::vector<std::string> pairs;
  for (const auto& [key, value] : fields.items()) {
    pairs.push_back(percentEncode(lineFeedsAsCrLf(key)) + "=" + percentEncode(lineFeedsAsCrLf(fieldText(value))));
  }
  // Whole pairs are compared, "=" included, so "a1=x" comes before "a=x".
  std::sort(pairs.begin(), pairs.end());
  std::string body;
  for (const auto& pair : pairs) {
    if (!body.empty()) body += '&';
    body += pair;
  }
  return body;
}

}  // namespace zem::net::form_encoding
