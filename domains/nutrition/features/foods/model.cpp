/*
 * Gives food rows one regular shape, derives from it what may be done with a row, and builds the
 * bodies that saving a food or recipe needs. foodPayload is the centre of the food half:
 * validateFood checks its result and foodSignature turns it into text, so checks, change detection
 * and saved data agree. recipePayload does the same job for a recipe and leaves its components to
 * sentComponents. The functions keep no state and do not change their input.
 */
#include "domains/nutrition/features/foods/model.hpp"

#include <cstdio>

#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::nutrition::features::foods::model {

namespace {

constexpr const char* macroKeys[] = {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100"};
// Slightly above 100, so rounding in the sum of four doubles does not refuse a food that adds up
// to exactly 100.
constexpr double macroSumLimit = 100.0001;

using util::json_member::member;

Json numberOr0(const Json& value) { return util::lenient_number::read(value).value_or(Json(0)); }
double doubleOr0(const Json& value) { return util::lenient_number::readDouble(value).value_or(0); }

// A row without a type, or with an empty one, is a food.
std::string itemType(const Json& row) {
  const Json& type = member(row, "item_type");
  std::string text = type.is_null() ? "" : util::text_form::of(type);
  return text.empty() ? "food" : text;
}

std::string trimmed(const Json& value) { return util::text_form::trimmed(util::text_form::of(value)); }

// At most 14 significant digits, so 150 and 150.0, or a sum carried through a double, read alike.
std::string signatureText(const Json& value) {
  if (value.is_null()) return "";
  if (!value.is_number()) return util::text_form::of(value);
  char text[40];
  // 0.1 + 0.2 is a little more than 0.3 as a double, but at 14 digits both print as 0.3 and
  // compare equal.
  std::snprintf(text, sizeof text, "%.14g", value.get<double>());
  return text;
}

void copyWhenHeld(const Json& from, Json& to, const char* key) {
  // The contains check must come first, as indexing a const object with a missing key is
  // undefined. A null counts as not held.
  if (from.is_object() && from.contains(key) && !from[key].is_null()) to[key] = from[key];
}

}  // namespace

// The type is part of the key because a food and a recipe may share an id: "food:7" and "recipe:7"
// stay apart.
std::string key(const Json& row) {
  const Json& id = member(row, "id");
  return itemType(row) + ":" + (id.is_null() ? "0" : util::text_form::of(id));
}

Json normalize(const Json& row) {
  // Starts from the whole row, so fields not named below are carried over unchanged. A row that is
  // no object becomes an empty food.
  Json food = row.is_object() ? row : Json::object();
  const std::string type = itemType(row);
  food["item_type"] = type;
  food["revision"] = numberOr0(member(row, "revision"));
  food["version_id"] = numberOr0(member(row, "version_id"));
  const Json& name = member(row, "name");
  food["name"] = name.is_null() ? "" : util::text_form::of(name);
  food["archived"] = util::truthiness::isTrueOrOne(member(row, "archived"));
  for (const char* macro : macroKeys) food[macro] = numberOr0(member(row, macro));
  food["effective_kcal_100"] = numberOr0(member(row, "effective_kcal_100"));
  food["default_portion_g"] = numberOr0(member(row, "default_portion_g"));
  food["key"] = key(food);
  const bool collection = type == "collection" || type == "collection_recipe";
  food["collection"] = collection;
  food["recipe"] = type == "recipe" || type == "collection_recipe";
  food["personal"] = !collection;
  // Only a personal recipe that names a collection version as its source counts as copied; a
  // missing version reads as 0.
  food["copied_collection"] = type == "recipe" && doubleOr0(member(row, "source_collection_recipe_version_id")) > 0;
  return food;
}

Json normalizeList(const Json& list) {
  Json rows = Json::array();
  if (list.is_array()) {
    for (const auto& entry : list) rows.push_back(normalize(entry));
  }
  return rows;
}

Capabilities capabilities(const Json& row) {
  // Normalizing a row twice changes nothing further, so raw and normalized rows are both accepted
  // here.
  const Json food = normalize(row);
  const bool archived = food["archived"].get<bool>(), personal = food["personal"].get<bool>();
  Capabilities can;
  can.view = food["recipe"].get<bool>();
  can.edit = personal && !archived;
  can.copy = food["collection"].get<bool>() && !archived;
  can.archive = !archived;
  can.restore = archived;
  // Removal needs a row that is already archived, so a personal item is archived first and removed
  // after that.
  can.remove = personal && archived;
  // Only an explicit false forbids it; a row without the field may have its image edited.
  can.editImage = personal && !archived && member(food, "image_editable") != false;
  return can;
}

Json foodPayload(const Json& food) {
  Json payload = {{"name", trimmed(member(food, "name"))}};
  for (const char* macro : macroKeys) payload[macro] = numberOr0(member(food, macro));
  // A portion of 0 or less is left out of the payload instead of being sent as 0.
  if (Json portion = numberOr0(member(food, "default_portion_g")); portion.get<double>() > 0) {
    payload["default_portion_g"] = portion;
  }
  copyWhenHeld(food, payload, "barcode");
  payload["energy_mode_code"] = "calculated";
  copyWhenHeld(food, payload, "collection_image_path");
  return payload;
}

std::string foodSignature(const Json& food) {
  // Working from the payload ignores differences that would not be saved: spaces around the name,
  // or a portion of 0 against none at all.
  const Json payload = foodPayload(food);
  std::string signature = signatureText(payload["name"]);
  for (const char* field : {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "default_portion_g",
                            "barcode", "collection_image_path"}) {
    // A missing field still adds its bar, so a value cannot slide into its neighbour's place and
    // look the same.
    signature += "|" + signatureText(member(payload, field));
  }
  return signature;
}

Validation validateFood(const Json& food) {
  // Checks stop at the first failure and name the field, or "macro_sum". The payload is handed
  // back only when all of them pass.
  Json payload = foodPayload(food);
  if (payload["name"].get_ref<const std::string&>().empty()) return {false, nullptr, "name"};
  double sum = 0;
  for (const char* macro : macroKeys) {
    const double value = payload[macro].get<double>();
    if (value < 0 || value > 100) return {false, nullptr, macro};
    sum += value;
  }
  if (sum > macroSumLimit) return {false, nullptr, "macro_sum"};
  return {true, std::move(payload), ""};
}

Json sentComponents(const Json& components) {
  Json sent = Json::array();
  if (!components.is_array()) return sent;
  for (std::size_t index = 0; index < components.size(); ++index) {
    const Json& component = components[index];
    const Json mass = numberOr0(member(component, "mass_g"));
    // Components without a positive mass or a name are skipped, which is how an unused water line
    // at 0 g drops out.
    if (mass.get<double>() <= 0 || trimmed(member(component, "name")).empty()) continue;
    const Json& source = member(component, "source_code");
    const std::string code = source.is_string() ? source.get<std::string>() : "";
    // The order comes from the position in the draft, not in the result: if the second of three is
    // skipped, the others get 10 and 30.
    Json entry = {{"source_code", source}, {"mass_g", mass}, {"sort_order", 10 * (index + 1)}};
    auto held = [&](std::initializer_list<const char*> keys) {
      for (const char* field : keys) entry[field] = member(component, field);
    };
    if (code == "food") {
      held({"source_food_id"});
    } else if (code == "collection") {
      held({"source_collection_item_id"});
    } else if (code == "recipe") {
      // A recipe component carries its name, macros and energy beside the version id, and its
      // energy is sent as declared rather than calculated.
      held({"source_recipe_version_id", "name", "protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100"});
      entry["declared_kcal_100"] = member(component, "effective_kcal_100");
      entry["energy_mode_code"] = "declared";
    } else if (code == "collection_recipe") {
      held({"source_collection_recipe_version_id"});
    } else if (code == "water") {
      held({"name"});
    } else {
      // Manual components and any unknown source code end up here and are described by their own
      // values, with the energy left to be calculated from them.
      held({"name", "protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100"});
      entry["energy_mode_code"] = "calculated";
    }
    sent.push_back(std::move(entry));
  }
  return sent;
}

Json recipePayload(const Json& draft, const std::string& locale) {
  Json payload = {{"name", trimmed(member(draft, "name"))},
                  {"editing_locale", locale},
                  {"output_mass_g", numberOr0(member(draft, "output_mass_g"))},
                  {"items", sentComponents(member(draft, "items"))}};
  for (const char* field : {"icon_code", "collection_image_path", "source_collection_recipe_version_id"}) {
    copyWhenHeld(draft, payload, field);
  }
  const Json& names = member(draft, "localized_names");
  // The payload has this field in every case, as an empty object when the draft holds none.
  payload["localized_names"] = names.is_null() ? Json::object() : names;
  return payload;
}

}  // namespace zem::domains::nutrition::features::foods::model
