/*
 * Builds repeatable chart data and draws the page into a headless screen, where a test can search
 * the tree or operate the controls. `draw` empties the host, fills the build context with
 * recording callbacks and builds the page from a state. The finders then walk what hangs under the
 * host's root, and choices made on the controls collect in `chosen`. The callbacks only record, so
 * a test that wants a changed state has to change it and draw again.
 */
#pragma once
// Chart states to draw and a drawing to inspect: the screen host, the build context with
// callbacks that record what was chosen, and finders for the drawn texts, lines and bars.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domains/nutrition/features/graph/screen.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::nutrition::features::graph::testing {

using graph_state::GraphState;

// A ready state over `days` recorded days with every series and a weight that drifts down.
inline GraphState readyState(int days) {
  GraphState state;
  state.status = LoadStatus::ready;
  state.visible = {{"calories", true}, {"protein", true}, {"fat", true}, {"carb", true}};
  Json points = Json::array(), body = Json::array();
  for (int i = 0; i < days; ++i) {
    // The integer part runs through 0 to 10, so `wave` stays between -5 and 5 without any random
    // source: day 0 gives -5, day 1 gives 37 % 11 - 5 = -1, day 2 gives 3. Equal `days` therefore
    // always give equal data, which comparisons between two draws need.
    const double wave = (i * 37 % 11) - 5;
    points.push_back({{"actual_kcal", 2100 + wave * 60}, {"target_kcal", 2200}, {"average_7d_kcal", 2150 + wave * 10},
                      {"protein_g", 130 + wave * 4}, {"target_protein_g", 140}, {"fat_g", 70 + wave * 3},
                      {"target_fat_g", 75}, {"carb_g", 240 + wave * 8}, {"target_carb_g", 250}});
    Json point = {{"calculated_balance_kcal", -300 + wave * 90}, {"expected_weight_kg", 82 - i * 0.04}};
    // Days 1, 4, 7 and so on get no weight, so the weight series has gaps while the expected
    // weight has none.
    if (i % 3 != 1) point["weight_kg"] = 82.3 - i * 0.05 + wave * 0.1;
    body.push_back(point);
  }
  state.data = Json{{"period", {{"start", "2025-12-03"}, {"end", "2026-01-01"}}},
                    {"points", points},
                    {"body_points", body},
                    {"energy_readiness", {{"ready", 1}}}};
  return state;
}

struct GraphScreenFixture : ::testing::Test {
  GraphScreenFixture() {
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"nutrition", "common"}, .locale = "en"});
  }
  // The host is destroyed here while the runtime its groups live in still exists. The message
  // lookup is shared by the process and is emptied so that the next test starts without this
  // language setup.
  ~GraphScreenFixture() override {
    host->destroy();
    i18n::runtime::instance() = {};
  }

  // May be called several times in one test, since the host is cleared first. The height is worked
  // out before the build because the page reads it from the context.
  double draw(const GraphState& state, double width) {
    host->clear();
    context.theme = theme;
    context.width = width;
    context.parent = host->root().get();
    context.contentHeight = screen::height(state, width);
    context.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    context.onRetry = [this] { chosen.push_back("retry"); };
    // `get<std::string>` throws on a number, so the page has to hand the period over as text.
    context.onPeriod = [this](const Json& days) { chosen.push_back("period " + days.get<std::string>()); };
    context.onVisible = [this](const std::string& key, bool on) { chosen.push_back(key + (on ? " on" : " off")); };
    screen::build(context, state);
    return context.contentHeight;
  }

  // Goes depth first in child order, so results come in the order they were added. A group that
  // matches is listed before its own contents, and the root itself is not included. The pointers
  // are borrowed from the tree.
  template <typename T>
  std::vector<T*> drawn() const {
    std::vector<T*> found;
    std::function<void(engine::Group&)> walk = [&](engine::Group& group) {
      for (const auto& child : group.children()) {
        if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
        if (auto* inner = dynamic_cast<engine::Group*>(child.get())) walk(*inner);
      }
    };
    walk(*host->root());
    return found;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (auto* text : drawn<engine::Text>()) found.push_back(text->text());
    return found;
  }
  bool shows(const std::string& text) const {
    auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }

  // Declared before the host, because the host's root is created on this runtime's stage and
  // members are destroyed in reverse order.
  engine::headless::HeadlessRuntime headless{zem::build_paths::sourceDir()};
  std::shared_ptr<ui::core::screen_host::ScreenHost> host =
      ui::core::screen_host::create(engine::Group::create(&headless.runtime().stage().root()));
  ui::design::theme::ThemePtr theme = ui::design::theme::get("light", nullptr, -1);
  screen::BuildContext context;
  std::vector<std::string> chosen;
};

}  // namespace zem::domains::nutrition::features::graph::testing
