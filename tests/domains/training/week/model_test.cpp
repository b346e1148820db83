/*
 * Pins down how a training week is read: the normal form and estimated one-repetition maximum of a
 * set, the outcome and status of an exercise, pending changes, reserves, and drafts laid over the
 * week. Small builders make JSON records with defaults, and the cases override just the fields
 * they are about. Many tests walk a table whose first column is printed when a row fails, so
 * several broken rows show up in one run. Expected maxima follow weight x (1 + repetitions / 30),
 * so 10 x 60 gives 80. Statuses and outcomes compare such maxima, so a change to the formula moves
 * several tables at once.
 */
#include "domains/training/week/model.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zem::domains::training::week::model {
namespace {

// The extra fields are merged last and can replace rep or weight as well as add to them.
// cheat_rep, dropset and rir stay absent unless given, which makes the code under test supply
// their defaults.
Json set(int rep, double weight, Json extra = Json::object()) {
  Json out = {{"rep", rep}, {"weight", weight}};
  out.update(extra);
  return out;
}

// The default target 10 x 60 has a 1RM of 80 without a reserve, a number many expectations rest
// on. Passing {} for the sets stores JSON null, not an empty list, in cases that need no sets.
Json exercise(const char* name, Json sets, Json extra = Json::object()) {
  Json out = {{"name", name}, {"target_rep", 10}, {"target_weight", 60}, {"sets", std::move(sets)}};
  out.update(extra);
  return out;
}

// Takes a list of workouts, each a list of exercises. weekOf({}) passes null, which the loop runs
// over zero times, so the week keeps an empty trainings list. The body weight of 80 enters the
// results just for exercises marked as done with own weight.
Json weekOf(Json trainings, Json extra = Json::object()) {
  Json week = {{"week_code", "2026-W02"}, {"rir_shift", 0}, {"body_weight", 80}, {"trainings", Json::array()}};
  for (auto& exercises : trainings) week["trainings"].push_back({{"name", "Day"}, {"exercises", exercises}});
  week.update(extra);
  return week;
}

// The text is compared whole, so key order, 60 instead of 60.0 and null for an absent reserve are
// all part of the contract. The draft entries further down carry a string of this form as their
// base.
TEST(WeekModel, SignaturesWriteTheNormalisedSetToTheCharacter) {
  struct Case {
    const char* what;
    Json set;
    std::string signature;
  };
  auto with = [](double weight, Json extra = Json::object()) { return set(8, weight, std::move(extra)); };
  // Weights go to the nearest tenth with halves upwards, 62.25 to 62.3, and stay within -1000 and
  // 10000. Counts are floored, "12.9" to 12, and held between 0 and 999. A reserve is capped at 4,
  // and one that can't be read becomes null, not 0, since 0 is a reserve of its own.
  for (const auto& [what, value, expected] : std::vector<Case>{
           {"a weight just above a whole one", with(60.04),
            R"({"rep":8,"weight":60,"cheat_rep":0,"dropset":0,"rir":null})"},
           {"a half rounds up", with(62.45), R"({"rep":8,"weight":62.5,"cheat_rep":0,"dropset":0,"rir":null})"},
           {"another half", with(62.25), R"({"rep":8,"weight":62.3,"cheat_rep":0,"dropset":0,"rir":null})"},
           {"never -0", with(-0.04), R"({"rep":8,"weight":0,"cheat_rep":0,"dropset":0,"rir":null})"},
           {"weights clamped", with(20000), R"({"rep":8,"weight":10000,"cheat_rep":0,"dropset":0,"rir":null})"},
           {"weights clamped below", with(-5000), R"({"rep":8,"weight":-1000,"cheat_rep":0,"dropset":0,"rir":null})"},
           {"an own reserve", with(60, {{"rir", 2}}), R"({"rep":8,"weight":60,"cheat_rep":0,"dropset":0,"rir":2})"},
           {"a reserve as text, clamped", with(60, {{"rir", "7"}}),
            R"({"rep":8,"weight":60,"cheat_rep":0,"dropset":0,"rir":4})"},
           {"a reserve that is no number", with(60, {{"rir", "x"}}),
            R"({"rep":8,"weight":60,"cheat_rep":0,"dropset":0,"rir":null})"},
           {"counts rounded down and clamped",
            {{"rep", "12.9"}, {"weight", 50}, {"cheat_rep", 2.5}, {"dropset", 1500}},
            R"({"rep":12,"weight":50,"cheat_rep":2,"dropset":999,"rir":null})"},
           {"negative repetitions", set(-3, 40), R"({"rep":0,"weight":40,"cheat_rep":0,"dropset":0,"rir":null})"},
           {"no record at all", "8x60", R"({"rep":0,"weight":0,"cheat_rep":0,"dropset":0,"rir":null})"},
       }) {
    EXPECT_EQ(signature(value), expected) << what;
  }
}

TEST(WeekModel, NormalizeSetKeepsUnknownFieldsAndLeavesItsArgument) {
  Json original = {{"set_no", 2}, {"rep", 8}, {"weight", 62.45}, {"rir", nullptr}, {"tempo", "3-1-1"}};
  Json normal = normalizeSet(original);
  // Compares the whole object: the null reserve has to disappear and the missing counts have to
  // appear as 0, while set_no and tempo pass through untouched.
  EXPECT_EQ(normal,
            (Json{{"set_no", 2}, {"rep", 8}, {"weight", 62.5}, {"tempo", "3-1-1"}, {"cheat_rep", 0}, {"dropset", 0}}));
  // The result is a separate copy. A caller still holding the raw set sees neither the rounding
  // nor the dropped reserve.
  EXPECT_EQ(original["weight"], 62.45);
  EXPECT_TRUE(original.contains("rir"));
}

// The counted repetitions are the done ones plus a whole third of the cheat ones plus the reserve,
// but the reserve falls away once there are cheat or drop-set repetitions. With reserve 2, 8 x 60
// counts as 10 and gives 80; three cheat repetitions make it 8 + 1 = 9, so 78; two make it 8, so
// 76.
TEST(WeekModel, SetOneRepetitionMaximumAndItsShareOfTheTarget) {
  struct Case {
    const char* what;
    Json week, exercise, set;
    // The percentage sets the weight of the set against the 1RM of the target, not against its
    // own: 60 of 84 is about 71.4. Repetitions don't enter it, so a set with none still has a
    // share, and without a target it is 0.
    double oneRm, percent;
  };
  Json plain = exercise("bench", Json::array());  // its target 10 x 60 under reserve 2 is 84
  // Half of body weight 80 adds 40 to the load and is taken off again afterwards: (60 + 40) x 4/3
  // - 40 = 93.33. The target with no added weight is 40 x 4/3 - 40 = 13.33, which puts the share
  // of this set at 450 percent.
  Json ownHalf =
      exercise("dip", Json::array(), {{"own_weight", true}, {"half", "1"}, {"target_rep", 10}, {"target_weight", 0}});
  // In the row with two reserves, the set's 1 gives 9 repetitions and 78, while the target uses
  // the exercise's 0 and stays at 80. The flags arrive as true, 1 or "1", and under either own or
  // own_weight.
  const std::vector<Case> cases = {
      {"the week's reserve counts as repetitions", weekOf({}, {{"rir_shift", 2}}), plain, set(8, 60), 80,
       60 * 100 / 84.0},
      {"cheat repetitions: a third counts and the reserve does not", weekOf({}, {{"rir_shift", 2}}), plain,
       set(8, 60, {{"cheat_rep", 3}}), 78, 60 * 100 / 84.0},
      {"two cheat repetitions count nothing", weekOf({}, {{"rir_shift", 2}}), plain, set(8, 60, {{"cheat_rep", 2}}), 76,
       60 * 100 / 84.0},
      {"the set's reserve before the exercise's", weekOf({}, {{"rir_shift", 2}}), exercise("bench", {}, {{"rir", 0}}),
       set(8, 60, {{"rir", 1}}), 60 * (1 + 9 / 30.0), 75},
      {"drop-set repetitions drop the reserve", weekOf({}, {{"rir_shift", 2}}), plain, set(8, 60, {{"dropset", 4}}), 76,
       60 * 100 / 84.0},
      {"half the body weight less its part", weekOf({}), ownHalf, set(10, 60), 100 * (1 + 10 / 30.0) - 40,
       60 * 100 / (40 * (1 + 10 / 30.0) - 40)},
      {"half alone adds nothing", weekOf({}), exercise("bench", {}, {{"half", true}}), set(10, 60), 80, 75},
      {"a body-weight set without added weight", weekOf({}), exercise("pull", {}, {{"own", 1}}), set(10, 0),
       80 * (1 + 10 / 30.0) - 80, 0},
      {"no weight without body weight is no set", weekOf({}), plain, set(10, 0), 0, 0},
      {"no repetitions", weekOf({}), plain, set(0, 60), 0, 75},
      {"no target: no share", weekOf({}), exercise("bench", {}, {{"target_rep", 0}}), set(10, 60), 80, 0},
  };
  for (const auto& [what, week, ex, value, oneRm, percent] : cases) {
    auto metrics = setMetrics(week, ex, value);
    // Thirtieths aren't exact in binary, hence the tolerance. It is still tight enough that
    // rounding the results to tenths would fail.
    EXPECT_NEAR(metrics.oneRm, oneRm, 1e-9) << what;
    EXPECT_NEAR(metrics.percent, percent, 1e-9) << what;
  }
}

// The reserve is added to the target but not to the previous result. In a week with reserve 2, a
// previous 10 x 60 and a target of 8 x 60 therefore both come to 80.
TEST(WeekModel, ExerciseMetricsOfThePreviousResultAndTheTarget) {
  struct Case {
    const char* what;
    Json week, exercise;
    double previous, target;
  };
  // A negative weight is help against the body weight: 80 - 90 leaves a load of -10, and taking 80
  // off its 1RM would go far below zero, so the result stops at 0.
  const std::vector<Case> cases = {
      {"the previous result already holds its reserve", weekOf({}, {{"rir_shift", 2}}),
       exercise("bench", {}, {{"prev_rep", 10}, {"prev_weight", 60}, {"target_rep", 8}}), 80, 80},
      {"the exercise's reserve for the target", weekOf({}, {{"rir_shift", 2}}),
       exercise("bench", {}, {{"prev_rep", 0}, {"prev_weight", 60}, {"target_rep", 8}, {"rir", 0}}), 0,
       60 * (1 + 8 / 30.0)},
      {"less the body weight, never below 0", weekOf({}),
       exercise("pull", {},
                {{"own", "1"}, {"prev_rep", 10}, {"prev_weight", -90}, {"target_rep", 10}, {"target_weight", 0}}),
       0, 80 * (1 + 10 / 30.0) - 80},
      {"values as texts", weekOf({}),
       exercise("bench", {}, {{"prev_rep", "5"}, {"prev_weight", "90"}, {"target_rep", "4"}}), 90 * (1 + 5 / 30.0),
       60 * (1 + 4 / 30.0)},
  };
  for (const auto& [what, week, ex, previous, target] : cases) {
    auto metrics = exerciseMetrics(week, ex);
    EXPECT_NEAR(metrics.previousOneRm, previous, 1e-9) << what;
    EXPECT_NEAR(metrics.targetOneRm, target, 1e-9) << what;
  }
}

// Completion is about enough sets being done, not about reaching the target: two sets of 9 x 60
// complete a plan of two sets at 10 x 60 and still count as failed.
TEST(WeekModel, PlanOutcomeCompletionByDropSetCreditAndProgress) {
  struct Case {
    const char* what;
    Json exercise;
    // In these rows failed is true exactly where progress and completedNonProgressive are both
    // false. nonProgressive describes the plan alone: its target lies no higher than the previous
    // 1RM.
    bool completed, progress, nonProgressive, completedNonProgressive, failed;
  };
  Json previous = {{"prev_rep", 10}, {"prev_weight", 55}};  // 1RM 73.33; the target 10 x 60 is 80
  // Previous result and target are both 80, so even meeting the plan is no progress; it shows up
  // as completedNonProgressive instead.
  Json atPrevious = {{"prev_rep", 10}, {"prev_weight", 60}, {"target_rep", 10}, {"target_weight", 60}};
  // Seven drop-set repetitions against ten earn 1.5 sets, and 1.5 + 1.5 covers three planned sets;
  // with six each, the credit is 2 of 3. A removed set lowers the number required. In the row
  // about four fifths, 2 x 50 is 53.33, under 0.8 x 73.33 = 58.67, and it blocks progress although
  // 12 x 60 reaches 84.
  const std::vector<Case> cases = {
      {"two strong drop-sets make up for a third set",
       exercise("bench", {set(8, 60, {{"dropset", 10}}), set(8, 60, {{"dropset", 10}}), set(0, 60)}, previous), true,
       true, false, false, false},
      {"drop-sets of 0.7 earn one and a half each",
       exercise("bench", {set(10, 60, {{"dropset", 7}}), set(10, 60, {{"dropset", 7}}), set(0, 60)}, previous), true,
       true, false, false, false},
      {"weaker drop-sets earn one",
       exercise("bench", {set(10, 60, {{"dropset", 6}}), set(10, 60, {{"dropset", 6}}), set(0, 60)}, previous), false,
       false, false, false, true},
      {"a removed set is not counted",
       exercise("bench", {set(10, 60), set(10, 60), set(0, 60, {{"plan_set_status", 2}})}, previous), true, true, false,
       false, false},
      {"a cheat-only set is the lowest and stops progress",
       exercise("bench", {set(10, 60), set(0, 60, {{"cheat_rep", 4}})}, previous), true, false, false, false, true},
      {"a set below four fifths of the previous 1RM stops progress",
       exercise("bench", {set(12, 60), set(2, 50)}, previous), true, false, false, false, true},
      {"no previous result: complete is progress", exercise("bench", {set(5, 40)}), true, true, false, false, false},
      {"nothing started", exercise("bench", {set(0, 60), set(0, 60)}, previous), false, false, false, false, true},
      {"a target at the previous 1RM, met", exercise("bench", {set(10, 60), set(10, 60)}, atPrevious), true, false,
       true, true, false},
      {"a target at the previous 1RM, missed", exercise("bench", {set(9, 60), set(9, 60)}, atPrevious), true, false,
       true, false, true},
  };
  for (const auto& [what, ex, completed, progress, nonProgressive, completedNonProgressive, failed] : cases) {
    auto outcome = planOutcome(weekOf({}), ex);
    EXPECT_EQ(outcome.completed, completed) << what;
    EXPECT_EQ(outcome.progress, progress) << what;
    EXPECT_EQ(outcome.nonProgressive, nonProgressive) << what;
    EXPECT_EQ(outcome.completedNonProgressive, completedNonProgressive) << what;
    EXPECT_EQ(outcome.failed, failed) << what;
  }
}

TEST(WeekModel, PlanOutcomeNamesTheBestSet) {
  Json week = weekOf({}, {{"rir_shift", 2}});
  // 8 at 60 with the reserve is 80; 6 at 70 with 3 cheat repetitions is 7 at 70, 86.33.
  Json ex = exercise("bench", {set(8, 60), set(6, 70, {{"cheat_rep", 3}}), set(0, 0), set(8, 60)});
  auto outcome = planOutcome(week, ex);
  EXPECT_NEAR(outcome.bestRm, 70 * (1 + 7 / 30.0), 1e-9);
  // Reports the repetitions the maximum was counted with, 6 plus a third of 3, and not the 6 that
  // were recorded.
  EXPECT_EQ(outcome.bestRep, 7);
  EXPECT_EQ(outcome.bestWeight, 70);

  // A weight without repetitions makes no best set, so the 60 must not leak into bestWeight.
  auto nothing = planOutcome(week, exercise("bench", {set(0, 60)}));
  EXPECT_EQ(nothing.bestRm, 0);
  EXPECT_EQ(nothing.bestRep, 0);
  EXPECT_EQ(nothing.bestWeight, 0);
}

// The checks have an order: removal comes before a missing target, and a missing target before the
// comparison of maxima. Swapping the first two would break the second row.
TEST(WeekModel, SetStatuses) {
  struct Case {
    const char* what;
    Json exercise, set;
    int status;
  };
  Json previous = {{"prev_rep", 10}, {"prev_weight", 60}};  // 80
  // Progress needs a 1RM strictly above the previous one: 11 x 60 is 82 and passes, 10 x 60 is 80
  // and doesn't. With no previous result even 1 x 20 passes. The removal mark is understood as 2
  // and as "2".
  const std::vector<Case> cases = {
      {"removed from the plan", exercise("bench", {}, previous), set(12, 60, {{"plan_set_status", 2}}),
       status::removed},
      {"removed, also without a target", exercise("bench", {}, {{"target_rep", 0}}),
       set(0, 0, {{"plan_set_status", "2"}}), status::removed},
      {"no target", exercise("bench", {}, {{"target_rep", -1}}), set(12, 60), status::noTarget},
      {"not done", exercise("bench", {}, previous), set(0, 60), status::notDone},
      {"above the previous 1RM", exercise("bench", {}, previous), set(11, 60), status::progress},
      {"at the previous 1RM", exercise("bench", {}, previous), set(10, 60), status::noProgress},
      {"no previous result", exercise("bench", {}), set(1, 20), status::progress},
      {"another plan set status counts as ordinary", exercise("bench", {}, previous),
       set(11, 60, {{"plan_set_status", 1}}), status::progress},
  };
  for (const auto& [what, ex, value, expected] : cases) {
    EXPECT_EQ(setStatus(weekOf({}), ex, value), expected) << what;
  }
}

TEST(WeekModel, ExerciseStatusesAcrossTheWeek) {
  Json previous = {{"prev_rep", 10}, {"prev_weight", 60}};  // 80
  // Eleven at 60 is 82 against the previous 80. The flat one below only equals it, so its status
  // depends on what other workouts hold.
  Json progressed = exercise("bench", {set(11, 60), set(11, 60)}, previous);
  Json flat = exercise("bench", {set(10, 60), set(10, 60)}, previous);
  Json week = weekOf({
      {progressed, exercise("row", {set(10, 60)}, {{"plan_status", 2}}),
       exercise("curl", {set(10, 20)}, {{"target_rep", 0}})},
      {flat, exercise("bench", {set(10, 60), set(0, 60)}, previous), exercise("row", {set(0, 0)}),
       exercise("squat", {set(10, 60)}, {{"plan_status", "removed"}})},
  });
  struct Case {
    const char* what;
    std::size_t training, position;
    int status;
  };
  // Workouts and positions count from 1, and 0 or a place past the end answers notDone instead of
  // failing. Here the text "removed" is read as an ordinary exercise, unlike in hasChanges, and
  // squat has no previous result, so its done set is progress.
  for (const auto& [what, training, position, expected] : std::vector<Case>{
           {"progress", 1, 1, status::progress},
           {"removed from the plan", 1, 2, status::removed},
           {"no target", 1, 3, status::noTarget},
           {"done without progress, the same exercise progressed elsewhere", 2, 1, status::progressElsewhere},
           {"not complete, the same exercise progressed elsewhere", 2, 2, status::progressElsewhere},
           {"nothing done", 2, 3, status::notDone},
           {"the text \"removed\" is no status 5", 2, 4, status::progress},
           {"no such exercise", 2, 5, status::notDone},
           {"no such workout", 3, 1, status::notDone},
           {"position 0", 0, 1, status::notDone},
       }) {
    EXPECT_EQ(exerciseStatus(week, training, position), expected) << what;
    // The form that takes the prepared names must agree with the one that works from the week
    // alone, also for places that don't exist.
    EXPECT_EQ(exerciseStatus(week, training, position, progressedNames(week)), expected) << what << ", names walked once";
  }
  // Without a second bench the same exercise drops back to noProgress, so the earlier
  // progressElsewhere came from the other workout.
  Json alone = weekOf({{flat}});
  EXPECT_EQ(exerciseStatus(alone, 1, 1), status::noProgress);
  EXPECT_EQ(exerciseStatus(alone, 1, 1, progressedNames(alone)), status::noProgress);
  // Sets count for the name whatever the exercise's own target, as the scan of the week does.
  EXPECT_EQ(progressedNames(week), (ProgressedNames{"bench", "curl", "squat"}));
}

TEST(WeekModel, HasChangesWithNumberAndTextStatuses) {
  struct Case {
    const char* what;
    Json exercise;
    bool changes;
  };
  // Removal counts as a change while nothing was done. Once a set is done, the removed exercise
  // reports none, not even for a pending set inside it. An unknown status such as "moved" isn't
  // taken as removal, so the pending set still counts.
  const std::vector<Case> cases = {
      {"nothing pending", exercise("bench", {set(8, 60)}), false},
      {"added to the plan", exercise("bench", {}, {{"plan_status", 1}}), true},
      {"added, as text", exercise("bench", {}, {{"plan_status", "added"}}), true},
      {"removed and not done", exercise("bench", {set(0, 60)}, {{"plan_status", 2}}), true},
      {"removed, as text, not done", exercise("bench", {}, {{"plan_status", "removed"}}), true},
      {"removed but done", exercise("bench", {set(8, 60)}, {{"plan_status", "removed"}}), false},
      {"a pending plan change", exercise("bench", {set(8, 60)}, {{"pending_plan_change", "1"}}), true},
      {"a pending change that is not set", exercise("bench", {set(8, 60)}, {{"pending_plan_change", 0}}), false},
      {"a pending set", exercise("bench", {set(8, 60, {{"plan_set_pending", true}})}), true},
      {"a set's pending plan change", exercise("bench", {set(8, 60, {{"pending_plan_change", 1}})}), true},
      {"a pending set of a removed exercise that was done",
       exercise("bench", {set(8, 60, {{"plan_set_pending", 1}})}, {{"plan_status", 2}}), false},
      {"an unknown status text", exercise("bench", {set(8, 60, {{"plan_set_pending", 1}})}, {{"plan_status", "moved"}}),
       true},
  };
  for (const auto& [what, ex, changes] : cases) {
    EXPECT_EQ(hasChanges(weekOf({{ex}})), changes) << what;
  }
  // Data of the wrong shape means no changes, not an exception.
  EXPECT_FALSE(hasChanges("week"));
  EXPECT_FALSE(hasChanges({{"trainings", {{{"exercises", "none"}}}}}));
}

TEST(WeekModel, ReservesAndTheirNormalisationForANewWeekReserve) {
  Json week = {{"rir_shift", 3}};
  EXPECT_EQ(effectiveRir(week, Json::object(), {{"rir", 1}}), 1);
  EXPECT_EQ(effectiveRir(week, {{"rir", 2}}, Json::object()), 2);
  // Text that is no number and null both count as not given, so the search goes on from the set to
  // the exercise and then to the week.
  EXPECT_EQ(effectiveRir(week, {{"rir", "x"}}, {{"rir", nullptr}}), 3);
  EXPECT_EQ(effectiveRir({{"rir_shift", 9}}, Json::object(), Json::object()), 4);
  EXPECT_EQ(effectiveRir(Json::object(), Json::object(), Json::object()), 0);

  struct Case {
    const char* what;
    Json exercise;
    std::int64_t oldRir, newRir;
    bool removed;
  };
  // A reserve equal to the old or the new week reserve is erased, and the exercise then follows
  // the week. The 7 is first cut to 4 and so equals the new reserve; without that step it would
  // stay.
  for (const auto& [what, ex, oldRir, newRir, removed] : std::vector<Case>{
           {"equal to the old week reserve", {{"rir", 2}}, 2, 3, true},
           {"equal to the new one", {{"rir", 3}}, 2, 3, true},
           {"its own", {{"rir", 1}}, 2, 3, false},
           {"clamped before comparing", {{"rir", 7}}, 2, 4, true},
           {"none", Json::object(), 2, 3, false},
       }) {
    Json changed = ex;
    EXPECT_EQ(normalizePlanningExerciseRir(changed, oldRir, newRir), removed) << what;
    // The key itself has to go; a null left in its place would fail here.
    EXPECT_EQ(changed.contains("rir"), ex.contains("rir") && !removed) << what;
  }
}

TEST(WeekModel, WeekKeysAndPresence) {
  EXPECT_EQ(weekKey({{"week_code", "week7"}, {"week_no", 7}}), "week7");
  EXPECT_EQ(weekKey({{"week_code", ""}, {"week_no", 7}}), "7");
  // A week code counts only as non-empty text, so the number 12 is passed over in favour of
  // week_num.
  EXPECT_EQ(weekKey({{"week_code", 12}, {"week_num", "8"}}), "8");
  EXPECT_EQ(weekKey({{"week_no", 7.0}}), "7");
  EXPECT_EQ(weekKey(nullptr), "");
  EXPECT_TRUE(hasWeek(weekOf({{}})));
  EXPECT_FALSE(hasWeek({{"trainings", Json::array()}}));
  EXPECT_FALSE(hasWeek({{"trainings", "x"}}));
  EXPECT_TRUE(hasPlan({{"PLANS_EXERCISES", {{{"caption", "A"}}}}}));
  EXPECT_FALSE(hasPlan({{"PLANS_EXERCISES", Json::object()}}));
  EXPECT_EQ(integer("7.9", 0, 5), 5);
  // Rounds down, not towards zero, which would give 0.
  EXPECT_EQ(integer(-0.5, -3, 3), -1);
  EXPECT_EQ(integer(true, 1, 5), 1);
}

// Holds three sets that a draft can name: 1:1:1, 1:1:2 and 2:1:1. GoogleTest builds a new fixture
// for every test, so changes don't carry over.
struct DraftTest : ::testing::Test {
  Json week = weekOf({{exercise("bench", {set(8, 60), set(8, 60)})}, {exercise("row", {set(0, 50)})}});
  Json value = {{"rep", 9}, {"weight", 62.5}, {"rir", 1}};

  // Scope and week key are Json, not strings, so that tests can pass values of the wrong type. The
  // default key matches the code weekOf gives the week.
  Json draft(Json dirty, Json scope = "57", Json weekKey = "2026-W02") {
    return {{"scope", std::move(scope)}, {"week_key", std::move(weekKey)}, {"dirty", std::move(dirty)}};
  }
  // The base is the signature of the stored 8 x 60. Overriding value replaces it whole, so an
  // entry can carry a single field.
  Json entry(Json extra = Json::object()) {
    Json out = {{"base", R"({"rep":8,"weight":60,"cheat_rep":0,"dropset":0,"rir":null})"},
                {"mutation", "mobile-1-12345678"},
                {"value", value}};
    out.update(extra);
    return out;
  }
};

TEST_F(DraftTest, LaysTheDraftsValuesOverTheSetsItNames) {
  Json original = week;
  // Keys read workout:exercise:set, counted from 1, so 1:1:2 lands at indexes 0, 0 and 1. The
  // second entry brings repetitions alone, and the set keeps its weight of 50.
  auto applied = applyDraft(week, draft({{"1:1:2", entry()}, {"2:1:1", entry({{"value", {{"rep", 5}}}})}}), 57);
  EXPECT_EQ(week, original);
  EXPECT_EQ(applied.week["trainings"][0]["exercises"][0]["sets"][1], (Json{{"rep", 9}, {"weight", 62.5}, {"rir", 1}}));
  EXPECT_EQ(applied.week["trainings"][0]["exercises"][0]["sets"][0], set(8, 60));
  EXPECT_EQ(applied.week["trainings"][1]["exercises"][0]["sets"][0], set(5, 50));
  // The value is left out of the returned entries because it now stands in the week; base and
  // mutation stay with the key.
  EXPECT_EQ(applied.dirty, (Json{{"1:1:2", {{"base", entry()["base"]}, {"mutation", "mobile-1-12345678"}}},
                                 {"2:1:1", {{"base", entry()["base"]}, {"mutation", "mobile-1-12345678"}}}}));
}

TEST_F(DraftTest, ADraftOfAnotherWeekOrScopeIsIgnoredWhole) {
  struct Case {
    const char* what;
    Json draft;
    Json scope;
  };
  Json dirty = {{"1:1:1", entry()}};
  // One mismatch in key, scope or shape discards the entire draft: the week comes back unchanged,
  // and dirty is an empty object, not null.
  for (const auto& [what, given, scope] : std::vector<Case>{
           {"another week key", draft(dirty, "57", "2026-W01"), "57"},
           {"a week key that is no text", draft(dirty, "57", 2), "57"},
           {"another athlete", draft(dirty, "58"), "57"},
           {"the coach's own draft for an athlete", draft(dirty, ""), "57"},
           {"a scope that is no text", draft(dirty, true), "57"},
           {"no draft", nullptr, "57"},
           {"a list", Json::array({dirty}), "57"},
       }) {
    auto applied = applyDraft(week, given, scope);
    EXPECT_EQ(applied.week, week) << what;
    EXPECT_EQ(applied.dirty, Json::object()) << what;
  }
  EXPECT_EQ(applyDraft(week, draft(dirty, 57), "57").dirty.size(), 1u) << "57 and \"57\" are one scope";
  // An empty scope matches another empty one, though the same draft was refused for "57" above.
  EXPECT_EQ(applyDraft(week, draft(dirty, ""), "").dirty.size(), 1u) << "the own data without an id";
}

TEST_F(DraftTest, EntriesNamingNoSetAreDropped) {
  Json dirty = Json::object();
  // Leading zeros, signs, spaces and trailing letters are refused, which leaves one spelling per
  // set. The other keys have the wrong number of parts or point past the week, as 1:1:3 does in an
  // exercise of two sets.
  for (const char* key :
       {"0:1:1", "01:1:1", "1:1", "1:1:1:1", "1:1:3", "1:2:1", "3:1:1", "a:b:c", "1:1:1x", " 1:1:1", "-1:1:1"}) {
    dirty[key] = entry();
  }
  dirty["2:1:1"] = "not an entry";
  // This entry names a real set and therefore stays in dirty, but its unusable value changes
  // nothing and its numeric base is dropped.
  dirty["1:1:1"] = {{"value", "no record"}, {"base", 7}};
  auto applied = applyDraft(week, draft(dirty), "57");
  EXPECT_EQ(applied.dirty, (Json{{"1:1:1", Json::object()}})) << "base and mutation only as texts";
  EXPECT_EQ(applied.week, week);

  // Here the keys are well formed, but the place they lead to is no set record or no list, so the
  // entries are dropped and the odd data is returned as it was.
  Json broken = week;
  broken["trainings"][0]["exercises"][0]["sets"][0] = "8x60";
  broken["trainings"][1]["exercises"] = "none";
  auto onBroken = applyDraft(broken, draft({{"1:1:1", entry()}, {"2:1:1", entry()}}), "57");
  EXPECT_EQ(onBroken.dirty, Json::object());
  EXPECT_EQ(onBroken.week, broken);
}

}  // namespace
}  // namespace zem::domains::training::week::model
