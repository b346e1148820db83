// /nutrition_recipes_api.php for the caller's own recipes: "get" (a recipe with its components),
// "copy_collection_preview" (a published collection recipe as an unsaved recipe of one's own)
// and "save" (a new version of a new or an own recipe, its values per 100 g worked out from its
// components over the output mass). A recipe is made only of what its author may read: their own
// foods and recipe versions, the items of collections they subscribe to, published collection
// recipes, water and foods typed in by hand, which become foods of their own.
#include <cmath>
#include <string>

#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_fields.hpp"
#include "tools/stand_in/recipe_versions.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace nutrition_fields;

constexpr const char* path = "/nutrition_recipes_api.php";
constexpr const char* invalidRecipe = "nutrition_invalid_recipe";
constexpr double maxPer100G = 100, macroSumLimit = 100.0001;
constexpr std::size_t maxNameBytes = 200;
const char* const macroKeys[] = {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100"};

// Another user's recipe gives the same 404 as an id that does not exist, so the reply does not
// reveal which ids are taken.
Json ownRecipe(Call& call, std::int64_t id) {
  Json recipe = call.db.queryOne("SELECT * FROM recipes WHERE id = ? AND owner_id = ?", {id, call.user().id});
  if (recipe.is_null()) throw HttpError(404, "nutrition_not_found", "no such recipe in your library");
  return recipe;
}

void get(Call& call) {
  refuseTargetUser(call);
  const Json recipe = ownRecipe(call, count(call.json(), "id"));
  call.replyJson({{"ok", true}, {"recipe", recipe_versions::recipeRecord(recipe)}});
}

// The components of a published version as the components of a recipe of one's own.
void copyPreview(Call& call) {
  refuseTargetUser(call);
  // Both the version and its collection must be published; the name comes from the collection item
  // because the version is joined to it.
  const Json version = call.db.queryOne(
      "SELECT v.*, i.name FROM food_collection_recipe_versions v JOIN food_collection_items i ON i.id = v.item_id"
      " JOIN food_collections c ON c.id = i.collection_id WHERE v.id = ? AND v.published = 1 AND c.published = 1",
      {count(call.json(), "version_id")});
  if (version.is_null()) throw HttpError(404, "nutrition_recipe_not_found", "no such published recipe version");
  Json items = Json::array();
  // The id breaks ties in sort_order, which keeps the order of components stable between calls.
  for (const auto& row : call.db.query(
           "SELECT * FROM food_collection_recipe_components WHERE version_id = ? ORDER BY sort_order, id",
           {version["id"]})) {
    Json component = {{"name", row["name"]}, {"mass_g", row["mass_g"]}};
    for (const char* key : {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "effective_kcal_100"}) {
      component[key] = row[key];
    }
    if (!row["image_url"].is_null()) component["image_url"] = row["image_url"];
    // A published component that names no item of its own is copied as typed-in values.
    if (row["source_code"] == "water") {
      component["source_code"] = "water";
    } else if (!row["nested_version_id"].is_null()) {
      // The nested version is tested before the item, so a row that has both is copied as a
      // collection_recipe.
      component["source_code"] = "collection_recipe";
      component["source_collection_recipe_version_id"] = row["nested_version_id"];
    } else if (!row["source_collection_item_id"].is_null()) {
      component["source_code"] = "collection";
      component["source_collection_item_id"] = row["source_collection_item_id"];
    } else {
      component["source_code"] = "manual";
    }
    items.push_back(std::move(component));
  }
  // Nothing is written here. The zero id and revision mark a recipe that is not stored yet,
  // matching save, where id 0 means a new recipe.
  call.replyJson({{"ok", true},
                  {"recipe",
                   {{"id", 0},
                    {"revision", 0},
                    {"name", version["name"]},
                    {"output_mass_g", version["output_mass_g"]},
                    {"source_collection_recipe_version_id", version["id"]},
                    {"items", std::move(items)}}}});
}

// Being noreturn, it can end a branch without a return after it. The code is the same for each
// refusal and only the message tells them apart.
[[noreturn]] void refused(const std::string& why) { throw HttpError(400, invalidRecipe, why); }

// Macros per 100 g typed in by hand: each 0 to 100, together at most 100.
void typedMacros(const Json& sent, Json& component) {
  double sum = 0;
  for (const char* key : macroKeys) {
    component[key] = amount(sent, key, maxPer100G, 0.0);
    sum += component[key].get<double>();
  }
  // The sum is tested after the loop, so 60 g protein with 50 g carbohydrate is refused although
  // each value is within its own range.
  if (sum > macroSumLimit) refused("the macros of 100 g weigh more than 100 g");
  // The energy is worked out from the four macros just stored; an energy value in the sent data is
  // not read.
  component["effective_kcal_100"] =
      calculatedKcal(component["protein_g_100"], component["fat_g_100"], component["carb_g_100"],
                     component["ethanol_g_100"]);
}

// The source row must hold all five columns, because reading a missing key of a const Json object
// is undefined. A query whose row is passed here therefore has to select them.
void valuesOf(const Json& source, Json& component) {
  for (const char* key : {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "effective_kcal_100"}) {
    component[key] = source[key];
  }
}

// One sent component as it is stored: its source checked readable, its name and values taken
// from the source wherever the caller does not write them.
Json componentOf(Call& call, const Json& sent, std::int64_t recipeId) {
  const std::string code = text(sent, "source_code", 20, "manual");
  const std::int64_t user = call.user().id;
  Json component = {{"source_code", code}};
  const Json& mass = member(sent, "mass_g");
  // Water alone may have a zero or negative mass, for example -150 for water lost in cooking. The
  // limit is applied to the absolute value, so it bounds both directions, and other sources must
  // be above 0.
  if (!mass.is_number() || !std::isfinite(mass.get<double>()) || std::abs(mass.get<double>()) > maxMassG ||
      (code != "water" && mass.get<double>() <= 0)) {
    refused("mass_g must be above 0");
  }
  component["mass_g"] = mass;
  // Shared lookup for the sources that live in the database. The sent id is put in front of the
  // other values, so the first placeholder of each query must be the id and the caller's own
  // values follow in order. A row that is missing and one the user may not read end in the same
  // refusal.
  auto source = [&](const char* key, const std::string& sql, std::vector<Json> values) {
    const std::int64_t id = count(sent, key);
    values.insert(values.begin(), id);
    Json row = call.db.queryOne(sql, values);
    if (row.is_null()) refused(std::string(key) + " is nothing you may read");
    // The sent id is stored rather than row["id"], since the collection_recipe query returns the
    // id of the item and not that of the version.
    component[key] = id;
    component["name"] = row["name"];
    valuesOf(row, component);
    return row;
  };
  if (code == "water") {
    component["name"] = text(sent, "name", maxNameBytes, "Water");
    // Water still needs all five values, as per100 reads each of them from every component.
    for (const char* key : macroKeys) component[key] = 0;
    component["effective_kcal_100"] = 0;
  } else if (code == "manual") {
    component["name"] = text(sent, "name", maxNameBytes);
    typedMacros(sent, component);
  } else if (code == "food") {
    source("source_food_id", "SELECT * FROM foods WHERE id = ? AND owner_id = ?", {user});
  } else if (code == "recipe") {
    // The values come from the chosen version and only the name from the recipe, so a later
    // version of the nested recipe does not change what is stored here.
    const Json version = source("source_recipe_version_id",
                                "SELECT v.*, r.name, r.id AS owner_recipe FROM recipe_versions v"
                                " JOIN recipes r ON r.id = v.recipe_id WHERE v.id = ? AND r.owner_id = ?",
                                {user});
    // A new recipe has id 0 and no version can name it yet, so the walk is skipped. For an
    // existing one, say recipe 5 with version 12: if version 20 of recipe 7 is made of version 12,
    // then saving recipe 5 with version 20 as a component is refused, because the walk goes from
    // 20 to 12 and finds recipe 5.
    if (recipeId > 0 && recipe_versions::contains(call.db, version["id"].get<std::int64_t>(), recipeId)) {
      refused("a recipe cannot contain itself");
    }
  } else if (code == "collection") {
    // The EXISTS test checks the subscription without joining it into the result, so the row holds
    // the item's own columns alone.
    source("source_collection_item_id",
           "SELECT i.* FROM food_collection_items i WHERE i.id = ? AND i.item_type = 'collection' AND EXISTS"
           " (SELECT 1 FROM food_collections c JOIN food_collection_subscriptions s ON s.collection_id = c.id"
           " WHERE c.id = i.collection_id AND c.published = 1 AND s.user_id = ?)",
           {user});
  } else if (code == "collection_recipe") {
    // The name and values are taken from the item's row, while the id that is looked up is the
    // version's. No user id is bound, because being published is the whole condition.
    source("source_collection_recipe_version_id",
           "SELECT i.*, v.output_mass_g FROM food_collection_recipe_versions v"
           " JOIN food_collection_items i ON i.id = v.item_id JOIN food_collections c ON c.id = i.collection_id"
           " WHERE v.id = ? AND v.published = 1 AND c.published = 1",
           {});
  } else {
    refused("unknown source_code " + code);
  }
  return component;
}

// What the recipe holds per 100 g of the finished dish.
Json per100(const Json& items, double output) {
  // Sums value * mass / output over the components. With 200 g at 10 g protein and 300 g at 20 g
  // protein, and 400 g of finished dish, protein is 10 * 200 / 400 + 20 * 300 / 400 = 5 + 15 = 20
  // g per 100 g. The output must be above 0, which save checks first. Water adds nothing itself,
  // but a dish that loses water has a smaller output and so higher values.
  Json values = {{"protein_g_100", 0.0}, {"fat_g_100", 0.0}, {"carb_g_100", 0.0}, {"ethanol_g_100", 0.0},
                 {"effective_kcal_100", 0.0}};
  for (const auto& component : items) {
    const double mass = component["mass_g"].get<double>();
    for (auto it = values.begin(); it != values.end(); ++it) {
      it.value() = it.value().get<double>() + component[it.key()].get<double>() * mass / output;
    }
  }
  return values;
}

// Stores the hand-typed foods listed beside the recipe in the body, not those inside its items. It
// runs within the transaction of save, before the recipe rows are written.
void saveManualFoods(Call& call, const Json& body) {
  const Json& foods = member(body, "manual_foods");
  if (foods.is_null()) return;
  if (!foods.is_array()) refused("manual_foods must be a list");
  for (const auto& food : foods) {
    Json values = Json::object();
    // The same check as for a manual component applies, so a stored food obeys the same macro
    // limits and gets its energy calculated the same way.
    typedMacros(food, values);
    // A null portion is stored as SQL null; a given one must pass the amount check up to maxMassG.
    const Json& portion = member(food, "default_portion_g");
    call.db.execute(
        "INSERT INTO foods (owner_id, name, protein_g_100, fat_g_100, carb_g_100, ethanol_g_100, effective_kcal_100,"
        " default_portion_g) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {call.user().id, text(food, "name", maxNameBytes), values["protein_g_100"], values["fat_g_100"],
         values["carb_g_100"], values["ethanol_g_100"], values["effective_kcal_100"],
         portion.is_null() ? Json() : Json(amount(food, "default_portion_g", maxMassG))});
  }
}

void save(Call& call) {
  refuseTargetUser(call);
  const Json& body = call.json();
  // The id is read from the body itself, not from the recipe object inside it. Zero, also the
  // default, creates a recipe.
  const std::int64_t id = count(body, "id", 0);
  // Stays null for a new recipe, so later reads of it have to be guarded by id > 0.
  Json stored;
  if (id > 0) {
    stored = ownRecipe(call, id);
    // The revision check comes before the components are resolved and before anything is written.
    expectRevision(body, stored["revision"].get<std::int64_t>());
  }
  const Json& recipe = object(body, "recipe");
  const std::string name = text(recipe, "name", maxNameBytes, "");
  if (name.empty()) refused("a recipe needs a name");
  const Json& output = member(recipe, "output_mass_g");
  // Writing the test as !(x > 0) also turns away NaN, for which every comparison is false.
  if (!output.is_number() || !(output.get<double>() > 0) || output.get<double>() > maxMassG) {
    refused("output_mass_g must be above 0");
  }
  const Json& sent = member(recipe, "items");
  if (!sent.is_array()) refused("items must be a list");
  Json items = Json::array();
  bool food = false;
  // Each component is resolved before the transaction opens, so a refused one ends the request
  // with nothing written.
  for (const auto& component : sent) {
    items.push_back(componentOf(call, component, id));
    food = food || items.back()["source_code"] != "water";
  }
  // This also catches an empty list, since the flag is then never set.
  if (!food) refused("a recipe needs a component besides water");
  const Json values = per100(items, output.get<double>());

  // The foods, the recipe and its version are written in one transaction, because the rows refer
  // to each other.
  const Json saved = call.db.transaction([&] {
    saveManualFoods(call, body);
    std::int64_t recipeId = id;
    // A recipe whose current version is 3 gets version 4; a new one starts at 1. Earlier versions
    // are left in place, as other recipes may name them.
    const std::int64_t versionNo = id > 0 ? stored["version_no"].get<std::int64_t>() + 1 : 1;
    if (recipeId == 0) {
      // The recipe and its version each need the other's id. The recipe goes in first with
      // version_id 0, then the version is inserted with the recipe's id, and the update below
      // fills in the real version_id.
      call.db.execute("INSERT INTO recipes (owner_id, name, version_id, output_mass_g) VALUES (?, ?, 0, ?)",
                      {call.user().id, name, output});
      recipeId = call.db.lastInsertId();
    }
    std::vector<Json> numbers = {values["protein_g_100"], values["fat_g_100"], values["carb_g_100"],
                                 values["ethanol_g_100"], values["effective_kcal_100"]};
    // The order here must match the column list of the insert: recipe, number, output, the five
    // values, then the items.
    std::vector<Json> version = {recipeId, versionNo, output};
    version.insert(version.end(), numbers.begin(), numbers.end());
    version.push_back(items.dump());
    call.db.execute(
        "INSERT INTO recipe_versions (recipe_id, version_no, output_mass_g, protein_g_100, fat_g_100, carb_g_100,"
        " ethanol_g_100, effective_kcal_100, items_json) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        version);
    // Has to be read right after the insert above, before another insert replaces it.
    const std::int64_t versionId = call.db.lastInsertId();
    // This row follows the SET list of the update, with the recipe's id last for its WHERE clause.
    // The recipe thus repeats the data of its current version, so get can read it without a join.
    std::vector<Json> row = {name, versionId, versionNo, output};
    row.insert(row.end(), numbers.begin(), numbers.end());
    row.push_back(items.dump());
    row.push_back(recipeId);
    // The revision goes up only when an existing recipe is saved; creating one leaves it as the
    // first insert set it, although that also passes through this update.
    call.db.execute(
        "UPDATE recipes SET name = ?, version_id = ?, version_no = ?, output_mass_g = ?, protein_g_100 = ?,"
        " fat_g_100 = ?, carb_g_100 = ?, ethanol_g_100 = ?, effective_kcal_100 = ?, items_json = ?,"
        " revision = revision + " + std::string(id > 0 ? "1" : "0") + " WHERE id = ?",
        row);
    // Read back after the update, so the caller receives the new revision and version_id to use in
    // its next save.
    return call.db.queryOne(
        "SELECT id, revision, version_id, version_no, name, output_mass_g FROM recipes WHERE id = ?", {recipeId});
  });
  call.replyJson({{"ok", true}, {"recipe", saved}});
}

}  // namespace

void addRecipes(Service& service) {
  // The three routes share one path and are told apart by their action. The handlers rely on
  // signedIn, since it makes the service ask for the user before calling them.
  service.add({{"POST"}, path, "get", Access::signedIn, get});
  service.add({{"POST"}, path, "copy_collection_preview", Access::signedIn, copyPreview});
  service.add({{"POST"}, path, "save", Access::signedIn, save});
}

}  // namespace zem::stand_in::endpoints
