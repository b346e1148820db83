#pragma once
// What the food library page shows and edits: the listed page under its options, the subscribed
// collections it draws from, the food editor's draft, the recipe editor's draft and the recipe
// opened read-only. The foods controller owns the one record for its whole life and writes it;
// the screen reads it.
#include <optional>
#include <string>

#include "domains/nutrition/features/collections/collections_state.hpp"
#include "domains/nutrition/load_status.hpp"
#include "engine/json.hpp"
#include "engine/timers.hpp"

namespace zem::domains::nutrition::features::foods::foods_state {

namespace collections_state = collections::collections_state;

inline constexpr int defaultPageSize = 10;
inline constexpr const char* defaultSort = "name_asc";

// The library's page: the list, the food editor, the recipe editor, or a collection's recipe viewed.
enum class Mode { list, food, recipe, view };

// What an open editor edits: a new item, the item itself, or a copy that is saved as a new one.
enum class EditorMode { create, edit, copy };
// The mode's word, as a save names its kind and the recipe draft file keeps it.
const char* editorModeText(EditorMode mode);
// The mode a stored draft names; any other value opens a new item.
EditorMode editorModeFrom(const Json& text);

struct FoodsState {
  LoadStatus status = LoadStatus::idle;  // never `loading`: a load in flight sets `loading`
  Mode mode = Mode::list;
  Json rows = Json::array();             // the current page of food rows
  std::optional<Json> meta;              // `page`, `page_count`, `total` of the last list reply
  Json sources = Json::array();  // the subscribed collections
  std::string query;
  std::string sort = defaultSort;
  int page = 1;
  int pageSize = defaultPageSize;
  bool showArchive = true, includeFoods = true, includeRecipes = true;
  bool showEthanol = false;
  bool loading = false;  // a list load, archive, delete or recipe load is in flight
  bool saving = false;   // a food or recipe save is in flight
  std::optional<std::string> error;  // code of the last failed operation
  engine::TimerHandle queryTimer = 0, recipeSearchTimer = 0;  // 0: none pending

  // The food editor.
  EditorMode editorMode = EditorMode::create;
  std::optional<Json> draft;
  std::string baseline;  // the food signature at opening
  bool dirty = false, validationError = false;
  bool saveFailed = false;  // the last save failed otherwise than by the rules or status 400

  // The recipe editor.
  std::optional<Json> recipeDraft;
  std::string recipeBaseline;  // the recipe's canonical text at opening
  bool recipeDirty = false;
  std::string recipeQuery;
  Json recipeSuggestions = Json::array();
  bool recipeError = false;
  std::optional<int> recipeRevealIndex;  // 1-based component the next drawing scrolls to

  std::optional<collections_state::CollectionsState> viewRecipe;  // mode "view"
};

// The list options the setting `nutritionFoods` keeps, read leniently: anything but false is
// true, a missing sort is "name_asc", a page size that is no number is 10.
struct StoredOptions {
  bool showArchive = true, includeFoods = true, includeRecipes = true;
  std::string sort = defaultSort;
  int pageSize = defaultPageSize;
};
StoredOptions readStored(const Json& setting);

// Empties the record and applies the stored options and the ethanol column.
void resetTo(FoodsState& state, const StoredOptions& stored, bool showEthanol);

}  // namespace zem::domains::nutrition::features::foods::foods_state
