/*
 * Turns the screen's callbacks into state changes, service requests and redraws. A callback from
 * the `ui` table lands in a setter, which edits `state`, writes the setting where the option is a
 * kept one, and calls load(). The answer comes back through reply() to finishList(), which fills
 * the state and then lets settle() deal with whatever was asked meanwhile. Row writes take the
 * same busy flag and also end in settle(), so an operation that clears the flag must call it, or
 * remembered loads and kept callbacks would stay waiting.
 */
#include "domains/nutrition/features/foods/controller.hpp"

#include <cmath>
#include <tuple>
#include <utility>

#include "domains/nutrition/features/recipe/screen.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::foods::controller {

namespace {

using util::json_member::member;

// Compares the same seven fields listOptions() fills. An option added there but not here would
// look unchanged to settle(), which would then drop a remembered load that is needed.
bool sameOptions(const service::ListOptions& a, const service::ListOptions& b) {
  auto tie = [](const service::ListOptions& o) {
    return std::tie(o.includeFoods, o.includeRecipes, o.showArchive, o.query, o.sort, o.page, o.pageSize);
  };
  return tie(a) == tie(b);
}

// The answer both() gives when neither part failed, since it has two replies and no single one to
// pass on.
RequestResult succeeded() {
  RequestResult result;
  result.ok = true;
  result.status = 200;
  result.data = Json{{"ok", true}};
  return result;
}

bool subscribed(const Json& collection) {
  return collection.is_object() && foods_state::collections_state::isSubscribed(collection);
}

// Page numbers and sizes from whatever the control sent; nothing when it is no finite number.
std::optional<int> wholeOf(const Json& value) {
  const auto number = util::lenient_number::readDouble(value);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  // The fraction is cut off, so 2.9 becomes 2.
  return static_cast<int>(*number);
}

}  // namespace

std::shared_ptr<Controller> Controller::create(Options options) {
  if (!options.context) throw Error("app context is required");
  if (!options.service) throw Error("foods service is required");
  if (!options.invalidate) throw Error("invalidate callback is required");
  if (!options.scrollPositions) throw Error("scroll positions are required");
  std::shared_ptr<Controller> controller(new Controller(std::move(options)));
  // The controller owns `ui`, so a strong pointer inside these entries would form a cycle and keep
  // it alive for good. Once it is gone, the entries do nothing.
  std::weak_ptr<Controller> weak = controller;
  // Each entry reaches the controller while it lives.
  auto bind = [weak](auto method) {
    return [weak, method](auto&&... args) {
      if (auto self = weak.lock()) ((*self).*method)(std::forward<decltype(args)>(args)...);
    };
  };
  Ui& ui = controller->ui;
  ui.load = [weak](Callback callback) {
    if (auto self = weak.lock()) self->load(std::move(callback));
  };
  ui.sources = [weak](Callback callback) {
    if (auto self = weak.lock()) self->loadSources(std::move(callback));
  };
  ui.addFood = [weak] {
    if (auto self = weak.lock()) self->openFood(Json::object(), foods_state::EditorMode::create);
  };
  ui.addRecipe = bind(&Controller::addRecipe);
  ui.scanBarcode = [weak] {
    // The scanner is optional; without one the button has no effect.
    if (auto self = weak.lock(); self && self->options_.scanBarcode) self->options_.scanBarcode();
  };
  ui.query = bind(&Controller::setQuery);
  ui.sort = bind(&Controller::setSort);
  ui.archive = bind(&Controller::setArchive);
  ui.source = bind(&Controller::setSource);
  ui.page = bind(&Controller::setPage);
  ui.pageSize = bind(&Controller::setPageSize);
  ui.edit = bind(&Controller::edit);
  ui.copy = bind(&Controller::copy);
  ui.archiveRow = bind(&Controller::archiveRow);
  ui.remove = bind(&Controller::removeRow);
  ui.view = bind(&Controller::view);
  ui.changeFood = bind(&Controller::changeFood);
  ui.saveFood = bind(&Controller::saveFood);
  ui.cancel = bind(&Controller::cancel);
  ui.recipeChange = bind(&Controller::recipeChange);
  ui.recipeOutputSync = bind(&Controller::recipeOutputSync);
  ui.recipeItem = bind(&Controller::recipeItem);
  ui.recipeSearch = bind(&Controller::recipeSearch);
  ui.recipeAdd = bind(&Controller::recipeAdd);
  ui.recipeManual = bind(&Controller::recipeManual);
  ui.recipeRemove = bind(&Controller::recipeRemove);
  ui.recipeSave = bind(&Controller::recipeSave);
  return controller;
}

Controller::Controller(Options options) : options_(std::move(options)) {
  auto* settings = options_.context->settings;
  // A missing settings store or a value that is no object ends up as an empty object, so the reads
  // below have one to work on. The parsed options stay in stored_, from which reset() rebuilds the
  // state.
  snapshot_ = settings ? settings->get(settingKey, Json::object()) : Json::object();
  if (!snapshot_.is_object()) snapshot_ = Json::object();
  stored_ = foods_state::readStored(snapshot_);
  foods_state::resetTo(state, stored_, options_.showEthanol);
}

void Controller::redraw() const {
  if (alive()) options_.invalidate();
}

void Controller::setScroll(double offset) const { (*options_.scrollPositions)["foods"] = offset; }

service::ListOptions Controller::listOptions() const {
  return {.includeFoods = state.includeFoods,
          .includeRecipes = state.includeRecipes,
          .showArchive = state.showArchive,
          .query = state.query,
          .sort = state.sort,
          .page = state.page,
          .pageSize = state.pageSize};
}

void Controller::writeSetting() const {
  auto* settings = options_.context->settings;
  if (!settings) return;
  // The draft entry is carried over from the snapshot, so writing the list options does not blank
  // it.
  const Json& draft = member(snapshot_, "recipeDraft");
  // A refused or unsaved write leaves the options in the state only.
  settings->set(settingKey, {{"showArchive", state.showArchive},
                             {"includeFoods", state.includeFoods},
                             {"includeRecipes", state.includeRecipes},
                             {"sort", state.sort.empty() ? foods_state::defaultSort : state.sort},
                             {"pageSize", state.pageSize},
                             {"recipeDraft", draft.is_object() ? draft : Json::object()}});
}

void Controller::load(Callback callback) {
  // Calls made while busy collapse into one later load. Three of them keep up to three callbacks
  // but set a single flag, and settle() answers the callbacks together.
  if (state.loading) {
    if (callback) kept_.push_back(std::move(callback));
    remembered_ = true;
    return;
  }
  state.loading = true;
  state.error.reset();
  redraw();
  // Raised before use, so a real request has a serial of at least 1 and 0 is free to mean a reply
  // from before a reset.
  const std::uint64_t serial = ++listSerial_;
  // A copy, because the state may change while the request is under way; settle() needs to know
  // what was really asked.
  const service::ListOptions asked = listOptions();
  options_.service->list(asked, reply([serial, asked, callback = std::move(callback)](
                                          Controller& self, bool current, RequestResult result) {
    self.finishList(current ? serial : 0, asked, callback, std::move(result));
  }));
}

void Controller::finishList(std::uint64_t serial, const service::ListOptions& asked, Callback callback,
                            RequestResult result) {
  // From before a reset, or overtaken by a later list request: the state is not this reply's.
  if (serial != listSerial_ || serial == 0) {
    if (callback) callback(result);
    if (serial == 0) settle(result);
    return;
  }
  // Cleared before the callback and settle() run, since either may start a load, which would
  // otherwise just be remembered.
  state.loading = false;
  if (result.ok) {
    state.status = LoadStatus::ready;
    const Json& foods = member(result.data, "foods");
    state.rows = foods.is_array() ? foods : Json::array();
    const Json& meta = member(result.data, "meta");
    state.meta = meta.is_object() ? meta : Json::object();
    if (auto page = wholeOf(member(state.meta, "page"))) state.page = *page;
  } else {
    // The rows are left as they were, so a failed reload does not empty the list.
    state.status = LoadStatus::error;
    state.error = result.code.empty() ? "load_failed" : result.code;
  }
  // Recorded for failures too, so settle() does not repeat a failed request whose options are
  // still the current ones.
  applied_ = asked;
  // A caller that passes a callback takes over the redraw.
  if (callback) {
    callback(result);
  } else {
    redraw();
  }
  settle(result);
}

void Controller::settle(const RequestResult& result) {
  if (state.loading) return;  // what just ended started another busy operation: they wait for it
  // If the search text changed while a list was loading, the options differ and a new load starts;
  // the kept callbacks then wait for its reply. With equal options the remembered load is dropped
  // and the callbacks get the result at hand.
  if (std::exchange(remembered_, false) && !(applied_ && sameOptions(*applied_, listOptions()))) {
    load();
    return;
  }
  // The list is emptied before the calls, because a callback may call load() and add to kept_
  // during the loop.
  for (auto& callback : std::exchange(kept_, {})) callback(result);
}

// Unlike a failed list load, this leaves `status` alone: the list already loaded remains valid
// when a row or source change fails.
void Controller::failed(const RequestResult& result) {
  state.error = result.code.empty() ? "load_failed" : result.code;
}

void Controller::loadSources(Callback callback) {
  options_.service->sources(reply([callback = std::move(callback)](Controller& self, bool current,
                                                                   RequestResult result) {
    // A failed or outdated reply keeps the earlier sources. This request does not touch the busy
    // flag, so it can run beside a list load.
    if (current && result.ok) {
      Json sources = Json::array();
      const Json& collections = member(result.data, "collections");
      if (collections.is_array()) {
        for (const auto& collection : collections) {
          if (subscribed(collection)) sources.push_back(collection);
        }
      }
      self.state.sources = std::move(sources);
    }
    if (callback) {
      callback(result);
    } else if (current) {
      self.redraw();
    }
  }));
}

void Controller::both(Callback callback) {
  struct Joint {
    // Set to 2 before either part starts, so one that answers at once cannot finish the pair
    // early. Both parts share this record, which lives until the last of them lets go. If the
    // controller is no longer alive when a reply comes, reply() drops it and `done` is not called.
    int waiting = 2;
    std::optional<RequestResult> failure;
    Callback done;
  };
  auto joint = std::make_shared<Joint>();
  joint->done = std::move(callback);
  auto part = [joint](RequestResult result) {
    if (!result.ok && !joint->failure) joint->failure = std::move(result);
    if (--joint->waiting == 0 && joint->done) joint->done(joint->failure ? *joint->failure : succeeded());
  };
  loadSources(part);
  // When a load is already running, this part is kept and counted once that work settles.
  load(part);
}

void Controller::prepare(Callback callback) {
  if (state.status == LoadStatus::ready) {
    if (callback) callback(net::request_result::answeredFromCache());
    return;
  }
  openSavedDraft();
  both(std::move(callback));
}

void Controller::refresh(Callback callback) { both(std::move(callback)); }

void Controller::onLocaleChange() {
  // An open editor keeps its state. In list mode the idle status makes the next prepare() load
  // again instead of answering from the cache; nothing is requested here.
  if (state.mode != foods_state::Mode::list) return;
  state.status = LoadStatus::idle;
  state.rows = Json::array();
  state.sources = Json::array();
}

void Controller::setEthanol(bool on) { state.showEthanol = on; }

void Controller::setQuery(const std::string& text) {
  state.query = text;
  state.page = 1;
  // Each keystroke replaces the pending timer, so typing three letters with less than 260 ms
  // between them sends one request, for the full text.
  engine::runtime().timers().cancel(state.queryTimer);
  state.queryTimer = engine::runtime().performWithDelay(queryDelayMs, [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    // The timer has fired, so its id must not be left for a later cancel.
    self->state.queryTimer = 0;
    self->load();
  });
}

void Controller::setSort(const std::string& code) {
  state.sort = code;
  // The old page number means nothing in a new order, so the list starts over; the other filters
  // do the same.
  state.page = 1;
  writeSetting();
  load();
}

void Controller::setArchive(bool on) {
  state.showArchive = on;
  state.page = 1;
  writeSetting();
  load();
}

void Controller::setPage(const Json& value) {
  // Unreadable values and those below 1 lead to the first page: 0 gives 1, 3.7 gives 3. The page
  // is not part of the saved setting.
  state.page = std::max(1, wholeOf(value).value_or(1));
  load();
}

void Controller::setPageSize(const Json& value) {
  state.pageSize = wholeOf(value).value_or(foods_state::defaultPageSize);
  state.page = 1;
  writeSetting();
  load();
}

void Controller::setSource(const screen::SourcePill& pill) {
  const bool ownFoods = pill.id == "own_foods";
  if (ownFoods || pill.id == "own_recipes") {
    // A reference, so the toggle below changes the flag in the state itself.
    bool& include = ownFoods ? state.includeFoods : state.includeRecipes;
    include = !include;
    state.page = 1;
    writeSetting();
    load();
    return;
  }
  // A collection's switch is flipped by the service, and the state follows only after success: the
  // sources are fetched again for the pills and the list for its items.
  options_.service->setSource(pill.source, !pill.value, reply([](Controller& self, bool current, RequestResult result) {
    if (!current) return;
    if (result.ok) {
      self.loadSources();
      self.state.page = 1;
      self.load();
    } else {
      self.failed(result);
      self.redraw();
    }
  }));
}

void Controller::archiveRow(const Json& row) {
  // A second press while something is running is ignored, not queued.
  if (state.loading) return;
  state.loading = true;
  options_.service->archive(row, rowWriteDone());
}

// Archive, restore and delete end alike: the flag clears, a reload on success, else the error.
Callback Controller::rowWriteDone() {
  return reply([](Controller& self, bool current, RequestResult result) {
    if (current) {
      // Has to come before load(), which would otherwise find the flag set and only remember the
      // request.
      self.state.loading = false;
      if (result.ok) {
        self.load();
      } else {
        self.failed(result);
        self.redraw();
      }
    }
    // After a successful write the reload has set the flag again, so this returns at once and the
    // reload settles later. After a failure it releases what was waiting. It also runs for a reply
    // from before a reset.
    self.settle(result);
  });
}

void Controller::removeRow(const Json& row) {
  const Json name = row.is_object() ? row.value("name", Json("")) : Json("");
  engine::runtime().native().showAlert(
      webT("nutrition.foods.delete"), webT("nutrition.foods.delete_confirm", {{"name", name}}),
      {mobileT("prototype.cancel"), webT("nutrition.foods.delete")},
      [weak = weak_from_this(), row](int button) {
        auto self = weak.lock();
        // Button 1 is the second label, delete; 0 is cancel. The alert may be answered much later,
        // hence the fresh check that the controller is alive. The row is captured by value for the
        // same reason.
        if (!self || !self->alive() || button != 1) return;
        self->state.loading = true;
        self->options_.service->remove(row, self->rowWriteDone());
      });
}

double Controller::height(double width) {
  // A component just added is scrolled to the top of the viewport once, by the editor that knows
  // where its card lies.
  if (state.mode == foods_state::Mode::recipe && state.recipeRevealIndex) {
    setScroll(recipe::screen::itemOffset(state, width, *state.recipeRevealIndex));
  }
  // Cleared in the other modes as well, so an old index cannot move the scroll position later.
  // Asking for the height therefore changes state.
  state.recipeRevealIndex.reset();
  return screen::height(state, width);
}

void Controller::build(const screen::DrawContext& context) {
  screen::BuildContext full;
  // Copies the drawing half of the context; the handlers are then taken from `ui` at each build,
  // so an entry replaced there applies from the next one.
  static_cast<screen::DrawContext&>(full) = context;
  full.onAddFood = ui.addFood;
  full.onAddRecipe = ui.addRecipe;
  full.onScanBarcode = ui.scanBarcode;
  full.onQuery = ui.query;
  full.onSort = ui.sort;
  full.onArchive = ui.archive;
  full.onSource = ui.source;
  full.onPage = ui.page;
  full.onPageSize = ui.pageSize;
  full.onView = ui.view;
  full.onEdit = ui.edit;
  full.onCopy = ui.copy;
  full.onArchiveRow = ui.archiveRow;
  full.onDelete = ui.remove;
  full.onImage = options_.editImage;
  full.onFoodChange = ui.changeFood;
  full.onFoodSave = ui.saveFood;
  full.onEditorCancel = ui.cancel;
  full.onRecipeChange = ui.recipeChange;
  full.onRecipeOutputSync = ui.recipeOutputSync;
  full.onRecipeItem = ui.recipeItem;
  full.onRecipeSearch = ui.recipeSearch;
  full.onRecipeAdd = ui.recipeAdd;
  full.onRecipeManual = ui.recipeManual;
  full.onRecipeRemove = ui.recipeRemove;
  full.onRecipeSave = ui.recipeSave;
  screen::build(full, state);
}

bool Controller::back() {
  // False tells the caller that the list had nothing to close and the step back is still to be
  // handled.
  if (state.mode == foods_state::Mode::list) return false;
  cancel();
  return true;
}

void Controller::onRouteChange(const std::optional<std::string>& from, const std::string& to) {
  const bool leaving = from == "foods" && to != "foods";
  // Leaving the page discards an open food draft, while a recipe editor stays open for the return.
  if (leaving && state.mode == foods_state::Mode::food) {
    state.mode = foods_state::Mode::list;
    state.draft.reset();
    state.dirty = false;
  }
  // Without a previous route, `from` is empty and this counts as entering. While idle nothing is
  // refreshed here, as prepare() will fetch the sources with the list.
  if (to == "foods" && from != "foods" && state.status != LoadStatus::idle) loadSources();
}

void Controller::reset() {
  // The timers go first, because their ids are in the state about to be rebuilt. Raising the
  // generation then marks replies still on their way as outdated. The kept callbacks are not
  // dropped, so their callers can still be answered.
  destroy();
  ++generation_;
  remembered_ = false;
  foods_state::resetTo(state, stored_, options_.showEthanol);
}

void Controller::destroy() {
  auto& timers = engine::runtime().timers();
  // Swapping in 0 forgets the id, so a repeated call does not cancel the same timer twice.
  timers.cancel(std::exchange(state.queryTimer, 0));
  timers.cancel(std::exchange(state.recipeSearchTimer, 0));
}

}  // namespace zem::domains::nutrition::features::foods::controller
