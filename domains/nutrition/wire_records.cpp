/*
 * Turns loosely typed client records into the JSON the nutrition service exchanges, keeping no
 * state, so the functions can be called in any order. A null member counts as missing wherever a
 * fallback is chosen. A food row becomes a diary item in itemFromFood, and daySaveForm can later
 * send that item; the two meet in `source_code`, which decides the id field that one writes and
 * the other reads.
 */
#include "domains/nutrition/wire_records.hpp"

#include <cmath>
#include <cstdint>

#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::wire_records {

namespace {

const Json& field(const Json& record, const char* key) { return util::json_member::member(record, key); }

bool present(const Json& value) { return !value.is_null(); }

// Must name the same id fields as itemFromFood writes. A code outside these four, "manual" among
// them, has none, and daySaveForm then sends `energy_mode_code` in place of an id.
std::optional<std::string> sourceIdField(const std::string& sourceCode) {
  if (sourceCode == "food") return "source_food_id";
  if (sourceCode == "recipe") return "source_recipe_version_id";
  if (sourceCode == "collection") return "source_collection_item_id";
  if (sourceCode == "collection_recipe") return "source_collection_recipe_version_id";
  return std::nullopt;
}

Json lenientOrNull(const Json& value) {
  auto read = util::lenient_number::read(value);
  return read ? number(*read) : Json();
}

Json firstPresent(const Json& record, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (present(field(record, key))) return field(record, key);
  }
  return nullptr;
}

}  // namespace

Json number(const Json& value) {
  auto read = util::lenient_number::read(value);
  if (!read) return 0;
  if (!read->is_number_float()) return *read;
  double number = read->get<double>();
  constexpr double wholeLimit = 9007199254740992.0;  // 2^53: every whole double below is exact
  // So 150.0 goes out as 150 and 12.5 stays as it is. The size test must come before the cast,
  // because casting a double outside the integer's range is undefined; NaN and infinity fail the
  // condition as well and stay doubles.
  if (std::trunc(number) == number && std::fabs(number) < wholeLimit) return static_cast<std::int64_t>(number);
  return number;
}

std::string trimmedName(const Json& item) {
  const Json& name = field(item, "name");
  const Json& snapshot = field(item, "name_snapshot");
  // A name of blanks is still present, so it wins over the snapshot and trims to "", and
  // daySaveForm then leaves the item out.
  return util::text_form::trimmed(util::text_form::of(present(name) ? name : snapshot));
}

Json daySaveForm(const Json& day) {
  Json sections = Json::array();
  int position = 0;
  for (const auto& section : field(day, "sections").is_array() ? field(day, "sections") : Json::array()) {
    ++position;
    sections.push_back({{"key", field(section, "key")}, {"name", field(section, "name")}, {"sort_order", 10 * position}});
  }
  Json items = Json::array();
  position = 0;
  for (const auto& item : field(day, "items").is_array() ? field(day, "items") : Json::array()) {
    // Counted before the name is tested: the items "A", "" and "B" go out as "A" with 10 and "B"
    // with 30.
    ++position;
    std::string name = trimmedName(item);
    if (name.empty()) continue;
    std::string sourceCode = present(field(item, "source_code")) ? util::text_form::of(field(item, "source_code")) : "manual";
    Json sent = {{"source_code", sourceCode},
                 {"name", name},
                 {"name_snapshot", present(field(item, "name_snapshot")) ? field(item, "name_snapshot") : Json(name)}};
    for (const char* key : {"mass_g", "protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "effective_kcal_100"}) {
      sent[key] = number(field(item, key));
    }
    for (const char* key : {"barcode", "section_key"}) {
      if (present(field(item, key))) sent[key] = field(item, key);
    }
    sent["sort_order"] = 10 * position;
    if (auto idField = sourceIdField(sourceCode)) {
      sent[*idField] = field(item, idField->c_str());
    } else {
      sent["energy_mode_code"] = "calculated";
    }
    items.push_back(std::move(sent));
  }
  return {{"sections", std::move(sections)}, {"items", std::move(items)}};
}

std::optional<Json> imageReference(const Json& itemOrFood) {
  // The image's own fields come first: an item with `source_code` "recipe" but `image_entity_type`
  // "food" and `image_entity_id` 5 refers to food 5.
  Json kind = firstPresent(itemOrFood, {"image_entity_type", "item_type", "source_code"});
  std::string kindText = util::text_form::of(kind);
  Json id;
  if (kindText == "food") {
    id = firstPresent(itemOrFood, {"image_entity_id", "source_food_id", "id"});
  } else if (kindText == "recipe") {
    // The recipe id that itemFromFood stores belongs to a version, so it is not used here; without
    // the two fields named the id goes out as null.
    id = firstPresent(itemOrFood, {"image_entity_id", "id"});
  } else {
    return std::nullopt;
  }
  Json revision = firstPresent(itemOrFood, {"image_entity_revision", "revision"});
  return Json{{"entity_type", kindText}, {"entity_id", lenientOrNull(id)}, {"revision", lenientOrNull(revision)}};
}

Json itemFromFood(const Json& food) {
  std::string sourceCode = present(field(food, "item_type")) ? util::text_form::of(field(food, "item_type")) : "food";
  Json item = {{"source_code", sourceCode}, {"name", field(food, "name")}, {"name_snapshot", field(food, "name")}};
  // The test is whether a portion could be read, not its value, so a readable 0 is kept and does
  // not turn into 100.
  auto portion = util::lenient_number::read(field(food, "default_portion_g"));
  item["mass_g"] = portion ? *portion : Json(100);
  for (const char* key : {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "effective_kcal_100", "barcode",
                          "image_url", "image_kind", "icon_code", "revision", "image_editable", "image_entity_type",
                          "image_entity_id", "image_entity_revision"}) {
    if (present(field(food, key))) item[key] = field(food, key);
  }
  if (sourceCode == "food") item["source_food_id"] = field(food, "id");
  if (sourceCode == "recipe") item["source_recipe_version_id"] = field(food, "version_id");
  if (sourceCode == "collection") item["source_collection_item_id"] = field(food, "id");
  if (sourceCode == "collection_recipe") item["source_collection_recipe_version_id"] = field(food, "version_id");
  return item;
}

}  // namespace zem::domains::nutrition::wire_records
