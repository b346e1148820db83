// The exercise picker works its candidate list out anew on every drawing: measure it over a
// catalogue of 400 exercises (45 muscles, ten group slots, Latin and Russian captions) while a
// row of a six-row lesson is replaced and a query is typed. Target: under 0.5 ms.
#include <benchmark/benchmark.h>

#include "domains/training/plans/exercise_picker_model.hpp"

namespace {

namespace picker = zem::domains::training::plans::exercise_picker_model;
using zem::Json;

constexpr int exerciseCount = 400, muscleCount = 45, groupSlots = 10;
const char* const groupKeys[] = {"shoulders", "back", "chest", "arms", "press", "legs"};

// The four inputs of the picker. They refer to one another by value: exercises name a group by its
// key and muscles by index, and the lesson names exercises by key.
struct Fixture {
  Json exercises = Json::array();
  Json groups = Json::array();
  Json muscles = Json::array();
  Json lesson = Json::array();

  Fixture() {
    for (const char* key : groupKeys) groups.push_back({{"key", key}});
    for (int m = 0; m < muscleCount; ++m) muscles.push_back({{"index", m}});
    for (int i = 0; i < exerciseCount; ++i) {
      Json worked = Json::array();
      // Six different muscles for each exercise, with values from 0.2 to 0.95. Exercise 10 gets
      // the indexes 25, 30, 35, 40, 0 and 5, the last two wrapping past 45.
      for (int m = 0; m < 6; ++m) worked.push_back({{"index", (i * 7 + m * 5) % muscleCount}, {"value", 0.2 + 0.15 * m}});
      Json vector = Json::array();
      for (int g = 0; g < groupSlots; ++g) vector.push_back(((i + g) % 4) * 0.3);
      std::string caption = (i % 2 ? "Жим штанги " : "Barbell Press ") + std::to_string(i);
      // Neighbours share a stem but keep distinct keys: 6 becomes exercise_3 and 7 becomes
      // exercise_3_2. Odd ones have the Russian caption, even ones the Latin.
      exercises.push_back({{"key", "exercise_" + std::to_string(i / 2) + (i % 2 ? "_2" : "")},
                           {"caption", caption},
                           {"search_text", caption + " Variant"},
                           {"group", groupKeys[i % 6]},
                           {"group_vector", vector},
                           {"muscles", worked},
                           {"favorite", i % 5 == 0},
                           {"in_plan_count", i % 3},
                           {"has_progress", i % 2 == 0}});
    }
    // Takes exercises 0, 40, 80 and so on up to 200, so the catalogue needs at least 201 entries.
    for (int r = 0; r < 6; ++r) lesson.push_back({{"key", exercises[r * 40]["key"]}, {"sets", 3}});
  }
};

void ReplaceARowWhileAQueryIsTyped(benchmark::State& state) {
  static const Fixture f;
  picker::Filter filter = picker::newFilter(f.groups);
  // Upper case, while the captions have "Жим", so the search has to fold Cyrillic case to find the
  // 200 odd exercises.
  filter.query = "ЖИМ";
  // Row 2 of the lesson holds exercise 80, whose key is exercise_40.
  const std::optional<std::string> replaced = f.lesson[2]["key"].get<std::string>();
  // Run once untimed: a query that matched little would leave the loop with hardly any list to
  // build.
  if (picker::items(f.exercises, &filter, f.groups, f.muscles, f.lesson, replaced).size() < 100) {
    state.SkipWithError("the query should leave half of the catalogue");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(picker::items(f.exercises, &filter, f.groups, f.muscles, f.lesson, replaced));
  }
}
BENCHMARK(ReplaceARowWhileAQueryIsTyped)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
