#pragma once
// Base64 (standard alphabet, "=" padding) and image data URLs of files.
#include <optional>
#include <string>
#include <string_view>

#include "engine/color.hpp"

namespace zem::util::base64 {

std::string encode(std::string_view bytes);

// Lenient: characters outside the alphabet vanish, padding is optional and "=" ends only its
// own group of four, so concatenated encodings decode one after the other. Never fails.
std::string decode(std::string_view text);

// A value, or nothing and a lower_snake code.
struct Outcome {
  std::optional<std::string> value;
  std::string code;
};

// "data:image/png;base64," and the file's bytes; "file_unavailable" or "file_empty".
Outcome fileDataUrl(const std::string& fileName, engine::Dir dir = engine::Dir::temporary);

// Writes the decoded image data URL over the file and answers the file name; "invalid_data_url"
// or "file_unavailable" (also when the bytes could not all be written).
Outcome writeDataUrl(std::string_view dataUrl, const std::string& fileName,
                     engine::Dir dir = engine::Dir::temporary);

}  // namespace zem::util::base64
