/*
 * Shifts the 26 ASCII letters between cases by arithmetic on the character code and passes other
 * bytes through, so text keeps its length and its non-ASCII bytes.
 */
#include "src/util/ascii_case.hpp"

#include <algorithm>

namespace zem::util::ascii_case {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string lowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upper);
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first because this form of std::equal reads `b` for as long as `a` lasts.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace zem::util::ascii_case
