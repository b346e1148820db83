#include "src/ui/controls/utf8_text.hpp"

namespace zem::ui::controls::utf8_text {

std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i + 1;
    // Continuation bytes belong to the character before them.
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    result.push_back(text.substr(i, next - i));
    i = next;
  }
  return result;
}

std::size_t length(const std::string& text) {
  // Counted as `characters` splits, without making the pieces: the first byte opens a character
  // whatever it is, every later byte that does not continue one opens the next.
  if (text.empty()) return 0;
  std::size_t count = 1;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace zem::ui::controls::utf8_text
