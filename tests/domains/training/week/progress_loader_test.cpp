/*
 * Runs process() on small weeks and checks the merged history, the status by exercise, the changed
 * flag and the summary. process takes the stored history, the week, the config and the planning
 * map, turns an exercise's sets into groups, and then replaces the last session or appends a new
 * one. The helpers build a week from the inside out with set, exercise and weekOf; their extra
 * argument is merged last, so it can add members or override the defaults.
 */
#include "domains/training/week/progress_loader.hpp"

#include <gtest/gtest.h>

namespace zem::domains::training::week::progress_loader {
namespace {

constexpr std::int64_t hour = 3600;
constexpr std::int64_t lastTime = 1'700'000'000;

Json set(double rep, double weight, Json extra = Json::object()) {
  Json out = {{"rep", rep}, {"weight", weight}};
  out.update(extra);
  return out;
}

Json exercise(const std::string& name, Json sets, Json extra = Json::object()) {
  Json out = {{"name", name}, {"sets", std::move(sets)}};
  out.update(extra);
  return out;
}

Json weekOf(Json trainings, Json extra = Json::object()) {
  Json week = {{"trainings", Json::array()}};
  for (auto& exercises : trainings) week["trainings"].push_back({{"exercises", exercises}});
  week.update(extra);
  return week;
}

// Returns the last stored session, which is the sole one when the history passed in was empty.
// at() throws if the exercise was not recorded, and that fails the test.
Json onlySession(const MergeResult& result, const std::string& name) { return result.progress.at(name).back(); }

TEST(ProgressLoader, SetsAreStoredWithReserveCheatAndDropSet) {
  struct Case {
    const char* shows;
    Json set;
    Json stored;
  } cases[] = {
      {"reserve counts into the repetitions", set(8, 60, {{"rir", 2}}),
       {{"rep", 10}, {"weight", 60}, {"rir", 2}, {"count", 1}}},
      {"a cheat repetition keeps them apart", set(8, 60, {{"rir", 2}, {"cheat_rep", 1}}),
       {{"rep", 8}, {"weight", 60}, {"dirty", 1}, {"rir", 2}, {"count", 1}}},
      {"drop-set repetitions without reserve", set(8, 60, {{"rir", 0}, {"dropset", 3}}),
       {{"rep", 8}, {"weight", 60}, {"DS", 3}, {"count", 1}}},
      {"the older drop-set name", set(8, 60, {{"DS", "2"}}),
       {{"rep", 8}, {"weight", 60}, {"DS", 2}, {"rir", 1}, {"count", 1}}},
      {"the exercise's reserve when the set has none", set(8.7, 60),
       {{"rep", 9}, {"weight", 60}, {"rir", 1}, {"count", 1}}},
  };
  for (const auto& c : cases) {
    // The exercise carries reserve 1 and the week rir_shift 3. A set without a reserve takes the
    // 1: 8.7 loses its fraction and becomes 8 + 1 = 9, while the drop set stays at 8 and just
    // notes rir 1. The shift of 3 enters none of the stored values.
    Json week = weekOf({{exercise("bench", {c.set}, {{"rir", 1}})}}, {{"rir_shift", 3}});
    // Where the set has its own reserve, the exercise's is removed, so the expected value can come
    // from the set alone.
    if (c.set.contains("rir")) week["trainings"][0]["exercises"][0].erase("rir");
    MergeResult result = process({}, week, {}, {});
    EXPECT_EQ(onlySession(result, "bench"), Json::array({c.stored})) << c.shows;
  }
}

TEST(ProgressLoader, ConsecutiveEqualSetsAreGrouped) {
  struct Case {
    const char* shows;
    Json sets;
    std::vector<int> counts;
  } cases[] = {
      {"equal neighbours join", {set(10, 60), set(10, 60), set(8, 60)}, {2, 1}},
      {"equal but apart stay apart", {set(10, 60), set(8, 60), set(10, 60)}, {1, 1, 1}},
      {"sets without repetitions are not recorded", {set(10, 60), set(0, 60), set(10, 60)}, {2}},
  };
  // A set with 0 repetitions drops out before grouping, so the sets on either side of it become
  // neighbours and count as 2.
  for (const auto& c : cases) {
    Json session = onlySession(process({}, weekOf({{exercise("bench", c.sets)}}), {}, {}), "bench");
    std::vector<int> counts;
    for (const auto& group : session) counts.push_back(group["count"]);
    EXPECT_EQ(counts, c.counts) << c.shows;
  }
}

TEST(ProgressLoader, TheWindowOfTheLastSessionDecidesReplaceOrAppend) {
  // Stored with its members in another order than the merge writes them.
  Json lastSession = {{{"time", lastTime}, {"count", 1}, {"weight", 50}, {"rep", 8}}};
  Json history = {{"bench", {lastSession}}};
  struct Case {
    const char* shows;
    std::int64_t time;
    Json sets;
    const char* status;
    std::size_t sessions;
  } cases[] = {
      {"47 hours later replaces", lastTime + 47 * hour, {set(10, 60)}, "updated", 1},
      {"49 hours later appends", lastTime + 49 * hour, {set(10, 60)}, "new", 2},
      {"before the last appends", lastTime - hour, {set(10, 60)}, "new", 2},
      {"without a time appends", 0, {set(10, 60)}, "new", 2},
      {"the same time and groups are old", lastTime, {set(8, 50)}, "old", 1},
      {"the same groups later are updated", lastTime + hour, {set(8, 50)}, "updated", 1},
  };
  // The rows place the switch from replacing to appending between 47 and 49 hours after the stored
  // session. An earlier time or time 0 also appends, so such an entry does not overwrite the
  // stored session. "old" needs both the same time and the same groups; equal groups one hour
  // later move the time on and count as a change.
  for (const auto& c : cases) {
    Json week = weekOf({{exercise("bench", c.sets, {{"time", c.time}})}});
    MergeResult result = process(history, week, {}, {});
    EXPECT_EQ(result.status.at("bench"), c.status) << c.shows;
    EXPECT_EQ(result.progress.at("bench").size(), c.sessions) << c.shows;
    EXPECT_EQ(result.changed, std::string(c.status) != "old") << c.shows;
    if (c.time > 0) {
      EXPECT_EQ(onlySession(result, "bench")[0]["time"], c.time) << c.shows;
    }
  }
  EXPECT_EQ(history.at("bench").size(), 1u) << "the input stays as it was";
}

TEST(ProgressLoader, AnExerciseDoneTwiceKeepsItsBestOccurrenceAndLatestTime) {
  Json week = weekOf({{exercise("bench", {set(10, 60)}, {{"time", lastTime}})},
                      {exercise("bench", {set(5, 80)}, {{"time", lastTime + hour}})},
                      {exercise("bench", {set(10, 40)}, {{"time", lastTime + 2 * hour}})}});
  // By estimated 1RM the occurrences score 60 x 1.33 = 80, 80 x 1.17 = 93.3 and 40 x 1.33 = 53.3,
  // so 5 x 80 is kept. By volume the first would win with 600 against 400. The time comes from the
  // third, the latest.
  Json session = onlySession(process({}, week, {}, {}), "bench");
  EXPECT_EQ(session, (Json{{{"rep", 5}, {"weight", 80}, {"count", 1}, {"time", lastTime + 2 * hour}}}));
}

TEST(ProgressLoader, BodyWeightExercisesScoreByTheirLoad) {
  // 12 body-weight dips (80 x 1.4 = 112) beat 8 with 5 kg added (85 x 1.27 = 107.7).
  Json week = weekOf({{exercise("dip", {set(12, 0)}, {{"own_weight", 1}})},
                      {exercise("dip", {set(8, 5)}, {{"own_weight", 1}})}},
                     {{"body_weight", 80}});
  EXPECT_EQ(onlySession(process({}, week, {}, {}), "dip")[0]["rep"], 12);

  // Without a load there is no session; the summary still lists the data as "old".
  MergeResult unloaded = process({}, weekOf({{exercise("plank", {set(3, 0)})}}), {}, {});
  EXPECT_FALSE(unloaded.progress.contains("plank"));
  EXPECT_FALSE(unloaded.changed);
  ASSERT_EQ(unloaded.summary["loadedNotInPlan"].size(), 1u);
  EXPECT_EQ(unloaded.summary["loadedNotInPlan"][0]["status"], "old");
  EXPECT_EQ(unloaded.summary["loadedNotInPlan"][0]["sets"], Json::array());
}

TEST(ProgressLoader, SummarySortsIntoPlanOutsideAndMissing) {
  // CURRENT_PLAN counts from 0: plan 1 is the one with squat, bench, row and curl, so "other" from
  // plan 0 must not be listed as missing.
  Json config = {{"CURRENT_PLAN", 1},
                 {"body_weight", 70},
                 {"PLANS_EXERCISES",
                  {{{"lessons", {{{"other", 3}}}}},
                   {{"lessons", {{{"squat", 3}, {"bench", 3}}, {{"row", 3}, {"curl", 2}}}}}}}};
  Json planning = {{"bench", {{"capt", "Bench press"}}},
                   {"squat", {{"capt", "Squat"}}},
                   {"dip", {{"capt", "Dips"}, {"own_weight", true}, {"half_body", true}}}};
  Json week = weekOf({{exercise("bench", {set(10, 60), set(10, 60)}), exercise("dip", {set(10, 10)}),
                       exercise("curl", {set(0, 10)}, {{"caption", "Curl"}})}});
  MergeResult result = process({}, week, config, planning);

  const Json& inPlan = result.summary["loadedInPlan"];
  ASSERT_EQ(inPlan.size(), 1u);
  EXPECT_EQ(inPlan[0]["capt"], "Bench press");
  EXPECT_EQ(inPlan[0]["status"], "new");
  EXPECT_DOUBLE_EQ(inPlan[0]["volume"].get<double>(), 2 * 10 * 60);

  const Json& outside = result.summary["loadedNotInPlan"];
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0]["capt"], "Dips");
  // half_body wins over own_weight: half of the config's 70 kg plus 10 kg is 45 per repetition,
  // 450 in all.
  EXPECT_DOUBLE_EQ(outside[0]["volume"].get<double>(), 10 * (35 + 10));

  std::vector<std::string> missing;
  for (const auto& item : result.summary["planNoData"]) {
    EXPECT_EQ(item["status"], "none");
    EXPECT_EQ(item["volume"], 0);
    missing.push_back(item["capt"]);
  }
  // curl was in the week, but with a 0-repetition set, so it counts as having no data. Without a
  // planning entry it is listed under its name, not under the week's caption. The order is that of
  // the captions by character code, where the capital S comes before c.
  EXPECT_EQ(missing, (std::vector<std::string>{"Squat", "curl", "row"}));
}

TEST(ProgressLoader, MergingTheSameWeekTwiceChangesNothing) {
  Json week = weekOf({{exercise("bench", {set(10, 60)}, {{"time", lastTime}}),
                       exercise("squat", {set(5, 100)}, {{"time", lastTime}})}});
  // row is in the history but not in the week, so the status map checked below names bench and
  // squat alone.
  MergeResult first = process({{"row", {{{{"rep", 8}, {"weight", 40}, {"count", 1}}}}}}, week, {}, {});
  EXPECT_TRUE(first.changed);
  MergeResult second = process(first.progress, week, {}, {});
  EXPECT_FALSE(second.changed);
  EXPECT_EQ(second.progress, first.progress);
  EXPECT_EQ(second.status, (Json{{"bench", "old"}, {"squat", "old"}}));
}

TEST(ProgressLoader, AMissingHistoryCountsAsEmpty) {
  // A null history comes back as an empty object, and an exercise with an empty name is skipped.
  MergeResult nothing = process(Json(), weekOf({{exercise("", {set(10, 60)})}}), {}, {});
  EXPECT_EQ(nothing.progress, Json::object());
  EXPECT_FALSE(nothing.changed);
}

}  // namespace
}  // namespace zem::domains::training::week::progress_loader
