/*
 * Fills the strength results page with made-up rows and registers one screen for each of its three
 * modes. A registered screen's callback calls drawResults, which creates the route, puts the rows
 * from heldResults into its controller and redraws the shell.
 */
#include "bench/screens/frames/route.hpp"
#include "bench/screens/frames/screen_lists.hpp"
#include "bench/screens/frames/training/pages.hpp"
#include "domains/training/strength_results/screen.hpp"

namespace zem::screen_frames {

namespace training_pages {

namespace {

std::vector<Json> heldResults(std::size_t count, const std::string& mode) {
  std::vector<Json> rows;
  for (std::size_t i = 0; i < count; ++i) {
    // Stepping by 37 modulo 120 scatters the values, so rows don't arrive sorted: i = 0, 1, 4 give
    // 40, 77.5, 68.
    const double value = 40 + static_cast<double>((i * 37) % 120) + 0.5 * static_cast<double>(i % 2);
    // The shown day cycles through 10 to 18, while ts grows by a day's seconds per row.
    Json row = {{"name", "ex" + std::to_string(i)}, {"capt", "Exercise with a longer name " + std::to_string(i + 1)},
                {"dt", "1" + std::to_string(i % 9) + ".03.26"}, {"ts", 1'770'000'000 + static_cast<int>(i) * 86'400}};
    if (mode == "yours") {
      row.update({{"best1_raw", value * 1.2}, {"bestw_raw", value}, {"rk1_text", "#" + std::to_string(i % 7 + 1)},
                  {"rkw_text", i % 3 ? "#2" : "—"}, {"is_self", true}});
    } else {
      row.update({{"value_1rm", value}, {"user_label", "Member " + std::to_string(i % 11)},
                  {"value_text", results::screen::numberText(value)}, {"workset", "8@" + std::to_string(i % 50 + 40)},
                  {"rank_text", "1 / " + std::to_string(i % 5 + 1)}, {"is_self", i % 4 == 0}});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::shared_ptr<results::screen_route::ResultsRoute> drawResults(Fixture& fixture, app::AuthenticatedApp& shell,
                                                                 std::size_t count, const std::string& mode) {
  // The route keeps the mode by reference.
  static std::string shownMode;
  // Static, so the string outlives this call. The next call overwrites it, which also changes the
  // mode seen by a route created earlier.
  shownMode = mode;
  auto route = drawRoute<RouteParts{.header = true, .tabs = true}>(
      shell, results::screen_route::ResultsRoute::create(*fixture.context(), shownMode,
                                                         {.invalidate = [&shell] { shell.redraw(); }, .navigate = {}}));
  // The rows go straight into the controller, so the redraw has to come after this.
  route->controller().items = heldResults(count, mode);
  shell.redraw();
  return route;
}

}  // namespace training_pages

// The own results and both ratings.
void addResultsScreens(std::vector<Screen>& screens) {
  for (const char* mode : {"yours", "one_rm", "weight"}) {
    // The callback keeps only the pointer, which stays valid after the loop because it points to a
    // string literal.
    screens.push_back({std::string("results-") + mode,
                       [mode](Scene& scene) { training_pages::drawResults(scene.fixture, scene.shell, 12, mode); }});
  }
}

}  // namespace zem::screen_frames
