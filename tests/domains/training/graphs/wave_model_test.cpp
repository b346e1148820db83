/*
 * Checks the wave chart's model from a single set up to finished chart entries. Plain tests cover
 * the sums on one set, the value picked from a session and the averaging of several series. The
 * fixture tests then build a context from a small plan and reference and pass it to prepare, which
 * turns selections into names and entries, with the aggregate in front when one is made.
 */
#include "domains/training/graphs/wave/model.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/domains/training/graphs/graphs_fixture.hpp"

namespace zem::domains::training::graphs::wave::model {
namespace {

// Stored repetitions include the reserve, so the work done is rep minus rir while strength uses
// rep plus rir: 10 with 2 in reserve gives 8 and 12. A cheat or drop mark cancels the reserve. The
// reserve is cut to whole repetitions too: "9.6" and "1.5" read as 9 and 1, giving 8 and 10.
TEST(WaveSetsTest, ActualAndStrengthRepetitions) {
  struct Case {
    std::string what;
    Json set;
    double actual, strength;
  };
  const std::vector<Case> cases = {
      {"the reserve is in the stored repetitions", {{"rep", 10}, {"rir", 2}}, 8, 12},
      {"a cheat set holds no reserve", {{"rep", 10}, {"rir", 2}, {"dirty", 2}}, 10, 10},
      {"a drop set holds no reserve", {{"rep", 10}, {"rir", 2}, {"DS", 1}}, 10, 10},
      {"the older drop-set name", {{"rep", 10}, {"rir", 2}, {"ds", true}}, 10, 10},
      {"marks of 0 or false mark nothing", {{"rep", 10}, {"rir", 2}, {"dirty", 0}, {"ds", false}}, 8, 12},
      {"a reserve of 5 counts as 4", {{"rep", 10}, {"rir", 5}}, 6, 14},
      {"all in reserve", {{"rep", 2}, {"rir", 2}}, 0, 4},
      {"texts read, repetitions floored", {{"rep", "9.6"}, {"rir", "1.5"}}, 8, 10},
      {"never below 0", {{"rep", -3}}, 0, 0},
      {"a negative reserve counts as none", {{"rep", 7}, {"rir", -2}}, 7, 7},
      {"no record", Json::array({10}), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(repActualForSet(c.set), c.actual) << c.what;
    EXPECT_EQ(repEffForSet(c.set), c.strength) << c.what;
  }

  // The flags are own weight, then half body. Own weight adds the lifter's 80 to the stored 20,
  // giving 100; half body takes half of the 80, giving 20 + 40 = 60.
  Json set = {{"rep", 10}, {"weight", 20}};
  EXPECT_EQ(effectiveWeightForSet(set, 80, false, true), 20) << "half body counts only with own weight";
  EXPECT_EQ(effectiveWeightForSet(set, 80, true, false), 100);
  EXPECT_EQ(effectiveWeightForSet(set, 80, true, true), 60);
  EXPECT_EQ(effectiveWeightForSet({{"weight", -50}}, 20, true, false), 0);
  // The estimate is fed the strength repetitions, 10 + 2 = 12, not the 8 that were done.
  EXPECT_DOUBLE_EQ(rmForSet({{"rep", 10}, {"rir", 2}, {"weight", 100}}, 0, false, false), one_rm::model::oneRm(12, 100));
  EXPECT_EQ(rmForSet({{"rep", 10}}, 80, false, true), 0) << "no load, no strength";
  EXPECT_DOUBLE_EQ(rmForSet({{"rep", 10}}, 80, true, false), one_rm::model::oneRm(10, 80));
}

// A session's value is a repetition count, but best and avg80 choose the sets by their strength.
// Under avg80 the 18 is (30 + 6) / 2: the set of 10 at 52.5 falls below 80 % of the strongest and
// drops out.
TEST(WaveSetsTest, SessionValuePerOrder) {
  const Json none = Json::object();
  struct Case {
    std::string what;
    Json session;
    Json exercise;
    std::string order;
    double value;
  };
  // The two sets disagree: the first is heavier, yet the second is stronger because its reserve
  // counts there. Its value is still the 8 done, so a result of 9 or 8 tells which rule picked the
  // set.
  const Json ranked = Json::parse(R"([{"rep": 9, "weight": 105}, {"rep": 10, "rir": 2, "weight": 100}])");
  const std::vector<Case> cases = {
      {"first takes the first set", ranked, none, "first", 9},
      {"first passes over a set done all in reserve",
       Json::parse(R"([{"rep": 2, "rir": 2, "weight": 50}, {"rep": 7, "weight": 50}])"), none, "first", 7},
      {"best ranks by the strength over stored repetitions plus reserve", ranked, none, "best", 8},
      {"any other order is best", ranked, none, "heaviest", 8},
      {"the first of equally strong sets",
       Json::parse(R"([{"rep": 10, "rir": 2, "weight": 60}, {"rep": 12, "weight": 60}])"), none, "best", 8},
      {"avg80 averages the sets within 80 % of the strongest",
       Json::parse(R"([{"rep": 30, "weight": 50}, {"rep": 6, "weight": 70}, {"rep": 10, "weight": 52.5}])"), none,
       "avg80", 18},
      {"avg80 of one candidate", Json::parse(R"([{"rep": 6, "weight": 70}, {"rep": 4, "weight": 0}])"), none, "avg80", 6},
      {"a set without load has no strength", Json::parse(R"([{"rep": 10}])"), {{"half_body", true}}, "best", 0},
      {"but counts as the first set", Json::parse(R"([{"rep": 10}])"), {{"half_body", true}}, "first", 10},
      {"own weight gives a strength without load", Json::parse(R"([{"rep": 10}])"), {{"own_weight", "1"}}, "best", 10},
      {"a session stored as one set", Json::parse(R"({"rep": 10, "rir": 1, "weight": 40})"), none, "best", 9},
      {"a record that is no set", Json::parse(R"({"time": 5})"), none, "first", 0},
      {"no sets", Json::array(), none, "avg80", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(sessionValueReps(c.session, 80, c.exercise, c.order), c.value) << c.what;
  EXPECT_EQ(sessionValueReps(ranked, 0, none), 9) << "first by default";
}

// The centre is the mean of the first two numbers in the order given: {12, "7"} gives 9.5, and {6,
// 8, 10} gives 7 with the third ignored. Fewer than two readable numbers give no range.
TEST(WaveSetsTest, RangesAndTheAlignedAggregate) {
  struct Case {
    std::string what;
    Json reps;
    std::optional<double> mid;
  };
  const std::vector<Case> cases = {
      {"a range", {8, 12}, 10},     {"taken as it stands", {12, "7"}, 9.5}, {"more than two", {6, 8, 10}, 7},
      {"one number", {8}, std::nullopt}, {"no list", "8-12", std::nullopt}, {"a number missing", {nullptr, 8}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto range = rangeForExercise({{"reps", c.reps}});
    ASSERT_EQ(range.has_value(), c.mid.has_value()) << c.what;
    if (range) {
      EXPECT_EQ(range->mid, *c.mid) << c.what;
    }
  }
  EXPECT_EQ(rangeForExercise({{"reps", {12, 7}}})->min, 12);

  // Series are lined up at their last values. The shorter one meets 110 and 120, so the third
  // point is (110 + 80) / 2 = 95 and the fourth (120 + 100) / 2 = 110; the first two come from the
  // longer series alone.
  Series aligned = alignedMeanPercent({{90, 100, 110, 120}, {80, 100}});
  EXPECT_EQ(aligned.xs, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(aligned.ys, (std::vector<double>{90, 100, 95, 110}));
  Series skipping = alignedMeanPercent({{100, 120}, {NAN, INFINITY}});
  EXPECT_EQ(skipping.ys, (std::vector<double>{100, 120})) << "values that are not finite take no part";
  EXPECT_TRUE(alignedMeanPercent({}).xs.empty());
  EXPECT_TRUE(alignedMeanPercent({{}, {}}).xs.empty());
}

// The exercises stand for different situations: bench has a session worth 0, row has a range but
// no history, curl's range is centred on 0, and deadlift has history but is in neither the plan
// nor the reference.
struct WaveContextTest : testing::GraphsFixture {
  Json cfg = Json::parse(R"({
    "PLANS_EXERCISES": [{"lessons": [{"bench": 3, "curl": 2}, {"row": 3, "squat": 2}]}],
    "progress": {
      "bench": [[{"rep": 10}], [{"rep": 0}], [{"rep": 11}], [{"rep": 12}], [{"rep": 9}], [{"rep": 10}], [{"rep": 8}]],
      "squat": [[{"rep": 4}], [{"rep": 6}]],
      "curl": [[{"rep": 15}]],
      "deadlift": [[{"rep": 5}]]}})");
  Json reference = Json::parse(R"({"EXERCISES": [
    {"name": "bench", "capt": "Bench", "reps": [8, 12]}, {"name": "squat", "reps": [4, "6"]},
    {"name": "curl", "reps": [0, 0]}, {"name": "row", "reps": [8, 10]}]})");
  // Must stay below cfg and reference: members are initialised in the order they are declared, and
  // build reads both.
  context_model::GraphContext context = context_model::build(cfg, reference, nullptr, 0);
};

TEST_F(WaveContextTest, EntriesPerExerciseAndTheAggregateFirst) {
  auto result = prepare(&context, {.depth = "5", .showTotal = true});
  EXPECT_EQ(result.names, (std::vector<std::string>{"bench", "curl", "row", "squat"}));
  ASSERT_EQ(result.entries.size(), 4u) << "the row has no history but stays in the names";
  const Entry& total = result.entries[0];
  EXPECT_TRUE(total.isTotal);
  EXPECT_EQ(total.caption, "Aggregate chart");
  EXPECT_EQ(total.subtitle, "Aligned");
  EXPECT_EQ(total.rmid, 100);
  EXPECT_FALSE(total.rmin);
  // Bench cut to its last five sessions: 11, 12, 9, 10, 8 of centre 10; squat 4, 6 of centre 5;
  // the curl's centre is 0, so it takes no part.
  EXPECT_EQ(total.xs, (std::vector<int>{1, 2, 3, 4, 5}));
  ASSERT_EQ(total.ys.size(), 5u);
  // Points are percentages of an exercise's own centre: 11 of 10 is 110. Squat has two sessions
  // and so joins at the last two points, with 4 of 5 as 80 and 6 of 5 as 120.
  EXPECT_DOUBLE_EQ(total.ys[0], 110);
  EXPECT_DOUBLE_EQ(total.ys[2], 90);
  EXPECT_DOUBLE_EQ(total.ys[3], (100 + 80) / 2.0);
  EXPECT_DOUBLE_EQ(total.ys[4], (80 + 120) / 2.0);

  const Entry& bench = result.entries[1];
  EXPECT_EQ(bench.caption, "Bench");
  // An entry keeps the session numbers of the full history, so the cut starts at 3, while the
  // aggregate counts its points from 1.
  EXPECT_EQ(bench.xs, (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(bench.rmid, 10);
  EXPECT_EQ(result.entries[2].name, "curl");
  // A range of 0 to 0 is still a range, so the centre is present and 0; an exercise missing from
  // the reference has none.
  EXPECT_EQ(result.entries[2].rmid, 0);
  EXPECT_EQ(result.entries[3].name, "squat");

  auto whole = prepare(&context, {.showTotal = true});
  EXPECT_EQ(whole.entries[1].xs, (std::vector<int>{1, 3, 4, 5, 6, 7})) << "a session worth 0 leaves a gap";
}

TEST_F(WaveContextTest, WhenTheAggregateIsMade) {
  struct Case {
    std::string what;
    Selections selections;
    bool aggregate;
  };
  const std::vector<Case> cases = {
      {"not asked", {}, false},
      {"one exercise", {.detail = "exercise", .exercise = "bench", .showTotal = true}, false},
      {"one workout", {.detail = "lesson", .lesson = "1", .showTotal = true}, true},
  };
  for (const auto& c : cases) {
    auto result = prepare(&context, c.selections);
    EXPECT_EQ(!result.entries.empty() && result.entries[0].isTotal, c.aggregate) << c.what;
  }
  // The copy leaves the fixture's plan alone. Both exercises have history and give entries, but
  // neither has a centre that a percentage could be taken of.
  Json noRanges = cfg;
  noRanges["PLANS_EXERCISES"][0]["lessons"] = Json::parse(R"([{"curl": 1, "deadlift": 1}])");
  auto bare = context_model::build(noRanges, reference, nullptr, 0);
  auto result = prepare(&bare, {.showTotal = true});
  ASSERT_EQ(result.entries.size(), 2u);
  EXPECT_FALSE(result.entries[0].isTotal) << "no listed exercise has a centre above 0";
  EXPECT_FALSE(result.entries[1].rmid) << "an exercise without a range";
}

TEST_F(WaveContextTest, NamesAndOptionsComeFromThePlanOnly) {
  // The lesson is a text index counted from 0, so "1" is the second workout. A single exercise is
  // returned as named, even deadlift, which no workout holds.
  EXPECT_EQ(namesForMode(&context, {.detail = "lesson", .lesson = "1"}), (std::vector<std::string>{"row", "squat"}));
  EXPECT_EQ(namesForMode(&context, {.detail = "exercise", .exercise = "deadlift"}), (std::vector<std::string>{"deadlift"}));
  EXPECT_TRUE(namesForMode(nullptr, {}).empty());
  auto items = exerciseItems(&context);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].text, "Bench [bench]");
  EXPECT_TRUE(exerciseItems(nullptr).empty());
  EXPECT_TRUE(prepare(nullptr, {.showTotal = true}).entries.empty());
}

}  // namespace
}  // namespace zem::domains::training::graphs::wave::model
