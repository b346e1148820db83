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

std::size_t length(const std::string& text) { return characters(text).size(); }

}  // namespace zem::ui::controls::utf8_text
