/*
 * Keeps a short text of plain characters and replaces any other with its 64-bit FNV-1a hash, so
 * the same text gives the same name on each run.
 */
#include "src/util/file_name_part.hpp"

#include <cstdint>
#include <cstdio>

namespace zem::util::file_name_part {

namespace {

constexpr std::size_t plainPartLength = 64;

bool isPlain(const std::string& text) {
  if (text.size() > plainPartLength) return false;
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
      return false;
    }
  }
  // An empty text gets here as well and counts as plain.
  return true;
}

}  // namespace

std::string of(const std::string& text) {
  if (isPlain(text)) return text;
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  // Sixteen hex digits and the closing zero.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("~") + hex;
}

}  // namespace zem::util::file_name_part
