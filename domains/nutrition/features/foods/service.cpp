/*
 * Turns each operation on the food library into one POST to the foods, recipes or collections
 * endpoint. The public methods build a body with an `action` and pass it to post, which adds the
 * locale and sends it to baseUrl. Replies go to the callback as they come, except in list, which
 * normalizes the foods first. Rows to archive or delete and edited drafts pass through the model
 * before they are sent. Between calls the object keeps just the server address and a message
 * lookup it does not own.
 */
#include "domains/nutrition/features/foods/service.hpp"

#include <utility>

#include "domains/nutrition/features/foods/model.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::foods::service {

namespace {

constexpr const char* foodsPath = "/nutrition_foods_api.php";
constexpr const char* recipesPath = "/nutrition_recipes_api.php";
constexpr const char* collectionsPath = "/nutrition_collections_api.php";

using util::json_member::member;

// A draft without an id or revision sends 0, the same number that saveFood and saveRecipe send for
// a new item.
Json orZero(const Json& value) { return value.is_null() ? Json(0) : value; }

// Any other kind counts as a change of the existing item and keeps its id and revision.
bool makesNew(const std::string& kind) { return kind == "create" || kind == "copy" || kind == "save_as_new"; }

}  // namespace

Service::Service(const core::app_context::AppContext& context)
    : baseUrl(context.serverBaseUrl.empty() ? std::string(ZEM_SERVICE_SITE) : context.serverBaseUrl),
      i18n_(context.i18n) {}

// Read anew for every request, so a change of language shows in the next one. Without a message
// lookup it is "en".
std::string Service::locale() const { return i18n_ ? i18n_->getLocale() : "en"; }

void Service::post(const char* path, Json body, Callback callback) const {
  // Set last, so it replaces a `locale` the caller may have put in the body.
  body["locale"] = locale();
  net::http_client::request(baseUrl, path, "POST", std::move(body), std::move(callback));
}

void Service::list(const ListOptions& options, Callback callback) {
  post(foodsPath,
       {{"action", "list"},
        {"include_foods", options.includeFoods},
        {"include_recipes", options.includeRecipes},
        {"include_collections", true},
        {"include_archived", options.showArchive},
        {"query", options.query},
        {"sort_code", options.sort.empty() ? "name_asc" : options.sort},
        {"page", options.page},
        {"page_size", options.pageSize}},
       [callback = std::move(callback)](net::RequestResult result) {
         // A failed reply, or one whose data is no object, skips this step and reaches the
         // callback untouched, so the caller still learns of the error.
         if (result.ok && result.data && result.data->is_object()) {
           (*result.data)["foods"] = model::normalizeList(member(*result.data, "foods"));
         }
         callback(std::move(result));
       });
}

void Service::sources(Callback callback) { post(collectionsPath, {{"action", "list"}}, std::move(callback)); }

void Service::setSource(const Json& collection, bool enabled, Callback callback) {
  post(collectionsPath, {{"action", "set_display"}, {"collection_id", member(collection, "id")}, {"enabled", enabled}},
       std::move(callback));
}

void Service::getFood(const Json& id, Callback callback) {
  post(foodsPath, {{"action", "get"}, {"id", id}}, std::move(callback));
}

void Service::saveFood(const std::string& kind, const Json& food, Callback callback) {
  // Id and revision tell the server which item is meant: for a food with id 42 and revision 3,
  // "copy" sends 0 and 0, while a kind outside makesNew sends 42 and 3.
  const bool fresh = makesNew(kind);
  Json payload = model::foodPayload(food);
  if (kind == "save_as_new") payload.erase("barcode");
  post(foodsPath,
       {{"action", "save"},
        {"id", fresh ? Json(0) : orZero(member(food, "id"))},
        {"revision", fresh ? Json(0) : orZero(member(food, "revision"))},
        {"food", std::move(payload)}},
       std::move(callback));
}

void Service::archive(const Json& row, Callback callback) {
  // The typed reads below need `archived` to be a boolean and `item_type` a string, so they use
  // the normalized row, not the one passed in.
  const Json food = model::normalize(row);
  const bool archived = food["archived"].get<bool>();
  // Refers into `food`, which therefore has to stay in place and unchanged until the method ends.
  const std::string& type = food["item_type"].get_ref<const std::string&>();
  if (type == "collection") {
    // Collection entries are hidden, not archived. Their bodies carry no revision, and the id goes
    // under another key: `item_id` here, `recipe_id` for a collection's recipe.
    post(collectionsPath, {{"action", archived ? "restore" : "hide"}, {"item_id", member(food, "id")}},
         std::move(callback));
  } else if (type == "collection_recipe") {
    post(collectionsPath, {{"action", archived ? "restore_recipe" : "hide_recipe"}, {"recipe_id", member(food, "id")}},
         std::move(callback));
  } else {
    // The user's own items: an archived recipe goes to the recipes endpoint as "restore", a food
    // in use to the foods endpoint as "archive", both with the revision.
    post(type == "recipe" ? recipesPath : foodsPath,
         {{"action", archived ? "restore" : "archive"}, {"id", member(food, "id")}, {"revision", food["revision"]}},
         std::move(callback));
  }
}

void Service::remove(const Json& row, Callback callback) {
  const Json food = model::normalize(row);
  // A recipe is deleted through its own endpoint and any other type through the foods endpoint,
  // with the revision taken from the normalized row.
  post(food["item_type"] == "recipe" ? recipesPath : foodsPath,
       {{"action", "delete"}, {"id", member(food, "id")}, {"revision", food["revision"]}}, std::move(callback));
}

void Service::collectionRecipeCopyPreview(const Json& row, Callback callback) {
  // The copy is asked for by the row's `version_id`, not by its `id`.
  post(recipesPath, {{"action", "copy_collection_preview"}, {"version_id", member(row, "version_id")}},
       std::move(callback));
}

void Service::getRecipe(const Json& id, Callback callback) {
  post(recipesPath, {{"action", "get"}, {"id", id}}, std::move(callback));
}

void Service::getCollectionRecipe(const Json& versionId, Callback callback) {
  post(recipesPath, {{"action", "collection_recipe_details"}, {"version_id", versionId}}, std::move(callback));
}

void Service::getRecipeDetails(const Json& id, Callback callback) {
  post(recipesPath, {{"action", "details"}, {"id", id}}, std::move(callback));
}

void Service::recipePreview(const Json& draft, Callback callback) {
  // An unsaved draft can be previewed too: its missing id goes out as 0.
  post(recipesPath,
       {{"action", "preview"}, {"id", orZero(member(draft, "id"))}, {"recipe", model::recipePayload(draft, locale())}},
       std::move(callback));
}

void Service::saveRecipe(const std::string& kind, const Json& draft, const Json& manualFoods, Callback callback) {
  // The same rule as in saveFood. `manual_foods` goes out as an array in any case, empty when the
  // caller passes something else.
  const bool fresh = makesNew(kind);
  post(recipesPath,
       {{"action", "save"},
        {"id", fresh ? Json(0) : orZero(member(draft, "id"))},
        {"revision", fresh ? Json(0) : orZero(member(draft, "revision"))},
        {"recipe", model::recipePayload(draft, locale())},
        {"manual_foods", manualFoods.is_array() ? manualFoods : Json::array()}},
       std::move(callback));
}

void Service::searchRecipeComponents(const std::string& query, const Json& recipeId, Callback callback) {
  // Asks for just the first ten matches by name. The edited recipe's id is excluded so that it is
  // not offered as its own component; a recipe not yet saved sends 0. Unlike in list, the reply's
  // foods are not normalized.
  post(foodsPath,
       {{"action", "list"},
        {"query", query},
        {"sort_code", "name_asc"},
        {"page", 1},
        {"page_size", 10},
        {"include_foods", true},
        {"include_recipes", true},
        {"include_collections", true},
        {"exclude_recipe_id", orZero(recipeId)}},
       std::move(callback));
}

}  // namespace zem::domains::nutrition::features::foods::service
