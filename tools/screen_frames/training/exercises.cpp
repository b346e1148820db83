/*
 * Fills an exercises controller with made-up data and registers the list's screens over it.
 * heldExercises writes the controller's fields directly, drawExercises puts it on the shell's
 * route, and a screen then changes the drawn route and draws again. Each screen builds its own
 * controller when it runs, so a filter or dialog set for one does not reach the next.
 * muscleMapReference serves the charts and the biomechanics dialogs instead.
 */
#include "tools/screen_frames/route.hpp"
#include "tools/screen_frames/screen_lists.hpp"
#include "tools/screen_frames/service_texts.hpp"
#include "tools/screen_frames/training/pages.hpp"

namespace zem::screen_frames {

namespace training_pages {

exercises::controller::ControllerPtr heldExercises(Fixture& fixture, std::size_t count) {
  auto held = exercises::controller::create(exercises::service::create(*fixture.context()));
  const char* groupKeys[] = {"shoulders", "back", "chest", "arms", "press", "legs"};
  for (const char* key : groupKeys) held->groups.push_back({{"key", key}, {"caption", std::string(key)}});
  for (int g = 0; g < 10; ++g) held->muscleGroups.push_back({{"caption", "Muscle group " + std::to_string(g + 1)}});
  // Five muscles in a row share a group: muscle 7 gets 7 / 5 % 10 = 1 and muscle 44 gets 8, so no
  // muscle points at index 9.
  for (int m = 0; m < 45; ++m)
    held->muscles.push_back({{"index", m}, {"caption", "Muscle " + std::to_string(m + 1)}, {"group_index", m / 5 % 10}});
  for (const char* key : {"steps_2", "steps_4", "steps_1"})
    held->weightRanges.push_back({{"key", key}, {"caption", service_texts::text("step_type", key)}});
  held->currentPlan = Json{{"caption", "Upper and lower"}, {"lesson_count", 4}};
  for (std::size_t e = 0; e < count; ++e) {
    Json lessons = e % 3 == 0 ? Json::array({0, 2}) : Json::array();
    // The divisors differ to mix the traits: exercise 0 is a favourite, in the plan, at 6 to 10
    // reps; exercise 5 is neither, at 7 to 10. The minimum ends at 9 and the maximum starts at 10,
    // so a range is never reversed.
    held->items.push_back(std::make_shared<Json>(Json{
        {"key", "ex" + std::to_string(e)}, {"caption", "Exercise number " + std::to_string(e + 1) + " with a long name"},
        {"group", groupKeys[e % 6]}, {"favorite", e % 4 == 0}, {"in_plan_count", lessons.size()},
        {"plan_lessons", lessons}, {"step_key", e % 2 ? "steps_2" : "steps_4"}, {"reps_min", 6 + e % 4},
        {"reps_max", 10 + e % 5}, {"muscles", Json::array({{{"index", e % 45}, {"value", 1}}})}}));
  }
  for (const Json& group : held->groups) held->filter.selectedGroups.insert(group["key"].get<std::string>());
  return held;
}

std::shared_ptr<exercises::screen_route::ExercisesRoute> drawExercises(app::AuthenticatedApp& shell,
                                                                       exercises::controller::ControllerPtr held) {
  // The callback keeps a reference to the shell, which must outlive the route.
  auto route = drawRoute<RouteParts{.header = true, .overlay = true}>(
      shell, exercises::screen_route::ExercisesRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }}));
  shell.redraw();
  return route;
}

// The group counts must add up to the 45 muscles: the biomechanics screens deal the muscles out by
// them in order (0 to 3 to the first group, 4 to 13 to the second) and would run past the last
// count if the sum were smaller.
Json muscleMapReference() {
  Json names = Json::array(), levels = Json::array(), types = Json::array();
  for (int i = 0; i < 45; ++i) {
    names.push_back("Muscle " + std::to_string(i));
    levels.push_back(1 + i % 3);
  }
  for (int g = 0; g < 10; ++g) types.push_back("Group " + std::to_string(g));
  return {{"MUSCLES", names}, {"MUSCLE_LEVELS", levels}, {"MUSCLE_GROUP_TYPES", types},
          {"MUSCLE_GROUP_COUNTS", {4, 10, 2, 4, 8, 2, 4, 5, 4, 2}}};
}

}  // namespace training_pages

// The list in one and two columns, the header in two rows, and its filter, reps, card-menu and
// plan dialogs, over twelve exercises.
void addExercisesScreens(std::vector<Screen>& screens) {
  using namespace training_pages;
  using Route = exercises::screen_route::ExercisesRoute;
  // drawExercises has already drawn the page when `arrange` runs, so its changes need the second
  // redraw to show.
  auto look = [](std::function<void(Route&)> arrange) {
    return [arrange](Scene& scene) {
      auto route = drawExercises(scene.shell, heldExercises(scene.fixture, 12));
      arrange(*route);
      scene.shell.redraw();
    };
  };
  auto first = [](Route& route) { return route.exercises().items[0]; };
  const Screen looks[] = {
      {"exercises", look([](Route&) {})},
      {"exercises-filtered", look([](Route& route) {
         route.exercises().filter.selectedGroups = {"back"};
         route.exercises().filter.selectedMuscles = {1, 2};
         route.exercises().filter.favorite = true;
       })},
      {"exercises-none", look([](Route& route) { route.exercises().filter.selectedGroups.clear(); })},
      {"exercises-groups", look([](Route& route) { route.headerOptions().onGroup(); })},
      {"exercises-muscles", look([](Route& route) { route.headerOptions().onMuscle(); })},
      {"exercises-other", look([](Route& route) { route.headerOptions().onOther(); })},
      {"exercises-reps", look([first](Route& route) { route.cardOptions().onReps(first(route)); })},
      {"exercises-menu", look([first](Route& route) { route.cardOptions().onMenu(first(route)); })},
      {"exercises-plan", look([first](Route& route) {
         // The menu is opened first because the next line dereferences cardMenu.
         route.cardOptions().onMenu(first(route));
         route.cardMenu->kind = "plan";
       })},
  };
  screens.insert(screens.end(), std::begin(looks), std::end(looks));
}

}  // namespace zem::screen_frames
