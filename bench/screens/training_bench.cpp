// The training pages' redraws on the trainer's shell, in every window size: the week page over a full week (6 workouts
// x 8 exercises x 5 sets) with both views on and the guide open, drawn through its route (which builds the cards near
// the viewport), the target dialog over 60 variants and the planning preview of the week; the muscle map over an
// exercise that loads all 45 muscles, so every layer of both figures is shown, one of them blinking; the plans page over
// the current section of three lessons of eight rows with its narrow preview, the picker over
// 400 exercises and the smart section over five days in two columns with the per-group targets;
// the weights page over 40 ranges; the exercise list over 150 cards under its filter header; the
// 1RM page over the union of 40 exercises (24 of them in the plan), each with 24 sessions of
// three sets, in five chart columns in landscape, drawn through the graphs route (which builds
// the cards near the viewport); the strength results over 60 own rows with the sortable header;
// the progress window over a plan of four exercises per cluster with twelve changes each and
// every cluster's exercise charts open, its model computed anew every frame.
#include "tools/screen_frames/navigations.hpp"
#include "tools/screen_frames/training/pages.hpp"
#include "bench/screens/measure.hpp"
#include "domains/training/exercises/muscle_map.hpp"

namespace zem::screen_frames {

namespace {

using namespace training_pages;

// The smart section in the narrowest window whose content takes two columns of days, and the 1RM
// page's five chart columns in landscape, each also on the desktop.
const std::vector<WindowSize> smartSizes = {{700, 780}, desktop};
const std::vector<WindowSize> oneRmSizes = {landscape, desktop};
constexpr auto ready = week::controller::State::ready;

// The trainer's shell in the window size the run names in `sizes`, the run labelled with it.
app::AuthenticatedApp& startTrainer(benchmark::State& state, const std::vector<WindowSize>& sizes = windowSizes()) {
  const WindowSize size = windowSizeOf(state, 0, sizes);
  state.SetLabel(sizeLabel(size));
  return fixture().start(navigations::trainer, "light", size);
}

void WeekPageRedraw(benchmark::State& state) {
  drawWeek(startTrainer(state), heldWeek(fixture(), ready), {.progress = true, .advanced = true, .guide = true});
  measureRedraws(state);
}
BENCHMARK(WeekPageRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

void TargetDialogRedraw(benchmark::State& state) {
  // Over the page in its default view.
  auto route = drawWeek(startTrainer(state), heldWeek(fixture(), ready), {.progress = true});
  auto dialog = targetWith(60);
  dialog->showOther = true;
  route->dialog = dialog;
  measureRedraws(state);
}
BENCHMARK(TargetDialogRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

// The planning preview of a 6 x 8 week over the page: one variant list per card.
void PlanningPreviewRedraw(benchmark::State& state) {
  auto route = drawWeek(startTrainer(state), heldWeek(fixture(), ready), {.progress = true});
  route->dialog = planningOptions(true);
  measureRedraws(state);
}
BENCHMARK(PlanningPreviewRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

void MuscleMapRedraw(benchmark::State& state) {
  auto& shell = startTrainer(state);
  namespace muscle_map = domains::training::exercises::muscle_map;
  muscle_map::configure(muscleMapReference());
  Json muscles = Json::array();
  for (int i = 0; i < 45; ++i) muscles.push_back({{"index", i}, {"value", 0.1 + 0.02 * i}});
  const muscle_map::State shown{{{"caption", "Every muscle"}, {"muscles", muscles}}, muscle_map::MapMode::muscles, 17, std::nullopt};
  shell.domain()->overlay = [shown](const domain::OverlayContext& context) {
    muscle_map::modal(context, shown, [](muscle_map::MapMode) {}, [](muscle_map::MapMode, int) {}, [] {});
  };
  shell.redraw();
  measureRedraws(state);
  muscle_map::unconfigure();
}
BENCHMARK(MuscleMapRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

void PlansCurrentRedraw(benchmark::State& state) {
  drawPlans(startTrainer(state), heldPlans(fixture()));
  measureRedraws(state);
}
BENCHMARK(PlansCurrentRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

void WeightsPageRedraw(benchmark::State& state) {
  drawWeights(startTrainer(state), heldWeights(fixture(), 40));
  measureRedraws(state);
}
BENCHMARK(WeightsPageRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

// The picker over 400 exercises, replacing a row: every candidate ranked and tinted.
void PlansPickerRedraw(benchmark::State& state) {
  auto route = drawPlans(startTrainer(state), heldCatalogue(fixture(), 400));
  route->openReplace(1, 1, false);
  measureRedraws(state);
}
BENCHMARK(PlansPickerRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

void PlansSmartRedraw(benchmark::State& state) {
  drawSmart(fixture(), startTrainer(state, smartSizes));
  measureRedraws(state);
}
BENCHMARK(PlansSmartRedraw)->ArgsProduct({windowSizePlaces(smartSizes)})->Unit(benchmark::kMillisecond);

void ExercisesListRedraw(benchmark::State& state) {
  drawExercises(startTrainer(state), heldExercises(fixture(), 150));
  measureRedraws(state);
}
BENCHMARK(ExercisesListRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

void OneRmPageRedraw(benchmark::State& state) {
  auto& shell = startTrainer(state, oneRmSizes);
  auto held = heldGraphs(fixture(), 40, 24);
  held->oneRmSource = "union";
  held->oneRmCols = "5";
  drawGraphsRoute(shell, held, "one_rm");
  measureRedraws(state);
}
BENCHMARK(OneRmPageRedraw)->ArgsProduct({windowSizePlaces(oneRmSizes)})->Unit(benchmark::kMillisecond);

void StrengthResultsRedraw(benchmark::State& state) {
  drawResults(fixture(), startTrainer(state), 60, results::Mode::yours);
  measureRedraws(state);
}
BENCHMARK(StrengthResultsRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

void ProgressWindowRedraw(benchmark::State& state) {
  drawChartPage(fixture(), startTrainer(state), progressWindowPage, openClusters);
  measureRedraws(state);
}
BENCHMARK(ProgressWindowRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zem::screen_frames
