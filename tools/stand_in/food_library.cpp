// The food library: the list of /nutrition_foods_api.php over the caller's own foods and recipes
// and the items of the collections they subscribe to and show, with search, six sort orders and
// pages; archive, restore and delete of their own foods and recipes; a recipe's details; and the
// display switch and hiding of subscribed collections and their items. Everything is the
// caller's own library: another user's record answers 404 like a missing one.
#include <algorithm>
#include <cmath>
#include <functional>

#include "src/util/ascii_case.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_fields.hpp"
#include "tools/stand_in/recipe_versions.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace nutrition_fields;

constexpr const char* foodsPath = "/nutrition_foods_api.php";
constexpr const char* recipesPath = "/nutrition_recipes_api.php";
constexpr const char* collectionsPath = "/nutrition_collections_api.php";
constexpr std::int64_t maxPageSize = 100;
constexpr const char* macroKeys[] = {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "effective_kcal_100"};

// The row's fields the list answers; empty columns are left out, so a row without a barcode has
// no `barcode` at all.
Json rowOf(const Json& record, const char* type, std::initializer_list<const char*> keys) {
  Json row = {{"item_type", type}, {"archived", record["archived"] == 1}};
  for (const char* key : keys) {
    if (!record[key].is_null()) row[key] = record[key];
  }
  for (const char* key : macroKeys) row[key] = record[key];
  return row;
}

using Order = std::function<bool(const Json&, const Json&)>;

Order orderOf(const std::string& code) {
  auto byName = [](const Json& a, const Json& b) {
    return util::ascii_case::lowerCase(a["name"].get<std::string>()) < util::ascii_case::lowerCase(b["name"].get<std::string>());
  };
  if (code == "name_asc") return byName;
  if (code == "name_desc") return [byName](const Json& a, const Json& b) { return byName(b, a); };
  static const std::pair<const char*, const char*> byMacro[] = {{"kcal_desc", "effective_kcal_100"},
                                                                {"protein_desc", "protein_g_100"},
                                                                {"fat_desc", "fat_g_100"},
                                                                {"carb_desc", "carb_g_100"}};
  for (const auto& [name, key] : byMacro) {
    if (code == name) {
      return [key, byName](const Json& a, const Json& b) {
        const double x = a[key].get<double>(), y = b[key].get<double>();
        return x != y ? x > y : byName(a, b);
      };
    }
  }
  throw HttpError(400, "invalid_request", "unknown sort_code");
}

void list(Call& call) {
  refuseTargetUser(call);
  const Json& body = call.json();
  const std::string query = text(body, "query", 100, "");
  const Order order = orderOf(text(body, "sort_code", 20, "name_asc"));
  const std::int64_t pageSize = std::clamp<std::int64_t>(count(body, "page_size", 8), 1, maxPageSize);
  const std::int64_t asked = std::max<std::int64_t>(count(body, "page", 1), 1);
  const bool archived = member(body, "include_archived") == true;
  const std::int64_t user = call.user().id;
  std::vector<Json> rows;
  // instr, not LIKE: a "%" or "_" typed by the user is a character to find.
  if (member(body, "include_foods") != false) {
    for (const auto& food : call.db.query("SELECT * FROM foods WHERE owner_id = ? AND (archived = 0 OR ?) AND"
                                          " instr(folded(name), folded(?)) > 0",
                                          {user, archived, query})) {
      rows.push_back(rowOf(food, "food", {"id", "revision", "name", "energy_mode_code", "default_portion_g", "barcode",
                                          "image_url", "image_kind", "icon_code"}));
    }
  }
  // The component search of a recipe being edited leaves out that recipe and every recipe that
  // holds it, which could not be its components.
  const std::int64_t excluded = count(body, "exclude_recipe_id", 0);
  if (member(body, "include_recipes") == true) {
    for (const auto& recipe : call.db.query("SELECT * FROM recipes WHERE owner_id = ? AND (archived = 0 OR ?) AND"
                                            " instr(folded(name), folded(?)) > 0",
                                            {user, archived, query})) {
      if (excluded > 0 && recipe_versions::contains(call.db, recipe["version_id"].get<std::int64_t>(), excluded)) {
        continue;
      }
      rows.push_back(rowOf(recipe, "recipe", {"id", "revision", "name", "version_id", "version_no", "output_mass_g",
                                              "image_url", "image_kind", "icon_code"}));
    }
  }
  if (member(body, "include_collections") == true) {
    // Hidden items come back archived, and only with the archive.
    for (const auto& item : call.db.query(
             "SELECT i.*, h.item_id IS NOT NULL AS archived,"
             " (SELECT max(v.id) FROM food_collection_recipe_versions v WHERE v.item_id = i.id AND v.published = 1)"
             " AS version_id"
             " FROM food_collection_items i"
             " JOIN food_collections c ON c.id = i.collection_id AND c.published = 1"
             " JOIN food_collection_subscriptions s ON s.collection_id = c.id AND s.user_id = ? AND s.display_enabled = 1"
             " LEFT JOIN food_collection_hidden h ON h.item_id = i.id AND h.user_id = s.user_id"
             " WHERE (h.item_id IS NULL OR ?) AND instr(folded(i.name), folded(?)) > 0",
             {user, archived, query})) {
      const char* type = item["item_type"] == "collection" ? "collection" : "collection_recipe";
      rows.push_back(rowOf(item, type, {"id", "name", "collection_id", "version_id", "image_url"}));
    }
  }
  std::stable_sort(rows.begin(), rows.end(), order);
  const auto total = static_cast<std::int64_t>(rows.size());
  const std::int64_t pages = std::max<std::int64_t>(1, (total + pageSize - 1) / pageSize);
  const std::int64_t page = std::min(asked, pages);  // past the end: the last page
  Json foods = Json::array();
  for (std::int64_t i = (page - 1) * pageSize; i < std::min(total, page * pageSize); ++i) foods.push_back(rows[i]);
  call.replyJson({{"ok", true},
                  {"foods", std::move(foods)},
                  {"meta", {{"page", page}, {"page_count", pages}, {"total", total}, {"page_size", pageSize}}}});
}

// The caller's own food or recipe at the sent revision; 404 for a missing one or another user's.
Json ownAt(Call& call, const char* table) {
  const Json& body = call.json();
  const std::string sql = std::string("SELECT * FROM ") + table + " WHERE id = ? AND owner_id = ?";
  Json record = call.db.queryOne(sql, {count(body, "id"), call.user().id});
  if (record.is_null()) throw HttpError(404, "nutrition_not_found", "no such item in your library");
  expectRevision(body, record["revision"].get<std::int64_t>());
  return record;
}

// Archive, restore and delete of one table's own rows; a row is deleted only from the archive.
void addOwnWrites(Service& service, const char* path, const char* table) {
  for (const bool archiving : {true, false}) {
    service.add({{"POST"}, path, archiving ? "archive" : "restore", Access::signedIn, [table, archiving](Call& call) {
                   refuseTargetUser(call);
                   const Json record = ownAt(call, table);
                   call.db.execute(std::string("UPDATE ") + table + " SET archived = ?, revision = revision + 1 WHERE id = ?",
                                   {archiving ? 1 : 0, record["id"]});
                   call.replyJson({{"ok", true}, {"revision", record["revision"].get<std::int64_t>() + 1}});
                 }});
  }
  service.add({{"POST"}, path, "delete", Access::signedIn, [table](Call& call) {
                 refuseTargetUser(call);
                 const Json record = ownAt(call, table);
                 if (record["archived"] != 1) throw HttpError(400, "nutrition_not_archived", "archive it first");
                 call.db.execute(std::string("DELETE FROM ") + table + " WHERE id = ?", {record["id"]});
                 call.replyJson({{"ok", true}});
               }});
}

void recipeDetails(Call& call) {
  refuseTargetUser(call);
  Json recipe = call.db.queryOne("SELECT * FROM recipes WHERE id = ? AND owner_id = ?",
                                 {count(call.json(), "id"), call.user().id});
  if (recipe.is_null()) throw HttpError(404, "nutrition_not_found", "no such recipe in your library");
  call.replyJson({{"ok", true}, {"recipe", recipe_versions::recipeRecord(recipe)}});
}

// The collection the caller subscribes to, else 400: only a library source can be switched.
void expectSubscribed(Call& call, const Json& collectionId) {
  if (call.db.queryOne("SELECT 1 FROM food_collection_subscriptions WHERE user_id = ? AND collection_id = ?",
                       {call.user().id, collectionId})
          .is_null()) {
    throw HttpError(400, "nutrition_collection_not_subscribed", "not a collection you subscribe to");
  }
}

void setDisplay(Call& call) {
  refuseTargetUser(call);
  const Json& body = call.json();
  const std::int64_t collection = count(body, "collection_id");
  expectSubscribed(call, collection);
  if (!member(body, "enabled").is_boolean()) throw HttpError(400, "invalid_request", "enabled must be true or false");
  call.db.execute("UPDATE food_collection_subscriptions SET display_enabled = ? WHERE user_id = ? AND collection_id = ?",
                  {member(body, "enabled") == true ? 1 : 0, call.user().id, collection});
  call.replyJson({{"ok", true}});
}

// Hides an item of a subscribed collection from the library, or shows it again.
void addHiding(Service& service, const char* hide, const char* show, const char* idKey, const char* type) {
  for (const bool hiding : {true, false}) {
    service.add({{"POST"}, collectionsPath, hiding ? hide : show, Access::signedIn, [=](Call& call) {
                   refuseTargetUser(call);
                   const Json item = call.db.queryOne("SELECT * FROM food_collection_items WHERE id = ? AND item_type = ?",
                                                      {count(call.json(), idKey), type});
                   if (item.is_null()) throw HttpError(400, "nutrition_collection_not_subscribed", "no such item");
                   expectSubscribed(call, item["collection_id"]);
                   call.db.execute(hiding ? "INSERT OR IGNORE INTO food_collection_hidden (user_id, item_id) VALUES (?, ?)"
                                          : "DELETE FROM food_collection_hidden WHERE user_id = ? AND item_id = ?",
                                   {call.user().id, item["id"]});
                   call.replyJson({{"ok", true}});
                 }});
  }
}

}  // namespace

void addFoodLibrary(Service& service) {
  service.add({{"POST"}, foodsPath, "list", Access::signedIn, list});
  addOwnWrites(service, foodsPath, "foods");
  addOwnWrites(service, recipesPath, "recipes");
  service.add({{"POST"}, recipesPath, "details", Access::signedIn, recipeDetails});
  service.add({{"POST"}, collectionsPath, "set_display", Access::signedIn, setDisplay});
  addHiding(service, "hide", "restore", "item_id", "collection");
  addHiding(service, "hide_recipe", "restore_recipe", "recipe_id", "collection_recipe");
}

}  // namespace zem::stand_in::endpoints
