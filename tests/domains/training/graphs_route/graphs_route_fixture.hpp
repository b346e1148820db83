/*
 * Supplies the scripted data and two fixtures for tests of the graphs route. The first wires a
 * real controller into a route whose redraws and navigations are recorded, and has helpers that
 * load a user, answer waiting requests and read back the forms sent. The second adds a drawing
 * target: it builds the context a page is drawn with and keeps the components, which clearDrawing
 * destroys before another drawing.
 */
#pragma once
// The graphs route over a real graphs controller and scripted HTTP, with the shipped English web
// texts, a scroller on the stage to put anchorable controls in, and the alerts it raised.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "domains/training/graphs/screen_route.hpp"
#include "domains/training/graphs/service.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/design/theme.hpp"
#include "src/util/base64.hpp"
#include "tests/domains/training/training_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::training::graphs::testing {

using engine::headless::ScriptedReply;
using screen_route::GraphsRoute;

// Sessions of one set each; the times are the sessions' order.
inline Json sessions(const std::vector<double>& weights) {
  // Times start at 1000 and rise by 1000, so two weights give 1000 and 2000 and no two sessions
  // share a time.
  Json list = Json::array();
  for (std::size_t i = 0; i < weights.size(); ++i)
    list.push_back({{{"rep", 30}, {"weight", weights[i]}, {"time", 1000 * (i + 1)}}});
  return list;
}

// The parameter swaps the sessions of bench_press and leaves the rest alone, so a test can vary
// one chart's data. curl is planned but has no history.
inline Json config(const Json& benchSessions = sessions({50, 51})) {
  return {{"PLANS_EXERCISES", {{{"lessons", {{{"bench_press", 3}, {"curl", 3}}, {{"bench_press", 2}}}}}}},
          {"CURRENT_PLAN", 0},
          {"progress", {{"bench_press", benchSessions}}},
          {"min_progress", 0.01},
          {"max_progress", 0.03}};
}

// Id 5 is also the current user in usersReply, so the defaults describe the user's own charts;
// another id with isSelf 0 describes someone else's.
inline Json userReply(const Json& cfg = config(), int id = 5, int isSelf = 1) {
  return {{"ok", true},
          {"cfg_b64", util::base64::encode(cfg.dump())},
          {"user", {{"id", id}, {"login", "u" + std::to_string(id)}, {"role_code", "athlete"}, {"is_self", isSelf}}},
          {"config_rev", 7}};
}

inline Json usersReply() {
  return {{"ok", true},
          {"current_user", {{"id", 5}, {"login", "me"}}},
          {"friends", {{{"id", 9}, {"login", "pal"}, {"is_my_athlete", 1}}}}};
}

struct GraphsRouteFixture : training::testing::TrainingFixture {
  controller::ControllerPtr graphs = controller::create(service::create(*context));
  int redraws = 0;
  std::vector<std::tuple<std::string, std::string, bool>> navigations;
  // Declared after graphs, redraws and navigations because the route is created from the first and
  // its callbacks write to the other two through this.
  std::shared_ptr<GraphsRoute> route = GraphsRoute::create(
      graphs, {.invalidate = [this] { ++redraws; },
               .navigate = [this](const std::string& to, const std::string& reason,
                                  bool replace) { navigations.emplace_back(to, reason, replace); }});
  engine::Group& stage = headless.runtime().stage().root();
  std::shared_ptr<ui::core::scroll_container::ScrollContainer> scroller;

  GraphsRouteFixture() {
    const auto texts = std::filesystem::path(headless.root()) / "resources/i18n/web/en";
    std::filesystem::create_directories(texts);
    std::filesystem::copy(std::filesystem::path(zem::build_paths::sourceDir()) / "i18n/web/en", texts,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    i18n::runtime::instance().configure({.appId = "trainer", .locale = "en"});
    http.always("GET", "/reference.json", json(training::testing::validReference()));
    scroller = ui::core::scroll_container::create({.width = 360, .height = 600, .contentHeight = 2000});
    stage.insert(scroller->view);
    scroller->view->x = 180;
    scroller->view->y = 390;
  }
  // Replaces the shared text runtime with a blank one, so the English setup does not reach later
  // tests.
  ~GraphsRouteFixture() override { i18n::runtime::instance() = {}; }

  void load(const Json& user = userReply()) {
    http.reply("POST", "/graph_user_get.php", json(user));
    http.reply("POST", "/graph_users_get.php", json(usersReply()));
    // The flag catches a load that never calls back: the expectation inside the callback would
    // then not run, and the test would pass unnoticed.
    bool answered = false;
    route->load([&answered](const features::shell::domain::LoadResult& result) {
      answered = true;
      EXPECT_TRUE(result.ok) << result.code;
    });
    headless.flush();
    EXPECT_TRUE(answered);
  }
  // A control inside the scroller, and one on the stage outside it.
  std::shared_ptr<engine::Group> scrolled(double y = 100) {
    auto control = engine::Group::create(scroller->content.get());
    control->y = y;
    return control;
  }
  std::shared_ptr<engine::Group> loose() { return engine::Group::create(&stage); }

  engine::headless::FakeNative& native() { return headless.native(); }
  // Adds the result of the comparison, true counting as 1, so a test can show that an action sent
  // nothing or sent once.
  std::size_t sentTo(const std::string& part) const {
    std::size_t count = 0;
    for (const auto& request : http.requests()) count += request.url.find(part) != std::string::npos;
    return count;
  }
  std::map<std::string, std::string> lastFormTo(const std::string& part) const {
    for (std::size_t i = http.requests().size(); i-- > 0;) {
      if (http.requests()[i].url.find(part) != std::string::npos) return sentForm(i);
    }
    ADD_FAILURE() << "nothing was sent to " << part;
    return {};
  }
  // The form carries the sessions as JSON text in one field. If no save was sent, at throws on the
  // empty map after the failure is recorded.
  Json savedSessions() { return Json::parse(lastFormTo("/graph_user_save.php").at("sessions")); }
  // Answers the first waiting request that matches and returns, so one body does not reach two
  // requests; the flush delivers it before the caller goes on.
  void answer(const std::string& part, const Json& body, int status = 200) {
    for (auto id : http.pending()) {
      for (const auto& request : http.requests()) {
        if (request.id == id && request.url.find(part) != std::string::npos) {
          http.answer(id, ScriptedReply{status, body.dump()});
          headless.flush();
          return;
        }
      }
    }
    ADD_FAILURE() << "nothing waits at " << part;
  }
};

// A page of the route drawn into a group on the stage, keeping the components it added.
struct DrawnPageFixture : GraphsRouteFixture {
  std::vector<ui::core::component::ComponentPtr> kept;
  std::shared_ptr<engine::Group> content = engine::Group::create(&stage);

  features::shell::domain::BuildContext buildContext(double width, double height, double viewportHeight = 700) {
    features::shell::domain::BuildContext context;
    context.theme = ui::design::theme::get("light", nullptr, nullptr);
    context.add = features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
          // Held here so that the component outlives the build call. When no parent is passed, the
          // view is positioned but not inserted.
          kept.push_back(component);
          if (parent) parent->insert(component->view);
          component->view->x = x;
          component->view->y = y;
        });
    context.route = "graphs";
    context.width = width;
    context.parent = content.get();
    context.root = &stage;
    context.contentHeight = height;
    context.viewportHeight = viewportHeight;
    return context;
  }
  // Destroys what the last drawing added and empties the group.
  void clearDrawing() {
    // Components are destroyed while the list still holds them; taking the child at index 0
    // repeatedly then removes what is left in the group.
    for (auto& component : kept) component->destroy();
    kept.clear();
    while (content->numChildren() > 0) content->child(0)->removeSelf();
  }
  template <typename C>
  std::vector<std::shared_ptr<C>> keptOf() const {
    // Filled in the order the components were added; a failed cast gives null and is passed over.
    std::vector<std::shared_ptr<C>> found;
    for (const auto& component : kept)
      if (auto typed = std::dynamic_pointer_cast<C>(component)) found.push_back(typed);
    return found;
  }
};

}  // namespace zem::domains::training::graphs::testing
