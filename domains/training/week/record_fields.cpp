/*
 * Reads fields from JSON records of uncertain shape: lookups go through `member`, which answers a
 * non-object or a missing key with one shared null, and the typed getters turn what they cannot
 * use into an empty list or 0.
 */
#include "domains/training/week/record_fields.hpp"

#include "src/util/lenient_number.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::week::record_fields {

namespace {

template <typename Key>
const Json& member(const Json& record, const Key& key) {
  if (!record.is_object()) return none();
  auto it = record.find(key);
  return it == record.end() ? none() : *it;
}

}  // namespace

const Json& none() {
  // Static because callers get a reference, which must outlive the call; a found field's reference
  // lasts only as long as its record.
  static const Json value;
  return value;
}

const Json& field(const Json& record, const char* key) { return member(record, key); }

const Json& field(const Json& record, const std::string& key) { return member(record, key); }

const Json& list(const Json& record, const char* key) {
  static const Json empty = Json::array();
  const Json& value = field(record, key);
  return value.is_array() ? value : empty;
}

double number(const Json& record, const char* key) {
  return util::lenient_number::readDouble(field(record, key)).value_or(0);
}

bool flag(const Json& record, const char* key) { return util::truthiness::isTrueOrOne(field(record, key)); }

}  // namespace zem::domains::training::week::record_fields
