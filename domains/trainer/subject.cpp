/*
 * Turns loosely typed fields of a subject record into plain ids, kinds, flags and names, with a
 * default where a field is missing or unreadable.
 */
#include "domains/trainer/subject.hpp"

#include <cmath>

#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::trainer::subject {

namespace {

const Json& field(const Json& record, const char* name) { return util::json_member::member(record, name); }

// Null becomes an empty text so that label can move on to its next field.
std::string nonEmptyText(const Json& value) { return value.is_null() ? std::string() : util::text_form::of(value); }

}  // namespace

std::int64_t idFrom(const Json& value) {
  auto number = util::lenient_number::readDouble(value);
  // Infinity and NaN have no integer value and converting them is undefined, so they become 0 like
  // unreadable input. A fraction is cut off: 12.9 gives 12.
  if (!number || !std::isfinite(*number)) return 0;
  return static_cast<std::int64_t>(*number);
}

std::int64_t userId(const Json& subject) { return idFrom(field(subject, "user_id")); }

std::string kind(const Json& subject) {
  const Json& value = field(subject, "kind");
  return value.is_string() ? value.get<std::string>() : "self";
}

bool granted(const Json& subject, const std::string& flag) {
  return util::truthiness::isTrueOrOne(field(field(subject, "permissions"), flag.c_str()));
}

std::string label(const Json& subject) {
  // An empty `display_label` counts as missing: with "" and login "runner7" the label is
  // "runner7".
  for (const char* name : {"display_label", "login"}) {
    std::string text = nonEmptyText(field(subject, name));
    if (!text.empty()) return text;
  }
  return nonEmptyText(field(subject, "user_id"));
}

}  // namespace zem::domains::trainer::subject
