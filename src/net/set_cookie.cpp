/*
 * Turns the Set-Cookie values of a reply into Cookie records and looks one up by name. parse cuts
 * each header value into lines, parseLine takes name and value from a line, and the attributes
 * after its first ";" serve only to tell whether the cookie is being deleted. The cutting works on
 * views into the header text, while the strings in Cookie hold copies.
 */
#include "src/net/set_cookie.hpp"

#include <charconv>
#include <string_view>

#include "src/util/ascii_case.hpp"

namespace zem::net::set_cookie {

namespace {

// The carriage return is included because parse cuts only at "\n", which leaves it at the end of a
// line from "\r\n" text.
constexpr std::string_view blanks = " \t\r";

std::string_view trimmed(std::string_view text) {
  auto start = text.find_first_not_of(blanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

using util::ascii_case::equalsIgnoringCase;

bool hasExpiringMaxAge(std::string_view attributes) {
  while (!attributes.empty()) {
    auto end = attributes.find(';');
    std::string_view attribute = trimmed(attributes.substr(0, end));
    attributes = end == std::string_view::npos ? std::string_view{} : attributes.substr(end + 1);
    auto equals = attribute.find('=');
    if (equals == std::string_view::npos || !equalsIgnoringCase(trimmed(attribute.substr(0, equals)), "max-age")) continue;
    std::string_view number = trimmed(attribute.substr(equals + 1));
    long long seconds = 0;
    auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    // The number must fill the whole text: "0" and "-1" delete the cookie, while "0x", an empty
    // text or a number out of range does not.
    if (error == std::errc() && rest == number.data() + number.size() && seconds <= 0) return true;
  }
  return false;
}

std::optional<Cookie> parseLine(std::string_view line) {
  auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  Cookie cookie;
  cookie.name = trimmed(line.substr(0, equals));
  std::string_view rest = line.substr(equals + 1);
  cookie.value = rest.substr(0, rest.find_first_of("; \t\r,"));
  auto semicolon = rest.find(';');
  // Without the npos test, semicolon + 1 would wrap to 0 and the value would be scanned as an
  // attribute.
  cookie.deletes = semicolon != std::string_view::npos && hasExpiringMaxAge(rest.substr(semicolon + 1));
  return cookie;
}

}  // namespace

std::vector<Cookie> parse(const engine::Headers& headers) {
  std::vector<Cookie> cookies;
  for (const auto& value : engine::headerValues(headers, "set-cookie")) {
    std::string_view text = value;
    while (!text.empty()) {
      auto end = text.find('\n');
      if (auto cookie = parseLine(text.substr(0, end))) cookies.push_back(std::move(*cookie));
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
  }
  return cookies;
}

std::optional<Cookie> find(const std::vector<Cookie>& cookies, const std::string& name, bool anyCase) {
  for (const auto& cookie : cookies) {
    if (anyCase ? equalsIgnoringCase(cookie.name, name) : cookie.name == name) return cookie;
  }
  return std::nullopt;
}

}  // namespace zem::net::set_cookie
