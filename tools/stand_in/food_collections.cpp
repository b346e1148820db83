// /nutrition_collections_api.php: the published food collections with the caller's
// subscriptions, a subscription change (only the caller's own row) and a collection's items;
// /nutrition_recipes_api.php "collection_recipe_details": a published collection recipe version
// with its components and the nested recipes they name. What is not published answers 404.
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_fields.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace nutrition_fields;

// Serves the collections over POST, where a subscription is one row per caller and collection.
// Subscribing, unsubscribing and previewing first pass through publishedCollection, and the id it
// returns is what their own statement binds. Recipe details start from a published version, and
// recipeOf then walks its component rows recursively to build the reply tree. The function at the
// end binds the handlers to their action names for signed-in callers.
constexpr const char* collectionsPath = "/nutrition_collections_api.php";
constexpr const char* recipesPath = "/nutrition_recipes_api.php";
constexpr const char* notFound = "nutrition_collection_not_found";
// Published versions cannot name each other in a loop by hand, but a bound keeps a bad row harmless.
constexpr int maxNesting = 8;

// The published collection of the body's `collection_id`, else 404.
Json publishedCollection(Call& call) {
  // An unpublished collection and an unknown id both give no row, so the reply does not tell them
  // apart.
  Json collection = call.db.queryOne("SELECT id FROM food_collections WHERE id = ? AND published = 1",
                                     {count(call.json(), "collection_id")});
  if (collection.is_null()) throw HttpError(404, notFound, "no such collection");
  return collection;
}

void list(Call& call) {
  // The user test belongs in the ON clause: in WHERE it would drop the collections the caller has
  // not subscribed to. For those the joined row is empty, so subscribed is 0 and display_enabled
  // falls back to 0.
  auto rows = call.db.query(
      "SELECT c.id, c.title, c.description, s.user_id IS NOT NULL AS subscribed,"
      " coalesce(s.display_enabled, 0) AS display_enabled,"
      " (SELECT count(*) FROM food_collection_items i WHERE i.collection_id = c.id) AS item_count"
      " FROM food_collections c LEFT JOIN food_collection_subscriptions s"
      " ON s.collection_id = c.id AND s.user_id = ? WHERE c.published = 1 ORDER BY c.sort_order, c.id",
      {call.user().id});
  call.replyJson({{"ok", true}, {"collections", rows}});
}

void subscribe(Call& call) {
  refuseTargetUser(call);
  Json collection = publishedCollection(call);
  // Subscribing again keeps the single row and turns its display back on if it was switched off.
  // The conflict clause relies on a unique key over user_id and collection_id.
  call.db.execute(
      "INSERT INTO food_collection_subscriptions (user_id, collection_id, display_enabled) VALUES (?, ?, 1)"
      " ON CONFLICT (user_id, collection_id) DO UPDATE SET display_enabled = 1",
      {call.user().id, collection["id"]});
  call.replyJson({{"ok", true}, {"subscribed", true}, {"display_enabled", true}});
}

void unsubscribe(Call& call) {
  refuseTargetUser(call);
  Json collection = publishedCollection(call);
  // Deleting no row is no error, so a repeated call gets the same reply.
  call.db.execute("DELETE FROM food_collection_subscriptions WHERE user_id = ? AND collection_id = ?",
                  {call.user().id, collection["id"]});
  call.replyJson({{"ok", true}, {"subscribed", false}});
}

void previewItems(Call& call) {
  Json collection = publishedCollection(call);
  // version_id is the highest published version of the item. With versions 4 and 7 published and 9
  // not, it is 7; an item without a published version gets null.
  auto items = call.db.query(
      "SELECT i.id, i.item_type, i.name, i.protein_g_100, i.fat_g_100, i.carb_g_100, i.ethanol_g_100,"
      " i.effective_kcal_100, i.image_url, (SELECT max(v.id) FROM food_collection_recipe_versions v"
      " WHERE v.item_id = i.id AND v.published = 1) AS version_id"
      " FROM food_collection_items i WHERE i.collection_id = ? ORDER BY i.sort_order, i.id",
      {collection["id"]});
  call.replyJson({{"ok", true}, {"items", items}});
}

// Numbers as the service's database driver hands them over: as text.
Json asText(const Json& number) { return number.is_null() ? Json() : Json(number.dump()); }

// Builds one recipe level and calls itself for nested versions. The outermost call must pass depth
// 0, since the bound counts from there.
Json recipeOf(Call& call, const Json& version, int depth) {
  Json items = Json::array();
  for (const auto& row : call.db.query(
           "SELECT * FROM food_collection_recipe_components WHERE version_id = ? ORDER BY sort_order, id",
           {version["id"]})) {
    Json component = {{"source_code", row["source_code"]}, {"name", row["name"]},         {"mass_g", row["mass_g"]},
                      {"image_url", row["image_url"]},     {"sort_order", row["sort_order"]}};
    for (const char* key : {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "effective_kcal_100"}) {
      component[key] = asText(row[key]);
    }
    // The key is left out, not sent as null, when the component has no source item.
    if (!row["source_collection_item_id"].is_null()) component["source_collection_item_id"] = row["source_collection_item_id"];
    // Depths 0 to 7 open nested versions and depth 8 does not, so a version that names itself ends
    // after eight nested levels, its last components listed without a recipe.
    if (!row["nested_version_id"].is_null() && depth < maxNesting) {
      Json nested = call.db.queryOne("SELECT * FROM food_collection_recipe_versions WHERE id = ?",
                                     {row["nested_version_id"]});
      if (!nested.is_null()) {
        component["source_collection_recipe_version_id"] = nested["id"];
        component["recipe"] = recipeOf(call, nested, depth + 1);
      }
    }
    items.push_back(std::move(component));
  }
  return {{"version_id", version["id"]},
          {"version_no", version["version_no"]},
          {"output_mass_g", version["output_mass_g"]},
          {"image_url", version["image_url"]},
          {"items", std::move(items)}};
}

void recipeDetails(Call& call) {
  // Both flags must hold: a published version inside an unpublished collection is not found
  // either. The item is joined for its name, which the version row is not relied on to carry.
  Json version = call.db.queryOne(
      "SELECT v.*, i.name FROM food_collection_recipe_versions v JOIN food_collection_items i ON i.id = v.item_id"
      " JOIN food_collections c ON c.id = i.collection_id WHERE v.id = ? AND v.published = 1 AND c.published = 1",
      {count(call.json(), "version_id")});
  if (version.is_null()) throw HttpError(404, "nutrition_recipe_not_found", "no such published recipe version");
  Json recipe = recipeOf(call, version, 0);
  // recipeOf sets no name, so only the outermost recipe gets one here; a nested recipe is named by
  // its component.
  recipe["name"] = version["name"];
  call.replyJson({{"ok", true}, {"recipe", std::move(recipe)}});
}

}  // namespace

void addFoodCollections(Service& service) {
  auto route = [&](const char* path, const char* action, void (*handler)(Call&)) {
    service.add({{"POST"}, path, action, Access::signedIn, handler});
  };
  route(collectionsPath, "list", list);
  route(collectionsPath, "subscribe", subscribe);
  route(collectionsPath, "unsubscribe", unsubscribe);
  route(collectionsPath, "preview_items", previewItems);
  route(recipesPath, "collection_recipe_details", recipeDetails);
}

}  // namespace zem::stand_in::endpoints
