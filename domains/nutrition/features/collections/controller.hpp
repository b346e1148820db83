#pragma once
// The collections page's state machine: loads the published collections (a load asked while one
// runs joins it), changes one subscription at a time per collection, previews a collection's
// items and opens one of its recipes read-only. Replies for a list, a preview or a recipe that is
// no longer the one asked for are dropped (the domain refills the record in place on sign-out or
// a subject change); nothing is cancelled.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "domains/nutrition/features/collections/collections_state.hpp"
#include "domains/nutrition/service.hpp"

namespace zem::domains::nutrition::features::collections::controller {

using collections_state::CollectionPtr;
using collections_state::CollectionsState;
using service::Callback;
using service::RequestResult;

struct Options {
  std::shared_ptr<CollectionsState> state;        // required
  std::shared_ptr<service::Service> service;      // required
  std::function<void()> invalidate;               // required
  std::function<bool()> isAlive;                  // default: always
  std::function<void()> resetScroll;              // default: nothing
};

// The screen's callbacks.
struct Ui {
  std::function<void()> load;
  std::function<void(const CollectionPtr& collection, bool on)> subscribe;
  std::function<void(const CollectionPtr& collection)> preview;
  std::function<void(const Json& item)> recipe;
  std::function<bool()> back;
};

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  // Raises "collections state is required", "nutrition service is required" or "invalidate
  // callback is required".
  static std::shared_ptr<Controller> create(Options options);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Without a callback the page is redrawn when the load ends.
  void load(Callback callback = nullptr);
  void subscribe(const CollectionPtr& collection, bool on);
  void preview(const CollectionPtr& collection);
  void previewRecipe(const Json& item);
  // Recipe to preview, preview to list; false in the list.
  bool back();
  // {ok, cached} at once while the list is ready, else a load.
  void prepare(Callback callback);

  std::shared_ptr<CollectionsState> state;
  Ui ui;

 private:
  explicit Controller(Options options);
  bool alive() const { return !options_.isAlive || options_.isAlive(); }
  void finishLoad(RequestResult result);

  Options options_;
  std::vector<Callback> waiters_;
  bool redrawAfterLoad_ = false;
  std::uint64_t loads_ = 0;  // numbers the list requests
};

}  // namespace zem::domains::nutrition::features::collections::controller
