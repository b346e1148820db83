/*
 * Checks the power index from stored sets up to the level word. The best set of a session becomes
 * an estimated maximum, neighbouring estimates become percentage changes, the changes of several
 * exercises become weighted quartiles and a share of declines per step, and those become a
 * smoothed index. The first tests send whole configurations through prepare, while the later ones
 * call single stages with literal input, so a failure there points at the stage.
 */
#include "domains/training/graphs/power/model.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/domains/training/graphs/graphs_fixture.hpp"

namespace zem::domains::training::graphs::power::model {
namespace {

using testing::sessionsWithBest;

struct PowerContextTest : testing::GraphsFixture {
  static context_model::GraphContext contextOf(const Json& lesson, const Json& progress, const Json& reference = {}) {
    Json cfg = {{"PLANS_EXERCISES", {{{"lessons", {lesson}}}}}, {"progress", progress}};
    return context_model::build(cfg, reference, nullptr, 0);
  }
};

TEST_F(PowerContextTest, OneExerciseRisingThenFalling) {
  // Two sessions give one change, (102 - 100) / 100 = 2 %. With a single contributor the quartiles
  // coincide, so the diversity in vLine is 0 and the index equals the growth.
  auto rising = prepare(contextOf({{"bench", 3}}, {{"bench", sessionsWithBest({100, 102})}}));
  ASSERT_EQ(rising.error, "");
  EXPECT_EQ(rising.xs, (std::vector<int>{1}));
  EXPECT_DOUBLE_EQ(rising.q25[0], 2);
  EXPECT_DOUBLE_EQ(rising.q50[0], 2);
  EXPECT_DOUBLE_EQ(rising.q75[0], 2);
  EXPECT_EQ(rising.pNeg[0], 0);
  EXPECT_EQ(rising.counts[0], 1);
  ASSERT_EQ(rising.contributors[0].size(), 1u);
  EXPECT_EQ(rising.contributors[0][0].first, "bench");
  EXPECT_DOUBLE_EQ(rising.gLine[0], 2);
  EXPECT_EQ(rising.vLine[0], 0);
  EXPECT_DOUBLE_EQ(rising.siLine[0], 2);
  EXPECT_DOUBLE_EQ(rising.current, 2);
  EXPECT_EQ(rising.level, "high");
  EXPECT_EQ(rising.exerciseCount, 1);

  // The third session adds a change of (51 - 102) / 102 = -50 %. Growth is a trailing mean, (2 -
  // 50) / 2 = -24, and the index is smoothed the same way, (2 + 0) / 2 = 1, which lowers the level
  // to ok.
  auto falling = prepare(contextOf({{"bench", 3}}, {{"bench", sessionsWithBest({100, 102, 51})}}));
  ASSERT_EQ(falling.error, "");
  EXPECT_EQ(falling.xs, (std::vector<int>{1, 2}));
  EXPECT_DOUBLE_EQ(falling.q50[1], -50);
  EXPECT_DOUBLE_EQ(falling.gLine[1], -24);
  EXPECT_EQ(falling.pNeg, (std::vector<double>{0, 1}));
  EXPECT_DOUBLE_EQ(falling.siLine[1], 1) << "the raw index of step 2 is 0";
  EXPECT_DOUBLE_EQ(falling.current, 1);
  EXPECT_EQ(falling.level, "ok");
  EXPECT_DOUBLE_EQ(falling.currentGrowth, -24);
  EXPECT_EQ(falling.currentDeclines, 1);
  EXPECT_DOUBLE_EQ(falling.gNorm[1], -24);
  EXPECT_DOUBLE_EQ(falling.vNorm[1], 0);
}

TEST_F(PowerContextTest, ErrorsInTheirOrder) {
  struct Case {
    std::string what;
    context_model::GraphContext context;
    std::string error;
  };
  const Json history = {{"bench", sessionsWithBest({100, 110})}, {"squat", sessionsWithBest({100, 110})}};
  const Json coefficients = {{"EXERCISES_GROUP_USED", {{"squat", {1}}}}, {"MUSCLE_GROUP_TYPES", {"legs"}}};
  // The first case lacks a history as well as a plan and reports the plan, so the plan has to be
  // checked before the data.
  const std::vector<Case> cases = {
      {"no plan", context_model::build(Json::object(), {}, nullptr, 0), noPlanExercisesCode},
      {"a workout without exercises", contextOf(Json::object(), history), noPlanExercisesCode},
      {"plan exercises outside a coefficients table", contextOf({{"bench", 3}}, history, coefficients),
       noExercisesWithDataCode},
      {"no exercise with two estimates", contextOf({{"bench", 3}}, {{"bench", sessionsWithBest({100, 0})}}), no1rmDataCode},
      {"no history at all", contextOf({{"bench", 3}}, Json::object()), no1rmDataCode},
      {"the table keeps what it names", contextOf({{"bench", 3}, {"squat", 2}}, history, coefficients), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(prepare(c.context).error, c.error) << c.what;
  auto kept = prepare(cases.back().context);
  EXPECT_EQ(kept.exerciseCount, 1);
  EXPECT_EQ(kept.contributors[0][0].first, "squat");

  // An empty optional means there is nothing to draw, so callers have to test it before
  // dereferencing.
  EXPECT_FALSE(overallSeries({}, 12, {})) << "the guard behind insufficient";
  EXPECT_FALSE(overallSeries({{"bench", {}}}, 12, {}));
  EXPECT_FALSE(computePowerIndex({}, {1}, {1}, {0})) << "the guard behind compute";
}

TEST(PowerSetsTest, BestSetsAndChanges) {
  struct Case {
    std::string what;
    Json session;
    Json exercise;
    std::optional<double> effectiveWeight;
    double rm;
  };
  const Json set = Json::parse(R"([{"rep": 10, "weight": 20}])");
  // The body weight is 80 and the estimate is weight × (1 + repetitions / 30): 20 + 40 = 60, and
  // 60 × (1 + 10 / 30) = 80. The row with 10.9 repetitions is cut to 10 and gives 80 too, with rir
  // and dirty ignored. The equal sets are 75 × 2 and 50 × 3, so a later set must be strictly
  // better to replace an earlier one.
  const std::vector<Case> cases = {
      {"half body adds half the body weight", set, {{"half_body", true}}, 60, 80},
      {"own weight adds the whole body weight", set, {{"own_weight", true}}, 100, 100 * (1 + 10 / 30.0)},
      {"a flag of 2 is set", set, {{"own_weight", 2}}, 100, 100 * (1 + 10 / 30.0)},
      {"a non-empty text is set", set, {{"own_weight", "no"}}, 100, 100 * (1 + 10 / 30.0)},
      {"an empty text is not", set, {{"own_weight", ""}}, 20, 20 * (1 + 10 / 30.0)},
      {"0 and false are not", set, {{"own_weight", 0}, {"half_body", false}}, 20, 20 * (1 + 10 / 30.0)},
      {"the stored repetitions as they stand",
       Json::parse(R"([{"rep": 10.9, "rir": 2, "dirty": 3, "weight": 60}])"), Json::object(), 60, 80},
      {"the earlier of two equal sets", Json::parse(R"([{"rep": 30, "weight": 75}, {"rep": 60, "weight": 50}])"),
       Json::object(), 75, 150},
      {"sets without repetitions are skipped", Json::parse(R"([{"rep": 0, "weight": 90}, "x", {"weight": 80}])"),
       Json::object(), std::nullopt, 0},
      {"no list", Json::parse(R"({"rep": 10, "weight": 60})"), Json::object(), std::nullopt, 0},
  };
  for (const auto& c : cases) {
    auto best = bestSetFromSession(c.session, 80, c.exercise);
    ASSERT_EQ(best.has_value(), c.effectiveWeight.has_value()) << c.what;
    if (!best) continue;
    EXPECT_EQ(best->effectiveWeight, *c.effectiveWeight) << c.what;
    EXPECT_DOUBLE_EQ(best->rm, c.rm) << c.what;
  }
  // Without body weight the estimates are 100, none, 0 and 110, and the middle two are dropped.
  // With own weight the third session counts as 80 × 2 = 160, so a set of weight 0 must not be
  // discarded before the body weight is added.
  Json progress = {{"bench", Json::parse(R"([[{"rep": 30, "weight": 50}], [], [{"rep": 30, "weight": 0}], [{"rep": 30, "weight": 55}]])")}};
  EXPECT_EQ(seriesForExercise("bench", progress, 80, Json::object()), (std::vector<double>{100, 110}));
  EXPECT_EQ(seriesForExercise("bench", progress, 80, {{"bench", {{"own_weight", 1}}}}), (std::vector<double>{260, 160, 270}));
  // 110 to 0 is a change of -100 %, but 0 to 55 would divide by zero and is left out, so the
  // result can be shorter than expected from the input length.
  EXPECT_EQ(pctSeriesFrom1pm({100, 110, 0, 55}), (std::vector<double>{10, -100})) << "no change from a value of 0";
  EXPECT_TRUE(pctSeriesFrom1pm({100}).empty());
}

TEST(PowerSeriesTest, AlignedAtTheLatestChanges) {
  std::map<std::string, std::vector<double>> twoExercises = {{"a", {1, 2, 3, 4, 5}}, {"b", {10, 20}}};
  auto two = *overallSeries(twoExercises, 12, {});
  EXPECT_EQ(two.xs, (std::vector<int>{1, 2}));
  EXPECT_EQ(two.counts, (std::vector<int>{2, 2}));
  EXPECT_EQ(two.contributors[0], (std::vector<Contribution>{{"a", 4}, {"b", 10}}));
  EXPECT_EQ(two.contributors[1], (std::vector<Contribution>{{"a", 5}, {"b", 20}}));

  auto listOf = [](std::size_t size) { return std::vector<double>(size, 1.0); };
  // Lists are lined up at their ends, and a supplies the last 12 of its 14 changes. Up to step 9
  // there are a and b, c joins at step 10, d and e at step 12.
  std::map<std::string, std::vector<double>> five = {
      {"a", listOf(14)}, {"b", listOf(12)}, {"c", listOf(3)}, {"d", listOf(1)}, {"e", listOf(1)}};
  auto aligned = *overallSeries(five, constants.MAX_POINTS, {});
  std::vector<int> counts(9, 2);
  counts.insert(counts.end(), {3, 3, 5});
  EXPECT_EQ(aligned.counts, counts);

  struct Case {
    std::string what;
    std::vector<double> changes;
    double pNeg;
  };
  for (const auto& c : std::vector<Case>{{"exactly −0.05 is no decline", {-0.05}, 0}, {"−0.051 is", {-0.051}, 1}}) {
    EXPECT_EQ(overallSeries({{"a", c.changes}}, 12, {})->pNeg[0], c.pNeg) << c.what;
  }
  // The share of declines goes by weight: a declines with 3 of the total 3 + 1, while counting the
  // two contributors would give 0.5.
  auto weighted = *overallSeries({{"a", {-1}}, {"b", {2}}, {"c", {3}}}, 12, {{"a", 3}, {"b", 1}, {"c", 0}});
  EXPECT_EQ(weighted.pNeg[0], 0.75);
  EXPECT_EQ(weighted.counts[0], 2) << "a weight of 0 takes no part";
  auto zero = *overallSeries({{"a", {5, 6}}, {"b", {7}}}, 12, {{"a", 1e-13}, {"b", 1e-13}});
  EXPECT_EQ(zero.counts[0], 0) << "a total weight of 1e-12 or less counts as no contribution";
  EXPECT_EQ(zero.q50[0], 0);
}

TEST(PowerSeriesTest, PercentilesWeightsAndMeans) {
  const std::vector<std::pair<double, double>> entries = {{3, 2}, {1, 1}, {2, 1}};
  struct Case {
    double p, value;
  };
  // Sorted by value the entries weigh 1, 1 and 2, total 4. The result is the first value whose
  // running weight reaches p percent of the total: 50 needs 2 and gives 2, 75 needs 3 and gives 3.
  // Values are not interpolated.
  for (const auto& c : std::vector<Case>{{25, 1}, {50, 2}, {75, 3}, {0, 1}, {-5, 1}, {100, 3}, {99.9, 3}}) {
    EXPECT_EQ(weightedPercentile(entries, c.p), c.value) << c.p;
  }
  EXPECT_EQ(weightedPercentile({{5, 0}, {NAN, 1}}, 50), 0);
  EXPECT_EQ(weightedPercentile({{5, 1e-13}, {1, 1e-13}, {3, 1e-13}}, 10), 3) << "the middle when the weights vanish";

  EXPECT_EQ(sma({1, 2, 3, 4}, 3), (std::vector<double>{1, 1.5, 2, 3}));
  EXPECT_EQ(sma({1, 2}, 1), (std::vector<double>{1, 2}));
  EXPECT_TRUE(sma({}, 3).empty());

  const Json groups = {"chest", "back"};
  struct WeightCase {
    std::string what;
    Json groupTypes, coefficients;
    std::map<std::string, double> weights;
  };
  const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
  // A raw weight sums the positive coefficients of the two group types, so the 7 of a and the -4
  // of c do not count, and a sum of 0 becomes 1. Raw weights are divided by their mean, then
  // clamped: 10 / 2.62 = 3.8 becomes 3, and 1 / 2.62 = 0.38 becomes 0.5. In the last case the mean
  // is 7 / 5 = 1.4.
  const std::vector<WeightCase> cases = {
      {"no group types", Json::array(), {{"a", {5}}}, {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}}},
      {"no coefficients table", groups, nullptr, {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}}},
      {"an empty table", groups, Json::object(), {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}}},
      {"clamped to 0.5..3 around the mean",
       groups,
       {{"a", {10, 0, 7}}, {"b", {0.05, 0.05}}, {"c", {1, -4}}, {"d", {0, 0}}, {"e", {"2", 1}}},
       // raw 10, 0.1, 1, 1 (all zero), 1 (texts are no numbers): mean 2.62
       {{"a", 3}, {"b", 0.5}, {"c", 0.5}, {"d", 0.5}, {"e", 0.5}}},
      {"near the mean",
       groups,
       {{"a", {2}}, {"b", {1, 1}}, {"c", {1}}, {"d", {1}}, {"e", {}}},
       {{"a", 2 / 1.4}, {"b", 2 / 1.4}, {"c", 1 / 1.4}, {"d", 1 / 1.4}, {"e", 1 / 1.4}}},
  };
  for (const auto& c : cases) {
    auto weights = buildExerciseWeights(names, c.groupTypes, c.coefficients);
    for (const auto& [name, weight] : c.weights) EXPECT_DOUBLE_EQ(weights.at(name), weight) << c.what << " " << name;
  }
}

TEST(PowerSeriesTest, IndexThresholdsAndLevels) {
  struct Case {
    std::string what;
    double q25, q50, q75, pNeg, raw;
  };
  // The raw index multiplies the growth by three factors. For declines, 0.475 lies halfway between
  // 0.35 and 0.6 and halves the 2. For growth the factor runs from 0.5 at 0.05 to 1 at 1, so 0.5 ×
  // 0.75 = 0.375. For diversity, 10 points give 1.9. One-element lists keep the smoothing from
  // changing the raw value.
  const std::vector<Case> cases = {
      {"no decline penalty up to 0.35", 2, 2, 2, 0.35, 2},
      {"0.475 halves the index", 2, 2, 2, 0.475, 1},
      {"0.6 ends it", 2, 2, 2, 0.6, 0},
      {"above 0.6", 2, 2, 2, 0.9, 0},
      {"growth of exactly 0.05 earns no bonus", 0.05, 0.05, 0.05, 0, 0.025},
      {"growth of 0.5 earns half of it", 0.5, 0.5, 0.5, 0, 0.375},
      {"growth of 1 earns it all", 1, 1, 1, 0, 1},
      {"growth above 1 is not boosted further", 3, 3, 3, 0, 3},
      {"diversity of 10 points", 0, 1, 10, 0, 1 * (1 + 0.45 * 2)},
      {"negative growth gives 0 whatever the diversity", -20, -1, 30, 0, 0},
  };
  for (const auto& c : cases) {
    auto lines = computePowerIndex({c.q25}, {c.q50}, {c.q75}, {c.pNeg});
    ASSERT_TRUE(lines) << c.what;
    EXPECT_DOUBLE_EQ(lines->siLine[0], c.raw) << c.what;
    EXPECT_DOUBLE_EQ(lines->vLine[0], c.q75 - c.q25) << c.what;
  }
  auto shortest = *computePowerIndex({0, 0, 0}, {1, 2, 6}, {0, 0, 0}, {0, 0});
  EXPECT_EQ(shortest.gLine, (std::vector<double>{1, 1.5})) << "as long as the shortest list";

  struct Level {
    double value;
    std::string level;
  };
  // The bounds 0.5 and 1.5 already belong to the higher level. NaN fails ordered comparisons, so
  // low has to be the outcome when no bound is met.
  for (const auto& l : std::vector<Level>{
           {0.49, "low"}, {0.5, "ok"}, {1.49, "ok"}, {1.5, "high"}, {3, "very_high"}, {-2, "low"}, {NAN, "low"}}) {
    EXPECT_EQ(levelBySi(l.value), l.level) << l.value;
  }
}

}  // namespace
}  // namespace zem::domains::training::graphs::power::model
