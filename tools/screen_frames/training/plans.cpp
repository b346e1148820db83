/*
 * Fills plans and weights controllers with invented data, draws their routes in the app shell and
 * lists the resulting states as named screens. The held functions build a controller and assign
 * its fields directly; the draw functions put a route over such a controller on the shell and hand
 * the route back, so a caller can open a dialog on it. The order is the same throughout: fill the
 * controller, draw, change the route, redraw. The data is computed from loop indices, which makes
 * the arrays refer to each other by index and key.
 */
#include "tools/screen_frames/route.hpp"
#include "tools/screen_frames/screen_lists.hpp"
#include "tools/screen_frames/service_texts.hpp"
#include "tools/screen_frames/training/pages.hpp"

namespace zem::screen_frames {

namespace training_pages {

// Builds one catalogue of 24 exercises and derives the plans, the template and the `mine` data
// from it, so a key such as "ex5" carries the same caption wherever it appears. A planCount of
// zero leaves the plans empty but keeps the catalogue and the template.
plans::controller::ControllerPtr heldPlans(Fixture& fixture, std::size_t planCount) {
  auto held = plans::controller::create(plans::service::create(*fixture.context()));
  Json muscleGroups = Json::array(), muscles = Json::array(), exercises = Json::array();
  // Five groups of 5 and five of 4 add up to 45, the number of muscles created next. Change the
  // two together.
  for (int g = 0; g < 10; ++g)
    muscleGroups.push_back({{"caption", service_texts::entry("muscle_group", g)}, {"count", g < 5 ? 5 : 4}});
  for (int m = 0; m < 45; ++m) muscles.push_back({{"caption", "Muscle " + std::to_string(m + 1)}});
  for (int e = 0; e < 24; ++e) {
    Json vector = Json::array(), parts = Json::array();
    // The main group gets 1.0 and the one three places further, wrapping at ten, gets 0.4.
    // Exercise 8 has 1.0 at index 8 and 0.4 at index 1.
    for (int g = 0; g < 10; ++g) vector.push_back(g == e % 10 ? 1.0 : (g == (e + 3) % 10 ? 0.4 : 0.0));
    // The modulo keeps each index inside the 45 muscles. Exercise 23 refers to muscles 1, 8 and 15
    // with the values 1.0, 0.7 and 0.4.
    for (int m = 0; m < 3; ++m) parts.push_back({{"index", (e * 2 + m * 7) % 45}, {"value", 1.0 - 0.3 * m}});
    exercises.push_back({{"key", "ex" + std::to_string(e)}, {"caption", "Exercise number " + std::to_string(e + 1)},
                         {"group_vector", vector}, {"muscles", parts}});
  }
  Json plansList = Json::array();
  for (std::size_t p = 0; p < planCount; ++p) {
    Json lessons = Json::array();
    for (int l = 0; l < 3; ++l) {
      Json rows = Json::array();
      for (int r = 0; r < 8; ++r) {
        // Lesson 0 takes exercises 0 to 7, lesson 1 takes 8 to 15 and lesson 2 takes 16 to 23, so
        // a plan uses every exercise once.
        const int e = (l * 8 + r) % 24;
        // Sets run from 1 to 4 and start over. Rows 0, 3 and 6 have a current value and the others
        // null, so both kinds of row appear in one lesson.
        rows.push_back({{"key", "ex" + std::to_string(e)}, {"caption", exercises[e]["caption"]}, {"sets", 1 + r % 4},
                        {"current", r % 3 == 0 ? Json("80 x 8") : Json(nullptr)}});
      }
      lessons.push_back(rows);
    }
    plansList.push_back({{"caption", "Plan " + std::to_string(p + 1)}, {"lessons", lessons}});
  }
  Json days = Json::array();
  // Four days of six rows use up the catalogue exactly: the last row reads exercise 3 * 6 + 5 =
  // 23. More days or rows would index past the 24 exercises.
  for (int d = 0; d < 4; ++d) {
    Json day = Json::array();
    for (int r = 0; r < 6; ++r)
      day.push_back({{"key", "ex" + std::to_string(d * 6 + r)}, {"caption", exercises[d * 6 + r]["caption"]},
                     {"sets", {{"junior", 2}, {"middle", 3}, {"profi", 4}}}});
    days.push_back(day);
  }
  held->exercises = exercises;
  held->muscleGroups = muscleGroups;
  held->muscles = muscles;
  held->plans = plansList;
  held->basePlans = plansList;
  // Kept equal to the length of the plans array assigned above.
  held->planCount = static_cast<std::int64_t>(planCount);
  held->templates = Json::array(
      {{{"key", "base"}, {"caption", service_texts::text("plan_template", "upper_lower_4d")}, {"days", days}}});
  // Must match the key of the single template above.
  held->templateKey = "base";
  held->level = "middle";
  held->mine.status = plans::controller::LoadStatus::ready;
  held->mine.plans = plansList;
  held->mine.exercises = exercises;
  held->mine.muscleGroups = muscleGroups;
  held->mine.muscles = muscles;
  held->mineEnabled = true;
  // Comes after the catalogue fields are assigned. Code that edits the exercises later has to call
  // it again, as heldCatalogue does.
  held->catalogueChanged();
  return held;
}

// The section is set on the route after drawRoute has run, so the second redraw is what brings it
// to the frame. The invalidate callback holds the shell by reference, so the shell must outlive
// the route.
std::shared_ptr<plans::screen_route::PlansRoute> drawPlans(app::AuthenticatedApp& shell,
                                                           plans::controller::ControllerPtr held,
                                                           const std::string& section) {
  auto route = drawRoute<RouteParts{.tabs = true, .overlay = true}>(
      shell, plans::screen_route::PlansRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }}));
  route->section = section;
  shell.redraw();
  return route;
}

// Extends the held plans with keyed groups and more exercises, up to count. A count of 24 or less
// adds no exercise. The copies go only to the main catalogue; `mine` keeps the 24 it was given.
plans::controller::ControllerPtr heldCatalogue(Fixture& fixture, std::size_t count) {
  auto held = heldPlans(fixture);
  Json groups = Json::array();
  for (int g = 0; g < 10; ++g) groups.push_back({{"key", "g" + std::to_string(g)}, {"caption", held->muscleGroups[g]["caption"]}});
  held->groups = groups;
  for (std::size_t e = 0; e < held->exercises.size(); ++e) held->exercises[e]["group"] = "g" + std::to_string(e % 10);
  for (std::size_t e = held->exercises.size(); e < count; ++e) {
    // Copied by value, because push_back may move the array's elements. The copy keeps its
    // source's group and muscles: exercise 59 copies number 11, so it lands in "g1" as "more59".
    Json copy = held->exercises[e % 24];
    copy["key"] = "more" + std::to_string(e);
    copy["caption"] = "Another exercise " + std::to_string(e + 1);
    held->exercises.push_back(std::move(copy));
  }
  held->catalogueChanged();
  return held;
}

// Draws the smart section with five invented days. The arrange callback may be empty; when given,
// it runs after the defaults are in place and before the first draw, so its changes win.
std::shared_ptr<plans::screen_route::PlansRoute> drawSmart(Fixture& fixture, app::AuthenticatedApp& shell, bool perGroup,
                                                           bool numberDialog, const ArrangePlans& arrange) {
  auto held = heldPlans(fixture);
  held->smart.metaStatus = plans::controller::LoadStatus::ready;
  Json ranges = Json::array();
  for (const char* key : {"steps_2", "steps_4"})
    ranges.push_back({{"key", key}, {"caption", service_texts::text("step_type", key)}});
  held->smart.meta = {{"weight_ranges", ranges}, {"default_allowed_steps", {"steps_2"}}};
  held->setSmartSetting("per_group", perGroup);
  const char* tags[] = {"upper", "lower", "push", "chest", "full"};
  for (int d = 0; d < 5; ++d) {
    Json day = Json::array();
    for (int r = 0; r < 6; ++r) {
      // Each day starts on the exercise the day before ended with: day 0 holds 0 to 5, day 1 holds
      // 5 to 10. Day 4 passes the end of the catalogue and wraps, giving 20 to 23, then 0 and 1.
      const int e = (d * 5 + r) % 24;
      day.push_back({{"key", "ex" + std::to_string(e)}, {"caption", held->exercises[e]["caption"]}, {"sets", 2 + r % 2}});
    }
    held->smart.lessons.push_back(day);
    // Tags and lessons are pushed in pairs and share an index, so the tags array needs an entry
    // for each day of the loop.
    held->smart.dayTags.push_back(tags[d]);
  }
  if (arrange) arrange(*held);
  auto route = drawPlans(shell, held, "smart");
  // The request names group 10 while its caption is entry 9, since the service's muscle group
  // entries are counted from zero here.
  if (numberDialog) {
    route->smart().number =
        plans::smart_screen::NumberRequest{"group", 10, service_texts::entry("muscle_group", 9), 6, "number:group:10"};
  }
  shell.redraw();
  return route;
}

// Sizes vary with the index. Item 2 gets six values from 3.0 to 15.5 and two links, while item 0
// has four values and no links. Items with an odd index are custom and can be deleted; the others
// are system items that can't.
weights::controller::ControllerPtr heldWeights(Fixture& fixture, std::size_t count) {
  auto held = weights::controller::Controller::create(weights::service::create(*fixture.context()));
  for (std::size_t i = 0; i < count; ++i) {
    Json values = Json::array(), links = Json::array();
    for (std::size_t v = 0; v < 4 + i % 20; ++v) values.push_back(2.5 * static_cast<double>(v + 1) + (i % 3) * 0.25);
    for (std::size_t l = 0; l < i % 3; ++l) links.push_back({{"caption", "Exercise " + std::to_string(l + 1)}, {"id", 10 + l}});
    held->items.push_back({{"key", "u" + std::to_string(i + 1)}, {"caption", "Dumbbells " + std::to_string(i + 1)},
                           {"values", values}, {"links", links}, {"source", i % 2 ? "custom" : "system"},
                           {"can_delete", i % 2 == 1}});
  }
  return held;
}

std::shared_ptr<weights::screen_route::WeightsRoute> drawWeights(app::AuthenticatedApp& shell,
                                                                 weights::controller::ControllerPtr held) {
  auto route = drawRoute<RouteParts{.overlay = true}>(
      shell, weights::screen_route::WeightsRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }}));
  shell.redraw();
  return route;
}

}  // namespace training_pages

// The plans sections (ready in one, two and three columns, the coach's plans), their dialogs and
// the weights page with its two dialogs.
void addPlansScreens(std::vector<Screen>& screens) {
  using namespace training_pages;
  using plans::dialog_states::PlanMode;
  // Gives the same offset for whatever name the domain asks about. The hook is set after the first
  // draw, so a redraw is needed to apply it.
  auto scrolledTo = [](double offset) {
    return [offset](Scene& scene) {
      drawPlans(scene.shell, heldPlans(scene.fixture));
      scene.domain().scrollOptions = [offset](const std::string&) {
        return std::optional<domain::ScrollOptions>(domain::ScrollOptions{offset, {}});
      };
      scene.shell.redraw();
    };
  };
  // The kind is kept as a bare pointer, which holds because the callers pass string literals.
  // "links" is tested first; for another kind, withItem decides between edit and add.
  auto weightsDialog = [](const char* kind, bool withItem) {
    return [kind, withItem](Scene& scene) {
      auto held = heldWeights(scene.fixture, 6);
      auto route = drawWeights(scene.shell, held);
      // Index 2 is the first item with two links, and the six held weights guarantee that it
      // exists.
      const Json item = held->items[2];
      if (std::string(kind) == "links") route->actions().onLinks(item);
      else if (withItem) route->actions().onEdit(item);
      else route->actions().onAdd();
      scene.shell.redraw();
    };
  };
  // Opens a dialog over a drawn route with 60 exercises, 36 of them copies. The smart lessons are
  // borrowed from the first plan, so the held plans must not be empty.
  auto planDialog = [](std::function<void(plans::screen_route::PlansRoute&)> open) {
    return [open](Scene& scene) {
      auto held = heldCatalogue(scene.fixture, 60);
      held->smart.lessons = held->plans[0]["lessons"];
      auto route = drawPlans(scene.shell, held);
      open(*route);
      scene.shell.redraw();
    };
  };
  std::vector<WindowSize> columns = windowSizes();
  columns.push_back({1100, 700});
  const std::vector<WindowSize> wide = {portrait, {700, 780}};
  const Screen looks[] = {
      {"plans-current", [](Scene& scene) { drawPlans(scene.shell, heldPlans(scene.fixture)); }},
      {"plans-current-preview", scrolledTo(900)},
      {"plans-current-dirty", [](Scene& scene) {
         auto held = heldPlans(scene.fixture, 1);
         held->dirty = true;
         drawPlans(scene.shell, held);
       }},
      {"plans-empty", [](Scene& scene) { drawPlans(scene.shell, heldPlans(scene.fixture, 0)); }},
      {"plans-ready", [](Scene& scene) { drawPlans(scene.shell, heldPlans(scene.fixture, 0), "ready"); }, columns},
      {"plans-mine", [](Scene& scene) { drawPlans(scene.shell, heldPlans(scene.fixture), "mine"); }},
      {"plans-create-current", planDialog([](auto& route) { route.openCreate(PlanMode::current); })},
      {"plans-create-save-as", planDialog([](auto& route) { route.openCreate(PlanMode::saveAs); })},
      {"plans-create-ready", planDialog([](auto& route) { route.openCreate(PlanMode::ready); })},
      {"plans-create-mine", planDialog([](auto& route) { route.openCreate(PlanMode::mine); })},
      {"plans-create-smart", planDialog([](auto& route) { route.openCreate(PlanMode::smart); })},
      {"plans-picker-add", planDialog([](auto& route) { route.openAdd(1); })},
      {"plans-picker-replace", planDialog([](auto& route) {
         route.openReplace(1, 2, false);
         route.pickerActions().select("ex3");
       })},
      {"plans-picker-groups", planDialog([](auto& route) {
         route.openAdd(1);
         route.pickerActions().openFilter("groups");
       })},
      {"plans-picker-muscles", planDialog([](auto& route) {
         route.openReplace(1, 1, false);
         route.pickerActions().openFilter("muscles");
       })},
      {"plans-move", planDialog([](auto& route) {
         route.openMove(1, 3);
         route.chooseMoveLesson(2);
       })},
      {"plans-swap", planDialog([](auto& route) { route.openSwap(2); })},
      {"plans-smart", [](Scene& scene) { drawSmart(scene.fixture, scene.shell, false); }, wide},
      {"plans-smart-groups", [](Scene& scene) { drawSmart(scene.fixture, scene.shell, true); }, wide},
      {"plans-smart-number", [](Scene& scene) { drawSmart(scene.fixture, scene.shell, true, true); }},
      {"weights", [](Scene& scene) { drawWeights(scene.shell, heldWeights(scene.fixture, 9)); }},
      {"weights-empty", [](Scene& scene) { drawWeights(scene.shell, heldWeights(scene.fixture, 0)); }},
      {"weights-links", weightsDialog("links", true)},
      {"weights-edit", weightsDialog("edit", true)},
      {"weights-add", weightsDialog("edit", false)},
  };
  screens.insert(screens.end(), std::begin(looks), std::end(looks));
}

}  // namespace zem::screen_frames
