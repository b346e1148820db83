// The training pages over busy controllers, drawn on the shell's route through their route
// objects as the training domain draws them, for their frames and their redraws.
#pragma once

#include <functional>
#include <memory>

#include "tools/screen_frames/fixture.hpp"
#include "domains/training/exercises/screen_route.hpp"
#include "domains/training/graphs/page_callbacks.hpp"
#include "domains/training/graphs/screen_route.hpp"
#include "domains/training/plans/screen_route.hpp"
#include "domains/training/strength_results/screen_route.hpp"
#include "domains/training/week/screen_route.hpp"
#include "domains/training/weights/screen_route.hpp"

namespace zem::screen_frames::training_pages {

namespace week = domains::training::week;
namespace plans = domains::training::plans;
namespace weights = domains::training::weights;
namespace exercises = domains::training::exercises;
namespace graphs = domains::training::graphs;
namespace results = domains::training::strength_results;

// A full week: six workouts of eight exercises of five sets, the first sets done.
Json fullWeek();
// A week controller holding the full week in a state, without a request.
week::controller::ControllerPtr heldWeek(Fixture& fixture, week::controller::State state,
                                         week::controller::Sync sync = week::controller::Sync::saved);
std::shared_ptr<week::screen_route::WeekRoute> drawWeek(app::AuthenticatedApp& shell, week::controller::ControllerPtr held,
                                                        week::screen::View view, bool socialFab = false);
// The target dialog of the first exercise over `variants` variants.
week::screen::TargetDialogPtr targetWith(int variants);
// The planning records of the week: the options after a merge, and its preview of a full week
// planned from it (some targets carried, one exercise out of weight steps, one new).
week::screen::PlanningOptionsPtr planningOptions(bool preview);

// A plans controller holding a catalogue of 24 exercises over 10 groups of 45 muscles and
// `planCount` plans of three lessons of eight rows, without a request.
plans::controller::ControllerPtr heldPlans(Fixture& fixture, std::size_t planCount = 2);
// The held plans with a catalogue grown to `count` exercises over their groups, for the picker.
plans::controller::ControllerPtr heldCatalogue(Fixture& fixture, std::size_t count);
std::shared_ptr<plans::screen_route::PlansRoute> drawPlans(app::AuthenticatedApp& shell,
                                                           plans::controller::ControllerPtr held,
                                                           const std::string& section = "current");
// The smart section over a generated week of five days of six rows, per-group targets on when
// asked, its number dialog open when asked, the week changed by `arrange` when given.
using ArrangePlans = std::function<void(plans::controller::Controller&)>;
std::shared_ptr<plans::screen_route::PlansRoute> drawSmart(Fixture& fixture, app::AuthenticatedApp& shell,
                                                           bool perGroup = true, bool numberDialog = false,
                                                           const ArrangePlans& arrange = {});
// `count` weight ranges of 4 to 23 values, system and own, linked to up to two exercises.
weights::controller::ControllerPtr heldWeights(Fixture& fixture, std::size_t count);
std::shared_ptr<weights::screen_route::WeightsRoute> drawWeights(app::AuthenticatedApp& shell,
                                                                 weights::controller::ControllerPtr held);

// An exercises controller holding a catalogue of `count` exercises over the six groups, 45
// muscles in ten groups and three ranges, without a request.
exercises::controller::ControllerPtr heldExercises(Fixture& fixture, std::size_t count);
std::shared_ptr<exercises::screen_route::ExercisesRoute> drawExercises(app::AuthenticatedApp& shell,
                                                                       exercises::controller::ControllerPtr held);

// The signed-in user's charts: a plan of three workouts of eight exercises, and a history of
// `sessions` sessions for each of `count` exercises, with a reserve, a cheat and a drop set;
// when asked, the exercises are the catalog's long-named ones and load the muscles.
graphs::controller::ControllerPtr heldGraphs(Fixture& fixture, int count, int sessions, bool namedWithLoads = false);
// A page of the graphs route ("one_rm", "wave", "group", "muscle"), as the route draws it: the
// chart cards near the viewport.
void drawGraphsRoute(app::AuthenticatedApp& shell, const graphs::controller::ControllerPtr& held, const std::string& kind);

// The index page and the progress window, and a chart page drawn as the graphs route draws it,
// over a fresh controller at every redraw, so the page's model is computed anew each time (as
// after a load or a save). Answers the content width it was drawn at.
extern const graphs::page_callbacks::Page powerPage;
extern const graphs::page_callbacks::Page progressWindowPage;
using ArrangeGraphs = std::function<void(graphs::controller::Controller&)>;
double drawChartPage(Fixture& fixture, app::AuthenticatedApp& shell, const graphs::page_callbacks::Page& page,
                     const ArrangeGraphs& arrange = {}, double offset = 0);
// The progress charts' context: a plan of four exercises per cluster, each with fourteen
// sessions (twelve changes, as many as a corridor keeps).
std::shared_ptr<graphs::context_model::GraphContext> busyGraphContext();
// Every cluster's exercise charts open.
void openClusters(graphs::controller::Controller& graphs);

// Rows of the results table: own best results, or a rating's rows with every fourth the viewer's;
// with `demo` the demo athlete's nine exercises instead of `count` made-up ones.
std::shared_ptr<results::screen_route::ResultsRoute> drawResults(Fixture& fixture, app::AuthenticatedApp& shell,
                                                                 std::size_t count, results::Mode mode,
                                                                 bool demo = false);

// A reference of the service's muscle groups: 45 muscles in ten groups.
Json muscleMapReference();

// The catalog's longest exercise names and a short one, by their keys.
extern const std::vector<std::string> longNamedExercises;
// An exercise as the service names it: its caption in the user's language and its key as `id`.
Json namedExercise(const std::string& key);

}  // namespace zem::screen_frames::training_pages
