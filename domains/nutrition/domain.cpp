/*
 * Joins the nutrition controllers into one domain and exposes it to the shell as a record of
 * functions. Building creates the service first, then the shared states, the image and barcode
 * flows and finally the controllers, which reach back through weak callbacks. Calls from the shell
 * pass through the current route, which is remembered between calls and picks the controller that
 * loads, measures, draws or handles back. History, collections and chart states are shared with
 * their controllers, so the domain reads and resets them directly. Drawing a page whose state is
 * idle schedules its load.
 */
#include "domains/nutrition/domain.hpp"

#include "domains/nutrition/features/history/screen.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::domain {

namespace {

namespace collections_state = features::collections::collections_state;
namespace foods_state = features::foods::foods_state;
namespace input_modal = ui::controls::input_modal;
using service::Callback;
using service::RequestResult;

// Also the list of known flags: build() walks these keys, so a stored flag with another name is
// not taken over.
const Json defaultVisible = {{"calories", true}, {"protein", true}, {"fat", false}, {"carb", false}};

using util::json_member::member;

// The shell's load record keeps its own `cached` flag.
shell::LoadResult loadResult(const RequestResult& result) {
  shell::LoadResult load = shell::fromRequest(result);
  load.cached = result.cached;
  return load;
}

// Wraps a shell callback for the controllers, converting the result on the way. An empty callback
// is accepted and the answer is then dropped.
Callback answering(shell::LoadCallback callback) {
  return [callback = std::move(callback)](const RequestResult& result) {
    if (callback) callback(loadResult(result));
  };
}

// A made-up success for routes that have nothing to load, so the caller still gets an answer.
RequestResult cachedOk() {
  RequestResult result;
  result.ok = true;
  result.status = 200;
  result.cached = true;
  return result;
}

void answerCached(const Callback& callback) {
  if (callback) callback(cachedOk());
}

// An empty function stays empty. Wrapped in the lambda it would look callable to a null test and
// throw when called.
today::controller::Add diaryAdd(const shell::Add& add) {
  if (!add) return nullptr;
  return [add](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
    add(component, parent, x, y);
  };
}

// Either sign is enough: a window of 800 x 600 counts as landscape whatever its orientation text
// says.
bool isLandscape(const ui::core::responsive::Metrics& metrics) {
  return metrics.orientation == "landscape" || metrics.width > metrics.height;
}

}  // namespace

std::string uiImagePath(const std::string& name) {
  // These names live in the folder shared between domains: btn_qr gives
  // assets/common/images/ui/btn_qr.png, while a name outside the list is looked for under the
  // nutrition folder.
  for (const char* shared : {"st_1", "st_2", "st_3", "btn_qr", "btn_scanner"}) {
    if (name == shared) return "assets/common/images/ui/" + name + ".png";
  }
  return "assets/domains/nutrition/images/ui/" + name + ".png";
}

// Only checks the context and completes the options. The wiring waits for build(), because
// weak_from_this() yields nothing until a shared_ptr owns the object.
Nutrition::Nutrition(core::app_context::AppContextPtr appContext, Options options)
    : context(std::move(appContext)), options_(std::move(options)) {
  if (!context) throw Error("nutrition domain requires an app context");
  const auto fallback = domain_controllers::placeholders();
  auto& factories = options_.controllers;
  // Each factory falls back on its own, so a caller may supply one real controller and leave the
  // rest as placeholders.
  if (!factories.foods) factories.foods = fallback.foods;
  if (!factories.settings) factories.settings = fallback.settings;
  if (!factories.collections) factories.collections = fallback.collections;
  if (!factories.graph) factories.graph = fallback.graph;
}

std::string Nutrition::uiImage(const std::string& name) const { return uiImagePath(name); }

void Nutrition::build() {
  // The callbacks below end up inside objects this domain owns. A strong pointer in them would
  // form a cycle and the domain would never be freed.
  std::weak_ptr<Nutrition> weak = weak_from_this();
  // Turns a member function into a callback that takes its arguments and does nothing once the
  // domain is gone.
  auto call = [weak](auto method) {
    return [weak, method](auto&&... args) {
      if (auto self = weak.lock()) ((*self).*method)(std::forward<decltype(args)>(args)...);
    };
  };
  auto aliveTest = [weak] {
    auto self = weak.lock();
    return self && self->isAlive();
  };
  auto redraw = call(&Nutrition::invalidate);
  // The context may bring its own settings store; otherwise the app-wide one is used.
  // makeHistory() makes the same choice, so both read the same store.
  auto* settingsStore = context->settings ? context->settings : &core::local_settings::instance();
  auto refreshReminders = [weak] {
    auto self = weak.lock();
    if (self && self->context->refreshReminders) self->context->refreshReminders();
  };

  // 1. The services.
  service = options_.service ? options_.service : std::make_shared<service::Service>(*context);

  // 2. The shared states; the chart starts from its stored period and visibility.
  const Json storedGraph = settingsStore->get("nutritionGraph", Json::object());
  // A missing or unreadable period becomes 30. graphPeriod_ has to be set before refillStates(),
  // which copies it into the chart state.
  const auto period = util::lenient_number::readDouble(member(storedGraph, "period"));
  graphPeriod_ = period ? *period : 30;
  refillStates();
  // The stored record may lack flags or hold others: each known flag falls back on its own.
  const Json& storedVisible = member(storedGraph, "visible");
  for (const auto& [flag, fallbackValue] : defaultVisible.items()) {
    // For example, a stored {"fat": true, "protein": 1} shows fat as stored, but protein takes its
    // default because 1 is not a boolean.
    const Json& stored = member(storedVisible, flag.c_str());
    graphState->visible[flag] = stored.is_boolean() ? stored : fallbackValue;
  }

  // The image flow and the barcode flows the controllers are handed.
  images::flow::Options imageOptions;
  // Needs the service created in step 1, as do the barcode callbacks and the controllers further
  // down.
  imageOptions.calls = images::flow::serviceCalls(service);
  auto drawingRoot = [weak]() -> engine::Group* {
    auto self = weak.lock();
    return self ? self->root : nullptr;
  };
  imageOptions.root = drawingRoot;
  imageOptions.theme = [weak] {
    auto self = weak.lock();
    return self ? self->context->theme : nullptr;
  };
  imageOptions.baseUrl = context->serverBaseUrl;
  imageOptions.locale = [weak]() -> std::string {
    auto self = weak.lock();
    return self && self->context->i18n ? self->context->i18n->getLocale() : "";
  };
  imageOptions.isAlive = aliveTest;
  // A domain that is gone counts as read-only, so a late image answer finds editing refused.
  imageOptions.isReadOnly = [weak] {
    auto self = weak.lock();
    return !self || self->isAthlete();
  };
  imageOptions.invalidate = redraw;
  imageOptions.setImageError = [weak](const std::optional<std::string>& code) {
    auto self = weak.lock();
    if (self && self->today) self->today->setImageError(code);
  };
  // Assigned only when given, so that an empty option does not overwrite the opener the flow's
  // options start with.
  if (options_.openEditor) imageOptions.openEditor = options_.openEditor;
  images = images::flow::Flow::create(std::move(imageOptions));
  auto editImage = [weak](const today::diary_state::ItemPtr& item) {
    if (auto self = weak.lock()) self->images->edit(item);
  };

  barcode_flows::Host host;
  host.isAlive = aliveTest;
  host.isVisible = [weak] {
    auto self = weak.lock();
    return self && self->visible;
  };
  host.root = drawingRoot;
  host.route = [weak]() -> std::string {
    auto self = weak.lock();
    return self ? self->route : "";
  };
  host.theme = [weak] {
    auto self = weak.lock();
    return self ? self->context->theme : nullptr;
  };
  // The lookups hold the service weakly, apart from the domain. If it is gone, no request starts
  // and the callback is not called.
  std::weak_ptr<service::Service> weakService = service;
  host.checkConnection = [weakService](Callback callback) {
    if (auto alive = weakService.lock()) alive->checkBarcodeConnection(std::move(callback));
  };
  host.lookup = [weakService](const Json& code, Callback callback) {
    if (auto alive = weakService.lock()) alive->lookupBarcode(code, std::move(callback));
  };
  // The controllers do not exist yet at this point. The callback finds today when a product
  // arrives, by which time build() has finished; the same holds for foods below.
  host.addBarcodeFood = [weak](const std::optional<Json>& food, const Json& code) {
    if (auto self = weak.lock()) self->today->addBarcodeFood(food, code);
  };
  host.openBarcodeFood = [weak](const std::optional<Json>& food, const Json& code) {
    if (auto self = weak.lock()) self->foods->openBarcodeFood(food, code);
  };
  // Kept in the domain as well as handed to the flows, so that back() and closeModals() can close
  // the very session the flows opened.
  scanner_ = options_.scanner.value_or(barcode_flows::platformScanner());
  host.scanner = scanner_;
  barcodes = std::make_unique<barcode_flows::BarcodeFlows>(std::move(host));
  auto scanBarcode = [weak] {
    if (auto self = weak.lock()) self->barcodes->add();
  };
  auto scanBarcodeBrowse = [weak] {
    if (auto self = weak.lock()) self->barcodes->browse();
  };

  // 3. The food library.
  const Json storedToday = settingsStore->get("today", Json::object());
  domain_controllers::FoodsOptions foodsOptions;
  foodsOptions.context = context.get();
  foodsOptions.invalidate = redraw;
  foodsOptions.isAlive = aliveTest;
  // The food library and the diary get the same map of offsets that scrollOptions() writes and
  // reset() clears.
  foodsOptions.scrollPositions = scroll;
  foodsOptions.editImage = editImage;
  foodsOptions.scanBarcode = scanBarcode;
  // Only a stored JSON true switches this on; a missing value or one of another type leaves it
  // off.
  foodsOptions.showEthanol = member(storedToday, "showEthanol") == true;
  foodsOptions.ownerId = [weak] {
    auto self = weak.lock();
    return self ? self->ownUserId() : 0;
  };
  foods = options_.controllers.foods(foodsOptions);

  // 4. The diary of the day.
  today::controller::Options todayOptions;
  todayOptions.context = context.get();
  todayOptions.service = service;
  todayOptions.invalidate = redraw;
  todayOptions.unauthorized = call(&Nutrition::unauthorized);
  todayOptions.isAlive = aliveTest;
  todayOptions.isActive = [weak] {
    auto self = weak.lock();
    return self && self->isActive();
  };
  todayOptions.editImage = editImage;
  todayOptions.scanBarcode = scanBarcode;
  todayOptions.scanBarcodeBrowse = scanBarcodeBrowse;
  todayOptions.scrollPositions = scroll;
  todayOptions.uiImage = uiImagePath;
  todayOptions.isReadOnly = [weak] {
    auto self = weak.lock();
    return self && self->isAthlete();
  };
  // The diary owns the switch and the food library follows it through this callback, which keeps
  // the two in step while both are alive.
  todayOptions.onEthanolChanged = [weak](bool on) {
    if (auto self = weak.lock()) self->foods->setEthanol(on);
  };
  todayOptions.onActivity = refreshReminders;
  todayOptions.screen = options_.todayScreen;
  today = today::controller::Controller::create(std::move(todayOptions));

  // 5. The nutrition settings.
  domain_controllers::SettingsOptions settingsOptions;
  settingsOptions.service = service;
  settingsOptions.invalidate = redraw;
  settingsOptions.isAlive = aliveTest;
  settingsOptions.isTrainerMode = [weak] {
    auto self = weak.lock();
    return self && self->isAthlete();
  };
  settingsOptions.onWeight = refreshReminders;
  settings = options_.controllers.settings(settingsOptions);

  // 6. The history.
  makeHistory();

  // 7. The collections.
  domain_controllers::CollectionsOptions collectionsOptions;
  // The same state object the domain holds: onLocaleChange(), canRefresh() and build() work on it
  // without asking the controller.
  collectionsOptions.state = collectionsState;
  collectionsOptions.service = service;
  collectionsOptions.invalidate = redraw;
  collectionsOptions.isAlive = aliveTest;
  collectionsOptions.resetScroll = [weak] {
    if (auto self = weak.lock()) (*self->scroll)["collections"] = 0;
  };
  collections = options_.controllers.collections(collectionsOptions);

  // 8. The chart.
  domain_controllers::GraphOptions graphOptions;
  graphOptions.context = context.get();
  graphOptions.state = graphState;
  graphOptions.service = service;
  graphOptions.invalidate = redraw;
  graphOptions.isAlive = aliveTest;
  graph = options_.controllers.graph(graphOptions);
}

// Separate from build() because reset() has to create the history controller again, with the same
// state object and service.
void Nutrition::makeHistory() {
  std::weak_ptr<Nutrition> weak = weak_from_this();
  history::controller::Options options;
  options.state = historyState;
  options.service = service;
  options.settings = context->settings ? context->settings : &core::local_settings::instance();
  options.invalidate = [weak] {
    if (auto self = weak.lock()) self->invalidate();
  };
  options.isAlive = [weak] {
    auto self = weak.lock();
    return self && self->isAlive();
  };
  options.resetScroll = [weak] {
    if (auto self = weak.lock()) (*self->scroll)["history"] = 0;
  };
  // Hands out a borrowed pointer into the diary controller's state. It must be asked for anew at
  // each use and not kept, and it is null once the domain is gone.
  options.todayDisplay = [weak]() -> const today::diary_state::DiaryState* {
    auto self = weak.lock();
    return self ? &self->today->displayState() : nullptr;
  };
  options.text = [](const std::string& key) { return zem::webT(key); };
  options.mobileText = [](const std::string& key) { return zem::mobileT(key); };
  history = history::controller::Controller::create(std::move(options));
}

// Assigns new contents through the existing pointers instead of replacing them, because the
// controllers hold the same objects and would otherwise keep working on the old ones. The chart's
// period and visible flags survive; its data and status do not.
void Nutrition::refillStates() {
  *historyState = history::history_state::HistoryState{};
  *collectionsState = {};
  // Copied first, since the assignment below overwrites the record it comes from.
  const Json visible = graphState->visible.is_object() ? graphState->visible : defaultVisible;
  *graphState = {.period = graphPeriod_, .visible = visible};
}

// The functions handed to the controllers.

void Nutrition::invalidate() {
  // Does nothing before attach() and after destroy(), so controllers may ask for a redraw at any
  // time.
  if (!destroyed && attached && attached->invalidate) attached->invalidate();
}

// Reports the most specific reason at hand: the service's code, else the status as text, else a
// fixed word. An empty code with status 401 gives "401", with status 0 "unauthorized".
void Nutrition::unauthorized(const RequestResult& result) {
  if (!attached || !attached->onUnauthorized) return;
  if (!result.code.empty()) return attached->onUnauthorized(result.code);
  attached->onUnauthorized(result.status ? std::to_string(result.status) : "unauthorized");
}

// Prefers the shell's timer when one is attached and falls back on the engine's.
engine::TimerHandle Nutrition::defer(double milliseconds, std::function<void()> callback) {
  if (attached && attached->defer) return attached->defer(milliseconds, std::move(callback));
  return engine::runtime().performWithDelay(milliseconds, std::move(callback));
}

// The domain-interface operations.

void Nutrition::takeRoute(const std::string& given) {
  // An empty route means no change: the last one taken stays current.
  if (!given.empty()) route = given;
}

void Nutrition::setGraphUser(const Json& userId) {
  // Anything but a number selects user 0, and a fraction is cut off: 12.9 becomes 12.
  const auto id = userId.is_number() ? std::optional<double>(userId.get<double>()) : std::nullopt;
  service->graphUserId = id ? static_cast<std::int64_t>(*id) : 0;
  // Idle makes the next build of the chart page load again, and dropping the data keeps the
  // previous user's values off it meanwhile.
  graphState->status = LoadStatus::idle;
  graphState->data.reset();
}

// Returns 0 when the subject is someone else or has no positive id. A subject without a kind
// counts as the user's own.
std::int64_t Nutrition::ownUserId() const {
  if (subject.value("kind", Json("self")) != "self") return 0;
  const auto id = util::lenient_number::readDouble(member(subject, "user_id"));
  return id && *id > 0 ? static_cast<std::int64_t>(*id) : 0;
}

void Nutrition::setSubject(const std::optional<Json>& given) {
  // Without a usable record the subject is the user himself with no permissions listed. The
  // service gets the same record, so requests and screens agree on whose data this is.
  subject = given && given->is_object() ? *given : Json{{"kind", "self"}, {"permissions", Json::object()}};
  service->setSubject(subject);
}

void Nutrition::attach(const shell::AttachContext& given, std::function<void(const std::string&)> accessChanged) {
  // The copy is kept because root below is a raw pointer taken from it, and later builds read root
  // and add from it again.
  attached = given;
  root = given.root.get();
  add = given.add;
  takeRoute(given.route);
  // An empty handler leaves the earlier one in place, so attaching again without one does not cut
  // off the access reports.
  if (accessChanged) onTrainerAccessChanged = std::move(accessChanged);
  std::weak_ptr<Nutrition> weak = weak_from_this();
  service->setAccessChanged([weak](const std::string& code) {
    auto self = weak.lock();
    if (self && self->onTrainerAccessChanged) self->onTrainerAccessChanged(code);
  });
}

void Nutrition::onLocaleChange() {
  foods->onLocaleChange();
  // The page goes back to its list, loaded again in the new language; the rest stays.
  collectionsState->status = LoadStatus::idle;
  collectionsState->mode = collections_state::Mode::list;
  collectionsState->collections.clear();
  collectionsState->items = Json::array();
  (*scroll)["collections"] = 0;
}

// Makes the given route current, then lets its controller answer. A route not listed here is
// answered at once with a cached success.
void Nutrition::prepareRoute(const std::string& given, Callback callback) {
  takeRoute(given);
  if (route == "today") return today->prepare(std::move(callback));
  if (route == "foods") return foods->prepare(std::move(callback));
  if (route == "settings") return settings->prepare(std::move(callback));
  if (route == "history") return history->prepare(std::move(callback));
  if (route == "collections") return collections->prepare(std::move(callback));
  if (route == "graph") return graph->prepare(std::move(callback));
  answerCached(callback);
}

void Nutrition::refreshRoute(const std::string& given, Callback callback) {
  takeRoute(given);
  // The diary uses the same call for preparing and refreshing; the other pages have a separate one
  // that loads again.
  if (route == "today") return today->prepare(std::move(callback));
  if (route == "foods") return foods->refresh(std::move(callback));
  if (route == "settings") return settings->refresh(std::move(callback));
  if (route == "history") return history->retry(std::move(callback));
  if (route == "collections") return collections->load(std::move(callback));
  if (route == "graph") return graph->load(std::move(callback));
  answerCached(callback);
}

// Asked before a refresh, but not a pure query: it also makes the given route current. Pages
// refuse while they load, save, hold unsaved changes or show something other than their main view.
bool Nutrition::canRefresh(const std::string& given) {
  takeRoute(given);
  if (input_modal::isOpen()) return false;
  if (route == "today") {
    const auto& state = today->state;
    // A refresh would drop the edits the autosave has not sent yet.
    return state.status == LoadStatus::ready && !state.saving && !state.deleteConfirm && !today->hasUnsentEdits();
  }
  if (route == "foods") {
    const auto state = foods->state();
    return state.status == LoadStatus::ready && state.mode == foods_state::Mode::list && !state.loading &&
           !state.saving && !state.dirty && !state.recipeDirty;
  }
  if (route == "settings") {
    const auto state = settings->state();
    return state.status == LoadStatus::ready && !state.saving && !state.weightDirty && !state.energyDirty && !state.targetsDirty;
  }
  // An opened day or a pending captcha would lose its place, so only the plain calendar may
  // refresh.
  if (route == "history") return historyState->status == LoadStatus::ready && !historyState->detail && !historyState->captcha;
  if (route == "collections")
    return collectionsState->status == LoadStatus::ready && collectionsState->mode == collections_state::Mode::list;
  if (route == "graph") return graphState->status == LoadStatus::ready;
  return true;
}

// Unlike the loading calls, which answer for unknown routes, this throws, because there is no
// sensible height to return.
double Nutrition::height(const std::string& given, double width, double viewportHeight,
                         const ui::core::responsive::Metrics& metrics) {
  takeRoute(given);
  if (route == "today") return today->height(width, viewportHeight, metrics);
  if (route == "foods") return foods->height(width);
  if (route == "settings") return settings->height(width);
  if (route == "history") {
    if (auto detail = historyState->detail) {
      // The diary screen measures from the state it is given, so the viewport facts are written
      // there before the call.
      detail->viewportHeight = viewportHeight;
      detail->isLandscape = isLandscape(metrics);
      return today->screen.height(*detail, width, viewportHeight);
    }
    return history::screen::height();
  }
  if (route == "collections") return collections->height(width);
  if (route == "graph") return graph->height(width);
  throw Error("No nutrition screen height for route " + route);
}

shell::ScrollOptions Nutrition::scrollOptions() {
  shell::ScrollOptions options;
  const auto found = scroll->find(route);
  // A page not scrolled yet starts at the top; find() avoids adding an entry just by asking.
  options.initialOffset = found == scroll->end() ? 0 : found->second;
  // The route is captured by value: a scroll event that arrives after the user has moved on is
  // still stored under the page it came from.
  options.onScroll = [weak = std::weak_ptr<Nutrition>(weak_from_this()), route = route](double offset) {
    auto self = weak.lock();
    if (!self) return;
    (*self->scroll)[route] = offset;
    // Holds the weak pointer and not self, so a redraw still waiting in the window does not keep
    // the domain alive.
    auto redraw = [weak] {
      if (auto owner = weak.lock()) owner->invalidate();
    };
    if (route == "foods") self->foodsRows_.scrolled(offset, redraw);
    if (route == "today") self->diaryCards_.scrolled(offset, redraw);
  };
  return options;
}

domain_controllers::BuildContext Nutrition::libraryContext(const shell::BuildContext& context) const {
  domain_controllers::BuildContext library;
  library.theme = context.theme;
  library.width = context.width;
  library.parent = context.parent;
  library.contentHeight = context.contentHeight;
  library.add = diaryAdd(add);
  library.uiImage = uiImagePath;
  library.baseUrl = this->context->serverBaseUrl;
  library.overlayParent = root;
  // In a const method shared_from_this() gives a pointer to const, but defer() below is not const,
  // hence the cast.
  std::weak_ptr<Nutrition> weak = std::const_pointer_cast<Nutrition>(shared_from_this());
  library.defer = [weak](double milliseconds, std::function<void()> callback) -> engine::TimerHandle {
    auto self = weak.lock();
    return self ? self->defer(milliseconds, std::move(callback)) : 0;
  };
  return library;
}

void Nutrition::idleLoad(bool idle, std::function<void(Callback)> load) {
  // The delay lets the build in progress finish before the load starts changing the state it draws
  // from. The load gets no callback, as nobody waits for it.
  if (idle) defer(1, [load = std::move(load)] { load(nullptr); });
}

void Nutrition::build(const shell::BuildContext& context) {
  takeRoute(context.route);
  // The attached root and add win over those of the build context and are read again at each
  // build.
  if (attached) {
    root = attached->root.get();
    add = attached->add;
  } else {
    root = context.root;
    add = context.add;
  }
  std::weak_ptr<Nutrition> weak = weak_from_this();
  if (route == "today") {
    today::controller::DrawContext draw{context.theme, context.width, context.parent, context.contentHeight,
                                        context.viewportHeight, diaryAdd(add)};
    // The window must be placed before built() is asked for the cards. The subscript creates an
    // offset of 0 for a page that has never been scrolled.
    diaryCards_.place((*scroll)["today"], context.viewportHeight, context.contentHeight);
    draw.cards = diaryCards_.built();
    return today->build(draw);
  }
  if (route == "foods") {
    auto library = libraryContext(context);
    // Only the list is long enough to need a window; the editors are built whole.
    const bool list = foods->state().mode == foods_state::Mode::list;
    foodsRows_.place((*scroll)["foods"], list ? context.viewportHeight : 0, context.contentHeight);
    library.rows = foodsRows_.built();
    return foods->build(library);
  }
  if (route == "settings") return settings->build(libraryContext(context));
  if (route == "history") return buildHistory(context);
  if (route == "collections") {
    collections->build(libraryContext(context));
    // The page is drawn first, even when idle, and the load follows. Once the load has moved the
    // status on from idle, further builds do not schedule another.
    return idleLoad(collectionsState->status == LoadStatus::idle, [weak](Callback callback) {
      if (auto self = weak.lock()) self->collections->load(std::move(callback));
    });
  }
  if (route == "graph") {
    graph->build(libraryContext(context));
    return idleLoad(graphState->status == LoadStatus::idle, [weak](Callback callback) {
      if (auto self = weak.lock()) self->graph->load(std::move(callback));
    });
  }
  throw Error("No nutrition renderer for route " + route);
}

// Draws either an opened day or the calendar. An opened day goes through the diary's own screen,
// but with the actions of the history controller, so taps act on that day and not on today.
void Nutrition::buildHistory(const shell::BuildContext& context) {
  if (auto detail = historyState->detail) {
    today::controller::DiaryBuildContext diary;
    diary.theme = context.theme;
    diary.width = context.width;
    diary.parent = context.parent;
    diary.contentHeight = context.contentHeight;
    diary.viewportHeight = context.viewportHeight;
    diary.baseUrl = this->context->serverBaseUrl;
    diary.add = diaryAdd(add);
    diary.uiImage = uiImagePath;
    diary.actions = history->actions();
    if (today->screen.build) today->screen.build(diary, *detail);
    return;
  }
  // Weak and bound to this controller instead of the domain: reset() replaces the controller, and
  // taps on an old calendar must not reach the new one.
  std::weak_ptr<history::controller::Controller> controller = history;
  history::screen::BuildContext calendar;
  calendar.theme = context.theme;
  calendar.width = context.width;
  calendar.parent = context.parent;
  calendar.add = diaryAdd(add);
  calendar.onRetry = [controller] {
    if (auto alive = controller.lock()) alive->retry();
  };
  calendar.onMonth = [controller](const std::string& month) {
    if (auto alive = controller.lock()) alive->month(month);
  };
  calendar.onOpen = [controller](const std::string& date, const Json& summary) {
    if (auto alive = controller.lock()) alive->open(date, summary);
  };
  history::screen::build(calendar, *historyState);
  if (historyState->status == LoadStatus::idle) {
    defer(1, [controller] {
      if (auto alive = controller.lock()) alive->retry();
    });
  }
}

today::controller::OverlayContext Nutrition::diaryOverlay(const shell::OverlayContext& context) const {
  return {context.theme, context.metrics, root ? root : context.root, diaryAdd(add), context.markModal};
}

void Nutrition::overlay(const shell::OverlayContext& context) {
  // Runs at each overlay pass on whatever route is current, not just on the history page.
  history->tick();
  if (historyState->captcha) history->drawCaptcha({context.theme, context.metrics, context.root, diaryAdd(context.add),
                                                   context.markModal});
  if (images->isSheetOpen()) {
    // Tells the shell that something modal is showing, before the sheet is drawn.
    if (context.markModal) context.markModal();
    images->drawSheet(context.root, context.theme, context.metrics);
  }
  if (route == "today") today->overlay(diaryOverlay(context));
}

void Nutrition::cancelWindowRedraws() {
  // Drops redraws the two windows have scheduled, which would otherwise fire for a page that was
  // left or reset.
  foodsRows_.cancel();
  diaryCards_.cancel();
}

void Nutrition::onRouteChange(const std::string& fromRoute, const std::string& toRoute, const std::string& reason) {
  takeRoute(toRoute);
  cancelWindowRedraws();
  // Passes on the route taken above and not toRoute, so an empty toRoute reaches the controllers
  // as the page that stays current.
  today->onRouteChange(fromRoute, route);
  foods->onRouteChange(fromRoute, route);
  // A day in an edit session stays open until its session ends; a viewed one goes.
  if ((route == "history" || reason == "drawer") && historyState->detail && !historyState->detail->editing) {
    historyState->detail.reset();
  }
  // Overlay and back reach only nutrition routes: elsewhere the captcha could not be closed.
  if (route != "history") historyState->captcha.reset();
}

void Nutrition::closeModals() {
  // A scanner handed in through the options may leave functions empty, so each one is tested
  // before its call.
  if (scanner_.isOpen && scanner_.isOpen() && scanner_.close) scanner_.close();
  if (input_modal::isOpen()) input_modal::close();
}

// Closes one layer for each press and returns true when it did: with the scanner open over a food
// editor, the first press closes the scanner and the next goes to the editor. False leaves the
// press to the caller.
bool Nutrition::back(const std::string& given) {
  takeRoute(given);
  if (scanner_.isOpen && scanner_.isOpen()) {
    if (scanner_.close) scanner_.close();
    return true;
  }
  if (input_modal::isOpen()) {
    input_modal::close();
    return true;
  }
  // closeSheet() both closes the sheet and reports whether there was one, so no separate test is
  // needed.
  if (images->closeSheet()) {
    invalidate();
    return true;
  }
  if (historyState->captcha) {
    historyState->captcha.reset();
    invalidate();
    return true;
  }
  if (route == "foods" && foods->back()) return true;
  if (route == "history" && historyState->detail) {
    if (historyState->detail->editing) {
      history->cancel();
    } else {
      history->exit();
    }
    return true;
  }
  return route == "collections" && collections->back();
}

// Returns the domain to an empty state for the user's own data while keeping it attached and
// usable. Modals close first, before the controllers they report to are cleared.
void Nutrition::reset() {
  closeModals();
  images->reset();
  today->reset();
  foods->reset();
  settings->reset();
  // Its destroy stops the session's timers for good, so a fresh controller takes the history over.
  history->destroy();
  makeHistory();
  setSubject(std::nullopt);
  refillStates();
  scroll->clear();
  cancelWindowRedraws();
}

void Nutrition::destroy() {
  if (destroyed) return;
  // Set before the teardown, so that a second call returns at once and redraws requested by the
  // controllers on their way out are ignored.
  destroyed = true;
  visible = false;
  closeModals();
  cancelWindowRedraws();
  images->reset();
  today->destroy();
  foods->destroy();
  settings->destroy();
  history->destroy();
}

std::shared_ptr<NutritionDomain> create(const core::app_context::AppContextPtr& context, Options options) {
  // Two steps, because build() hands out weak pointers and these need the shared_ptr to exist.
  auto nutrition = std::make_shared<Nutrition>(context, std::move(options));
  nutrition->build();
  auto record = std::make_shared<NutritionDomain>();
  record->nutrition = nutrition;
  // The functions capture a raw pointer, which the record keeps valid by owning the domain. A copy
  // of one must not outlive the record's nutrition pointer.
  Nutrition* self = nutrition.get();
  record->attach = [self](const shell::AttachContext& context) {
    // The trainer extras are optional; without them attach() gets an empty handler and keeps the
    // one it has.
    const auto* extras = domains::trainer::domain_slots::extras(context);
    self->attach(context, extras ? extras->onTrainerAccessChanged : nullptr);
  };
  record->setGraphUser = [self](std::int64_t userId) { self->setGraphUser(userId); };
  record->setSubject = [self](const Json& subject) { self->setSubject(subject); };
  record->setVisible = [self](bool on) { self->visible = on; };
  record->onLocaleChange = [self](const std::string&, const std::string&) { self->onLocaleChange(); };
  // Loads the diary whatever route is current, and leaves the route as it is.
  record->prepare = [self](shell::LoadCallback callback) {
    self->today->prepare(answering(std::move(callback)));
  };
  record->prepareRoute = [self](const std::string& route, shell::LoadCallback callback) {
    self->prepareRoute(route, answering(std::move(callback)));
  };
  record->refreshRoute = [self](const std::string& route, shell::LoadCallback callback) {
    self->refreshRoute(route, answering(std::move(callback)));
  };
  record->canRefresh = [self](const std::string& route) { return self->canRefresh(route); };
  record->height = [self](const std::string& route, double width, double viewportHeight,
                          const ui::core::responsive::Metrics& metrics) {
    return self->height(route, width, viewportHeight, metrics);
  };
  // The route argument is not used: the answer is for the route last taken, so a call that sets
  // it, such as height, has to come first.
  record->scrollOptions = [self](const std::string&) -> std::optional<shell::ScrollOptions> {
    return self->scrollOptions();
  };
  record->build = [self](const shell::BuildContext& context) { self->build(context); };
  record->overlay = [self](const shell::OverlayContext& context) { self->overlay(context); };
  record->onRouteChange = [self](const std::string& from, const std::string& to, const std::string& reason) {
    self->onRouteChange(from, to, reason);
  };
  record->back = [self](const std::string& route) { return self->back(route); };
  // Concerns the diary's edits alone; done is passed on to its controller.
  record->flushPendingEdits = [self](std::function<void(bool)> done) {
    self->today->flushPendingEdits(std::move(done));
  };
  record->reset = [self] { self->reset(); };
  record->destroy = [self] { self->destroy(); };
  return record;
}

}  // namespace zem::domains::nutrition::domain
