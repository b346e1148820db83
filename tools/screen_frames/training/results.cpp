/*
 * Draws the strength results page from rows made here, once with many generated exercises and once
 * with a fixed demo set. Both row builders choose the fields by mode, since the own results and
 * the ratings are made of different ones. drawResults creates the route, puts the rows straight
 * into its controller and redraws. The screen list then pairs each mode with both kinds of rows.
 */
#include "tools/screen_frames/route.hpp"
#include "tools/screen_frames/screen_lists.hpp"
#include "tools/screen_frames/service_texts.hpp"
#include "tools/screen_frames/training/pages.hpp"
#include "domains/training/strength_results/screen.hpp"

namespace zem::screen_frames {

namespace training_pages {

namespace {

// Generates rows from their index, so a given count and mode produce the same rows each time. The
// time stamps are added up as int, a day per row, which leaves room for a little over 4000 rows.
std::vector<Json> heldResults(std::size_t count, results::Mode mode) {
  std::vector<Json> rows;
  for (std::size_t i = 0; i < count; ++i) {
    // Multiplying by 37 scatters the values instead of letting them rise with the index: rows 0 to
    // 4 get 40, 77.5, 114, 151.5 and 68.
    const double value = 40 + static_cast<double>((i * 37) % 120) + 0.5 * static_cast<double>(i % 2);
    Json row = {{"name", "ex" + std::to_string(i)}, {"capt", "Exercise with a longer name " + std::to_string(i + 1)},
                {"dt", "1" + std::to_string(i % 9) + ".03.26"}, {"ts", 1'770'000'000 + static_cast<int>(i) * 86'400}};
    // Own results carry two raw values with a rank text for each; a rating row carries one value,
    // its text and the user it belongs to. Both ratings share the second shape.
    if (mode == results::Mode::yours) {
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

// The demo athlete's results as the service sends them: the exercises of their plan, named in
// the frame's language (long German compounds among them), with the days of their best sets.
std::vector<Json> demoResults(results::Mode mode) {
  struct Best {
    const char* key;
    double oneRm, weight;
    const char* workset;
    const char* day;
  } bests[] = {{"bb_squat", 104.5, 82.5, "8@82.5", "22.12.26"},
               {"bb_romanian_deadlift", 85, 66.3, "10@63.8", "07.12.26"},
               {"barbell_row_bentover", 69.3, 54, "10@52", "07.12.26"},
               {"calf_raise_seated", 62.7, 49, "10@47", "07.12.26"},
               {"bb_lunges", 53.3, 40, "10@40", "22.12.26"},
               {"barbell_curl_standing", 34.7, 27, "10@26", "07.12.26"},
               {"db_bench_flat", 34.7, 26, "10@26", "22.12.26"},
               {"cable_press_down", 31.3, 24.5, "10@23.5", "07.12.26"},
               {"arnold_press", 15.7, 12.3, "10@11.8", "07.12.26"}};
  std::vector<Json> rows;
  // Increased while the row is built, so the code after that sees it counted from one.
  int position = 0;
  for (const Best& best : bests) {
    Json row = {{"name", best.key}, {"capt", service_texts::text("exercises", best.key)}, {"dt", best.day},
                {"ts", 1'797'000'000 + 86'400 * position++}};
    if (mode == results::Mode::yours) {
      row.update({{"best1_raw", best.oneRm}, {"bestw_raw", best.weight}, {"rk1_text", "#1"}, {"rkw_text", "#2"},
                  {"is_self", true}});
    } else {
      // Every third row belongs to the coach. The first row sees position 1 and is the athlete's
      // own; the third sees 3, so it gets the coach's label and is_self false. Both tests must use
      // the same condition to keep label and flag in step.
      row.update({{"value_1rm", best.oneRm}, {"user_label", position % 3 ? "Demo Athlete" : "Demo Coach"},
                  {"value_text", results::screen::numberText(best.oneRm)}, {"workset", best.workset},
                  {"rank_text", "1 / 2"}, {"is_self", position % 3 != 0}});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// When demo is set, count is ignored.
std::shared_ptr<results::screen_route::ResultsRoute> drawResults(Fixture& fixture, app::AuthenticatedApp& shell,
                                                                 std::size_t count, results::Mode mode, bool demo) {
  // The route keeps the mode by reference.
  static results::Mode shownMode;
  // Assigned before the route is created, since the route reads this shared variable. A later call
  // changes the mode for an earlier route too, so only one results route should be in use at a
  // time.
  shownMode = mode;
  auto route = drawRoute<RouteParts{.header = true, .tabs = true}>(
      shell, results::screen_route::ResultsRoute::create(*fixture.context(), shownMode,
                                                         {.invalidate = [&shell] { shell.redraw(); }, .navigate = {}}));
  // The rows replace the controller's items after the route's first draw; the redraw below shows
  // them.
  route->controller().items = demo ? demoResults(mode) : heldResults(count, mode);
  shell.redraw();
  return route;
}

}  // namespace training_pages

// The own results and both ratings, of many long-named exercises and of the demo's.
void addResultsScreens(std::vector<Screen>& screens) {
  using domains::training::strength_results::Mode;
  const std::pair<Mode, const char*> modes[] = {
      {Mode::yours, "yours"}, {Mode::oneRm, "one_rm"}, {Mode::weight, "weight"}};
  // The mode is captured by value because the arrange functions run after this loop has ended.
  for (const auto& [mode, name] : modes) {
    screens.push_back({std::string("results-") + name,
                       [mode](Scene& scene) { training_pages::drawResults(scene.fixture, scene.shell, 12, mode); }});
    screens.push_back({std::string("results-demo-") + name, [mode](Scene& scene) {
                         training_pages::drawResults(scene.fixture, scene.shell, 0, mode, true);
                       }});
  }
}

}  // namespace zem::screen_frames
