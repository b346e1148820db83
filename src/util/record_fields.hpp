#pragma once
// Lenient reads of the fields of the service's records (weeks, plans, weights, graphs): a missing
// field, or one of a record that is not an object, reads as null (a list as an empty list, a
// number as 0, a flag as false), so the rules never test for presence before reading.
#include <string>

#include "engine/json.hpp"

namespace zem::util::record_fields {

const Json& none();
const Json& field(const Json& record, const char* key);
const Json& field(const Json& record, const std::string& key);
const Json& list(const Json& record, const char* key);
double number(const Json& record, const char* key);
// true, 1 or "1".
bool flag(const Json& record, const char* key);

}  // namespace zem::util::record_fields
