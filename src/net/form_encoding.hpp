#pragma once
// Text forms of wire values and the form body of the request client.
#include <string>
#include <string_view>

#include "engine/json.hpp"

namespace zem::net::form_encoding {

// Every byte but A-Z, a-z, 0-9, "-", "_", "." and "~" as "%" and two upper-case hex digits.
std::string percentEncode(std::string_view text);

// Null and false give empty text, true "true", a number its decimal text (whole numbers
// without a point, others with at most 14 significant digits), a text itself.
std::string fieldText(const Json& value);

// "key=value" pairs of the fields' texts, LF sent as CR LF, sorted byte-wise, joined by "&".
std::string encode(const Json& fields);

}  // namespace zem::net::form_encoding
