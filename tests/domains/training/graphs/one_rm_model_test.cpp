/*
 * Checks how a training history becomes the data of the strength charts. The first tests take the
 * readers one by one: body weight and history, the best set of a session, the series made of such
 * sets, and the trend, slopes and fatigue steps drawn from a series. They need no catalogs and run
 * without a fixture. The last two tests build a whole context once per test and check which
 * exercises a selection names, in which order, and that prepare gives a card for each name.
 */
#include "domains/training/graphs/one_rm/model.hpp"

#include <gtest/gtest.h>

#include "tests/domains/training/graphs/graphs_fixture.hpp"

namespace zem::domains::training::graphs::one_rm::model {
namespace {

using OneRmModelTest = testing::GraphsFixture;

TEST(OneRmReadersTest, BodyWeightAndHistoryReaders) {
  struct Case {
    std::string what;
    Json cfg;
    double weight;
  };
  // A value counts only if it reads as a number above 0; otherwise the search goes on, so -5 at
  // the top gives way to the 60 under user. A USER that is a plain number is passed over for
  // USER_PROFILE. When nothing fits the result is 0.
  const std::vector<Case> cases = {
      {"a text that reads as a number", {{"body_weight", "80"}}, 80},
      {"zero passes to the next key", {{"body_weight", 0}, {"BODY_WEIGHT", 70}}, 70},
      {"nested under user", {{"BODY_WEIGHT", -5}, {"user", {{"body_weight", 60}}}}, 60},
      {"a parent that is no record", {{"USER", 75}, {"USER_PROFILE", {{"body_weight", "65.5"}}}}, 65.5},
      {"none", {{"PROFILE", {{"body_weight", "heavy"}}}}, 0},
      {"no record at all", Json::array({80}), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(getBodyWeight(c.cfg), c.weight) << c.what;

  Json both = {{"progress", Json::object()}, {"PROGRESS", {{"a", Json::array()}}}};
  EXPECT_TRUE(getProgress(both).empty()) << "an empty history under progress is still the history";
  // The kind of value decides, not its content: a text under progress gives way to PROGRESS, which
  // an empty record does not. Without a configuration the result is an empty record, so callers
  // can look up names in it.
  Json legacy = {{"progress", "x"}, {"PROGRESS", {{"a", Json::array()}}}};
  EXPECT_TRUE(getProgress(legacy).contains("a"));
  EXPECT_TRUE(getProgress(nullptr).is_object());
}

TEST(OneRmReadersTest, BestSetOfASession) {
  const Json none = Json::object();
  const Json own = {{"own_weight", true}};
  struct Case {
    std::string what;
    Json session;
    Json exercise;
    bool noRir;
    double bodyWeight;
    std::optional<BestSet> best;
  };
  // The estimate is taken from oneRm itself, so the table checks which set and which figures are
  // chosen. The formula is pinned once after the loop: 10 repetitions with 60 give 80.
  auto set = [](double rep, double repEff, double weight, double effective, double rir, bool dirty, bool ds) {
    return std::optional<BestSet>(BestSet{rep, repEff, weight, effective, rir, dirty, ds, oneRm(repEff, effective)});
  };
  // Under noRir the reserve is taken off the repetitions: 10 with a rir of 2 count as 8. The
  // reserve is first limited to 3, so a rir of 4 gives 7, and 2 repetitions less 3 are raised to
  // 1. rep keeps the performed number, repEff the one used for the estimate. With a body weight of
  // 80, a load of 20 becomes 20 + 40 = 60 for half body and 20 + 80 = 100 for own weight.
  const std::vector<Case> cases = {
      {"the stored repetitions by default", Json::parse(R"([{"rep":10,"weight":100,"rir":2}])"), none, false, 0,
       set(10, 10, 100, 100, 2, false, false)},
      {"the reserve taken off under noRir", Json::parse(R"([{"rep":10,"weight":100,"rir":2}])"), none, true, 0,
       set(10, 8, 100, 100, 2, false, false)},
      {"a cheat set keeps its repetitions", Json::parse(R"([{"rep":10,"weight":100,"rir":2,"dirty":2}])"), none, true, 0,
       set(10, 10, 100, 100, 2, true, false)},
      {"a drop set keeps its repetitions", Json::parse(R"([{"rep":10,"weight":100,"rir":2,"DS":3}])"), none, true, 0,
       set(10, 10, 100, 100, 2, false, true)},
      {"the older drop-set name", Json::parse(R"([{"rep":10,"weight":100,"rir":2,"ds":true}])"), none, true, 0,
       set(10, 10, 100, 100, 2, false, true)},
      {"a cheat mark of 0 is no cheat", Json::parse(R"([{"rep":10,"weight":100,"rir":2,"dirty":0,"DS":false}])"), none,
       true, 0, set(10, 8, 100, 100, 2, false, false)},
      {"a reserve of 4 counts as 3", Json::parse(R"([{"rep":10,"weight":100,"rir":4}])"), none, true, 0,
       set(10, 7, 100, 100, 3, false, false)},
      {"never below one repetition", Json::parse(R"([{"rep":2,"weight":100,"rir":3}])"), none, true, 0,
       set(2, 1, 100, 100, 3, false, false)},
      {"repetitions are floored, texts read", Json::parse(R"([{"rep":"9.8","weight":"50"}])"), none, false, 0,
       set(9, 9, 50, 50, 0, false, false)},
      {"half body adds half the body weight without own weight", Json::parse(R"([{"rep":10,"weight":20}])"),
       {{"half_body", 1}}, false, 80, set(10, 10, 20, 60, 0, false, false)},
      {"own weight adds the whole body weight", Json::parse(R"([{"rep":10,"weight":20}])"), own, false, 80,
       set(10, 10, 20, 100, 0, false, false)},
      {"a flag of 2 is not set", Json::parse(R"([{"rep":10,"weight":20}])"), {{"own_weight", 2}}, false, 80,
       set(10, 10, 20, 20, 0, false, false)},
      {"own weight without a body weight adds 0", Json::parse(R"([{"rep":10,"weight":0}])"), own, false, 0,
       set(10, 10, 0, 0, 0, false, false)},
      {"the earlier of two equal sets", Json::parse(R"([{"rep":10,"weight":60,"rir":1},{"rep":10,"weight":60}])"),
       none, false, 0, set(10, 10, 60, 60, 1, false, false)},
      {"the strongest set", Json::parse(R"([{"rep":5,"weight":60},"junk",{"rep":0,"weight":200},{"rep":3,"weight":70}])"),
       none, false, 0, set(3, 3, 70, 70, 0, false, false)},
      {"no repetitions", Json::parse(R"([{"rep":0,"weight":60},{"weight":70}])"), none, false, 0, std::nullopt},
      {"an empty session", Json::array(), none, false, 0, std::nullopt},
      {"a session that is no list", Json::parse(R"({"rep":10,"weight":60})"), none, false, 0, std::nullopt},
      {"an estimate that overflows counts as none", Json::parse(R"([{"rep":10,"weight":1.7e308},{"rep":1,"weight":10}])"),
       none, false, 0, set(1, 1, 10, 10, 0, false, false)},
  };
  for (const auto& c : cases) {
    // Sets without repetitions are skipped, so the load of 200 with 0 repetitions cannot win. At
    // 10 repetitions the estimate is four thirds of the load, which takes 1.7e308 past the largest
    // double; if that infinite value were kept, it would beat every real set.
    auto best = bestSetFromSession(c.session, c.bodyWeight, c.exercise, c.noRir);
    // This has to end the test on a mismatch, because the expectations below dereference both
    // optionals. Where both are empty there is nothing left to compare and the loop moves on.
    ASSERT_EQ(best.has_value(), c.best.has_value()) << c.what;
    if (!best) continue;
    EXPECT_EQ(best->rep, c.best->rep) << c.what;
    EXPECT_EQ(best->repEff, c.best->repEff) << c.what;
    EXPECT_EQ(best->weight, c.best->weight) << c.what;
    EXPECT_EQ(best->effectiveWeight, c.best->effectiveWeight) << c.what;
    EXPECT_EQ(best->rir, c.best->rir) << c.what;
    EXPECT_EQ(best->dirty, c.best->dirty) << c.what;
    EXPECT_EQ(best->ds, c.best->ds) << c.what;
    EXPECT_DOUBLE_EQ(best->rm, c.best->rm) << c.what;
  }
  EXPECT_DOUBLE_EQ(oneRm(10, 60), 80);
}

TEST(OneRmReadersTest, SeriesLeaveGapsAndDepthCutsTheTail) {
  Json progress = Json::parse(R"({"bench": [
      [{"rep": 10, "weight": 60}], [{"rep": 0, "weight": 60}], [{"rep": 10, "weight": 66}],
      [{"rep": 5, "weight": 0}], [{"rep": 10, "weight": 72}]],
    "odd": "not a list"})");
  // Session 2 has no repetitions and session 4 no load, so neither gives a point. The others keep
  // their place in the history, counted from 1, and are not renumbered. The point for 66 is 66 * 4
  // / 3 = 88.
  Series series = seriesForExercise("bench", progress, 0, Json::object(), false);
  EXPECT_EQ(series.xs, (std::vector<int>{1, 3, 5}));
  ASSERT_EQ(series.ys.size(), 3u);
  EXPECT_DOUBLE_EQ(series.ys[1], 88);
  EXPECT_TRUE(seriesForExercise("odd", progress, 0, Json::object(), false).xs.empty());
  // Own weight turns the load of session 4 into 0 + 80, so it gains a point. Session 2 stays out,
  // since body weight cannot make up for missing repetitions.
  Json map = {{"bench", {{"own_weight", 1}}}};
  EXPECT_EQ(seriesForExercise("bench", progress, 80, map, false).xs, (std::vector<int>{1, 3, 4, 5}))
      << "the body weight makes the unloaded session count";

  Series twelve;
  for (int i = 1; i <= 12; ++i) {
    twelve.xs.push_back(i);
    twelve.ys.push_back(100 + i);
  }
  struct Case {
    Json depth;
    std::size_t kept;
  };
  // The depth is read as a number and rounded down, so "2.7" keeps 2 points. Zero, negative,
  // unreadable or too large depths keep the whole series. The points kept are the latest ones: 10
  // of 12 begin at position 13 - 10 = 3.
  for (const auto& c : std::vector<Case>{{10, 10}, {"2.7", 2}, {0, 12}, {12, 12}, {40, 12}, {-3, 12}, {"abc", 12}}) {
    Series cut = applyDepth(twelve, c.depth);
    ASSERT_EQ(cut.xs.size(), c.kept) << c.depth;
    EXPECT_EQ(cut.xs.front(), static_cast<int>(13 - c.kept)) << "positions stay as they were";
    EXPECT_EQ(cut.ys.back(), 112);
  }
  // Depth counts points, not sessions: positions 1, 3 and 5 all stay under a depth of 3, although
  // they span five sessions.
  EXPECT_EQ(applyDepth(series, 3).xs, series.xs);
}

TEST(OneRmReadersTest, TrendAndSlopes) {
  EXPECT_FALSE(trendLine({1}, {100}));
  // The trend is a moving average over up to three points in which later points weigh more, 1, 2
  // and 3. The second value here is (1 * 90 + 2 * 120) / 3 = 110, and the first is the point
  // itself.
  EXPECT_EQ(*trendLine({1, 2}, {90, 120}), (std::vector<double>{90, 110}));
  auto trend = *trendLine({1, 2, 3, 4}, {60, 120, 60, 120});
  ASSERT_EQ(trend.size(), 4u);
  EXPECT_DOUBLE_EQ(trend[2], (60 + 240 + 180) / 6.0);
  // The window has moved on and the first point no longer counts: (1 * 120 + 2 * 60 + 3 * 120) / 6
  // = 100.
  EXPECT_DOUBLE_EQ(trend[3], (120 + 120 + 360) / 6.0);

  // segmentSlope takes point indexes counted from 1 and divides by the distance between their
  // positions. Points 1 and 2 lie at positions 1 and 3, so a rise of 10 gives 5. Equal positions
  // would divide by zero and reversed indexes have no segment, so both give 0. The indexes 0 and 9
  // become 1 and 4, hence 31 / 3.
  const std::vector<int> xs = {1, 3, 3, 4};
  const std::vector<double> ys = {100, 110, 130, 131};
  EXPECT_EQ(segmentSlope(xs, ys, 1, 2), 5) << "per session position: a gap flattens";
  EXPECT_EQ(segmentSlope(xs, ys, 2, 3), 0) << "equal positions";
  EXPECT_EQ(segmentSlope(xs, ys, 2, 2), 0);
  EXPECT_EQ(segmentSlope(xs, ys, 3, 1), 0);
  EXPECT_EQ(segmentSlope(xs, ys, 0, 9), 31.0 / 3) << "indexes clamped to the points";
  EXPECT_EQ(segmentSlope({}, {}, 1, 2), 0);
}

TEST(OneRmReadersTest, FatigueKindOfEachStep) {
  struct Case {
    std::string what;
    std::vector<double> ys;
    std::vector<std::string> kinds;
    double lastScore;
  };
  // A rise is scored against the previous slope: 15 after 10 gives 1.5. The first step has no
  // previous one and stands in for it, which gives 1. Falls and rises after a flat step are scored
  // against the threshold instead. It is 12% of the smaller slope, 1.2 for a fall of 10 and 0.12
  // for a fall of 1 after a rise of 10. In the flat history ending at 100.05 it is a thousandth of
  // that value, 0.10005.
  const std::vector<Case> cases = {
      {"flat", {100, 100, 100}, {"plateau", "plateau"}, 0},
      {"a fall beyond the threshold", {100, 90}, {"decline"}, -10 / 1.2},
      {"a first rise compares only with itself", {100, 110}, {"high_adaptation"}, 1},
      {"a faster rise", {100, 110, 125}, {"high_adaptation", "supercompensation"}, 1.5},
      {"a slower rise", {100, 110, 115}, {"high_adaptation", "slowing"}, 0.5},
      {"a similar rise", {100, 110, 118}, {"high_adaptation", "high_adaptation"}, 0.8},
      {"a rise far below the previous one", {100, 110, 112}, {"high_adaptation", "plateau"}, 0.2},
      {"a rise inside the threshold scores against it", {100, 100, 100.05}, {"plateau", "slowing"}, 0.05 / 0.10005},
      {"the threshold follows the smaller slope", {100, 110, 109}, {"high_adaptation", "decline"}, -1 / 0.12},
      {"one point", {100}, {}, 0},
  };
  for (const auto& c : cases) {
    std::vector<int> xs;
    // Positions without gaps make each slope equal to the difference of two neighbouring values,
    // so the expected scores can be worked out from ys alone.
    for (std::size_t i = 1; i <= c.ys.size(); ++i) xs.push_back(static_cast<int>(i));
    auto segments = buildFatigueSegments(xs, c.ys);
    std::vector<std::string> kinds;
    for (const auto& segment : segments) kinds.emplace_back(segment.kind);
    EXPECT_EQ(kinds, c.kinds) << c.what;
    // One point makes no segment, and back() on an empty vector is undefined.
    if (segments.empty()) continue;
    EXPECT_NEAR(segments.back().score, c.lastScore, 1e-12) << c.what;
    // i0 and i1 are point indexes counted from 1, as segmentSlope takes them, so the last segment
    // ends at the number of points and not one below it.
    EXPECT_EQ(segments.back().i1, segments.back().i0 + 1);
    EXPECT_EQ(segments.back().i1, static_cast<int>(c.ys.size()));
  }
  auto rising = buildFatigueSegments({1, 2, 3}, {100, 110, 125});
  EXPECT_EQ(rising[1].currSlope, 15);
  EXPECT_EQ(rising[1].prevSlope, 10);
  EXPECT_EQ(fatigueKind(2, -2, 1), "decline") << "a steep fall whatever the score";
}

// The base is constructed before the member, so the catalogs and the locale are in place when
// context is built.
struct OneRmContextTest : testing::GraphsFixture {
  // The data is chosen for the sorting. "banana" comes before "Cherry" only if case is ignored,
  // and delta has the caption "gamma", which ties with the exercise gamma that is missing from the
  // reference. zeta appears in both workouts, to show that names are listed once.
  context_model::GraphContext context = context_model::build(
      Json::parse(R"({
        "PLANS_EXERCISES": [{"lessons": [{"zeta": 3, "alpha": 2}, {"beta": 1, "zeta": 2}]}],
        "body_weight": 80,
        "progress": {
          "beta": [[{"rep": 10, "weight": 60}], [{"rep": 10, "weight": 63}], [{"rep": 10, "weight": 66}]],
          "gamma": [[{"rep": 10, "weight": 40}]],
          "delta": [[{"rep": 10, "weight": 40}]],
          "empty": [],
          "odd": "not a list"}})"),
      Json::parse(R"({"EXERCISES": [
        {"name": "zeta", "capt": "Apple"}, {"name": "alpha", "capt": "banana"}, {"name": "beta", "capt": "Cherry"},
        {"name": "delta", "capt": "gamma"}]})"),
      nullptr, 1);
};

TEST_F(OneRmContextTest, NamesPerSourceAndMode) {
  struct Case {
    std::string what;
    Selections selections;
    std::vector<std::string> names;
  };
  // Plan and workout names keep the order of their rows, a repeated one at its first place, while
  // history and union are sorted by caption. The source matters only when all exercises are shown:
  // a chosen workout or exercise overrides it. A history that is empty or no list is not offered,
  // so "empty" and "odd" never appear.
  const std::vector<Case> cases = {
      {"the plan in row order", {}, {"zeta", "alpha", "beta"}},
      {"the history by caption, equal captions by name", {.source = "progress"}, {"beta", "delta", "gamma"}},
      {"the union by caption", {.source = "union"}, {"zeta", "alpha", "beta", "delta", "gamma"}},
      {"any other source is the union", {.source = "both"}, {"zeta", "alpha", "beta", "delta", "gamma"}},
      {"one workout, whatever the source", {.source = "progress", .detail = "lesson", .lesson = "1"}, {"beta", "zeta"}},
      {"a workout without rows", {.detail = "lesson", .lesson = "4"}, {}},
      {"one exercise", {.detail = "exercise", .exercise = "gamma"}, {"gamma"}},
      {"no exercise chosen", {.detail = "exercise"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(namesForMode(&context, c.selections), c.names) << c.what;
  EXPECT_TRUE(namesForMode(nullptr, {}).empty());

  auto items = exerciseItems(&context, "progress");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "Cherry [beta]");
  EXPECT_EQ(items[2].text, "gamma [gamma]") << "an exercise missing from the reference goes by its name";
  EXPECT_TRUE(exerciseItems(nullptr, "plan").empty());
}

TEST_F(OneRmContextTest, PrepareMakesACardPerName) {
  auto result = prepare(&context, {.source = "union", .depth = "2"});
  EXPECT_EQ(result.bodyWeight, 80);
  // The cards follow the order of namesForMode, so the fixed indexes below mean zeta, beta and
  // delta. The test has to stop here if one is missing.
  ASSERT_EQ(result.cards.size(), 5u);
  const Card& zeta = result.cards[0];
  EXPECT_EQ(zeta.caption, "Apple");
  EXPECT_TRUE(zeta.xs.empty()) << "a plan exercise without history still has its card";
  EXPECT_FALSE(zeta.trend);
  const Card& beta = result.cards[2];
  // beta has three sessions and the depth of 2 keeps the last two with their positions. Trend and
  // fatigue match the cut series: two trend values and one step between the points.
  EXPECT_EQ(beta.xs, (std::vector<int>{2, 3}));
  ASSERT_TRUE(beta.trend);
  EXPECT_EQ(beta.trend->size(), 2u);
  EXPECT_EQ(beta.fatigue.size(), 1u);
  EXPECT_FALSE(result.cards[3].trend) << "one point has no trend";
  EXPECT_TRUE(result.cards[3].fatigue.empty());

  // A missing context is accepted and gives an empty result, with the same body weight of 0 that
  // getBodyWeight returns when it finds none.
  auto none = prepare(nullptr, {});
  EXPECT_TRUE(none.cards.empty());
  EXPECT_EQ(none.bodyWeight, 0);
}

}  // namespace
}  // namespace zem::domains::training::graphs::one_rm::model
