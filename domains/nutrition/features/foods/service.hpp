#pragma once
// Every request of the personal food library: the list, the collections it draws from, food and
// recipe reads, saves, archive, restore and delete, and the recipe editor's component search.
// Each body carries the current `locale`; no request carries the coached athlete's cookie, so
// the library is always the signed-in user's own.
#include <string>

#include "engine/json.hpp"
#include "src/net/http_client.hpp"

namespace zem::core::app_context { class AppContext; }
namespace zem::i18n::runtime { class MessageLookup; }

namespace zem::domains::nutrition::features::foods::service {

using Callback = net::http_client::Callback;

struct ListOptions {
  bool includeFoods = true;
  bool includeRecipes = true;
  bool showArchive = false;
  std::string query;
  std::string sort = "name_asc";
  int page = 1;
  int pageSize = 10;
};

class Service {
 public:
  // The context's server, else the service's own site.
  explicit Service(const core::app_context::AppContext& context);

  // The reply's `foods` come normalized (an empty list when the data has none).
  void list(const ListOptions& options, Callback callback);
  void sources(Callback callback);
  void setSource(const Json& collection, bool enabled, Callback callback);
  void getFood(const Json& id, Callback callback);
  // "create", "copy" and "save_as_new" make a new food; "save_as_new" leaves the barcode behind.
  void saveFood(const std::string& kind, const Json& food, Callback callback);
  // Hides or archives the row by its type, or restores it when it is archived.
  void archive(const Json& row, Callback callback);
  void remove(const Json& row, Callback callback);  // delete
  void collectionRecipeCopyPreview(const Json& row, Callback callback);
  void getRecipe(const Json& id, Callback callback);
  void getCollectionRecipe(const Json& versionId, Callback callback);
  void getRecipeDetails(const Json& id, Callback callback);
  void recipePreview(const Json& draft, Callback callback);
  void saveRecipe(const std::string& kind, const Json& draft, const Json& manualFoods, Callback callback);
  void searchRecipeComponents(const std::string& query, const Json& recipeId, Callback callback);

  std::string baseUrl;

 private:
  void post(const char* path, Json body, Callback callback) const;
  std::string locale() const;
  const i18n::runtime::MessageLookup* i18n_ = nullptr;
};

}  // namespace zem::domains::nutrition::features::foods::service
