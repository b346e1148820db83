#pragma once
// A graphs controller over a context set by hand (no load), the shipped English catalogs, and a
// page drawn into a group on the stage, so that its texts, cards and controls can be read and
// tapped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domains/training/graphs/controller.hpp"
#include "domains/training/graphs/page_callbacks.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/ui/design/theme.hpp"
#include "src/ui/primitives/surface.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::training::graphs::testing {

// Sessions of one set of 30 repetitions, whose estimate is twice the load.
inline Json sessionsWithBest(const std::vector<double>& estimates) {
  Json sessions = Json::array();
  for (double estimate : estimates) sessions.push_back({{{"rep", 30}, {"weight", estimate / 2}}});
  return sessions;
}

// The estimates of a series whose changes are the given percentages, starting at 100.
inline std::vector<double> estimatesWithChanges(const std::vector<double>& changes) {
  std::vector<double> values{100};
  for (double change : changes) values.push_back(values.back() * (1 + change / 100));
  return values;
}

inline void walk(const engine::DisplayObject& object, const std::function<void(const engine::DisplayObject&)>& visit) {
  visit(object);
  if (auto group = dynamic_cast<const engine::Group*>(&object)) {
    for (const auto& child : group->children()) walk(*child, visit);
  }
}

struct GraphPagesFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  core::app_context::AppContextPtr app;
  controller::ControllerPtr graphs;
  std::shared_ptr<engine::Group> root;
  std::vector<ui::core::component::ComponentPtr> components;

  GraphPagesFixture() {
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"training", "common"}, .locale = "en"});
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "test";
    options.manifest = {{"id", "trainer"}};
    options.serverBaseUrl = "https://zembrik.example";
    app = core::app_context::create(options);
    graphs = controller::create(service::create(*app));
  }
  ~GraphPagesFixture() override {
    clear();
    i18n::runtime::instance() = {};
  }

  // The viewed user's configuration as the loaded context; the signed-in user's unless foreign.
  void view(const Json& cfg, const Json& reference, bool foreign = false) {
    const Json user = {{"id", 5}, {"login", "me"}, {"role_code", "athlete"}, {"is_self", foreign ? 0 : 1}};
    graphs->context = std::make_shared<context_model::GraphContext>(context_model::build(cfg, reference, user, 7));
  }

  void clear() {
    for (const auto& component : components) component->destroy();
    components.clear();
    if (root) root->removeSelf();
    root.reset();
  }

  // Draws a page as the route does: content of `height` wide `width`, its top-left at the
  // stage's origin.
  using Build = std::function<void(const features::shell::domain::BuildContext&)>;
  void draw(double width, double height, const Build& build, const std::string& theme = "light") {
    clear();
    root = engine::Group::create(&engine::runtime().stage().root());
    root->x = width / 2;
    root->y = height / 2;
    features::shell::domain::BuildContext context;
    context.theme = ui::design::theme::get(theme, nullptr, nullptr);
    context.add = features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
          components.push_back(component);
          parent->insert(component->view);
          component->view->x = x;
          component->view->y = y;
        });
    context.width = width;
    context.parent = root.get();
    context.contentHeight = height;
    context.viewportHeight = 780;
    context.root = &engine::runtime().stage().root();
    build(context);
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    walk(*root, [&](const engine::DisplayObject& object) {
      if (auto text = dynamic_cast<const engine::Text*>(&object)) found.push_back(text->text());
    });
    return found;
  }
  bool shows(const std::string& text) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  const engine::Text* textObject(const std::string& text) const {
    const engine::Text* found = nullptr;
    walk(*root, [&](const engine::DisplayObject& object) {
      auto one = dynamic_cast<const engine::Text*>(&object);
      if (one && one->text() == text && !found) found = one;
    });
    return found;
  }

  template <typename C>
  std::vector<std::shared_ptr<C>> drawn() const {
    std::vector<std::shared_ptr<C>> found;
    for (const auto& component : components) {
      if (auto one = std::dynamic_pointer_cast<C>(component)) found.push_back(one);
    }
    return found;
  }

  // The lowest card edge, from the content's top (which is the stage's).
  double lowestCardEdge() const {
    double lowest = 0;
    for (const auto& card : drawn<ui::primitives::surface::Surface>()) {
      lowest = std::max(lowest, card->view->contentBounds().yMax);
    }
    return lowest;
  }

  // The dots that take taps within a radius, in drawing order.
  std::vector<const engine::Circle*> tapCircles(double radius) const {
    std::vector<const engine::Circle*> found;
    walk(*root, [&](const engine::DisplayObject& object) {
      auto circle = dynamic_cast<const engine::Circle*>(&object);
      if (circle && circle->hitRadius == radius && circle->hasListener("tap")) found.push_back(circle);
    });
    return found;
  }
  void tap(const engine::DisplayObject& object) {
    const auto box = object.contentBounds();
    headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  }
};

}  // namespace zem::domains::training::graphs::testing
