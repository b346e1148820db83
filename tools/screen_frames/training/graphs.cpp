/*
 * Builds training histories and registers the chart screens over them, along two paths. The 1RM,
 * wave, group and muscle pages take a controller from heldGraphs and go through the real graphs
 * route in drawGraphsRoute. The index page and the progress window take busyGraphContext and go
 * through drawChartPage, which sets the shell's domain callbacks itself and makes a new controller
 * whenever the height is asked for. In both, the context is assigned to the controller directly,
 * and the figures come from loop counters, so a screen gets the same data at every run.
 */
#include "tools/screen_frames/route.hpp"
#include "tools/screen_frames/screen_lists.hpp"
#include "tools/screen_frames/training/pages.hpp"
#include "domains/training/graphs/power/screen.hpp"
#include "domains/training/graphs/progress_window/screen.hpp"

namespace zem::screen_frames {

namespace training_pages {

graphs::controller::ControllerPtr heldGraphs(Fixture& fixture, int count, int sessions, bool namedWithLoads) {
  Json catalog = Json::array(), lessons = Json::array(), progress = Json::object();
  Json groupLoads = Json::object(), muscleLoads = Json::object();
  for (int e = 0; e < count; ++e) {
    const std::string key = longNamedExercises[e % std::size(longNamedExercises)];
    // Lessons, loads and progress are keyed by this name, so it has to be unique. Past the six
    // long names the index is appended: exercise 6 reuses the first key with a 6 at its end.
    const std::string name = namedWithLoads ? key + (e < std::ssize(longNamedExercises) ? "" : std::to_string(e))
                                            : "exercise_" + std::to_string(e);
    // Looked up by the bare key, since a name with an index appended is not the catalog's key.
    const Json caption = namedWithLoads ? namedExercise(key)["caption"]
                                        : Json("Exercise with a longer name " + std::to_string(e + 1));
    Json groups = Json::array(), muscles = Json::array();
    // The full loads shift with the exercise: exercise 0 loads groups 0, 3, 6 and 9 fully,
    // exercise 1 loads groups 2, 5 and 8.
    for (int g = 0; g < 10; ++g) groups.push_back((g + e) % 3 == 0 ? 1.0 : 0.3);
    for (int m = 0; m < 45; ++m) muscles.push_back((m + e) % 4 == 0 ? 1.0 : 0.2);
    groupLoads[name] = groups;
    muscleLoads[name] = muscles;
    catalog.push_back({{"name", name}, {"capt", caption},
                       {"reps", {6 + e % 3, 10 + e % 5}}, {"own_weight", e % 7 == 0}});
    // Only the first 24 exercises enter the plan, eight to a lesson. A lesson is opened at 0, 8
    // and 16, before back() is used, which needs a non-empty array; with a count of 4 there is one
    // lesson of four.
    if (e < 24) {
      if (e % 8 == 0) lessons.push_back(Json::object());
      lessons.back()[name] = 3;
    }
    Json history = Json::array();
    for (int i = 0; i < sessions; ++i) {
      // i / 4 is an integer division, so the load pauses at every fourth step, and every fifth
      // session drops by 6. For exercise 0, sessions 3, 4 and 5 give 43.75, 37.75 and 45.
      const double load = 40 + e + 1.25 * (i - i / 4) + (i % 5 == 4 ? -6 : 0);
      history.push_back({{{"rep", 8 + i % 3}, {"weight", load}, {"rir", i % 4}, {"count", 2}},
                         {{"rep", 7}, {"weight", load}, {"dirty", i % 2}},
                         {{"rep", 10}, {"weight", load * 0.7}, {"DS", 2}}});
    }
    progress[name] = history;
  }
  Json reference = {{"MUSCLES", Json::array()}, {"MUSCLE_LEVELS", Json::array()},
                    {"MUSCLE_GROUP_TYPES", Json::array()}, {"MUSCLE_GROUP_COUNTS", Json::array()},
                    {"EXERCISES", catalog}};
  // update replaces the empty muscle lists above and leaves EXERCISES as it is. Without the flag
  // the lists stay empty and the loads computed in the loop are not passed on.
  if (namedWithLoads) {
    reference.update(muscleMapReference());
    reference["EXERCISES_GROUP_USED"] = groupLoads;
    reference["MUSCLES_EXERCISES"] = muscleLoads;
  }
  Json cfg = {{"PLANS_EXERCISES", {{{"name", "Strength block"}, {"lessons", lessons}}}}, {"CURRENT_PLAN", 0},
              {"body_weight", 72}, {"progress", progress}};
  auto held = graphs::controller::create(graphs::service::create(*fixture.context()));
  held->context = std::make_shared<graphs::context_model::GraphContext>(graphs::context_model::build(
      cfg, reference, {{"id", 1}, {"login", "athlete@example.org"}, {"role_code", "athlete"}, {"is_self", 1}}, 1));
  return held;
}

void drawGraphsRoute(app::AuthenticatedApp& shell, const graphs::controller::ControllerPtr& held, const std::string& kind) {
  auto route = drawRoute<RouteParts{.scroll = true}>(
      shell, graphs::screen_route::GraphsRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }, .navigate = {}}));
  // The kind is chosen on a route that is already drawn, so the page appears with the redraw after
  // it. Changes to the controller's details belong before this function is called.
  route->selectKind(kind, true);
  shell.redraw();
}

// Push rising by about 2 % a session (a window to apply), pull by about 7 % (active
// adaptation), legs standing still or slipping (a weak trend).
std::shared_ptr<graphs::context_model::GraphContext> busyGraphContext() {
  Json lesson = Json::object(), progress = Json::object(), clusters = Json::object();
  const char* keys[] = {"push", "pull", "legs"};
  for (int c = 0; c < 3; ++c) {
    for (int e = 0; e < 4; ++e) {
      const std::string name = std::string(keys[c]) + "_exercise_" + std::to_string(e + 1);
      lesson[name] = 3;
      clusters[name] = keys[c];
      Json sessions = Json::array();
      double weight = 40 + 10 * e;
      for (int s = 0; s < 14; ++s) {
        const double trend[] = {1.5, 6, -1};
        // The change compounds, and its added part runs 0, 0.5, 1 over the sessions, because e * 3
        // leaves no remainder by 3. Push therefore cycles through 1.5, 2 and 2.5 %: from 40 it
        // goes to 40.6, 41.412 and 42.4473. Exercises of a cluster differ only in their starting
        // weight.
        weight *= 1 + (trend[c] + 0.5 * ((s * 7 + e * 3) % 3)) / 100;
        // Times rise evenly, so the sessions are in order. The sum is computed as an int: the last
        // one, 1'773'369'600, still fits in 32 bits, but a much later start or many more sessions
        // would not.
        sessions.push_back({{{"rep", 8}, {"weight", weight}, {"count", 3}, {"time", 1'770'000'000 + s * 259'200}}});
      }
      progress[name] = sessions;
    }
  }
  const Json cfg = {{"PLANS_EXERCISES", {{{"name", "Base"}, {"lessons", {lesson}}}}},
                    {"CURRENT_PLAN", 0},
                    {"progress", progress},
                    {"body_weight", 64}};
  const Json user = {{"id", 1}, {"login", "athlete@example.org"}, {"role_code", "athlete"}, {"is_self", 1}};
  return std::make_shared<graphs::context_model::GraphContext>(
      graphs::context_model::build(cfg, {{"PULL_PUSH_LEGS", clusters}}, user, 3));
}

namespace {

// A controller over the busy context, arranged.
graphs::controller::ControllerPtr busyGraphs(Fixture& fixture,
                                             const std::shared_ptr<graphs::context_model::GraphContext>& context,
                                             const ArrangeGraphs& arrange) {
  auto held = graphs::controller::create(graphs::service::create(*fixture.context()));
  held->context = context;
  // An empty std::function throws when called, and screens without changes pass one.
  if (arrange) arrange(*held);
  return held;
}

}  // namespace

// The height callback creates the controller and the build callback reads it through the shared
// `held`, so height must run before build in a redraw; until then the inner pointer is null. Page,
// arrange and context are captured by value and live on with the callbacks, while the fixture is
// held by reference and must outlive them. The width is read after the redraw and stays 0 if no
// height was asked for.
double drawChartPage(Fixture& fixture, app::AuthenticatedApp& shell, const graphs::page_callbacks::Page& page,
                     const ArrangeGraphs& arrange, double offset) {
  auto held = std::make_shared<graphs::controller::ControllerPtr>();
  auto context = busyGraphContext();
  auto drawnWidth = std::make_shared<double>(0);
  auto& d = *shell.domain();
  d.height = [=, &fixture](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    *drawnWidth = width;
    *held = busyGraphs(fixture, context, arrange);
    return page.height(**held, width);
  };
  d.build = [=](const domain::BuildContext& build) { page.build(build, **held, {}); };
  d.scrollOptions = [offset](const std::string&) {
    return std::optional<domain::ScrollOptions>(domain::ScrollOptions{offset, {}});
  };
  shell.redraw();
  return *drawnWidth;
}

// A const at namespace scope is local to its source file by default; the extern declarations in
// pages.hpp make these two visible to others.
const graphs::page_callbacks::Page powerPage{graphs::power::screen::height, graphs::power::screen::build};
const graphs::page_callbacks::Page progressWindowPage{graphs::progress_window::screen::height,
                                                      graphs::progress_window::screen::build};

void openClusters(graphs::controller::Controller& held) {
  for (const char* key : graphs::progress_window::model::clusterKeys) held.setProgressWindowExercisesVisible(key, true);
}

}  // namespace training_pages

// The 1RM and wave pages with four exercises and with none (an exercise mode without a name);
// the index page at its top and at its chart, and the progress window at its top, at push's
// recommendation (push's charts open, its apply button enabled, then disabled by a running save)
// and at legs.
void addGraphScreens(std::vector<Screen>& screens) {
  using namespace training_pages;
  for (const char* page : {"one_rm", "wave"}) {
    for (const bool empty : {false, true}) {
      screens.push_back({std::string("graphs-") + page + (empty ? "-empty" : ""), [page, empty](Scene& scene) {
                           auto held = heldGraphs(scene.fixture, 4, 14);
                           held->waveShowTotal = true;
                           // The mode is set while the exercise's name is left unset, and before
                           // drawing, since drawGraphsRoute draws at once.
                           if (empty) held->oneRmDetail = held->waveDetail = "exercise";
                           drawGraphsRoute(scene.shell, held, page);
                         }});
    }
  }
  auto pushOpen = [](graphs::controller::Controller& held) { held.setProgressWindowExercisesVisible("push", true); };
  auto saving = [pushOpen](graphs::controller::Controller& held) {
    pushOpen(held);
    held.progressWindowSaving = true;
  };
  // Where a look is scrolled to, for a controller and a content width; none: the top.
  using Offset = std::function<double(graphs::controller::Controller&, double width)>;
  // Answers a point 252 below the top of the block with this key, so a block at 500 gives 752. A
  // key without a block gives 0, the top of the page.
  auto atCluster = [](const char* key) {
    return [key](graphs::controller::Controller& held, double width) {
      for (const auto& block : graphs::progress_window::screen::layout(held, width).blocks) {
        if (block.key == key) return block.top + 332 - 80;
      }
      return 0.0;
    };
  };
  auto atIndexChart = [](graphs::controller::Controller& held, double width) {
    return graphs::power::screen::layout(held, width).chartTop - 8;
  };
  auto look = [](const graphs::page_callbacks::Page& page, ArrangeGraphs arrange, Offset offset) {
    // An offset depends on the layout, and the layout on the width, which is known only after a
    // draw. So the page is drawn at its top first, then measured on a separate controller with the
    // same data and the same `arrange`, as open charts can move the blocks, and drawn again at the
    // offset. The page is captured by reference, which holds because both pages are
    // namespace-scope constants.
    return [&page, arrange, offset](Scene& scene) {
      const double contentWidth = drawChartPage(scene.fixture, scene.shell, page, arrange);
      if (!offset) return;
      auto held = busyGraphs(scene.fixture, busyGraphContext(), arrange);
      drawChartPage(scene.fixture, scene.shell, page, arrange, offset(*held, contentWidth));
    };
  };
  const Screen looks[] = {{"graphs-power", look(powerPage, {}, {})},
                          {"graphs-power-chart", look(powerPage, {}, atIndexChart)},
                          {"graphs-window", look(progressWindowPage, {}, {})},
                          {"graphs-window-push", look(progressWindowPage, pushOpen, atCluster("push"))},
                          {"graphs-window-saving", look(progressWindowPage, saving, atCluster("push"))},
                          {"graphs-window-legs", look(progressWindowPage, pushOpen, atCluster("legs"))}};
  screens.insert(screens.end(), std::begin(looks), std::end(looks));
}

}  // namespace zem::screen_frames
