/*
 * Decides from the URL alone whether session cookies may be sent. The scheme settles most cases;
 * for plain http the host is cut out and compared with the loopback names and addresses. Whatever
 * cannot be read counts as not allowed.
 */
#include "src/net/session_origin.hpp"

#include <charconv>
#include <string>

#include "src/util/ascii_case.hpp"

namespace zem::net::session_origin {

namespace {

using util::ascii_case::lowerCase;

// The host of "scheme://[userinfo@]host[:port][/...]", brackets of an IPv6 address removed.
std::string hostOf(std::string_view afterScheme) {
  std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  // Text before the last "@" is user info, so in "localhost@elsewhere" the host is "elsewhere".
  // From "me@[::1]:8080" the result is "::1".
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.starts_with('[')) {
    auto close = authority.find(']');
    // An unclosed bracket gives an empty host, which matches no loopback form.
    return close == std::string_view::npos ? std::string{} : lowerCase(authority.substr(1, close - 1));
  }
  return lowerCase(authority.substr(0, authority.find(':')));
}

bool isLoopbackIpv4(std::string_view host) {
  int octets = 0;
  int first = -1;
  while (true) {
    auto dot = host.find('.');
    std::string_view part = host.substr(0, dot);
    int value = -1;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A leading zero could be read as octal by the network stack.
    bool leadingZero = part.size() > 1 && part.front() == '0';
    // The whole part must be a number, so "1x" fails, as does the empty part after a trailing dot.
    if (part.empty() || leadingZero || error != std::errc() || end != part.data() + part.size() || value < 0 || value > 255) {
      return false;
    }
    if (octets++ == 0) first = value;
    if (dot == std::string_view::npos) break;
    host = host.substr(dot + 1);
  }
  return octets == 4 && first == 127;
}

}  // namespace

bool maySendSession(std::string_view url) {
  auto separator = url.find("://");
  if (separator == std::string_view::npos) return false;
  std::string scheme = lowerCase(url.substr(0, separator));
  if (scheme == "https") return true;
  if (scheme != "http") return false;
  std::string host = hostOf(url.substr(separator + 3));
  return host == "localhost" || host == "::1" || isLoopbackIpv4(host);
}

}  // namespace zem::net::session_origin
