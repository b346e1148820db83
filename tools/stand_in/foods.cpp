// /nutrition_foods_api.php: the caller's own foods (similar macros, save; the list belongs to the
// food library), barcode lookups over them and the shared product catalogue, and the merge of a
// scanned product into one of the caller's foods.
#include <algorithm>
#include <optional>

#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_fields.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace nutrition_fields;

// Finds the caller's foods by barcode or by closeness of macros, saves them, and merges scanned
// products into them. Request values are read and checked by shared helpers such as barcode and
// macros before a statement writes them. Ownership is settled by ownFood, and later updates that
// name only an id depend on that earlier check. Changing a food raises its revision, which the
// next edit must send back. A merge does its writes in one transaction, because it can touch
// several foods and today's diary together.
constexpr const char* path = "/nutrition_foods_api.php";
constexpr const char* invalidBarcode = "nutrition_invalid_barcode";
// The small slack above 100 admits macros that add up to 100 on paper but land a hair higher in
// floating point.
constexpr double maxPer100G = 100, maxKcal100 = 1000, macroSumLimit = 100.0001;
constexpr std::size_t maxNameBytes = 120, similarCount = 8;

// EAN-8, UPC-A, EAN-13 or GTIN-14 whose last digit is the check digit of the others.
bool validBarcode(const std::string& code) {
  if (code.size() != 8 && code.size() != 12 && code.size() != 13 && code.size() != 14) return false;
  // This must come before the sum, which turns characters into digits by subtracting '0'.
  if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  int sum = 0;
  // Weights 3, 1, 3, ... from the digit next to the check digit leftwards.
  for (std::size_t i = 0; i + 1 < code.size(); ++i) {
    // The weight depends on the distance from the right, so one formula fits every length: the
    // first digit weighs 3 in an 8-digit code and 1 in a 13-digit one.
    int weight = (code.size() - 2 - i) % 2 == 0 ? 3 : 1;
    sum += weight * (code[i] - '0');
  }
  // For 96385074 the sum is 27 + 6 + 9 + 8 + 15 + 0 + 21 = 86, and 10 - 6 gives the last digit, 4.
  // The outer remainder turns 10 into 0 when the sum ends in 0.
  return (10 - sum % 10) % 10 == code.back() - '0';
}

std::string barcode(const Json& record, const char* key) {
  // The empty fallback fails the length test, so a body without the key gets the same 400 as a
  // wrong code. Callers for whom the barcode is optional must test for null first.
  std::string code = text(record, key, 14, "");
  if (!validBarcode(code)) throw HttpError(400, invalidBarcode, "not a barcode with a valid check digit");
  return code;
}

// Empty columns stay in the row as null, and the stored archived number becomes a boolean.
Json foodRow(const Json& row) {
  Json food = {{"item_type", "food"}, {"archived", row["archived"] == 1}};
  for (const char* key : {"id", "revision", "name", "protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100",
                          "effective_kcal_100", "energy_mode_code", "default_portion_g", "barcode", "image_url",
                          "image_kind", "icon_code"}) {
    food[key] = row[key];
  }
  return food;
}

// A catalogue product belongs to nobody, so the row has no id or revision and is never archived.
Json catalogRow(const Json& row) {
  Json food = {{"item_type", "barcode_catalog"}, {"archived", false}};
  for (const char* key : {"barcode", "name", "protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100",
                          "effective_kcal_100", "default_portion_g"}) {
    food[key] = row[key];
  }
  return food;
}

Json foodsOf(const std::vector<Json>& rows) {
  Json foods = Json::array();
  for (const auto& row : rows) foods.push_back(foodRow(row));
  return foods;
}

// Gives null both for a missing food and for another user's; the callers choose the status, 404
// when saving and 409 when merging.
Json ownFood(Call& call, std::int64_t id) {
  return call.db.queryOne("SELECT * FROM foods WHERE id = ? AND owner_id = ?", {id, call.user().id});
}

// The caller's food of that id at the sent revision; another user's food is a conflict too, so
// a reply never tells whether an id exists.
Json ownFoodAt(Call& call, const Json& body, const char* idKey) {
  Json food = ownFood(call, count(body, idKey));
  if (food.is_null()) throw HttpError(409, revisionConflict, "the food changed or is not yours");
  expectRevision(body, food["revision"].get<std::int64_t>());
  return food;
}

// Another of the caller's foods that holds the barcode, when one does.
Json barcodeHolder(Call& call, const std::string& code, std::int64_t except) {
  // Archived foods do not count as holders, so their barcode can be given to another food. A new
  // food passes 0 as the id to leave out.
  return call.db.queryOne("SELECT id FROM foods WHERE owner_id = ? AND barcode = ? AND id <> ? AND archived = 0",
                          {call.user().id, code, except});
}

// Values per 100 g after checking. An empty portion means none was sent, which saving stores as
// null and merging takes as keeping the old one.
struct Macros {
  double protein, fat, carb, ethanol, kcal;
  std::optional<double> portion;
};

Macros macros(const Json& food) {
  // Only ethanol may be left out, and then counts as 0.
  Macros read{amount(food, "protein_g_100", maxPer100G), amount(food, "fat_g_100", maxPer100G),
              amount(food, "carb_g_100", maxPer100G), amount(food, "ethanol_g_100", maxPer100G, 0.0), 0, std::nullopt};
  // Each macro can be within its own limit and the sum still too high: 60 + 30 + 15 is refused.
  if (read.protein + read.fat + read.carb + read.ethanol > macroSumLimit) {
    throw HttpError(400, "invalid_request", "the macros of 100 g weigh more than 100 g");
  }
  std::string mode = text(food, "energy_mode_code", 20, "calculated");
  if (mode == "manual") {
    read.kcal = amount(food, "effective_kcal_100", maxKcal100);
  } else if (mode == "calculated") {
    // In this mode the energy comes from the macros alone, and a sent effective_kcal_100 is not
    // read.
    read.kcal = calculatedKcal(read.protein, read.fat, read.carb, read.ethanol);
  } else {
    throw HttpError(400, "invalid_request", "energy_mode_code must be calculated or manual");
  }
  if (!member(food, "default_portion_g").is_null()) read.portion = amount(food, "default_portion_g", maxMassG);
  return read;
}

void lookup(Call& call) {
  refuseTargetUser(call);
  std::string code = barcode(call.json(), "barcode");
  // The caller's own food wins over the catalogue, so their edited name and macros come back. An
  // archived food is passed over and the catalogue is tried instead.
  Json own = call.db.queryOne("SELECT * FROM foods WHERE owner_id = ? AND barcode = ? AND archived = 0 ORDER BY id",
                              {call.user().id, code});
  Json reply = {{"ok", true}, {"barcode", code}, {"found", true}};
  if (!own.is_null()) {
    reply["match_type"] = "personal";
    reply["food"] = foodRow(own);
  } else if (Json product = call.db.queryOne("SELECT * FROM barcode_catalog WHERE barcode = ?", {code});
             !product.is_null()) {
    reply["match_type"] = "catalog";
    reply["food"] = catalogRow(product);
  } else {
    reply["found"] = false;
    reply["match_type"] = "none";
    reply["food"] = nullptr;
  }
  call.replyJson(reply);
}

void similar(Call& call) {
  refuseTargetUser(call);
  const Json& body = call.json();
  // The distance is the sum of the three differences: for 20, 5 and 10 sent, a food with 18, 6 and
  // 14 is 2 + 1 + 4 = 7 away. Ethanol and energy play no part, and name and id settle ties.
  call.replyJson({{"ok", true},
                  {"foods", foodsOf(call.db.query(
                                "SELECT * FROM foods WHERE owner_id = ? AND archived = 0 ORDER BY"
                                " abs(protein_g_100 - ?) + abs(fat_g_100 - ?) + abs(carb_g_100 - ?), name, id LIMIT ?",
                                {call.user().id, amount(body, "protein_g_100", maxPer100G),
                                 amount(body, "fat_g_100", maxPer100G), amount(body, "carb_g_100", maxPer100G),
                                 similarCount}))}});
}

// A new food for id 0, else the caller's food at its revision changed; another user's food is
// missing, as everywhere in the library.
void save(Call& call) {
  refuseTargetUser(call);
  const Json& body = call.json();
  const Json& food = object(body, "food");
  std::int64_t id = count(body, "id", 0);
  if (id > 0) {
    const Json stored = ownFood(call, id);
    if (stored.is_null()) throw HttpError(404, "nutrition_not_found", "no such food in your library");
    expectRevision(body, stored["revision"].get<std::int64_t>());
  }
  std::string name = text(food, "name", maxNameBytes);
  Macros values = macros(food);
  // A food sent without a barcode stores null, which also clears the one it had.
  Json code = member(food, "barcode").is_null() ? Json() : Json(barcode(food, "barcode"));
  // Passing the food's own id lets it keep its barcode on an edit.
  if (code.is_string() && !barcodeHolder(call, code.get<std::string>(), id).is_null()) {
    throw HttpError(409, "nutrition_barcode_in_use", "another of your foods has this barcode");
  }
  // The order must match the placeholders of both statements below. The last placeholder is pushed
  // separately: the food's id for the update, the owner for the insert.
  std::vector<Json> fields = {name,
                              values.protein,
                              values.fat,
                              values.carb,
                              values.ethanol,
                              values.kcal,
                              text(food, "energy_mode_code", 20, "calculated"),
                              values.portion ? Json(*values.portion) : Json(),
                              code};
  if (id > 0) {
    fields.push_back(id);
    call.db.execute(
        "UPDATE foods SET name = ?, protein_g_100 = ?, fat_g_100 = ?, carb_g_100 = ?, ethanol_g_100 = ?,"
        " effective_kcal_100 = ?, energy_mode_code = ?, default_portion_g = ?, barcode = ?, revision = revision + 1"
        " WHERE id = ?",
        fields);
  } else {
    fields.push_back(call.user().id);
    call.db.execute(
        "INSERT INTO foods (name, protein_g_100, fat_g_100, carb_g_100, ethanol_g_100, effective_kcal_100,"
        " energy_mode_code, default_portion_g, barcode, owner_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        fields);
    id = call.db.lastInsertId();
  }
  // The food is read back from the table, so the reply carries the revision the client needs for
  // its next edit.
  call.replyJson({{"ok", true}, {"food", foodRow(ownFood(call, id))}});
}

std::string source(const Json& body, const char* key, const char* fallback) {
  std::string value = text(body, key, 20, fallback);
  if (value != "personal" && value != "scanned") throw HttpError(400, "invalid_request", std::string(key) + " must be personal or scanned");
  return value;
}

// The scanned product's barcode, and its name or macros as the sources say, go to the caller's
// food; the barcode leaves any other food of theirs. The items of the caller's current day made
// from that food follow it unless the day is closed; the reply names that day's revision. The shared catalogue is never changed by one user's merge, so
// catalog_name_source is only checked.
void mergeBarcode(Call& call) {
  refuseTargetUser(call);
  const Json& body = call.json();
  Json food = ownFoodAt(call, body, "food_id");
  std::string code = barcode(body, "barcode");
  bool scannedName = source(body, "name_source", "personal") == "scanned";
  bool scannedMacros = source(body, "macros_source", "personal") == "scanned";
  // Called only for its check: a bad value throws, and a good one is dropped.
  source(body, "catalog_name_source", "scanned");
  const Json& scanned = object(body, "scanned_food");
  std::int64_t id = food["id"].get<std::int64_t>(), user = call.user().id;
  std::string name = scannedName ? text(scanned, "name", maxNameBytes) : food["name"].get<std::string>();
  std::optional<Macros> taken;
  // Read before the transaction starts, so bad macros are refused before anything is written.
  if (scannedMacros) taken = macros(scanned);

  // The lambda's result is the revision of the current day to report, or 0 when there is no such
  // day.
  Json revision = call.db.transaction([&] {
    // Runs before the barcode is set below, so two of the caller's foods never share it through
    // this merge. Archived foods lose it too, as the statement does not filter them out.
    call.db.execute("UPDATE foods SET barcode = NULL, revision = revision + 1 WHERE owner_id = ? AND barcode = ? AND id <> ?",
                    {user, code, id});
    // The revision goes up here and not in the macro update that may follow, so a merge counts as
    // one change to this food.
    call.db.execute("UPDATE foods SET name = ?, barcode = ?, revision = revision + 1 WHERE id = ?", {name, code, id});
    if (taken) {
      call.db.execute(
          "UPDATE foods SET protein_g_100 = ?, fat_g_100 = ?, carb_g_100 = ?, ethanol_g_100 = ?, effective_kcal_100 = ?,"
          " energy_mode_code = 'calculated', default_portion_g = coalesce(?, default_portion_g) WHERE id = ?",
          {taken->protein, taken->fat, taken->carb, taken->ethanol, taken->kcal,
           taken->portion ? Json(*taken->portion) : Json(), id});
    }
    Json day = call.db.queryOne("SELECT id, revision, status_code FROM nutrition_days WHERE user_id = ? AND log_date = ?",
                                {user, call.today});
    if (day.is_null()) return Json(0);
    // A closed day keeps its items as they were recorded, and its revision is reported unchanged.
    if (day["status_code"] == "closed") return day["revision"];
    // Must follow the food updates, because it copies the values from the foods row as it now
    // stands. The food's name goes into both name and name_snapshot.
    int changed = call.db.execute(
        "UPDATE nutrition_day_items SET (name, name_snapshot, protein_g_100, fat_g_100, carb_g_100, ethanol_g_100,"
        " effective_kcal_100, barcode) = (SELECT name, name, protein_g_100, fat_g_100, carb_g_100, ethanol_g_100,"
        " effective_kcal_100, barcode FROM foods WHERE id = ?) WHERE day_id = ? AND source_food_id = ?",
        {id, day["id"], id});
    // Without items from this food the day has not changed, so its revision must not move.
    if (changed == 0) return day["revision"];
    call.db.execute("UPDATE nutrition_days SET revision = revision + 1 WHERE id = ?", {day["id"]});
    // The day was read before the update, so one is added by hand: a day read at revision 6 is now
    // stored and reported as 7.
    return Json(day["revision"].get<std::int64_t>() + 1);
  });
  call.replyJson({{"ok", true}, {"food", foodRow(ownFood(call, id))}, {"current_day_refreshed", {{"revision", revision}}}});
}

}  // namespace

void addFoods(Service& service) {
  // All of these actions share one path and are told apart by the action name.
  auto foods = [&](const char* action, void (*handler)(Call&)) {
    service.add({{"POST"}, path, action, Access::signedIn, handler});
  };
  foods("barcode", lookup);
  foods("similar", similar);
  foods("save", save);
  foods("merge_barcode", mergeBarcode);
}

}  // namespace zem::stand_in::endpoints
