/*
 * Turns the service's diary JSON into a day whose items are separately shared records, and back
 * again. DiaryPayload::fromJson splits off the day and DiaryDay::fromJson splits off its items;
 * fields that are not interpreted stay in `fields`, so toJson can return them. The item functions
 * read loosely typed records and answer with a default where a field is missing. isBlankManual and
 * foodOf are what the polled merge uses to decide which held records live on.
 */
#include "domains/nutrition/features/today/diary_state.hpp"

#include <algorithm>

#include "domains/nutrition/wire_records.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::today::diary_state {

namespace {

std::string textOf(const Json& record, const char* key) {
  return record.is_object() && record.contains(key) ? util::text_form::of(record[key]) : std::string{};
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

}  // namespace

// The result is never null: a day that is not an object gives an empty one. Items are left out of
// `fields`, so the list of records is their only source.
std::shared_ptr<DiaryDay> DiaryDay::fromJson(const Json& day) {
  auto built = std::make_shared<DiaryDay>();
  if (!day.is_object()) return built;
  for (const auto& [key, value] : day.items()) {
    if (key != "items") built->fields[key] = value;
  }
  if (day.contains("items") && day["items"].is_array()) {
    for (const auto& item : day["items"]) built->items.push_back(std::make_shared<Json>(item));
  }
  return built;
}

// The items are copied by value, so later edits to the records do not reach JSON already handed
// out.
Json DiaryDay::toJson() const {
  Json day = fields;
  day["items"] = Json::array();
  for (const auto& item : items) day["items"].push_back(*item);
  return day;
}

std::string DiaryDay::logDate() const { return textOf(fields, "log_date"); }

double DiaryDay::revision() const {
  return fields.contains("revision") ? util::lenient_number::readDouble(fields["revision"]).value_or(0) : 0;
}

std::string DiaryDay::statusCode() const {
  return fields.contains("status_code") && !fields["status_code"].is_null() ? textOf(fields, "status_code") : "draft";
}

std::optional<int> DiaryDay::positionOf(const ItemPtr& item) const {
  // Compares pointers, not contents: two items with equal fields stay distinct, and a record
  // replaced by an equal copy is not found. The first record is at 1.
  auto it = std::find(items.begin(), items.end(), item);
  if (it == items.end()) return std::nullopt;
  return static_cast<int>(it - items.begin()) + 1;
}

DiaryPayload DiaryPayload::fromJson(const std::optional<Json>& data) {
  DiaryPayload payload;
  if (!data || !data->is_object()) return payload;
  for (const auto& [key, value] : data->items()) {
    if (key == "day") {
      // A day that is not an object leaves payload.day null, and it is not kept in `fields`
      // either, so callers must test the pointer.
      if (value.is_object()) payload.day = DiaryDay::fromJson(value);
    } else {
      payload.fields[key] = value;
    }
  }
  return payload;
}

bool isManual(const Json& item) { return textOf(item, "source_code") == "manual"; }

Json newManualItem(const std::string& clientId) {
  return {{"client_id", clientId}, {"source_code", "manual"}, {"name", ""},         {"mass_g", 0},
          {"protein_g_100", 0},    {"fat_g_100", 0},           {"carb_g_100", 0},    {"ethanol_g_100", 0},
          {"effective_kcal_100", 0}};
}

bool isBlankManual(const Json& item) {
  if (!isManual(item)) return false;
  // While _local_blank is true the item counts as blank even with a name typed in, so a poll keeps
  // it instead of matching it to a service item.
  bool localBlank = item.contains("_local_blank") && item["_local_blank"] == true;
  return localBlank || isBlank(textOf(item, "name"));
}

bool hasName(const Json& item) { return !wire_records::trimmedName(item).empty(); }

double numberField(const Json& item, const char* key) {
  return util::lenient_number::readDouble(util::json_member::member(item, key)).value_or(0);
}

bool hasBarcode(const Json& item) {
  if (!item.is_object() || !item.contains("barcode")) return false;
  const Json& code = item["barcode"];
  // Any number counts, 0 included; a text counts unless it is empty.
  return code.is_number() || (code.is_string() && !code.get<std::string>().empty());
}

std::string shownName(const Json& item) {
  for (const char* key : {"name", "name_snapshot"}) {
    if (item.is_object() && item.contains(key) && item[key].is_string() && !item[key].get<std::string>().empty()) {
      return item[key].get<std::string>();
    }
  }
  return "";
}

// The newline keeps neighbouring fields from running together: ids "1" and "23" differ from "12"
// and "3". Missing ids still add their newline, so each id keeps its place in the key. A
// hand-entered item's name is trimmed, so white space around it does not make it another food.
std::string foodOf(const Json& item) {
  std::string food = textOf(item, "source_code");
  if (isManual(item)) return food + '\n' + wire_records::trimmedName(item) + '\n' + textOf(item, "barcode");
  for (const char* key : {"source_food_id", "source_recipe_version_id", "source_collection_item_id",
                          "source_collection_recipe_version_id"}) {
    food += '\n' + textOf(item, key);
  }
  return food;
}

void DiaryState::failAction(std::string code, std::string message) {
  actionError = std::move(code);
  actionMessage = std::move(message);
}

void DiaryState::clearAction() {
  actionError.reset();
  actionMessage.clear();
}

}  // namespace zem::domains::nutrition::features::today::diary_state
