#pragma once
// Cookies that a reply sets, read value by value from its Set-Cookie headers.
#include <optional>
#include <string>
#include <vector>

#include "engine/services.hpp"

namespace zem::net::set_cookie {

struct Cookie {
  std::string name;   // the text before the first "=", trimmed
  std::string value;  // up to the first ";", white space or ","
  bool deletes = false;  // a Max-Age of 0 or less
};

// One cookie per Set-Cookie value (and per line of a value that holds several).
std::vector<Cookie> parse(const engine::Headers& headers);

// The first cookie of that name; attribute names and longer names never match.
std::optional<Cookie> find(const std::vector<Cookie>& cookies, const std::string& name, bool anyCase);

}  // namespace zem::net::set_cookie
