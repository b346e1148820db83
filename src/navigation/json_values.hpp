#pragma once
// Reading loosely typed records: navigation data arrives from edition modules and from a
// settings file that an older build or a person may have written.
#include <string>
#include <string_view>

#include "engine/json.hpp"

namespace zem::navigation::json_values {

// The member of a record, or null when the value is not a record or lacks the member.
const Json& field(const Json& record, std::string_view key);

bool isNonEmptyText(const Json& value);

// Exactly the boolean true.
bool isTrue(const Json& value);

// A text as it is, anything else as JSON; for messages that name a value.
std::string describe(const Json& value);

// Same type and, for records, the same members each deep-equal whatever their order; lists
// compare element by element; numbers by value.
bool deepEqual(const Json& left, const Json& right);

}  // namespace zem::navigation::json_values
