#pragma once
// The rows of the personal food library as the screens use them: every entry the service lists
// normalized into a food row with its flags and key, the actions a row allows, and the food and
// recipe records that go back to the service when one is saved. Pure functions; malformed or
// missing fields fall back to their defaults, so nothing here fails.
#include <string>

#include "engine/json.hpp"

namespace zem::domains::nutrition::features::foods::model {

// "<item_type>:<id>" with "food" and 0 standing in for what is missing: food:12.
std::string key(const Json& row);

// A shallow copy of the entry with the library's fields read and its flags set; null gives an
// empty food.
Json normalize(const Json& row);
Json normalizeList(const Json& list);

// What the list offers for a row (raw entries are normalized first).
struct Capabilities {
  bool view = false, edit = false, copy = false, archive = false, restore = false;
  bool remove = false;  // delete: own items only, from the archive
  bool editImage = false;
};
Capabilities capabilities(const Json& row);

// The food record that is saved.
Json foodPayload(const Json& food);
// The payload's fields joined by "|", numbers in one text form, for comparing two foods.
std::string foodSignature(const Json& food);

struct Validation {
  bool ok = false;
  Json payload;       // ok
  std::string error;  // "name", one of the four macros, or "macro_sum"
};
Validation validateFood(const Json& food);

// The recipe record that is previewed and saved, with its components in sending order.
Json recipePayload(const Json& draft, const std::string& locale);
// The components worth sending: a mass above 0 and a name that is not blank, each with
// `sort_order` 10 x its position in the draft.
Json sentComponents(const Json& components);

}  // namespace zem::domains::nutrition::features::foods::model
