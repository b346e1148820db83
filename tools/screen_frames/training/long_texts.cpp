// Training screens over the longest texts the service sends, in the frame's language: the
// service names exercises from the web site's catalog, so a frame does the same.
#include "tools/screen_frames/screen_lists.hpp"
#include "tools/screen_frames/service_texts.hpp"
#include "tools/screen_frames/training/pages.hpp"
#include "domains/training/exercises/biomechanics_dialogs.hpp"
#include "domains/training/exercises/screen.hpp"
#include "domains/training/plans/smart_screen.hpp"

namespace zem::screen_frames {

namespace training_pages {

const std::vector<std::string> longNamedExercises = {"bb_wrist_extension_rev", "cable_seated_leg_curl", "cable_press",
                                                     "db_flyes", "db_bench_press_reverse_incline", "bb_squat"};

Json namedExercise(const std::string& key) { return {{"caption", service_texts::text("exercises", key)}, {"id", key}}; }

}  // namespace training_pages

namespace biomechanics = domains::training::exercises::biomechanics_dialogs;

// A weight range used by the long-named exercises, its links dialog open, a generated smart week
// and the muscle charts named by them.
void addLongTextScreens(std::vector<Screen>& screens) {
  using namespace training_pages;
  screens.push_back({"weights-links-long", [](Scene& scene) {
                       auto held = heldWeights(scene.fixture, 3);
                       Json links = Json::array();
                       for (const std::string& key : longNamedExercises) links.push_back(namedExercise(key));
                       held->items[2]["links"] = links;
                       auto route = drawWeights(scene.shell, held);
                       route->actions().onLinks(held->items[2]);
                       scene.shell.redraw();
                     }});
  // The generated week's first day over the long names, as the service names its rows.
  // The generated week's first day over the long names, as the service names its rows, scrolled
  // to the week below the settings.
  screens.push_back({"plans-smart-long", [](Scene& scene) {
                       double weekTop = 0;
                       drawSmart(scene.fixture, scene.shell, false, false, [&weekTop](plans::controller::Controller& held) {
                         Json& day = held.smart.lessons[0];
                         for (std::size_t r = 0; r < day.size(); ++r) {
                           const Json named = namedExercise(longNamedExercises[r % longNamedExercises.size()]);
                           day[r]["key"] = named["id"];
                           day[r]["caption"] = named["caption"];
                         }
                         weekTop = plans::smart_screen::settingsHeight(held.smartSettings(), held.muscleGroups.size());
                       });
                       scene.domain().scrollOptions = [weekTop](const std::string&) {
                         return std::optional<domain::ScrollOptions>(domain::ScrollOptions{weekTop, {}});
                       };
                       scene.shell.redraw();
                     }});
  // The biomechanics dialogs of an exercise over the reference's groups and muscles, as the
  // service names them in the user's language, with an own vector that differs from the system's.
  for (const char* kind : {"groups", "muscles"}) {
    screens.push_back({std::string("exercises-biomechanics-") + kind, [kind](Scene& scene) {
                         auto route = drawExercises(scene.shell, heldExercises(scene.fixture, 12));
                         const bool muscles = std::string(kind) == "muscles";
                         const Json reference = muscleMapReference();
                         Json groups = Json::array(), rows = Json::array(), system = Json::array();
                         for (std::size_t g = 0; g < reference["MUSCLE_GROUP_TYPES"].size(); ++g)
                           groups.push_back({{"caption", service_texts::entry("muscle_group", g)}});
                         std::size_t group = 0, left = reference["MUSCLE_GROUP_COUNTS"][0].get<std::size_t>();
                         for (std::size_t m = 0; m < reference["MUSCLES"].size(); ++m) {
                           while (left == 0) left = reference["MUSCLE_GROUP_COUNTS"][++group].get<std::size_t>();
                           rows.push_back({{"caption", service_texts::entry("muscle", m)}, {"group_index", group}});
                           --left;
                         }
                         for (std::size_t i = 0; i < (muscles ? rows.size() : groups.size()); ++i)
                           system.push_back(i % 3 == 0 ? 1.0 : 0.25);
                         Json own = system;
                         own[1] = 0.5;
                         Json data = {{"ok", true}, {"effective", own}, {"system", system}, {"groups", groups},
                                      {"has_override", true}};
                         if (muscles) data["muscles"] = rows;
                         // Drawn over the page as the training domain draws the card menu's dialogs.
                         const Json item = *route->exercises().items[0];
                         auto draft = std::make_shared<Json>(own);
                         scene.domain().overlay = [item, data, draft, muscles](const domain::OverlayContext& context) {
                           context.markModal();
                           const auto modal = muscles ? biomechanics::musclesModal : biomechanics::groupsModal;
                           modal(context, exercises::screen::fullHeightFrame(context), item, data, draft, false, {});
                         };
                         scene.shell.redraw();
                       }});
  }

  // The muscle-group and muscle charts of one long-named exercise, over the reference's groups
  // and muscles in the frame's language.
  for (const char* kind : {"group", "muscle"}) {
    screens.push_back({std::string("graphs-") + kind + "-long", [kind](Scene& scene) {
                         auto held = heldGraphs(scene.fixture, 6, 4, true);
                         held->detail = "exercise";
                         held->exercise = longNamedExercises[0];
                         drawGraphsRoute(scene.shell, held, kind);
                       }});
  }
}

}  // namespace zem::screen_frames
