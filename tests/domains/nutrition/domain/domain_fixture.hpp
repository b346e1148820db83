/*
 * Builds the domain on fakes that a test can inspect and answer. The fixture owns the fakes and
 * hands them out through the factories in options(), so the domain and the test work on the same
 * objects. Calls are recorded as strings in the order they came, and work that would finish later,
 * such as a service reply or a deferred callback, waits until the test runs it. A test normally
 * calls attached() first, then prepares a route and answers the load, as todayReady() does.
 */
#pragma once
// A nutrition domain over the recording fake service, fake library controllers, a fake scanner
// and a diary screen that only measures, on the headless runtime's virtual clock.
#include <memory>
#include <string>
#include <vector>

#include "domains/nutrition/domain.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/nutrition/features/today/today_fixture.hpp"

namespace zem::domains::nutrition::domain::testing {

using features::today::testing::Call;
using features::today::testing::failed;
using features::today::testing::FakeService;
using features::today::testing::ok;
using service::Callback;
using service::RequestResult;

// Every library controller in one: records what the domain asked and holds the callbacks.
struct FakeLibrary : domain_controllers::FoodsController {
  explicit FakeLibrary(std::string name) : name(std::move(name)) {}
  std::string name;
  std::vector<std::string> calls;
  std::vector<Callback> pending;
  domain_controllers::FoodsState foodsState;
  bool backAnswer = false;
  std::vector<std::pair<std::optional<Json>, Json>> barcodeFoods;

  void record(const std::string& call, Callback callback = nullptr) {
    calls.push_back(call);
    // Calls without a callback leave no entry here, so an index in pending need not match the
    // index in calls.
    if (callback) pending.push_back(std::move(callback));
  }
  domain_controllers::FoodsState state() const override { return foodsState; }
  void prepare(Callback callback) override { record("prepare", std::move(callback)); }
  void refresh(Callback callback) override { record("refresh", std::move(callback)); }
  void onLocaleChange() override { record("onLocaleChange"); }
  void setEthanol(bool on) override { record(on ? "setEthanol true" : "setEthanol false"); }
  void openBarcodeFood(const std::optional<Json>& food, const Json& code) override {
    record("openBarcodeFood");
    barcodeFoods.emplace_back(food, code);
  }
  bool back() override {
    record("back");
    // The test sets this to play a controller that has, or has not, handled the back step itself.
    return backAnswer;
  }
  void onRouteChange(const std::string& from, const std::string& to) override { record("onRouteChange " + from + ">" + to); }
  void reset() override { record("reset"); }
  void destroy() override { record("destroy"); }
  double height(double) override {
    record("height");
    // The fakes return different fixed heights, 321 here, 222 for the settings, 111 for the
    // collections and the graph and 500 for the diary, so a height tells which screen was asked.
    return 321;
  }
  void build(const domain_controllers::BuildContext& context) override {
    record("build");
    // Keeps the row range of the last build, so a test can see which part of the list was asked
    // for.
    builtRows = context.rows;
  }
  std::optional<ui::core::scroll_window::Range> builtRows;
};

struct FakeSettings : domain_controllers::SettingsController {
  std::vector<std::string> calls;
  domain_controllers::SettingsState settingsState;
  domain_controllers::SettingsState state() const override { return settingsState; }
  // The callback is dropped, so preparing the settings never reports back.
  void prepare(Callback) override { calls.push_back("prepare"); }
  void refresh(Callback) override { calls.push_back("refresh"); }
  void reset() override { calls.push_back("reset"); }
  void destroy() override { calls.push_back("destroy"); }
  double height(double) override { return 222; }
  void build(const domain_controllers::BuildContext&) override { calls.push_back("build"); }
};

// The collections and the chart: `load` marks the shared state as the real ones do.
template <typename Base, typename StateRecord>
struct FakeStateful : Base {
  // Null until the factory in options() sets it to the state the domain passes in. From then on
  // the test and the domain share one record.
  std::shared_ptr<StateRecord> state;
  std::vector<std::string> calls;
  int loadsWithoutCallback = 0;
  bool backAnswer = false;
  void prepare(Callback) override { calls.push_back("prepare"); }
  void load(Callback callback) override {
    calls.push_back("load");
    // Counts loads for which the caller asked for no answer. The callback itself is neither kept
    // nor run.
    if (!callback) ++loadsWithoutCallback;
  }
  double height(double) override { return 111; }
  void build(const domain_controllers::BuildContext&) override { calls.push_back("build"); }
};

struct FakeCollections
    : FakeStateful<domain_controllers::CollectionsController, features::collections::collections_state::CollectionsState> {
  bool back() override {
    calls.push_back("back");
    return backAnswer;
  }
};
using FakeGraph = FakeStateful<domain_controllers::GraphController, features::graph::graph_state::GraphState>;

struct FakeScanner {
  std::vector<platform::barcode_scanner::Options> opened;
  bool open = false;
  int closes = 0;
  barcode_flows::Scanner scanner() {
    // Opening and closing keep the open flag in step, so the flows see a scanner that behaves like
    // a real one. The callbacks capture this object by address; assigning a fresh value to it
    // resets it without breaking them.
    return {[this](platform::barcode_scanner::Options options) {
              opened.push_back(std::move(options));
              open = true;
            },
            [this] { return open; },
            [this] {
              ++closes;
              open = false;
            }};
  }
};

struct DomainFixture : features::today::testing::TodayFixture {
  std::shared_ptr<FakeLibrary> foods = std::make_shared<FakeLibrary>("foods");
  std::shared_ptr<FakeSettings> settingsController = std::make_shared<FakeSettings>();
  std::shared_ptr<FakeCollections> collections = std::make_shared<FakeCollections>();
  std::shared_ptr<FakeGraph> graph = std::make_shared<FakeGraph>();
  FakeScanner scanner;
  std::shared_ptr<NutritionDomain> record;
  Nutrition* domain = nullptr;
  std::shared_ptr<engine::Group> root = engine::Group::create();
  int domainRedraws = 0;
  std::vector<std::string> unauthorizedCodes;
  std::vector<std::function<void()>> deferred;

  DomainFixture() {
    // The modal's state is not part of the fixture, so one left by an earlier test has to be
    // cleared before the domain is created.
    ui::controls::input_modal::reset();
    // Set before create, so the domain has a theme from its first use of the context.
    context->theme = ui::design::theme::get("light", nullptr, -1);
    record = create(context, options());
    // A plain pointer for short access; it is valid as long as record lives.
    domain = record->nutrition.get();
  }
  ~DomainFixture() override {
    // The domain is shut down first, and the callbacks it left with the service are dropped after
    // that, while the fixture's members still exist.
    record->destroy();
    service->pending.clear();
  }

  Options options() {
    Options options;
    options.service = service;
    // Hands out the same object on each call, so a domain that asks again still talks to the fake
    // the test holds.
    options.controllers.foods = [this](const domain_controllers::FoodsOptions&) { return foods; };
    options.controllers.settings = [this](const domain_controllers::SettingsOptions&) { return settingsController; };
    options.controllers.collections = [this](const domain_controllers::CollectionsOptions& given) {
      collections->state = given.state;
      return collections;
    };
    options.controllers.graph = [this](const domain_controllers::GraphOptions& given) {
      graph->state = given.state;
      return graph;
    };
    options.scanner = scanner.scanner();
    // A fixed height replaces the measuring of real content, which keeps scroll positions in tests
    // independent of the day's items.
    options.todayScreen.height = [](const features::today::diary_state::DiaryState&, double, double) { return 500.0; };
    options.todayScreen.build = [this](const features::today::controller::DiaryBuildContext& context,
                                       features::today::diary_state::DiaryState&) { builtCards = context.cards; };
    return options;
  }

  std::optional<ui::core::scroll_window::Range> builtCards;  // what the diary's last build was given

  shell::AttachContext attachContext() {
    shell::AttachContext attach;
    attach.root = root;
    attach.add = shell::Add([](const ui::core::component::ComponentPtr&, engine::Group*, double, double) {});
    attach.route = "today";
    attach.invalidate = [this] { ++domainRedraws; };
    attach.defer = [this](double, std::function<void()> callback) {
      // The delay is ignored: the callback waits in the list until a test calls it. The handle is
      // the new size of the list, so the first is 1 and none is 0.
      deferred.push_back(std::move(callback));
      return engine::TimerHandle(deferred.size());
    };
    // A missing code is stored as an empty string, so each report leaves an entry.
    attach.onUnauthorized = [this](const std::optional<std::string>& code) { unauthorizedCodes.push_back(code.value_or("")); };
    return attach;
  }

  void attached(bool visible = true) {
    // Attached first, since the root, the route and the redraw callback come with it, and then
    // shown or hidden.
    record->attach(attachContext());
    record->setVisible(visible);
  }

  shell::BuildContext buildContext(const std::string& route) {
    shell::BuildContext build;
    build.theme = context->theme;
    build.route = route;
    build.width = 360;
    build.viewportHeight = 700;
    // Parent and root are the same group here, so there is no offset between them.
    build.parent = root.get();
    build.root = root.get();
    return build;
  }

  ui::core::responsive::Metrics portrait() const { return ui::core::responsive::metricsOf(0, 0, 360, 780); }

  // The today route with a ready day.
  void todayReady(const std::vector<Json>& items = {}) {
    // Preparing the route is what makes the domain call loadToday; the answer on the next line
    // needs that call to be waiting.
    record->prepareRoute("today", [](const shell::LoadResult&) {});
    service->answer("loadToday", ok(features::today::testing::payload(items)));
  }
};

}  // namespace zem::domains::nutrition::domain::testing
