#pragma once
// Characters (code points) of UTF-8 text, for carets and cursors that count characters.
#include <cstddef>
#include <string>
#include <vector>

namespace zem::ui::controls::utf8_text {

std::vector<std::string> characters(const std::string& text);
std::size_t length(const std::string& text);

}  // namespace zem::ui::controls::utf8_text
