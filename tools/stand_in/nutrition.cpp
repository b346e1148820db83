// /nutrition_days_api.php and /nutrition_weight_api.php: the diary of a day (read, revision
// poll, save, close, reopen) and the body weight shown with it. A coach reads an athlete's day
// and weight while the athlete shares nutrition; every write is the caller's own.
#include <algorithm>
#include <vector>

#include "tools/stand_in/activity.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_days.hpp"
#include "tools/stand_in/nutrition_fields.hpp"
#include "tools/stand_in/nutrition_targets.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace nutrition_fields;

constexpr const char* daysPath = "/nutrition_days_api.php";
constexpr const char* weightPath = "/nutrition_weight_api.php";
constexpr const char* closed = "closed";
constexpr const char* draft = "draft";
// Used twice: as the sections of a day not stored yet, and in place of a missing or empty list in
// a sent day.
constexpr const char* defaultSections =
    R"([{"key":"breakfast","name":"Breakfast"},{"key":"lunch","name":"Lunch"},{"key":"dinner","name":"Dinner"},)"
    R"({"key":"snacks","name":"Snacks"}])";

constexpr double maxPer100G = 100, maxKcal100 = 1000;
constexpr std::size_t maxNameBytes = 200, maxKeyBytes = 40, maxCodeBytes = 32;

// A code added here also needs its line in sourceIdField if it points at a stored record; without
// one it is written like manual, with no source id.
const std::vector<std::string> sourceCodes = {"manual", "food", "recipe", "collection", "collection_recipe"};

// The source id each source code keeps; the others are written as null.
const char* sourceIdField(const std::string& sourceCode) {
  if (sourceCode == "food") return "source_food_id";
  if (sourceCode == "recipe") return "source_recipe_version_id";
  if (sourceCode == "collection") return "source_collection_item_id";
  if (sourceCode == "collection_recipe") return "source_collection_recipe_version_id";
  return nullptr;
}

// The order is shared: itemInsert lists these columns from the second on, and sentItem builds its
// values in the same order. A column added or moved here must be added or moved there too, or
// values land in the wrong columns.
const std::vector<const char*> itemColumns = {
    "id", "source_code", "name", "name_snapshot", "mass_g", "protein_g_100", "fat_g_100", "carb_g_100",
    "ethanol_g_100", "effective_kcal_100", "energy_mode_code", "barcode", "section_key", "sort_order",
    "source_food_id", "source_recipe_version_id", "source_collection_item_id",
    "source_collection_recipe_version_id"};

std::int64_t reader(Call& call) { return call.subjectUser("can_view_nutrition", "nutrition_trainer_access_denied"); }

// A day as the table holds it. The defaults stand for a day never stored: id 0, revision 0, an
// open draft with the default sections. storedDay fills the fields by position, so their order
// matters.
struct StoredDay {
  std::int64_t id = 0, revision = 0;
  std::string status = draft;
  Json sections = Json::parse(defaultSections);
  bool exists() const { return id > 0; }
  bool isClosed() const { return status == closed; }
};

StoredDay storedDay(Call& call, std::int64_t user, const std::string& date) {
  Json row = call.db.queryOne(
      "SELECT id, revision, status_code, sections_json FROM nutrition_days WHERE user_id = ? AND log_date = ?",
      {user, date});
  if (row.is_null()) return {};
  return {row["id"].get<std::int64_t>(), row["revision"].get<std::int64_t>(), row["status_code"].get<std::string>(),
          Json::parse(row["sections_json"].get<std::string>())};
}

// The target of the day, else of the latest day before it that has one.
// The target profile in force on the date, else the latest target a day kept.
Json targetOn(Call& call, std::int64_t user, const std::string& date) {
  // The function of the same name in nutrition_targets answers an empty object when no profile is
  // in force; then the targets copied into stored days are searched.
  if (Json profile = nutrition_targets::targetOn(call, user, date); !profile.empty()) return profile;
  Json row = call.db.queryOne(
      "SELECT target_kcal, target_protein_g, target_fat_g, target_carb_g FROM nutrition_days"
      " WHERE user_id = ? AND log_date <= ? AND target_kcal IS NOT NULL ORDER BY log_date DESC LIMIT 1",
      {user, date});
  return row.is_null() ? Json::object() : row;
}

// Items come in their sort order, with the id settling equal values. The join adds the current
// revision of a food the user owns; being a left join, it keeps an item with no matching food,
// just without a revision.
Json items(Call& call, std::int64_t user, std::int64_t dayId) {
  Json list = Json::array();
  for (Json row : call.db.query(
           "SELECT i.*, f.revision AS food_revision FROM nutrition_day_items i"
           " LEFT JOIN foods f ON f.id = i.source_food_id AND f.owner_id = ?"
           " WHERE i.day_id = ? ORDER BY i.sort_order, i.id",
           {user, dayId})) {
    Json item = Json::object();
    for (const char* column : itemColumns) {
      if (!row[column].is_null()) item[column] = row[column];
    }
    if (!row["food_revision"].is_null()) item["revision"] = row["food_revision"];
    list.push_back(std::move(item));
  }
  return list;
}

// Rebuilds the list from key and name alone, so other members a caller sends are dropped. The key
// is required; the name may be missing and becomes empty.
Json sentSections(const Json& day) {
  const Json& sent = member(day, "sections");
  if (!sent.is_null() && !sent.is_array()) throw HttpError(400, "invalid_request", "sections must be a list");
  Json sections = Json::array();
  for (const auto& section : sent.is_array() ? sent : Json::array()) {
    sections.push_back({{"key", text(section, "key", maxKeyBytes)}, {"name", text(section, "name", maxNameBytes, "")}});
  }
  return sections.empty() ? Json::parse(defaultSections) : sections;
}

// The bound values of one sent item, in the order of itemColumns after the id.
std::vector<Json> sentItem(Call& call, std::int64_t user, const Json& item) {
  std::string sourceCode = text(item, "source_code", maxKeyBytes, "manual");
  if (std::find(sourceCodes.begin(), sourceCodes.end(), sourceCode) == sourceCodes.end()) {
    throw HttpError(400, "invalid_request", "unknown source_code " + sourceCode);
  }
  std::string name = text(item, "name", maxNameBytes);
  const char* idField = sourceIdField(sourceCode);
  // Positions matter: these 13 values and the 4 source ids below fill the 17 columns after id.
  // energy_mode_code is kept for manual items alone, "calculated" when absent; for the other codes
  // it is null even if sent.
  std::vector<Json> values = {sourceCode,
                              name,
                              text(item, "name_snapshot", maxNameBytes, name),
                              amount(item, "mass_g", maxMassG),
                              amount(item, "protein_g_100", maxPer100G),
                              amount(item, "fat_g_100", maxPer100G),
                              amount(item, "carb_g_100", maxPer100G),
                              amount(item, "ethanol_g_100", maxPer100G, 0.0),
                              amount(item, "effective_kcal_100", maxKcal100, 0.0),
                              idField ? Json() : Json(text(item, "energy_mode_code", maxKeyBytes, "calculated")),
                              member(item, "barcode").is_null() ? Json() : Json(text(item, "barcode", maxCodeBytes, "")),
                              member(item, "section_key").is_null() ? Json() : Json(text(item, "section_key", maxKeyBytes)),
                              count(item, "sort_order", 0)};
  for (const char* field : {"source_food_id", "source_recipe_version_id", "source_collection_item_id",
                            "source_collection_recipe_version_id"}) {
    // The id that fits the source code is required, since count gets no fallback. With source_code
    // food and source_food_id 12 the four values are 12, null, null, null; ids sent for other
    // sources are ignored.
    values.push_back(idField && std::string(field) == idField ? Json(count(item, field)) : Json());
  }
  // A diary takes foods from its owner's library only.
  if (sourceCode == "food" &&
      call.db.queryOne("SELECT 1 AS one FROM foods WHERE id = ? AND owner_id = ?", {count(item, "source_food_id"), user})
          .is_null()) {
    throw HttpError(400, "nutrition_unknown_food", "source_food_id is not one of your foods");
  }
  // ... and recipes from its owner's versions only.
  if (sourceCode == "recipe" &&
      call.db.queryOne("SELECT 1 AS one FROM recipe_versions v JOIN recipes r ON r.id = v.recipe_id"
                       " WHERE v.id = ? AND r.owner_id = ?",
                       {count(item, "source_recipe_version_id"), user})
          .is_null()) {
    throw HttpError(400, "nutrition_unknown_recipe", "source_recipe_version_id is not a version of your recipes");
  }
  return values;
}

// Builds the statement from itemColumns, skipping id at index 0 so that the database assigns it,
// and putting day_id first. That makes 18 columns and 18 marks, in the order replaceDay binds
// them.
std::string itemInsert() {
  std::string columns = "day_id", marks = "?";
  for (std::size_t i = 1; i < itemColumns.size(); ++i) {
    columns += std::string(", ") + itemColumns[i];
    marks += ", ?";
  }
  return "INSERT INTO nutrition_day_items (" + columns + ") VALUES (" + marks + ")";
}

// Checks the sent day against the caller's stored one, then stores it with the status.
StoredDay writeDay(Call& call, const std::string& date, const std::string& status) {
  const Json& body = call.json();
  std::int64_t user = call.user().id;
  StoredDay stored = storedDay(call, user, date);
  // Checked before the revision, so a closed day is reported as closed even to a caller with an
  // old revision.
  if (stored.isClosed()) throw HttpError(409, "nutrition_day_closed", "the day is closed; reopen it first");
  // A body without a revision counts as 0, which fits a day not stored yet. The first save then
  // stores revision 1, and the next one has to send 1.
  expectRevision(body, stored.revision);
  const Json& day = object(body, "day");
  const Json& sentItems = member(day, "items");
  // An empty list takes the place of stored items only when the user confirmed it for this revision.
  bool hadItems = stored.exists() &&
                  !call.db.queryOne("SELECT 1 AS one FROM nutrition_day_items WHERE day_id = ?", {stored.id}).is_null();
  if (sentItems.is_array() && sentItems.empty() && hadItems) {
    const Json& confirmation = member(body, "empty_replace");
    if (member(confirmation, "confirmed") != true) {
      throw HttpError(409, "nutrition_empty_replace_required", "confirm that the day's items are to be removed");
    }
    // The confirmation carries its own revision, so one given for an earlier state of the day
    // can't clear what was added since.
    expectRevision(confirmation, stored.revision);
  }
  replaceDay(call, user, date, status, day);
  return storedDay(call, user, date);
}

void get(Call& call) {
  std::int64_t user = reader(call);
  call.replyJson(diaryPayload(call, user, date(call.json(), "log_date")));
}

void revision(Call& call) {
  std::int64_t user = reader(call);
  // The qualifier is needed: the new variable date already hides the function of that name inside
  // its own initializer.
  std::string date = nutrition_fields::date(call.json(), "log_date");
  StoredDay stored = storedDay(call, user, date);
  call.replyJson({{"ok", true},
                  {"day", {{"log_date", date}, {"revision", stored.revision}, {"status_code", stored.status}}},
                  {"day_clock", dayClock(call)}});
}

void save(Call& call) {
  refuseTargetUser(call);
  std::string date = nutrition_fields::date(call.json(), "log_date");
  StoredDay written = writeDay(call, date, draft);
  call.replyJson(
      {{"ok", true}, {"day", {{"log_date", date}, {"revision", written.revision}, {"status_code", written.status}}}});
}

// Closing also stores the sent day, so the body needs the same day and revision as a save.
// Contents and status change in one step of the revision, and the answer is the whole diary.
void closeDay(Call& call) {
  refuseTargetUser(call);
  std::string date = nutrition_fields::date(call.json(), "log_date");
  writeDay(call, date, closed);
  call.replyJson(diaryPayload(call, call.user().id, date));
}

void reopenDay(Call& call) {
  refuseTargetUser(call);
  std::int64_t user = call.user().id;
  std::string date = nutrition_fields::date(call.json(), "log_date");
  StoredDay stored = storedDay(call, user, date);
  // A day never stored is a draft as well and ends here, so the update below has a stored id to
  // work on.
  if (!stored.isClosed()) throw HttpError(409, "nutrition_day_not_closed", "the day is open already");
  expectRevision(call.json(), stored.revision);
  // Items and sections stay as they are. The revision still goes up, so a client holding the
  // closed day's number gets a conflict on its next write.
  call.db.execute("UPDATE nutrition_days SET revision = revision + 1, status_code = ? WHERE id = ?", {draft, stored.id});
  call.replyJson(diaryPayload(call, user, date));
}

// The latest weight on or before the date; the revision is that of the date's own entry, 0 when
// it has none, as a save of that date expects it.
void weight(Call& call) {
  std::int64_t user = reader(call);
  std::string date = nutrition_fields::date(call.json(), "date");
  Json latest = call.db.queryOne(
      "SELECT weight_kg, measured_on FROM body_weights WHERE user_id = ? AND measured_on <= ?"
      " ORDER BY measured_on DESC LIMIT 1",
      {user, date});
  // Asked separately because the latest weight may belong to an earlier date. With one weight on 1
  // March and a request for 5 March, the answer gives the weight of 1 March and write_revision 0.
  Json own = call.db.queryOne("SELECT revision FROM body_weights WHERE user_id = ? AND measured_on = ?", {user, date});
  call.replyJson({{"ok", true},
                  {"weight",
                   {{"weight_kg", member(latest, "weight_kg")},
                    {"measured_on", member(latest, "measured_on")},
                    {"write_revision", own.is_null() ? Json(0) : own["revision"]}}}});
}

}  // namespace

Json dayClock(Call& call) { return {{"active_log_date", call.today}}; }

Json diaryPayload(Call& call, std::int64_t user, const std::string& date) {
  StoredDay stored = storedDay(call, user, date);
  Json day = {{"log_date", date},
              {"revision", stored.revision},
              {"status_code", stored.status},
              {"items", stored.exists() ? items(call, user, stored.id) : Json::array()},
              {"sections", std::move(stored.sections)},
              {"target", targetOn(call, user, date)}};
  return {{"ok", true}, {"day", std::move(day)}, {"day_clock", dayClock(call)}};
}

// Replaces the contents without looking at the stored status or revision; writeDay checks those
// before it calls, and another caller has to decide on them itself.
void replaceDay(Call& call, std::int64_t user, const std::string& date, const std::string& status, const Json& day) {
  StoredDay stored = storedDay(call, user, date);
  const Json& sentItems = member(day, "items");
  if (!sentItems.is_null() && !sentItems.is_array()) throw HttpError(400, "invalid_request", "items must be a list");
  Json sections = sentSections(day);
  std::vector<std::vector<Json>> rows;
  // Every item is checked here, ahead of the transaction, so a bad one raises its 400 before
  // anything is written.
  for (const auto& item : sentItems.is_array() ? sentItems : Json::array()) rows.push_back(sentItem(call, user, item));
  call.db.transaction([&] {
    if (stored.exists()) {
      call.db.execute("UPDATE nutrition_days SET revision = revision + 1, status_code = ?, sections_json = ? WHERE id = ?",
                      {status, sections.dump(), stored.id});
      // Items are not matched with the stored ones: the old rows go and the sent ones are inserted
      // anew, so nothing may count on an item id lasting across saves.
      call.db.execute("DELETE FROM nutrition_day_items WHERE day_id = ?", {stored.id});
    } else {
      // The target is copied into the row when the day is first stored. The update above leaves
      // that copy alone, so it keeps what was in force at that time.
      Json target = targetOn(call, user, date);
      call.db.execute(
          "INSERT INTO nutrition_days (user_id, log_date, revision, status_code, sections_json, target_kcal,"
          " target_protein_g, target_fat_g, target_carb_g) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)",
          {user, date, status, sections.dump(), member(target, "target_kcal"), member(target, "target_protein_g"),
           member(target, "target_fat_g"), member(target, "target_carb_g")});
    }
    // Read again for the id, which a day inserted just now did not have in stored.
    StoredDay written = storedDay(call, user, date);
    for (auto& values : rows) {
      values.insert(values.begin(), written.id);
      call.db.execute(itemInsert(), values);
    }
    activity::record(call.db, user, "nutrition", date);
    return written.id;
  });
}

// Ties the action names of the two paths to their handlers. The save action of the weight path is
// added by addNutritionTargets, so a service needs both functions called to offer reading and
// writing weights.
void addNutrition(Service& service) {
  auto days = [&](const char* action, void (*handler)(Call&)) {
    service.add({{"POST"}, daysPath, action, Access::signedIn, handler});
  };
  days("get", get);
  days("revision", revision);
  days("save", save);
  days("close", closeDay);
  days("reopen", reopenDay);
  service.add({{"POST"}, weightPath, "get", Access::signedIn, weight});
}

}  // namespace zem::stand_in::endpoints
