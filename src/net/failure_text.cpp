#include "src/net/failure_text.hpp"

#include "src/util/text_form.hpp"

namespace zem::net::failure_text {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::string textOf(const Json& value) {
  return value.is_string() || value.is_number() ? util::text_form::of(value) : std::string();
}

}  // namespace

std::string of(const net::RequestResult& result) {
  if (result.data && result.data->is_object()) {
    auto error = result.data->find("error");
    return error == result.data->end() ? std::string() : oneLine(textOf(*error));
  }
  // A status means a reply came, and it was no JSON record: its raw text stays unshown.
  if (result.status != 0 || result.data) return {};
  return oneLine(textOf(result.message));
}

std::string orCode(const net::RequestResult& result) {
  std::string text = of(result);
  return text.empty() ? result.code : text;
}

std::string oneLine(const std::string& text) {
  std::string line;
  std::size_t characters = 0;
  bool pendingSpace = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte <= 0x20 || byte == 0x7F) {
      pendingSpace = !line.empty();
      continue;
    }
    if (!isContinuation(byte)) {
      // Room for this character, and for a space before it when one is owed.
      if (characters + (pendingSpace ? 1 : 0) >= maxCharacters) {
        while (characters >= maxCharacters) {
          // Step back one whole character, its lead byte last, to make room for the ellipsis.
          while (!line.empty()) {
            const auto last = static_cast<unsigned char>(line.back());
            line.pop_back();
            if (!isContinuation(last)) break;
          }
          --characters;
        }
        if (!line.empty() && line.back() == ' ') {
          line.pop_back();
          --characters;
        }
        return line + "…";
      }
      if (pendingSpace) {
        line += ' ';
        ++characters;
        pendingSpace = false;
      }
      ++characters;
    }
    line += text[i];
  }
  return line;
}

}  // namespace zem::net::failure_text
