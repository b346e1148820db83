/*
 * Writes a multipart/form-data body: the fields as text parts, then the file part, then the
 * closing boundary. All names are checked first, as one bad name refuses the whole body. The
 * boundary is then drawn and searched for in every part, because a part containing it would be
 * split at that point.
 */
#include "src/net/multipart.hpp"

#include <string_view>
#include <vector>

#include "engine/runtime.hpp"
#include "src/util/text_form.hpp"

namespace zem::net::multipart {

namespace {

constexpr std::string_view lineEnd = "\r\n";

bool isSafeName(std::string_view name) { return name.find_first_of("\r\n\"") == std::string_view::npos; }

std::string drawBoundary() {
  auto& rt = engine::runtime();
  // Draws within the same second differ only by the random number, which is what lets the redraw
  // loop in build get away from a clash.
  return "----ZEMMobile" + std::to_string(rt.wallMs() / 1000) + std::to_string(rt.randomInt(100000, 999999));
}

std::string disposition(const std::string& name) {
  return "Content-Disposition: form-data; name=\"" + name + "\"";
}

}  // namespace

std::optional<Body> build(const Json& fields, const FilePart& file) {
  std::vector<std::pair<std::string, std::string>> parts;
  if (fields.is_object()) {
    for (const auto& [name, value] : fields.items()) parts.emplace_back(name, util::text_form::of(value));
  }
  // Only names are checked; the media type is written into a header line as it is, so the caller
  // must supply one without line breaks, as splitDataUrl does.
  if (!isSafeName(file.fieldName) || !isSafeName(file.fileName)) return std::nullopt;
  for (const auto& [name, value] : parts) {
    if (!isSafeName(name)) return std::nullopt;
  }

  auto occursInside = [&](const std::string& boundary) {
    auto holds = [&](const std::string& text) { return text.find(boundary) != std::string::npos; };
    for (const auto& [name, value] : parts) {
      if (holds(name) || holds(value)) return true;
    }
    return holds(file.fieldName) || holds(file.fileName) || holds(file.mediaType) || holds(file.bytes);
  };
  std::string boundary = drawBoundary();
  while (occursInside(boundary)) boundary = drawBoundary();

  std::string content;
  for (const auto& [name, value] : parts) {
    content.append("--").append(boundary).append(lineEnd);
    content.append(disposition(name)).append(lineEnd);
    // The empty line separates a part's headers from its content.
    content.append(lineEnd);
    content.append(value).append(lineEnd);
  }
  content.append("--").append(boundary).append(lineEnd);
  content.append(disposition(file.fieldName)).append("; filename=\"").append(file.fileName).append("\"").append(lineEnd);
  content.append("Content-Type: ").append(file.mediaType).append(lineEnd);
  content.append(lineEnd);
  content.append(file.bytes).append(lineEnd);
  // The two dashes after the boundary mark the end of the body.
  content.append("--").append(boundary).append("--").append(lineEnd);
  return Body{std::move(boundary), std::move(content)};
}

}  // namespace zem::net::multipart
