/*
 * Answers a reference into the record itself or to a static null, so a found field must not be
 * used after its record is gone.
 */
#include "src/util/json_member.hpp"

namespace zem::util::json_member {

const Json& member(const Json& record, std::string_view key) {
  static const Json none;
  if (!record.is_object()) return none;
  auto it = record.find(key);
  return it == record.end() ? none : *it;
}

const Json& member(const std::optional<Json>& record, std::string_view key) {
  static const Json none;
  return record ? member(*record, key) : none;
}

}  // namespace zem::util::json_member
