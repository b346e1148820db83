#pragma once
// One part of a file name made from a text that may come from the service (an id, a week key, a
// date): plain texts stay readable, anything else becomes a hash, so that no text reaches
// outside its folder or makes a name too long.
#include <string>

namespace zem::util::file_name_part {

// Texts of at most 64 ASCII letters, digits, "_" and "-" as they are; any other as "~" and a
// 16-digit hex hash. A plain part never starts with "~", so the two forms never meet.
std::string of(const std::string& text);

}  // namespace zem::util::file_name_part
