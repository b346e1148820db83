/*
 * Gives week tests their documents and a controller running on a headless runtime with scripted
 * HTTP. The builders nest: sets go into exercises, exercises into a week, and the week into a
 * bootstrap answer that load() feeds to the controller. Drawing hands out an adder that records
 * each component, and the button lookups search that record. Clearing empties both the record and
 * the root group, so a lookup sees just the current drawing.
 */
#pragma once
// A week controller loaded from a scripted bootstrap, the English catalogs, and the page drawn
// into a plain group with every component it adds collected.
#include <functional>
#include <vector>

#include "domains/training/week/screen.hpp"
#include "domains/training/week/service.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/training_fixture.hpp"
#include "tests/support/lookups.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::training::week::testing {

// The defaults stand for a set that has not been filled in.
inline Json set(int rep = 0, double weight = 0) { return {{"rep", rep}, {"weight", weight}}; }

inline Json exercise(const std::string& name, int targetRep, std::vector<Json> sets, Json extra = Json::object()) {
  Json made = {{"name", name}, {"target_rep", targetRep}, {"target_weight", 60}, {"sets", sets}};
  // Written last, so extra wins over the fixed fields: {"target_weight", 70} replaces the 60
  // above.
  for (auto& [key, value] : extra.items()) made[key] = value;
  return made;
}

inline Json weekOf(std::vector<std::vector<Json>> trainings) {
  // Starts as an explicit array, so a week without trainings holds an empty list rather than null.
  Json list = Json::array();
  for (auto& exercises : trainings) list.push_back({{"exercises", exercises}});
  return {{"week_code", "2026-W52"}, {"rir_shift", 1}, {"trainings", list}};
}

// The config has no "progress" key, so a test that finds one knows it came from a merge. Data
// revision 12 lies below the 13, 14 and 20 that tests answer to later writes.
inline Json bootstrap(const Json& week, Json trainer = {{"auth_user_id", 7}, {"is_trainer_mode", 0}}) {
  return {{"ok", true},        {"data_rev", 12}, {"config", {{"PLANS_EXERCISES", {1}}}}, {"week", week},
          {"planning_exercises", {{"bench_press", {{"name", "bench_press"}, {"steps", {2.5, 5, 10, 5}}}}}},
          {"trainer", trainer}};
}

// Like the context fixture, over the built resources, so the page's texts come from the catalogs.
struct WeekScreenFixture : ::testing::Test {
  // The order of these members matters: http refers into the runtime, the service is made from the
  // context and the controller from the service. Each needs the ones above it to exist already.
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  engine::headless::ScriptedHttp& http = headless.http();
  core::app_context::AppContextPtr context = [] {
    // The session store is shared by the process, so it is emptied before the context is created;
    // otherwise a session from an earlier test could show up here.
    net::session_store::reset();
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "test";
    options.manifest = {{"id", "trainer"}};
    options.serverBaseUrl = zem::testing::baseUrl;
    return core::app_context::create(options);
  }();
  std::vector<net::RequestResult> results;
  service::WeekServicePtr service = service::create(*context);
  controller::ControllerPtr week = controller::Controller::create(service);
  ui::design::theme::ThemePtr theme = ui::design::theme::get("light", nullptr, nullptr);
  std::shared_ptr<engine::Group> root = engine::Group::create();
  std::vector<ui::core::component::ComponentPtr> added;
  int redraws = 0;

  WeekScreenFixture() {
    i18n::runtime::instance().configure({.appId = "trainer", .owners = std::vector<std::string>{"common"}, .locale = "en"});
    // Set in the constructor body, after the service and controller were made, and pointing at the
    // shared instance that the destructor later resets.
    context->i18n = &i18n::runtime::instance();
    http.always("GET", "/reference.json", json(training::testing::validReference()));
    week->setInvalidate([this] { ++redraws; });
  }
  // Components are destroyed first, while the members they use are still alive. The translations
  // and the session store outlive the fixture, so they are put back for the next test.
  ~WeekScreenFixture() override {
    clear();
    i18n::runtime::instance() = {};
    net::session_store::reset();
  }
  static engine::headless::ScriptedReply json(const Json& body, int status = 200) { return {status, body.dump()}; }
  // The callback holds this fixture's address and appends to results, so it must not be called
  // after the fixture is gone.
  std::function<void(net::RequestResult)> collect() {
    return [this](net::RequestResult result) { results.push_back(std::move(result)); };
  }

  // The reply is scripted before prepare() asks for it, and the flush lets the answer arrive
  // before returning. The outcome is only stored in results, so a test that expects a failed load
  // looks there.
  void load(const Json& document) {
    http.reply("POST", "/diary_bootstrap.php", json(document));
    week->prepare(collect());
    headless.flush();
  }
  features::shell::domain::Add adder() {
    return features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
          // Recorded even without a parent: such a component is positioned but not inserted, and
          // clear() still destroys it.
          added.push_back(component);
          if (parent) parent->insert(component->view);
          component->view->x = x;
          component->view->y = y;
        });
  }
  // Components go first, then whatever was put into the group without the adder. The loop removes
  // the first child until none is left, because each removal shifts the others.
  void clear() {
    for (auto& component : added) component->destroy();
    added.clear();
    while (root->numChildren() > 0) root->child(0)->removeSelf();
  }
  screen::BuildContext buildContext(double width, double contentHeight) {
    screen::BuildContext context;
    context.theme = theme;
    context.add = adder();
    context.route = "week";
    context.width = width;
    context.parent = root.get();
    context.root = root.get();
    context.contentHeight = contentHeight;
    return context;
  }
  void draw(const screen::View& view, const screen::Actions& actions = {}, double width = 360) {
    clear();
    // The content height is measured from the same view and width that are drawn, so the two must
    // be passed alike.
    screen::build(buildContext(width, screen::height(*week, width, view)), *week, view, actions);
  }
  features::shell::domain::OverlayContext overlayContext(double width = 360, double height = 780) {
    features::shell::domain::OverlayContext context;
    context.theme = theme;
    context.add = adder();
    context.route = "week";
    context.root = root.get();
    context.metrics = ui::core::responsive::metricsOf(0, 0, width, height);
    return context;
  }

  static engine::DisplayObject* find(engine::DisplayObject* object, const std::string& name) {
    return zem::testing::findNamed(*object, name);
  }
  engine::DisplayObject* find(const std::string& name) { return find(root.get(), name); }
  // The drawn object named `name`, or the test fails naming it.
  template <class T = engine::DisplayObject>
  T& object(const std::string& name) {
    return zem::testing::named<T>(*root, name);
  }
  static void tap(engine::DisplayObject& object) {
    // Measured once, so both phases hit the same point: a box from 10 to 50 is touched at 30.
    // Start and current position are equal, which makes it a tap without movement.
    auto box = object.contentBounds();
    for (const char* phase : {"began", "ended"}) {
      engine::Event event;
      event.name = "touch";
      event.phase = phase;
      event.x = event.xStart = (box.xMin + box.xMax) / 2;
      event.y = event.yStart = (box.yMin + box.yMax) / 2;
      object.dispatchEvent(event);
    }
  }
  template <typename C>
  std::vector<std::shared_ptr<C>> addedOf() const {
    std::vector<std::shared_ptr<C>> found;
    for (const auto& component : added)
      if (auto typed = std::dynamic_pointer_cast<C>(component)) found.push_back(typed);
    return found;
  }
  // Compares the whole label and returns the first match in the order of adding, or null. The
  // shared pointer keeps a button alive after a redraw, which lets a test press one from an
  // earlier drawing.
  std::shared_ptr<ui::controls::button::Button> buttonNamed(const std::string& text) const {
    for (const auto& button : addedOf<ui::controls::button::Button>())
      if (button->label && button->label->text() == text) return button;
    return nullptr;
  }
  // The drawn button labelled `text`, or the test fails naming it.
  ui::controls::button::Button& button(const std::string& text) const {
    // The reference relies on the record of added components to keep the button alive, so don't
    // hold it across clear() or a new drawing.
    return zem::testing::found(buttonNamed(text), "button \"" + text + "\"");
  }
  // The touch goes to the button's hit object, not to its view.
  static void press(ui::controls::button::Button& button) { tap(*button.hit); }
};

}  // namespace zem::domains::training::week::testing
