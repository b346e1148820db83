/*
 * Holds the ordered list of supported languages and reduces locale names to bare language codes.
 * Normalizing does not check support, so callers that need a supported code ask separately.
 */
#include "i18n/runtime/language_code.hpp"

#include <algorithm>

namespace zem::i18n::runtime::language_code {

const std::vector<std::string>& supported() {
  static const std::vector<std::string> codes = {"en", "de", "ru", "ka", "uk", "be", "es",
                                                 "pt", "fr", "tr", "it", "pl", "ro"};
  return codes;
}

bool isSupported(const std::string& code) {
  const auto& codes = supported();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string normalize(const std::string& value) {
  // Only the leading letters survive, so lower-casing them is all the normal form needs.
  std::string letters;
  for (char c : value) {
    char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower < 'a' || lower > 'z') break;
    letters.push_back(lower);
  }
  // "PT_br" stops at the underscore and gives "pt"; "e1" leaves a single letter and gives an empty
  // string.
  return letters.size() >= 2 ? letters : std::string();
}

}  // namespace zem::i18n::runtime::language_code
