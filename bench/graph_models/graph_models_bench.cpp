// The graphs controller rebuilds the 1RM and wave data on every height and build of their
// pages, and the tension index and graph context once per load: measure them over a plan of
// 30 exercises with 150 sessions of 5 sets each. Target: each 1RM and wave preparation well
// under 1 ms.
#include <benchmark/benchmark.h>

#include "domains/training/graphs/context_model.hpp"
#include "domains/training/graphs/one_rm/model.hpp"
#include "domains/training/graphs/power/model.hpp"
#include "domains/training/graphs/wave/model.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace {

namespace graphs = zem::domains::training::graphs;
using zem::Json;

// Together these give 5 * 6 * 150 * 5 = 22,500 sets in the history.
constexpr int workouts = 5, exercisesPerWorkout = 6, sessions = 150, setsPerSession = 5, groups = 10;

// Holds the two documents that the models read: the user's configuration with plan and history,
// and the reference catalogue. The exercise name ties them together: it is the key in the lesson,
// in EXERCISES_GROUP_USED and in the history, so it must stay the same in all of them.
struct Fixture {
  Json cfg = {{"body_weight", 80}, {"schema", 2}, {"CURRENT_PLAN", 0}};
  Json reference = {{"EXERCISES", Json::array()}, {"EXERCISES_GROUP_USED", Json::object()}};

  Fixture() {
    Json lessons = Json::array(), history = Json::object(), types = Json::array();
    for (int g = 0; g < groups; ++g) types.push_back("group " + std::to_string(g));
    reference["MUSCLE_GROUP_TYPES"] = types;
    for (int w = 0; w < workouts; ++w) {
      Json lesson = Json::object();
      for (int e = 0; e < exercisesPerWorkout; ++e) {
        int index = w * exercisesPerWorkout + e;
        std::string name = "exercise_" + std::to_string(index);
        lesson[name] = 3 + e % 3;
        reference["EXERCISES"].push_back(
            {{"name", name}, {"capt", "Exercise " + std::to_string(index)}, {"reps", {6, 10}}, {"own_weight", index % 5 == 0}});
        Json coefficients = Json::array();
        // One coefficient for each group, in the order of MUSCLE_GROUP_TYPES. Exercise 2 gets 0.7
        // for group 2, 1.1 for group 6 and 0 for the others, as only there is (2 + g) % 4 zero.
        for (int g = 0; g < groups; ++g) coefficients.push_back((index + g) % 4 == 0 ? 0.5 + g * 0.1 : 0);
        reference["EXERCISES_GROUP_USED"][name] = coefficients;
        Json list = Json::array();
        for (int s = 0; s < sessions; ++s) {
          // The weight climbs from 40 to 112.5 over 30 sessions and then starts again, so session
          // 31 is back at 42.5.
          double weight = 40 + (s % 30) * 2.5;
          Json session = Json::array();
          for (int k = 0; k < setsPerSession; ++k) {
            Json set = {{"rep", 10 - k}, {"weight", weight}, {"count", 1}};
            // Only the first set of a session carries the time, one week after the session before.
            // The sum is an int: 150 sessions stay below its limit, but somewhat over 900 would
            // overflow it.
            if (k == 0) set["time"] = 1'600'000'000 + s * 7 * 24 * 3600;
            if (k == 2) set["rir"] = 2;
            if (k == 4) set["DS"] = 3;
            session.push_back(std::move(set));
          }
          list.push_back(std::move(session));
        }
        history[name] = std::move(list);
      }
      lessons.push_back(std::move(lesson));
    }
    // The extra braces make this an array holding a single plan object.
    cfg["PLANS_EXERCISES"] = {{{"capt", "Main"}, {"lessons", lessons}}};
    cfg["progress"] = std::move(history);
  }
};

// Built on the first call and then shared by the benchmarks as read-only data; whoever needs to
// change or consume it has to copy it.
const Fixture& fixture() {
  static const Fixture instance;
  return instance;
}

// The runtime is a member, so it is up before the constructor body configures the texts.
struct Texts {
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  Texts() { zem::i18n::runtime::instance().configure({.appId = "trainer", .locale = "en"}); }
};

const graphs::context_model::GraphContext& context() {
  // Must stay ahead of the context below: the texts are then ready when the context is built, and
  // at exit the context is destroyed before the runtime.
  static Texts texts;
  static const auto built = graphs::context_model::build(fixture().cfg, fixture().reference, {{"id", 1}, {"is_self", 1}}, 7);
  return built;
}

void BuildTheGraphContext(benchmark::State& state) {
  // Called for its side effect: it sets up the runtime, the texts and the fixture, so that the
  // first timed build does not pay for them.
  context();
  // The copy of the configuration and the release of the context stay outside the timing: the
  // controller moves in the document it has just decoded.
  for (auto _ : state) {
    state.PauseTiming();
    // The build consumes its configuration, so every iteration needs a fresh copy and the shared
    // fixture stays whole.
    Json cfg = fixture().cfg;
    state.ResumeTiming();
    auto built = graphs::context_model::build(std::move(cfg), fixture().reference, {{"id", 1}}, 7);
    benchmark::DoNotOptimize(built);
    state.PauseTiming();
    // Emptied here while the clock is stopped; left to the end of the scope, the destructor would
    // run after the timing has resumed.
    built = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BuildTheGraphContext)->Unit(benchmark::kMillisecond);

void PrepareOneRm(benchmark::State& state) {
  const auto& built = context();
  // Checks once, ahead of the timing, that the first card has a point for each of the 150
  // sessions. A fixture the model rejects would otherwise give a fast but meaningless figure.
  if (graphs::one_rm::model::prepare(&built, {}).cards.at(0).ys.size() != sessions) {
    state.SkipWithError("every session should have its estimate");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(graphs::one_rm::model::prepare(&built, {.noRir = true}));
}
BENCHMARK(PrepareOneRm)->Unit(benchmark::kMicrosecond);

void PrepareWave(benchmark::State& state) {
  const auto& built = context();
  graphs::wave::model::Selections selections{.order = "avg80", .showTotal = true};
  // With showTotal set, the aggregate is expected as the first entry; if it is absent, the loop
  // would be timing less work than intended.
  if (!graphs::wave::model::prepare(&built, selections).entries.at(0).isTotal) {
    state.SkipWithError("the aggregate should be made");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(graphs::wave::model::prepare(&built, selections));
}
BENCHMARK(PrepareWave)->Unit(benchmark::kMicrosecond);

void PrepareTensionIndex(benchmark::State& state) {
  const auto& built = context();
  // An empty error text means that the index was computed; otherwise the loop would measure only
  // the path that gives up.
  if (!graphs::power::model::prepare(built).error.empty()) {
    state.SkipWithError("the index should be computed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(graphs::power::model::prepare(built));
}
BENCHMARK(PrepareTensionIndex)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
