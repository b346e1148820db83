/*
 * Copies the text from left to right, swapping each "{name}" for its parameter's text form. `pos`
 * marks how much of the source has been consumed, and inserted values go only to the output, so
 * braces inside a value are not expanded.
 */
#include "i18n/runtime/placeholders.hpp"

#include "src/util/text_form.hpp"

namespace zem::i18n::runtime::placeholders {

namespace {

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string fill(const std::string& text, const Json& params, const std::function<void(const std::string&)>& onMissing) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t open = text.find('{', pos);
    if (open == std::string::npos) break;
    std::size_t end = open + 1;
    while (end < text.size() && isNameChar(text[end])) ++end;
    // In "{{name}" the first brace is copied as plain text and the second opens the placeholder.
    // "{}" and an unclosed "{name" also stay as written.
    if (end == open + 1 || end >= text.size() || text[end] != '}') {
      // Not a placeholder; a "{" inside it may still open one.
      out.append(text, pos, open + 1 - pos);
      pos = open + 1;
      continue;
    }
    out.append(text, pos, open - pos);
    std::string name = text.substr(open + 1, end - open - 1);
    auto value = params.is_object() ? params.find(name) : params.end();
    // A null parameter counts as missing, so its placeholder stays visible.
    if (params.is_object() && value != params.end() && !value->is_null()) {
      out += util::text_form::of(*value);
    } else {
      out.append(text, open, end + 1 - open);
      if (onMissing) onMissing(name);
    }
    pos = end + 1;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

}  // namespace zem::i18n::runtime::placeholders
