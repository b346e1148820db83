/*
 * Checks how a week is planned from the one before it, either as a new week or as an update of the
 * same one. The base week holds one exercise that wasn't started and one that was, because the two
 * are treated differently. Tests change the base or the choices, run them through one helper and
 * compare fields of the result. What carries a target over is repetitions plus reserve, so a lower
 * reserve raises the planned repetitions.
 */
#include "domains/training/week/planning.hpp"

#include <gtest/gtest.h>

namespace zem::domains::training::week::planning {
namespace {

// A fixed time makes created_at an exact expectation.
constexpr std::int64_t now = 1760000000;

// Both exercises of the base week are named bench and so share this entry, whose steps include
// their 60.
const Json planningMap = {
    {"bench", {{"name", "bench"}, {"group", "push"}, {"reps", {6, 12}}, {"steps", {50, 55, 57.5, 60, 62.5, 65, 70}}}}};

// Pads with empty sets up to count, so sets({}) is an exercise with three sets and nothing done. A
// longer list isn't cut.
Json sets(std::initializer_list<std::pair<int, double>> done, std::size_t count = 3) {
  Json list = Json::array();
  for (const auto& [rep, weight] : done) list.push_back({{"rep", rep}, {"weight", weight}, {"cheat_rep", 0}, {"dropset", 0}});
  while (list.size() < count) list.push_back({{"rep", 0}, {"weight", 0}, {"cheat_rep", 0}, {"dropset", 0}});
  return list;
}

// Week 7 at reserve 2: an exercise not started (target 8 x 60) and one started.
Json baseWeek(Json started = sets({{8, 60}, {8, 60}, {8, 60}})) {
  return {{"week_code", "week7"},
          {"week_no", 7},
          {"rir_shift", 2},
          {"body_weight", 80},
          {"trainings",
           {{{"caption", "Push"},
             {"exercises",
              {{{"name", "bench"}, {"target_rep", 8}, {"target_weight", 60}, {"sets", sets({})}},
               {{"name", "bench"}, {"target_rep", 8}, {"target_weight", 60}, {"prev_rep", 9}, {"prev_weight", 60},
                {"sets", started}}}}}}}};
}

// Returns a reference into the week, which therefore has to be a named object that outlives it; a
// temporary would leave it dangling.
const Json& exerciseOf(const Json& week, std::size_t index) { return week["trainings"][0]["exercises"][index]; }

Json plan(const Json& base, Choices choices, bool merge, bool continues = true, const Json& config = Json::object()) {
  return buildWeek({base, continues, config, planningMap}, choices, merge, now);
}

TEST(PlanningWeek, NumberingOfANewWeekAndOfAnUpdate) {
  struct Row {
    const char* shows;
    bool merge, continues;
    Json number;
    std::string code;
  } rows[] = {
      {"a new week follows week 7", false, true, 8, "week8"},
      {"a first week keeps the draft's number", false, false, 7, "week7"},
      {"an update keeps the week's numbering", true, true, 7, "week7"},
  };
  for (const auto& row : rows) {
    // A new week that continues the base counts on from 7 to 8. One that doesn't continue, and an
    // update, keep 7, and an update also gets no created_at.
    const Json planned = plan(baseWeek(), {}, row.merge, row.continues);
    EXPECT_EQ(planned["week_no"], row.number) << row.shows;
    EXPECT_EQ(planned["week_code"], row.code) << row.shows;
    EXPECT_EQ(planned.contains("created_at"), !row.merge) << row.shows;
  }
  const Json created = plan(baseWeek(), {}, false);
  EXPECT_EQ(created["week_num"], 8);
  EXPECT_EQ(created["created_at"], now);
  // Both exercises are checked, since the started one must lose its old results in a new week too.
  for (std::size_t e = 0; e < 2; ++e) {
    const Json& fresh = exerciseOf(created, e)["sets"];
    // Stops the test here if sets are missing; reading fresh[2] would otherwise go past the end.
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[2], Json({{"set_no", 3}, {"rep", 0}, {"weight", 0}, {"cheat_rep", 0}, {"dropset", 0}}));
  }
}

TEST(PlanningWeek, WeekFieldsFollowTheChoices) {
  struct Row {
    const char* shows;
    Choices choices;
    Json delta, size;
  } rows[] = {
      {"a shifted mode keeps its delta and spread", {.rir = 1, .mode = "high", .delta = 4, .size = 2}, 4, 2},
      {"the normal range has neither", {.rir = 1, .mode = "mid", .delta = 4, .size = 2}, 0, 0},
  };
  for (const auto& row : rows) {
    const Json planned = plan(baseWeek(), row.choices, false);
    EXPECT_EQ(planned["delta"], row.delta) << row.shows;
    EXPECT_EQ(planned["reps_size_pm"], row.size) << row.shows;
    EXPECT_EQ(planned["rir_shift"], 1) << row.shows;
    EXPECT_EQ(exerciseOf(planned, 0)["delta"], row.delta) << row.shows;
    // Stays at 7 in both rows, although delta is 4 in one and 0 in the other.
    EXPECT_EQ(exerciseOf(planned, 0)["alternative_min_rep"], 7) << row.shows;
  }
  EXPECT_EQ(plan(baseWeek(), {.rir = 9}, false)["rir_shift"], 4) << "the reserve is clamped";
}

// Repetitions plus reserve stay constant: 8 + 2 = 10 becomes 9 at reserve 1. In the second row 3 +
// 1 = 4 would leave no repetitions at reserve 4, so target and reserve stay and the 1 is written
// to the exercise. An own reserve of 3 replaces the week's: 7 + 3 = 10 becomes 8 at reserve 2.
TEST(PlanningWeek, ANotStartedTargetIsCarriedAtTheNewReserve) {
  struct Row {
    const char* shows;
    Json weekReserve, ownReserve;
    Json targetRep;
    std::int64_t newReserve;
    Json plannedRep, plannedReserve;
  } rows[] = {
      {"8 at reserve 2 becomes 9 at reserve 1", 2, nullptr, 8, 1, 9, nullptr},
      {"3 at reserve 1 with a new reserve of 4 keeps reserve 1", 1, nullptr, 3, 4, 3, 1},
      {"an own reserve counts for the effective target", 2, 3, 7, 2, 8, nullptr},
  };
  for (const auto& row : rows) {
    Json base = baseWeek();
    base["rir_shift"] = row.weekReserve;
    Json& first = base["trainings"][0]["exercises"][0];
    first["target_rep"] = row.targetRep;
    if (!row.ownReserve.is_null()) first["rir"] = row.ownReserve;
    const Json planned = plan(base, {.rir = row.newReserve}, false);
    const Json& exercise = exerciseOf(planned, 0);
    EXPECT_EQ(exercise["target_rep"], row.plannedRep) << row.shows;
    EXPECT_EQ(exercise["target_weight"], 60) << row.shows;
    // Reads an absent key as null, which is how the table says that no own reserve is expected.
    // Plain indexing of a const object requires the key to exist.
    EXPECT_EQ(exercise.value("rir", Json()), row.plannedReserve) << row.shows;
    EXPECT_EQ(exercise.value("carried_target", Json()), true) << row.shows;
  }
}

TEST(PlanningWeek, AnUpdateKeepsStartedExercisesAndTheirResults) {
  const Json base = baseWeek(sets({{8, 60}, {7, 60}}));
  const Json planned = plan(base, {.rir = 1}, true);
  const Json& started = exerciseOf(planned, 1);
  EXPECT_EQ(started["sets"], exerciseOf(base, 1)["sets"]);
  EXPECT_EQ(started["target_rep"], 8);
  // Without its own 2, the target of 8 would be read at the new week reserve of 1.
  EXPECT_EQ(started["rir"], 2) << "a started exercise keeps the old week reserve as its own";
  EXPECT_FALSE(exerciseOf(planned, 0).contains("carried_target")) << "an update carries nothing";
  EXPECT_EQ(exerciseOf(planned, 0)["target_rep"], 9);
}

TEST(PlanningWeek, AFailedExerciseComesBackFromItsBestSet) {
  // 5 x 60 at reserve 2 against a target of 8 x 60: the best set had 7 effective repetitions.
  const Json planned = plan(baseWeek(sets({{5, 60}, {4, 60}, {4, 60}})), {.rir = 1}, false);
  const Json& failed = exerciseOf(planned, 1);
  // The 7 effective repetitions less the new reserve of 1 make 6, so the plan follows what was
  // done and not the missed 8.
  EXPECT_EQ(failed["target_rep"], 6);
  EXPECT_EQ(failed["target_weight"], 60);
  EXPECT_FALSE(failed.contains("carried_target"));
  EXPECT_FALSE(failed.contains("rir"));
}

TEST(PlanningWeek, TheBaseWeekIsLeftAsItWas) {
  const Json base = baseWeek();
  const Json copy = base;
  // The result is dropped on purpose: just the effect on the base matters, under choices that
  // change reserve, mode, delta and spread together.
  plan(base, {.rir = 0, .mode = "low", .delta = -2, .size = 1}, false);
  EXPECT_EQ(base, copy);
}

}  // namespace
}  // namespace zem::domains::training::week::planning
