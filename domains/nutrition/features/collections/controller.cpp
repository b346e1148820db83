/*
 * Moves the shared collections record between list, preview and recipe and fills it from service
 * replies. Opening a preview or a recipe writes the loading state and redraws before the request
 * goes out, so the page changes at once. Reply handlers hold the controller weakly and check that
 * it is still alive before they write. The screen reaches these methods through the `ui` callbacks
 * that `create` sets.
 */
#include "domains/nutrition/features/collections/controller.hpp"

#include <cstdint>
#include <utility>

#include "engine/error.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::collections::controller {

namespace {

using util::json_member::member;

std::string nameOf(const Json& item) {
  const Json name = item.is_object() ? item.value("name", Json()) : Json();
  return name.is_null() ? "" : util::text_form::of(name);
}

// Null when the item has no version; two nulls compare equal, so such recipes are told apart by
// name alone.
Json versionOf(const Json& item) { return item.is_object() ? item.value("version_id", Json()) : Json(); }

}  // namespace

std::shared_ptr<Controller> Controller::create(Options options) {
  if (!options.state) throw Error("collections state is required");
  if (!options.service) throw Error("nutrition service is required");
  if (!options.invalidate) throw Error("invalidate callback is required");
  std::shared_ptr<Controller> controller(new Controller(std::move(options)));
  // The callbacks live inside the controller, so a shared pointer in them would keep it alive for
  // good. Once it is gone they do nothing, and `back` answers false.
  std::weak_ptr<Controller> weak = controller;
  controller->ui.load = [weak] {
    if (auto self = weak.lock()) self->load();
  };
  controller->ui.subscribe = [weak](const CollectionPtr& collection, bool on) {
    if (auto self = weak.lock()) self->subscribe(collection, on);
  };
  controller->ui.preview = [weak](const CollectionPtr& collection) {
    if (auto self = weak.lock()) self->preview(collection);
  };
  controller->ui.recipe = [weak](const Json& item) {
    if (auto self = weak.lock()) self->previewRecipe(item);
  };
  controller->ui.back = [weak] {
    auto self = weak.lock();
    return self && self->back();
  };
  return controller;
}

// `state` is declared before `options_`, so it is copied before the options are moved away.
Controller::Controller(Options options) : state(options.state), options_(std::move(options)) {}

void Controller::load(Callback callback) {
  if (callback) {
    // Queued before the loading test below, so a caller that joins a running load is answered too:
    // two `prepare` calls during one load send one request.
    waiters_.push_back(std::move(callback));
  } else {
    redrawAfterLoad_ = true;
  }
  if (state->status == LoadStatus::loading) return;
  state->status = LoadStatus::loading;
  state->mode = collections_state::Mode::list;
  state->richTotals = false;
  // If load 1 is running, the record is reset and load 2 starts, the status reads loading again;
  // only the number shows that reply 1 is old.
  const std::uint64_t number = ++loads_;
  std::weak_ptr<Controller> weak = weak_from_this();
  options_.service->loadCollections([weak, number](RequestResult result) {
    auto self = weak.lock();
    if (!self || !self->alive()) return;
    // The record refilled meanwhile (a sign-out, another subject) or a newer load: this list is
    // not the one the page now waits for.
    if (number != self->loads_ || self->state->status != LoadStatus::loading) return;
    self->finishLoad(std::move(result));
  });
}

void Controller::finishLoad(RequestResult result) {
  state->status = result.ok ? LoadStatus::ready : LoadStatus::error;
  // Entries get new pointers with each finished load, even when the service sends the same
  // collections. A failure, or a reply without an array, leaves the list empty.
  state->collections.clear();
  const Json& list = member(result.data, "collections");
  if (result.ok && list.is_array()) {
    for (const auto& entry : list) state->collections.push_back(std::make_shared<Json>(entry));
  }
  // Taken out before any waiter runs: a waiter may call `load` again, and its callback must then
  // wait for the new request instead of changing the vector being walked.
  auto waiters = std::exchange(waiters_, {});
  const bool redraw = std::exchange(redrawAfterLoad_, false);
  for (auto& waiter : waiters) waiter(result);
  if (redraw) options_.invalidate();
}

void Controller::subscribe(const CollectionPtr& collection, bool on) {
  // The mark sits on the shared entry, so a second press is ignored until the reply, while other
  // collections can still change.
  if (!collection || !collection->is_object() || collection->value("_busy", false) == true) return;
  (*collection)["_busy"] = true;
  std::weak_ptr<Controller> weak = weak_from_this();
  options_.service->setCollectionSubscription(*collection, on, [weak, collection, on](RequestResult result) {
    auto self = weak.lock();
    if (!self || !self->alive()) return;
    // Removed on failure as well, so the user can try again; `subscribed` then keeps its old
    // value.
    collection->erase("_busy");
    if (result.ok) {
      (*collection)["subscribed"] = on;
      // Subscribing also turns display on; unsubscribing leaves that flag as it was.
      if (on) (*collection)["display_enabled"] = true;
    }
    self->options_.invalidate();
  });
}

void Controller::preview(const CollectionPtr& collection) {
  if (!collection) return;
  state->mode = collections_state::Mode::preview;
  state->selected = collection;
  // Emptied first, so the previous collection's rows never stand under the new title.
  state->items = Json::array();
  state->detailStatus = LoadStatus::loading;
  if (options_.resetScroll) options_.resetScroll();
  options_.invalidate();
  std::weak_ptr<Controller> weak = weak_from_this();
  options_.service->loadCollectionItems(*collection, [weak, collection](RequestResult result) {
    auto self = weak.lock();
    // After A and then B are opened, A's reply finds B selected and is dropped; after `back` to
    // the list the selection is null. Opening a recipe keeps the selection, so items may still
    // arrive behind it.
    if (!self || !self->alive() || self->state->selected != collection) return;
    const Json& items = member(result.data, "items");
    self->state->detailStatus = result.ok ? LoadStatus::ready : LoadStatus::error;
    self->state->items = result.ok && items.is_array() ? items : Json::array();
    self->options_.invalidate();
  });
}

void Controller::previewRecipe(const Json& item) {
  const std::string name = nameOf(item);
  const Json version = versionOf(item);
  state->mode = collections_state::Mode::recipe;
  state->richTotals = true;
  state->recipeName = name;
  state->recipeVersionId = version;
  state->recipe.reset();
  state->recipeStatus = LoadStatus::loading;
  if (options_.resetScroll) options_.resetScroll();
  options_.invalidate();
  std::weak_ptr<Controller> weak = weak_from_this();
  options_.service->loadCollectionRecipe(item, [weak, name, version](RequestResult result) {
    auto self = weak.lock();
    if (!self || !self->alive()) return;
    // The name alone would let a late reply for another collection's recipe of that name in.
    auto& shown = *self->state;
    if (shown.recipeName != name || shown.recipeVersionId != version) return;
    const Json& recipe = member(result.data, "recipe");
    shown.recipeStatus = result.ok ? LoadStatus::ready : LoadStatus::error;
    if (result.ok) {
      // A successful reply without a recipe object still yields an empty one, so a ready status
      // comes with a recipe.
      shown.recipe = recipe.is_object() ? recipe : Json::object();
    } else {
      shown.recipe.reset();
    }
    self->options_.invalidate();
  });
}

bool Controller::back() {
  if (state->mode == collections_state::Mode::recipe) {
    // The selection and its items stay, so the preview returns without a new request.
    state->mode = collections_state::Mode::preview;
    state->richTotals = false;
    state->recipe.reset();
    state->recipeStatus.reset();
  } else if (state->mode == collections_state::Mode::preview) {
    state->mode = collections_state::Mode::list;
    state->richTotals = false;
    state->selected.reset();
    state->detailStatus.reset();
    state->items = Json::array();
  } else {
    // Nothing was closed, so there is no scroll reset or redraw.
    return false;
  }
  if (options_.resetScroll) options_.resetScroll();
  options_.invalidate();
  return true;
}

void Controller::prepare(Callback callback) {
  // Only a ready list is answered here, before `prepare` returns; an idle or failed one is loaded,
  // and a running load is joined.
  if (state->status == LoadStatus::ready) {
    if (callback) callback(net::request_result::answeredFromCache());
    return;
  }
  load(std::move(callback));
}

}  // namespace zem::domains::nutrition::features::collections::controller
