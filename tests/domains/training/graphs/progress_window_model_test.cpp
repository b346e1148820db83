/*
 * Checks how the recent percentage changes of exercises, grouped into clusters, become a corridor
 * and a recommended range of progress. Whole configurations go through prepare, and the helpers
 * for quantiles, rounding, windows and policy are then tested one by one at their limits. Two
 * units meet here: stored policy values are fractions, while limits and recommendations are
 * percentages, so 0.014 in a configuration is 1.4 in a result.
 */
#include "domains/training/graphs/progress_window/model.hpp"

#include <gtest/gtest.h>

#include "tests/domains/training/graphs/graphs_fixture.hpp"

namespace zem::domains::training::graphs::progress_window::model {
namespace {

using testing::sessionsWithBest;

// The estimates of a series whose changes are the given percentages, starting at 100.
std::vector<double> estimatesWithChanges(const std::vector<double>& changes) {
  std::vector<double> values{100};
  // Changes compound on the previous value: {10, 10} gives 100, 110, 121. The result has one
  // element more than the input.
  for (double change : changes) values.push_back(values.back() * (1 + change / 100));
  return values;
}

ExerciseSeries seriesOf(std::vector<double> ys) {
  ExerciseSeries series;
  series.ys = std::move(ys);
  for (std::size_t i = 0; i < series.ys.size(); ++i) series.xs.push_back(static_cast<int>(i) + 1);
  return series;
}

struct ProgressWindowTest : testing::GraphsFixture {
  // The cluster map goes into the reference, while the policy keys are merged into the top level
  // of the configuration, where they replace equal keys.
  static context_model::GraphContext contextOf(const Json& lesson, const Json& progress, const Json& clusters,
                                               Json policy = Json::object()) {
    Json cfg = {{"PLANS_EXERCISES", {{{"lessons", {lesson}}}}}, {"progress", progress}};
    cfg.update(policy);
    return context_model::build(cfg, {{"PULL_PUSH_LEGS", clusters}}, nullptr, 0);
  }
};

TEST_F(ProgressWindowTest, ClusterOfThreeExercisesWithOneChangeEach) {
  Json progress = {{"a", sessionsWithBest(estimatesWithChanges({1}))},
                   {"b", sessionsWithBest(estimatesWithChanges({2}))},
                   {"c", sessionsWithBest(estimatesWithChanges({3}))},
                   {"d", sessionsWithBest(estimatesWithChanges({9}))}};
  // "d" is mapped to no cluster and "e" has no history.
  auto context = contextOf({{"a", 3}, {"b", 3}, {"c", 3}, {"d", 3}, {"e", 3}}, progress,
                           {{"a", "push"}, {"b", "push"}, {"c", "push"}, {"d", "core"}, {"e", "push"}});
  // With three changes the corridor runs from the 20th to the 80th percentile of 1, 2, 3: 1 + 0.4
  // = 1.4 and 1 + 1.6 = 2.6. The recommended maximum of 2.3 is narrower than that corridor.
  Result result = prepare(&context);
  ASSERT_EQ(result.clusters.size(), 3u);
  const ClusterWindow& push = result.clusters[0];
  EXPECT_EQ(push.key, "push");
  EXPECT_EQ(push.count, 4);  // with "e", which has no changes
  EXPECT_EQ(push.exercises.size(), 3u);
  EXPECT_EQ(push.xs, (std::vector<int>{1}));
  EXPECT_NEAR(*push.snapshot.low, 1.4, 1e-9);
  EXPECT_NEAR(*push.snapshot.high, 2.6, 1e-9);
  EXPECT_NEAR(*push.snapshot.mean, 2, 1e-9);
  EXPECT_NEAR(*push.trendMean, 2, 1e-9);
  ASSERT_TRUE(push.recommendation);
  EXPECT_DOUBLE_EQ(push.recommendation->recMinPct, 1.4);
  EXPECT_DOUBLE_EQ(push.recommendation->recMaxPct, 2.3);
  EXPECT_EQ(push.recommendation->status, Status::expected);
  EXPECT_TRUE(push.recommendation->canApply);
  EXPECT_FALSE(push.recommendation->unchanged);
  // The overall corridor leaves "d" out.
  EXPECT_EQ(result.overall.last.n, 3);
  EXPECT_FALSE(result.clusters[1].recommendation);
  EXPECT_FALSE(result.clusters[1].snapshot.low);

  // The common limits already equal the recommendation of 1.4 to 2.3 from the same history, so
  // there is nothing left to apply although the progress is as healthy as before.
  auto atTarget = contextOf({{"a", 3}, {"b", 3}, {"c", 3}}, progress, {{"a", "push"}, {"b", "push"}, {"c", "push"}},
                            {{"min_progress", 0.014}, {"max_progress", 0.023}});
  const Result target = prepare(&atTarget);
  ASSERT_TRUE(target.clusters[0].recommendation);
  const auto& rec = *target.clusters[0].recommendation;
  EXPECT_TRUE(rec.unchanged);
  EXPECT_FALSE(rec.canApply);
}

TEST_F(ProgressWindowTest, NoContextGivesEmptyOverallAndDefaultPolicy) {
  Result result = prepare(nullptr);
  EXPECT_TRUE(result.clusters.empty());
  EXPECT_TRUE(result.overall.xs.empty());
  EXPECT_EQ(result.overall.last.n, 0);
  EXPECT_DOUBLE_EQ(result.profile.min_progress_push_view, 1.0);
  EXPECT_DOUBLE_EQ(result.profile.max_progress_view, 3.0);
}

TEST(ProgressWindowQuantiles, SwitchAtTenAndTwenty) {
  struct Row { std::size_t n; double ql, qh; };
  // The rows sit on both sides of each switch: 10 and 20 both belong to the middle pair, so the
  // quantiles widen at 10 and again at 21.
  for (const Row& row : {Row{9, 20, 80}, Row{10, 15, 85}, Row{20, 15, 85}, Row{21, 10, 90}}) {
    auto [ql, qh] = pickQuantilesByN(row.n);
    EXPECT_EQ(ql, row.ql) << row.n;
    EXPECT_EQ(qh, row.qh) << row.n;
  }
}

TEST(ProgressWindowPercentile, InterpolatesBetweenClosestRanks) {
  EXPECT_EQ(percentile({}, 50), 0);
  EXPECT_EQ(percentile({7}, 90), 7);
  // The rank is 20 % of the distance between first and last index, 0.2 × 2 = 0.4, which lies
  // between 1 and 2. Without sorting, the unordered input would give another value.
  EXPECT_DOUBLE_EQ(percentile({3, 1, 2}, 20), 1.4);  // sorted first
  EXPECT_DOUBLE_EQ(percentile({1, 2, 3, 4}, 100), 4);
}

TEST_F(ProgressWindowTest, ThresholdsOfWeakActiveAndExpected) {
  // One exercise with one change x: the recommendation is 0.85 x to x.
  struct Row { double change; Status status; bool canApply; const char* shows; };
  // Limits are compared after rounding to one decimal. A change of 0.3 gives a minimum of 0.255,
  // shown as 0.3, and 0.05 gives 0.0425, shown as 0.0. In these rows a recommendation can be
  // applied just when its status is expected.
  const Row rows[] = {
      {-1, Status::weak, false, "a falling centre is weak"},
      {0.3, Status::expected, true, "0.3 to 0.3 is not weak"},
      {0.2, Status::weak, false, "a maximum of 0.2 is weak"},
      {0.05, Status::weak, false, "a minimum of 0.0 is weak"},
      {5.0, Status::expected, true, "a maximum of 5.0 is within the cap"},
      {5.1, Status::active, false, "a maximum of 5.1 is above the cap"},
  };
  for (const Row& row : rows) {
    auto context = contextOf({{"a", 3}}, {{"a", sessionsWithBest(estimatesWithChanges({row.change}))}}, {{"a", "legs"}});
    const Result result = prepare(&context);
    const auto& rec = result.clusters[2].recommendation;
    ASSERT_TRUE(rec) << row.shows;
    EXPECT_EQ(rec->status, row.status) << row.shows;
    EXPECT_EQ(rec->canApply, row.canApply) << row.shows;
  }
}

TEST(ProgressWindowOneDecimal, HalvesGoUpAndMinusZeroIsZero) {
  EXPECT_DOUBLE_EQ(oneDecimal(0.05), 0.1);
  EXPECT_DOUBLE_EQ(oneDecimal(2.35), 2.4);
  // Halves go towards positive infinity, so -0.05 becomes 0 and not -0.1. Since -0.0 == 0 holds,
  // the sign needs the separate check below.
  EXPECT_EQ(oneDecimal(-0.05), 0);
  EXPECT_FALSE(std::signbit(oneDecimal(-0.05)));
}

TEST(ProgressWindowSeries, KeepsTheLastTwelveChangesAndAlignsAtTheLatest) {
  // The 15 estimates from 100 to 114 give 14 changes. The oldest two are dropped and the rest are
  // numbered again from 1.
  std::vector<double> values(15);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = 100 + static_cast<double>(i);
  auto series = percentSeriesFrom1Rm({}, values);
  ASSERT_EQ(series.ys.size(), 12u);
  EXPECT_EQ(series.xs.front(), 1);
  EXPECT_EQ(series.xs.back(), 12);
  EXPECT_DOUBLE_EQ(series.ys.back(), (114.0 - 113.0) / 113.0 * 100);
  EXPECT_TRUE(percentSeriesFrom1Rm({}, {100}).ys.empty());

  // The window is as long as the shorter series, so nine of the twelve ones fall outside it.
  auto window = overallWindowSeries({seriesOf(std::vector<double>(12, 1.0)), seriesOf({5, 6, 7})});
  EXPECT_EQ(window.xs, (std::vector<int>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(window.ymean[2], 4);  // the latest of both: 1 and 7
  EXPECT_EQ(window.meta[2].n, 2);
}

TEST(ProgressWindowMeans, TrailingAndLastK) {
  EXPECT_EQ(lastKMeanPoints({}, 3), std::nullopt);
  EXPECT_DOUBLE_EQ(*lastKMeanPoints({1, 2, 3, 4}, 3), 3);
  // A NaN count acts like 3: (2 + 3 + 4) / 3 = 3, where all four values would give 2.5. A count of
  // 0.5 in the next check is raised to 1 and gives the last value.
  EXPECT_DOUBLE_EQ(*lastKMeanPoints({1, 2, 3, 4}, std::nan("")), 3);
  EXPECT_DOUBLE_EQ(*lastKMeanPoints({1, 2}, 0.5), 2);
  EXPECT_EQ(sma({1, 2, 3, 4}, 2), (std::vector<double>{1, 1.5, 2.5, 3.5}));
}

TEST(ProgressWindowPolicy, ReadsStoredLimits) {
  struct Row { Json cfg; const char* cluster; double min, max; const char* shows; };
  // A missing cluster limit falls back to the common one, and a missing common one to 1.0 or 3.0.
  // With the flag at 2 the stored pull minimum of 0.04 is ignored, so the common 0.02 gives 2.0.
  const Row rows[] = {
      {Json::object(), "push", 1.0, 3.0, "no keys"},
      {{{"custom_type_progress", 1}, {"min_progress", 0.02}}, "pull", 2.0, 3.0, "pull minimum from min_progress"},
      {{{"custom_type_progress", "1"}}, "pull", 1.0, 3.0, "both missing"},
      {{{"custom_type_progress", 2}, {"min_progress", 0.02}, {"min_progress_pull", 0.04}}, "pull", 2.0, 3.0,
       "2 is not set: the common pair"},
      {{{"custom_type_progress", true}, {"min_progress_legs", 0.04}, {"max_progress_legs", 0.02}}, "legs", 4.0, 4.0,
       "maximum raised to the minimum"},
  };
  for (const Row& row : rows) {
    Limits limits = getLimits(readProfile(row.cfg), row.cluster);
    EXPECT_DOUBLE_EQ(limits.min, row.min) << row.shows;
    EXPECT_DOUBLE_EQ(limits.max, row.max) << row.shows;
  }
}

TEST(ProgressWindowPolicy, PayloadOfAnAppliedRecommendation) {
  Json stored = {{"min_progress", 0.01}, {"max_progress", 0.03}, {"freeze_progress", 1}};
  // Applying one cluster writes limits for all three, with the other two filled from the common
  // pair, and turns the custom flag on. The unrelated freeze_progress is not carried over.
  EXPECT_EQ(policyForRecommendation(stored, "push", 1.4, 2.3),
            Json::parse(R"({"custom_type_progress":true,"min_progress":0.01,"max_progress":0.03,)"
                        R"("min_progress_pull":0.01,"max_progress_pull":0.03,"min_progress_push":0.014,)"
                        R"("max_progress_push":0.023,"min_progress_legs":0.01,"max_progress_legs":0.03})"));
  // 60 % and 80 % are both held to the fraction 0.5, and the common maximum rises from 0.03 to 0.5
  // with them. In the reversed pair further down the maximum is raised to the minimum; the two are
  // not exchanged.
  Json clamped = policyForRecommendation(stored, "legs", 60, 80);
  EXPECT_EQ(clamped["min_progress_legs"], 0.5);
  EXPECT_EQ(clamped["max_progress_legs"], 0.5);
  EXPECT_EQ(clamped["max_progress"], 0.5);
  Json swapped = policyForRecommendation(stored, "pull", 3, 2);
  EXPECT_EQ(swapped["min_progress_pull"], 0.03);
  EXPECT_EQ(swapped["max_progress_pull"], 0.03);
}

}  // namespace
}  // namespace zem::domains::training::graphs::progress_window::model
