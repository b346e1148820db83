// The week page builds the load variants of every exercise on each redraw, and finishing a week
// merges it into a history that grows by a session a week: measure both on a full week (6
// workouts of 8 exercises) over five years of weekly history per exercise. Targets: building
// and choosing for all 48 exercises under 2 ms; the merge under 25 ms.
#include <benchmark/benchmark.h>

#include "domains/training/week/progress_loader.hpp"
#include "domains/training/week/variant_model.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace {

namespace variant_model = zem::domains::training::week::variant_model;
namespace progress_loader = zem::domains::training::week::progress_loader;
using zem::Json;

// 48 exercises with 260 weekly sessions each make 12,480 sessions in the history.
constexpr int workouts = 6, exercisesPerWorkout = 8, weeksOfHistory = 5 * 52;
constexpr std::int64_t weekSeconds = 7 * 24 * 3600, start = 1'600'000'000;

// The planning entries, the history and the week's exercises are tied together by exercise name
// alone, so all three must use the same string.
struct Fixture {
  Json config = {{"body_weight", 80}, {"min_progress", 0.01}, {"max_progress", 0.03}};
  Json planning = Json::object();
  Json week = {{"body_weight", 80}, {"rir_shift", 1}, {"trainings", Json::array()}};

  Fixture() {
    Json steps = Json::array();
    // Gives 53 steps; 2.5 is exact in binary, so the sum lands on 150 and the last step is kept.
    for (double weight = 20; weight <= 150; weight += 2.5) steps.push_back(weight);
    Json history = Json::object();
    for (int t = 0; t < workouts; ++t) {
      Json exercises = Json::array();
      for (int e = 0; e < exercisesPerWorkout; ++e) {
        // Numbers run from 0 to 47 across the workouts; a repeated name would overwrite an earlier
        // exercise's planning and history and shrink the load.
        std::string name = "exercise " + std::to_string(t * exercisesPerWorkout + e);
        planning[name] = {{"name", name}, {"capt", name}, {"group", "push"}, {"reps", {6, 12}}, {"steps", steps},
                          {"own_weight", e % 4 == 0}};
        Json sessions = Json::array();
        for (int w = 0; w < weeksOfHistory; ++w) {
          // The weight climbs from 40 to 137.5 over 40 weeks, then drops back to 40 at w = 40, so
          // it stays within the steps above, as does the last set at 10 less.
          double weight = 40 + (w % 40) * 2.5;
          // Only the first set of a session carries the time.
          sessions.push_back({{{"rep", 10}, {"weight", weight}, {"count", 2}, {"time", start + w * weekSeconds}},
                              {{"rep", 8}, {"weight", weight}, {"rir", 1}, {"count", 1}},
                              {{"rep", 6}, {"weight", weight - 10}, {"DS", 4}, {"count", 1}}});
        }
        history[name] = std::move(sessions);
        Json sets = Json::array();
        // Sets run 9 x 60, 8 x 62.5, 7 x 65 and 6 x 67.5, the last one with the cheat flag.
        for (int s = 0; s < 4; ++s) sets.push_back({{"rep", 9 - s}, {"weight", 60 + s * 2.5}, {"cheat_rep", s == 3}});
        // The time falls exactly one week after the last session in the history, which ends at w =
        // 259.
        exercises.push_back({{"name", name}, {"target_rep", 8}, {"target_weight", 60}, {"mode", e % 2 ? "mid" : "low"},
                             {"reps_size_pm", 1}, {"time", start + weeksOfHistory * weekSeconds}, {"sets", sets}});
      }
      week["trainings"].push_back({{"exercises", exercises}});
    }
    config["progress"] = std::move(history);
  }
};

const Fixture& fixture() {
  // Built on the first call and shared as const; both benchmarks fetch it before their loops, so
  // building it is not timed.
  static const Fixture instance;
  return instance;
}

void BuildAndSelectTheWholeWeek(benchmark::State& state) {
  // Each variant's text names its estimate in the user's language, as in the app.
  engine::headless::HeadlessRuntime headless(zem::build_paths::resourceDir());
  auto& lookup = zem::i18n::runtime::instance();
  lookup.configure({.appId = "trainer", .locale = "en"});
  const Fixture& f = fixture();
  auto sample = variant_model::build(f.config, f.week, f.week["trainings"][0]["exercises"][0], f.planning);
  // The emptiness test must come first, as items[0] does not exist in an empty list.
  if (sample.list->items.empty() || sample.list->items[0].text.find("≈1RM") == std::string::npos) {
    state.SkipWithError("the variants' texts are not the catalog's");
    return;
  }
  for (auto _ : state) {
    for (const auto& training : f.week["trainings"]) {
      for (const auto& exercise : training["exercises"]) {
        // One iteration covers all 48 exercises, so the reported time is for the whole week.
        auto built = variant_model::build(f.config, f.week, exercise, f.planning);
        benchmark::DoNotOptimize(variant_model::selectAutomatic(*built.list, "normal"));
      }
    }
  }
}
BENCHMARK(BuildAndSelectTheWholeWeek)->Unit(benchmark::kMillisecond);

void MergeTheWeekIntoFiveYears(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    // The fixture is const and the result is dropped, so each iteration merges into the same 260
    // sessions instead of a growing history.
    benchmark::DoNotOptimize(progress_loader::process(f.config["progress"], f.week, f.config, f.planning));
  }
}
BENCHMARK(MergeTheWeekIntoFiveYears)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
