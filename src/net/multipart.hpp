#pragma once
// The multipart/form-data body of one upload: fields and one file part.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::net::multipart {

struct FilePart {
  std::string fieldName;
  std::string fileName;
  std::string mediaType;
  std::string bytes;
};

struct Body {
  std::string boundary;
  std::string content;
};

// Names go out unescaped inside double quotes, so a field name or file name holding CR, LF or a
// double quote answers nothing. The boundary is drawn again until no part contains it.
std::optional<Body> build(const Json& fields, const FilePart& file);

}  // namespace zem::net::multipart
