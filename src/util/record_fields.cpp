/*
 * Reads fields through json_member and replaces a missing or unsuitable value with a neutral one
 * of the kind asked for. The references point into the record or at static values, so they must
 * not outlive the record.
 */
#include "src/util/record_fields.hpp"

#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/truthiness.hpp"

namespace zem::util::record_fields {

const Json& none() {
  static const Json value;
  return value;
}

const Json& field(const Json& record, const char* key) { return json_member::member(record, key); }

const Json& field(const Json& record, const std::string& key) { return json_member::member(record, key); }

const Json& list(const Json& record, const char* key) {
  static const Json empty = Json::array();
  const Json& value = field(record, key);
  return value.is_array() ? value : empty;
}

// The text "2.5" reads as 2.5, while true is no number and gives 0.
double number(const Json& record, const char* key) { return lenient_number::readDouble(field(record, key)).value_or(0); }

bool flag(const Json& record, const char* key) { return truthiness::isTrueOrOne(field(record, key)); }

}  // namespace zem::util::record_fields
