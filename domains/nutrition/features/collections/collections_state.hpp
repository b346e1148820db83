#pragma once
// What the collections page shows: the published food collections with the user's
// subscriptions, the items of the one previewed and the collection recipe opened from it. The
// nutrition domain owns the record; the collections controller writes it and the screen reads it.
// A collection is held by pointer, so "the collection still previewed" is that very entry.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/nutrition/load_status.hpp"
#include "engine/json.hpp"

namespace zem::domains::nutrition::features::collections::collections_state {

// A collection as the service sent it (`id`, `title`, `description`, `subscribed`,
// `display_enabled`, `item_count`) and the client's `_busy` while its subscription changes.
using CollectionPtr = std::shared_ptr<Json>;

// The page shown: the list of collections, one collection's items, or one of its recipes.
enum class Mode { list, preview, recipe };

struct CollectionsState {
  LoadStatus status = LoadStatus::idle;  // of the list
  Mode mode = Mode::list;
  std::vector<CollectionPtr> collections;
  CollectionPtr selected;                  // the previewed collection
  Json items = Json::array();              // its items as the service sent them
  std::optional<LoadStatus> detailStatus;  // of the items; none before they are asked for
  // The recipe asked for last: its name titles the page, and with its version it picks the reply.
  std::optional<std::string> recipeName;
  Json recipeVersionId;
  std::optional<Json> recipe;              // the recipe details
  std::optional<LoadStatus> recipeStatus;  // none before a recipe is asked for
  bool richTotals = false;
};

// True or 1, as a number or a text.
bool isSubscribed(const Json& collection);

}  // namespace zem::domains::nutrition::features::collections::collections_state
