/*
 * Reads and compares JSON values by checking their type first, so that unexpected types give a
 * plain answer instead of a failed conversion.
 */
#include "src/navigation/json_values.hpp"

#include "src/util/json_member.hpp"

namespace zem::navigation::json_values {

const Json& field(const Json& record, std::string_view key) { return util::json_member::member(record, key); }

bool isNonEmptyText(const Json& value) { return value.is_string() && !value.get_ref<const std::string&>().empty(); }

bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

std::string describe(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

bool deepEqual(const Json& left, const Json& right) {
  // Must precede the type test, which would tell an integer 1 from a floating-point 1.0 although
  // their values are equal.
  if (left.is_number() && right.is_number()) return left == right;
  if (left.type() != right.type()) return false;
  if (left.is_object()) {
    // With equal sizes, finding each left key on the right also proves that the right has no extra
    // ones.
    if (left.size() != right.size()) return false;
    for (const auto& [key, value] : left.items()) {
      auto other = right.find(key);
      if (other == right.end() || !deepEqual(value, *other)) return false;
    }
    return true;
  }
  if (left.is_array()) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      if (!deepEqual(left[i], right[i])) return false;
    }
    return true;
  }
  return left == right;
}

}  // namespace zem::navigation::json_values
