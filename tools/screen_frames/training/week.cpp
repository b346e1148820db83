/*
 * Draws the training week in its states and opens its target, planning and set entry dialogs over
 * it. A generated week is the common source: the controller, the target dialog and the planning
 * preview each take a fresh one from fullWeek. Screens first draw the route through drawWeek, then
 * attach a dialog to it and redraw. The set entry dialog is opened apart from the route, so every
 * screen here gets a cleanup that closes it.
 */
#include "tools/screen_frames/route.hpp"
#include "tools/screen_frames/screen_lists.hpp"
#include "tools/screen_frames/service_texts.hpp"
#include "tools/screen_frames/training/pages.hpp"
#include "domains/training/week/screen_set_entry.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/input_modal.hpp"

namespace zem::screen_frames {

namespace training_pages {

// Builds six workouts of eight exercises with five sets each and returns a new value per call, so
// a caller may edit its week freely.
Json fullWeek() {
  Json trainings = Json::array();
  for (int t = 1; t <= 6; ++t) {
    Json exercises = Json::array();
    for (int e = 1; e <= 8; ++e) {
      Json sets = Json::array();
      // The first two sets are filled and the other three are zero, so each exercise is partly
      // done. In exercise 1 they are 9 and 10 reps at 62.5, the second with one cheat rep.
      for (int s = 1; s <= 5; ++s)
        sets.push_back(s <= 2 ? Json{{"rep", 8 + s}, {"weight", 60 + 2.5 * e}, {"cheat_rep", s - 1}, {"dropset", 0}}
                              : Json{{"rep", 0}, {"weight", 0}});
      // Names alternate between two keys, and the planning data below is looked up under the same
      // names. The previous weight is 2.5 below the target: 60 against 62.5 for exercise 1.
      exercises.push_back({{"name", e % 2 ? "bench_press" : "squat"}, {"capt", "Exercise " + std::to_string(e)},
                           {"target_rep", 9}, {"target_weight", 60 + 2.5 * e}, {"prev_rep", 8},
                           {"prev_weight", 57.5 + 2.5 * e}, {"sets", sets}});
    }
    trainings.push_back({{"caption", "Workout " + std::to_string(t)}, {"exercises", exercises}});
  }
  return {{"week_code", "2026-W52"}, {"rir_shift", 1}, {"trainings", trainings}};
}

// Puts the week into the controller first and then holds the wanted state and sync.
week::controller::ControllerPtr heldWeek(Fixture& fixture, week::controller::State state, week::controller::Sync sync) {
  auto held = week::controller::Controller::create(week::service::create(*fixture.context()));
  held->week = fullWeek();
  // Follows the replacement of the week; code that swaps the week later repeats the call, as the
  // welcome screens do.
  held->weekChanged();
  held->holdState(state);
  held->holdSync(sync);
  held->planningExercises = {{"bench_press", {{"name", "bench_press"}, {"steps", {2.5, 5, 10}}}}};
  return held;
}

// Installs the footer hooks on the domain besides drawing the route. They hold the route by shared
// pointer, so it stays alive for as long as the domain keeps them.
std::shared_ptr<week::screen_route::WeekRoute> drawWeek(app::AuthenticatedApp& shell, week::controller::ControllerPtr held,
                                                        week::screen::View view, bool socialFab) {
  auto route = drawRoute<RouteParts{.overlay = true, .floating = true}>(
      shell, week::screen_route::WeekRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }}));
  route->view = view;
  auto& d = *shell.domain();
  // The height hook and the footer hook ask the same route, so the space kept for the footer and
  // its drawing agree.
  d.fixedFooterHeight = [route](const std::string&, double width) { return route->footerHeight(width); };
  d.fixedFooter = [route, socialFab](const domain::FooterContext& context) {
    // The context arrives const, so the flag is changed on a copy. The argument can only turn the
    // social button on; false leaves the context's own value.
    domain::FooterContext forced = context;
    forced.socialFabVisible = forced.socialFabVisible || socialFab;
    route->footer(forced);
  };
  shell.redraw();
  return route;
}

// Builds the dialog for the first exercise of the generated week; the previous pair of 8 x 60 and
// the plan of 9 x 62.5 repeat that exercise's numbers. At least one variant is required, because
// the selection at the end indexes into the list.
week::screen::TargetDialogPtr targetWith(int variants) {
  auto dialog = std::make_shared<week::screen::TargetDialog>();
  dialog->ei = 1;
  dialog->exercise = fullWeek()["trainings"][0]["exercises"][0];
  dialog->name = "Bench press";
  dialog->data.rir = 1;
  dialog->data.minRm = 80;
  dialog->data.maxRm = 86;
  dialog->data.previous = week::variant_model::Pair{8, 60};
  dialog->data.planRep = 9;
  dialog->data.planWeight = 62.5;
  dialog->data.planRm = 83.3;
  const char* tags[] = {"red", "green", "green", "frozen", "violet"};
  for (int i = 0; i < variants; ++i) {
    week::variant_model::Variant item;
    // Reps run from 6 to 13 and the weight goes up by 2.5 after every eight variants, so no pair
    // repeats and the keys made from them stay distinct. Variant 12 is 10 reps at 52.5.
    item.rep = 6 + i % 8;
    item.weight = 50 + 2.5 * (i / 8);
    item.rm = week::variant_model::estimateOneRm(item.rep, item.weight, Json::object(), 0);
    item.tag = tags[i % 5];
    // Variants 3, 10 and 17 are alternatives when 24 are made. Variant 10 is also the one marked
    // currentOnly, so the two flags meet on it.
    item.alternative = i % 7 == 3;
    item.currentOnly = i == 10;
    item.key = week::variant_model::variantKey(item.rep, item.weight);
    dialog->data.items.push_back(item);
  }
  // Picks variant 12, or the last one when the list is shorter: with 12 variants that is index 11,
  // 9 reps at 52.5. The current and the selected key start out equal.
  dialog->data.currentKey = dialog->selectedKey = dialog->data.items[std::min(variants - 1, 12)].key;
  return dialog;
}

// Without preview the result stops at the loaded summary and keeps its default kind; with it, a
// week and the exercises' data are added. Callers adjust the returned options for their own
// screen.
week::screen::PlanningOptionsPtr planningOptions(bool preview) {
  auto options = std::make_shared<week::screen::PlanningOptions>();
  options->rir = 1;
  options->progressReady = true;
  Json entry = {{"name", "close_grip_bench_press"},
                {"capt", service_texts::text("exercises", "close_grip_bench_press")},
                {"status", "new"},
                {"volume", 1762.5},
                {"sets", {{{"count", 3}, {"rep", 8}, {"weight", 60}, {"dirty", 2}}, {{"rep", 6}, {"weight", 55}, {"DS", 3}}}}};
  // A copy of the whole entry, sets and volume included, in which only the status and the exercise
  // differ.
  Json updated = entry;
  updated["status"] = "updated";
  updated["name"] = "bb_squat";
  updated["capt"] = service_texts::text("exercises", "bb_squat");
  options->summary = {{"loadedInPlan", {entry, updated}}, {"loadedNotInPlan", {entry}}, {"planNoData", Json::array()}};
  if (!preview) return options;
  options->kind = "planning_preview";
  options->week = fullWeek();
  // Marks exercises by their index from zero, in place and alike in every workout: 1, 4 and 7 have
  // a carried target, 5 has an exhausted range and 7 also has no target reps. "Exercise 8"
  // therefore shows two of the cases at once.
  for (auto& training : options->week["trainings"])
    for (std::size_t e = 0; e < training["exercises"].size(); ++e) {
      Json& exercise = training["exercises"][e];
      if (e % 3 == 1) exercise["carried_target"] = true;
      if (e == 5) exercise["weight_range_exhausted"] = true;
      if (e == 7) exercise["target_rep"] = 0;
    }
  // Covers both exercise names that fullWeek uses, so each row of the preview finds its reps and
  // steps.
  options->planningExercises = {{"bench_press", {{"name", "bench_press"}, {"reps", {6, 12}}, {"steps", {50, 55, 60, 62.5, 65, 70, 75, 80}}}},
                                {"squat", {{"name", "squat"}, {"reps", {5, 8}}, {"steps", {60, 80, 100, 110, 120}}}}};
  options->config = {{"min_progress", 0.01}, {"max_progress", 0.025}};
  return options;
}

}  // namespace training_pages

// The week's states, footers and dialogs.
void addWeekScreens(std::vector<Screen>& screens) {
  using namespace training_pages;
  using week::controller::State;
  using week::controller::Sync;
  using week::screen::View;
  const View both{.progress = true, .advanced = true, .guide = true};
  // Takes the week away again after heldWeek has filled it, and reports the change before drawing.
  // The trainer data is set by hand and decides between the athlete's and the coach's variant.
  auto welcome = [](State state, Json trainer) {
    return [state, trainer](Scene& scene) {
      auto held = heldWeek(scene.fixture, state);
      held->week = nullptr;
      held->weekChanged();
      held->trainer = trainer;
      drawWeek(scene.shell, held, {});
    };
  };
  auto conflict = [](bool social) {
    return [social](Scene& scene) {
      drawWeek(scene.shell, heldWeek(scene.fixture, State::conflict, Sync::conflict), {}, social);
    };
  };
  // The route is drawn before the dialog is made and attached, hence the redraw. A maker may
  // return any dialog type whose pointer converts to WeekDialogPtr.
  auto withDialog = [](std::function<week::screen::WeekDialogPtr(Scene&)> make) {
    return [make](Scene& scene) {
      auto route = drawWeek(scene.shell, heldWeek(scene.fixture, State::ready), {.progress = true});
      route->dialog = make(scene);
      scene.shell.redraw();
    };
  };
  auto progressWindow = [](Scene& scene) {
    auto window = std::make_shared<week::screen::ProgressWindowDialog>();
    window->parent = planningOptions(false);
    // The values come from a second held week made just for this call, not from the controller
    // behind the drawn route.
    window->values = heldWeek(scene.fixture, State::ready)->progressWindow();
    return window;
  };
  // Opens the entry for the weight of exercise 1, set 1, over the drawn week. The apply callback
  // does nothing, so no entered value reaches the controller.
  auto setEntry = [](bool advanced) {
    return [advanced](Scene& scene) {
      auto held = heldWeek(scene.fixture, State::ready);
      drawWeek(scene.shell, held, {.progress = true, .advanced = advanced});
      View view{.advanced = advanced};
      auto options = week::screen::setEntryOptions({.week = *held, .view = view, .exercise = 1, .set = 1, .field = "weight",
                                                    .theme = themeFor(scene.palette), .apply = [](const Json&) {}});
      ui::controls::input_modal::open(*options);
      // Time moves on after the opening, so that whatever the dialog does over time has run before
      // the frame is taken; the cleanup below allows the same span after closing.
      scene.fixture.advance(400);
    };
  };
  const std::vector<WindowSize> wide = {portrait, {700, 780}};
  const Screen looks[] = {
      {"week-ready", [both](Scene& scene) { drawWeek(scene.shell, heldWeek(scene.fixture, State::ready), both); }},
      {"week-readonly",
       [](Scene& scene) { drawWeek(scene.shell, heldWeek(scene.fixture, State::readonly), {.progress = true}); }},
      {"week-offline",
       [](Scene& scene) { drawWeek(scene.shell, heldWeek(scene.fixture, State::ready, Sync::offline), {}); }},
      {"week-conflict", conflict(false), wide},
      {"week-conflict-social", conflict(true), wide},
      {"week-no-plan", welcome(State::noPlan, {{"is_trainer_mode", 0}})},
      {"week-no-plan-coach", welcome(State::noPlan, {{"is_trainer_mode", 1}})},
      {"week-no-week", welcome(State::noWeek, {{"is_trainer_mode", 0}})},
      {"week-no-week-coach", welcome(State::noWeek, {{"is_trainer_mode", 1}, {"can_edit_plan", 1}})},
      {"week-target", withDialog([](Scene&) {
         // 24 variants make three weights, 50, 52.5 and 55, with eight rep counts each.
         auto dialog = targetWith(24);
         dialog->showOther = true;
         dialog->data.weightRangeExhausted = true;
         return dialog;
       })},
      {"week-manual-reps", withDialog([](Scene&) {
         auto parent = targetWith(12);
         // Replaces the 1 set by targetWith, and has to come before the manual dialog is built
         // from this parent.
         parent->data.rir = 4;
         return week::screen::manualTarget(parent, false);
       })},
      {"week-manual-weights", withDialog([](Scene&) {
         auto parent = targetWith(12);
         Json steps = Json::array();
         // Steps from 2.5 to 120. They go into the parent's meta before manualTarget is called
         // with it, while the mode is set on the finished dialog.
         for (int i = 1; i <= 48; ++i) steps.push_back(2.5 * i);
         parent->data.meta = {{"own_weight", true}, {"steps", steps}};
         auto manual = week::screen::manualTarget(parent, false);
         manual->mode = "weight";
         return manual;
       })},
      {"week-reserve", withDialog([](Scene&) { return std::make_shared<week::screen::WeekDialog>("rir"); })},
      {"week-planning-load", withDialog([](Scene&) { return planningOptions(false); })},
      {"week-planning-advanced", withDialog([](Scene&) {
         auto options = planningOptions(false);
         options->advanced = true;
         options->mode = "high";
         options->delta = 2;
         options->size = 1;
         return options;
       })},
      {"week-planning-loading", withDialog([](Scene&) {
         auto options = planningOptions(false);
         // planningOptions reports the progress as ready, so the loading and error screens have to
         // withdraw that before setting their own state.
         options->progressReady = false;
         options->progressLoading = true;
         return options;
       })},
      {"week-planning-error", withDialog([](Scene&) {
         auto options = planningOptions(false);
         options->progressReady = false;
         options->progressError = webT("main.status.saving");
         return options;
       })},
      {"week-planning-summary", withDialog([](Scene&) {
         auto summary = std::make_shared<week::screen::PlanningSummary>();
         summary->parent = planningOptions(false);
         // The summary dialog shows the same data as the options it came from, so it is taken from
         // the parent and not built again.
         summary->summary = summary->parent->summary;
         return summary;
       })},
      {"week-planning-reps", withDialog([](Scene&) {
         auto options = planningOptions(false);
         options->kind = "planning_rep_range";
         return options;
       })},
      {"week-planning-window", withDialog([progressWindow](Scene& scene) {
         auto window = progressWindow(scene);
         window->values["freeze_progress"] = true;
         return window;
       })},
      {"week-planning-window-split", withDialog([progressWindow](Scene& scene) {
         auto window = progressWindow(scene);
         window->values["custom_type_progress"] = true;
         window->values["freeze_progress_legs"] = true;
         // A coach's save refused: the week carries the refusal's text, not its code.
         window->error = webT("gwndprg.errors.permissions");
         return window;
       })},
      {"week-planning-range", withDialog([progressWindow](Scene& scene) {
         auto window = progressWindow(scene);
         window->rangeSuffix = "";
         return window;
       })},
      {"week-planning-settings", withDialog([](Scene&) {
         auto settings = std::make_shared<week::screen::PlanningExerciseSettings>();
         // The preview form is needed here, since only that one carries a week and the exercises'
         // steps.
         settings->parent = planningOptions(true);
         settings->ti = settings->ei = 1;
         settings->name = "Bench press";
         settings->mode = "low";
         settings->delta = -2;
         return settings;
       })},
      {"week-planning-preview", withDialog([](Scene&) { return planningOptions(true); })},
      {"week-planning-preview-scrolled", withDialog([](Scene&) {
         auto options = planningOptions(true);
         options->previewScroll = 1500;
         return options;
       })},
      {"week-planning-first", withDialog([](Scene&) {
         auto options = planningOptions(true);
         options->firstWeek = true;
         // An error code this time, where the split window above carries a finished text.
         options->error = "pending_sets";
         return options;
       })},
      {"week-set-basic", setEntry(false)},
      {"week-set-advanced", setEntry(true)},
  };
  // The table is const, so each screen is copied before its arrange function is wrapped. The
  // wrapper keeps the original function by value, because the table is gone when the screens are
  // drawn.
  for (const Screen& look : looks) {
    Screen screen = look;
    // The set entry dialog lives on the stage, outside the shell: it goes with its close.
    screen.arrange = [arrange = look.arrange](Scene& scene) {
      arrange(scene);
      // Registered for every week screen, including those that never open the input dialog. The
      // fixture is held by reference and must still exist when the cleanups run.
      scene.cleanups.push_back([&fixture = scene.fixture] {
        ui::controls::input_modal::close();
        fixture.advance(400);
      });
    };
    screens.push_back(std::move(screen));
  }
}

}  // namespace zem::screen_frames
