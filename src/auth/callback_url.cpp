/*
 * Scans a callback URL for name=value pairs and returns them decoded. The raw text is split first
 * and each piece decoded afterwards, so an encoded & or = inside a value cannot break a pair
 * apart.
 */
#include "src/auth/callback_url.hpp"

#include <algorithm>

namespace zem::auth::callback_url {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string formDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // %41 becomes 4 * 16 + 1 = 65, the letter A; a cut-off or non-hex escape such as %4 at the
      // end goes to the last branch and is kept as written.
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::map<std::string, std::string> parameters(std::string_view url) {
  std::map<std::string, std::string> found;
  std::size_t at = 0;
  while ((at = url.find_first_of("?&", at)) != std::string_view::npos) {
    std::size_t nameStart = at + 1;
    std::size_t nameEnd = url.find_first_of("=&", nameStart);
    bool hasName = nameEnd != std::string_view::npos && nameEnd > nameStart && url[nameEnd] == '=';
    std::size_t valueEnd = hasName ? std::min(url.find('&', nameEnd + 1), url.size()) : 0;
    if (!hasName || valueEnd == nameEnd + 1) {
      // Steps past this separator alone, so in ?a=&b=2 the empty a is skipped and b is still
      // found.
      ++at;
      continue;
    }
    found[formDecode(url.substr(nameStart, nameEnd - nameStart))] =
        formDecode(url.substr(nameEnd + 1, valueEnd - nameEnd - 1));
    at = valueEnd;
  }
  return found;
}

}  // namespace zem::auth::callback_url
