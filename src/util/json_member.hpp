#pragma once
// Replies and stored records are outside input: a field is read from whatever came, and a value
// that is no record, or a record without the field, answers null instead of throwing.
#include <optional>
#include <string_view>

#include "engine/json.hpp"

namespace zem::util::json_member {

const Json& member(const Json& record, std::string_view key);
const Json& member(const std::optional<Json>& record, std::string_view key);

}  // namespace zem::util::json_member
