/*
 * Walks the defaults, not the stored record, so the defaults decide which keys exist and which
 * kinds they hold. Nested records recurse with a dotted key path, which is how open tables are
 * recognised.
 */
#include "src/core/settings_merge.hpp"

namespace zem::core::settings_merge {

namespace {

Json::value_t kindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return Json::value_t::number_float;
    default: return value.type();
  }
}

}  // namespace

bool sameKind(const Json& value, const Json& reference) { return kindOf(value) == kindOf(reference); }

Json merge(const Json& stored, const Json& defaults, const std::set<std::string>& openTables,
           const std::string& keyPath) {
  static const Json emptyRecord = Json::object();
  const Json& record = stored.is_object() ? stored : emptyRecord;
  // An empty record, or a stored value that is no record, gives the defaults even for an open
  // table.
  if (!keyPath.empty() && openTables.count(keyPath)) return record.empty() ? defaults : record;

  Json result = Json::object();
  // With defaults {"theme": "light", "accentHue": -1}, a stored {"theme": 5, "accentHue": 120,
  // "old": 1} becomes {"theme": "light", "accentHue": 120}.
  for (const auto& [key, fallback] : defaults.items()) {
    auto found = record.find(key);
    if (fallback.is_object()) {
      const Json& nested = found != record.end() ? *found : emptyRecord;
      // Inside "reminders" the key "training" gets the path "reminders.training".
      result[key] = merge(nested, fallback, openTables, keyPath.empty() ? key : keyPath + "." + key);
    } else if (found != record.end() && sameKind(*found, fallback)) {
      result[key] = *found;
    } else {
      result[key] = fallback;
    }
  }
  return result;
}

}  // namespace zem::core::settings_merge
