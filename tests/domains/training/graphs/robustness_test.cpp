// Configurations and references with a wrong type, or an extreme number, wherever a field can
// be: every model answers without raising, and every number it hands to the pages is finite.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "domains/training/graphs/context_model.hpp"
#include "domains/training/graphs/one_rm/model.hpp"
#include "domains/training/graphs/power/model.hpp"
#include "domains/training/graphs/wave/model.hpp"
#include "tests/domains/training/graphs/graphs_fixture.hpp"

namespace zem::domains::training::graphs {
namespace {

// Builds random configurations, references and users from one seeded engine. Every draw advances
// that engine, so the values depend on the order of calls, and an added or moved draw changes what
// follows for the same seed. A seed repeats a case for one standard library, since the
// distributions may differ between libraries.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  Json config() {
    Json cfg = Json::object();
    put(cfg, "PLANS_EXERCISES", [&] { return listOf([&] { return plan(); }); });
    put(cfg, "CURRENT_PLAN", [&] { return odd(); });
    put(cfg, "schema", [&] { return pick<Json>({1, 2, "2", odd()}); });
    put(cfg, "EXERCISE_OVERRIDES", [&] { return recordOf([&] { return exercise(); }); });
    put(cfg, "CUSTOM_EXERCISES", [&] { return listOf([&] { return exercise(); }); });
    put(cfg, "EXERCISES", [&] { return listOf([&] { return exercise(); }); });
    put(cfg, "STEPS", [&] { return recordOf([&] { return listOf([&] { return odd(); }); }); });
    put(cfg, "STEPS_CAPT", [&] { return recordOf([&] { return odd(); }); });
    put(cfg, "EXERCISES_GROUP_USED", [&] { return recordOf([&] { return listOf([&] { return odd(); }); }); });
    put(cfg, "MUSCLES_EXERCISES", [&] { return recordOf([&] { return odd(); }); });
    put(cfg, "PULL_PUSH_LEGS", [&] { return recordOf([&] { return odd(); }); });
    // The history is stored under one of two spellings, so both ways of reading it are exercised.
    put(cfg, pick<std::string>({"progress", "PROGRESS"}), [&] { return recordOf([&] { return listOf([&] { return session(); }); }); });
    put(cfg, "body_weight", [&] { return odd(); });
    put(cfg, "user", [&] { return Json{{"body_weight", odd()}}; });
    return cfg;
  }

  Json reference() {
    Json reference = Json::object();
    put(reference, "EXERCISES", [&] { return listOf([&] { return exercise(); }); });
    put(reference, "STEPS", [&] { return recordOf([&] { return listOf([&] { return odd(); }); }); });
    put(reference, "STEPS_CAPT", [&] { return recordOf([&] { return odd(); }); });
    put(reference, "MUSCLE_GROUP_TYPES", [&] { return listOf([&] { return odd(); }); });
    put(reference, "EXERCISES_GROUP_USED", [&] { return recordOf([&] { return listOf([&] { return odd(); }); }); });
    return reference;
  }

  Json user() {
    Json user = Json::object();
    for (const char* key : {"id", "user_id", "login", "display_short", "role_code", "is_self", "is_my_athlete"}) {
      put(user, key, [&] { return odd(); });
    }
    return user;
  }

  // The numbers near 1.7e308 are close to the largest double, so adding two of them gives
  // infinity. The texts cover empty, not numeric, numeric and numeric with blanks around it.
  Json odd() {
    return pick<Json>({nullptr, true, false, 0, -1, 1, 2.5, 12, 1.7e308, -1.7e308, 1e-300, "", "abc", "12", " 3 ",
                       Json::array(), Json::array({1, "x"}), Json::object(), Json{{"rep", 1}}});
  }

 private:
  template <typename T>
  T pick(std::vector<T> values) {
    // The list must not be empty, because size() - 1 would wrap around. The candidates are built
    // before one is chosen, so an odd() among them advances the engine even when another value
    // wins.
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random_)];
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // Mostly the expected shape, sometimes any odd value, sometimes nothing.
  template <typename Make>
  void put(Json& record, const std::string& key, Make make) {
    // A field is missing in 10 % of cases, odd in 0.9 × 0.15 = 13.5 % and has the expected shape
    // in the remaining 76.5 %.
    if (chance(0.1)) return;
    record[key] = chance(0.15) ? odd() : make();
  }
  template <typename Make>
  Json listOf(Make make) {
    Json list = Json::array();
    for (int i = std::uniform_int_distribution<int>(0, 6)(random_); i > 0; --i) list.push_back(chance(0.1) ? odd() : make());
    return list;
  }
  template <typename Make>
  Json recordOf(Make make) {
    Json record = Json::object();
    // Names can repeat, and a later value then replaces an earlier one, so the record may hold
    // fewer entries than were drawn. Zero entries are possible too.
    for (int i = std::uniform_int_distribution<int>(0, 5)(random_); i > 0; --i) record[name()] = chance(0.1) ? odd() : make();
    return record;
  }
  // The padded and the empty name are keys of their own in the record.
  std::string name() { return pick<std::string>({"bench", "squat", "row", " bench ", "", "curl"}); }

  Json plan() {
    Json plan = Json::object();
    put(plan, "capt", [&] { return odd(); });
    put(plan, "lessons", [&] { return listOf([&] { return recordOf([&] { return odd(); }); }); });
    return plan;
  }
  Json exercise() {
    Json exercise = Json::object();
    put(exercise, "name", [&] { return Json(name()); });
    for (const char* key : {"capt", "own_weight", "half_body", "iters"}) put(exercise, key, [&] { return odd(); });
    put(exercise, "steps", [&] { return pick<Json>({"barbell", Json::array({1, 2}), odd()}); });
    put(exercise, "reps", [&] { return Json::array({odd(), odd()}); });
    return exercise;
  }
  Json session() {
    // One session in ten is a bare set instead of a list of sets.
    if (chance(0.1)) return setRow();
    return listOf([&] { return setRow(); });
  }
  Json setRow() {
    Json row = Json::object();
    for (const char* key : {"rep", "weight", "rir", "dirty", "DS", "ds"}) {
      // The extremes are listed beside ordinary values so that they meet often: 1.7e308 × (1 + 8 /
      // 30) no longer fits a double, so an estimate from such a row overflows unless the model
      // handles it.
      put(row, key, [&] { return pick<Json>({odd(), 8, 10, 60, 100.5, 1.7e308, 1e-300}); });
    }
    return row;
  }

  std::mt19937 random_;
};

// Rejects NaN and both infinities and accepts an empty list. Braced lists of several numbers in
// the test below select this overload, not the one for an optional.
bool finite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}
// An absent value passes, since there is no number to hand on.
bool finite(const std::optional<double>& value) { return !value || std::isfinite(*value); }

using GraphsRobustnessTest = testing::GraphsFixture;

TEST_F(GraphsRobustnessTest, GeneratedConfigurationsNeverRaiseAndGiveFiniteNumbers) {
  // The chosen lesson and exercise may be absent from a generated configuration, so selections
  // that match nothing are covered as well.
  const std::vector<one_rm::model::Selections> oneRmSelections = {
      {}, {.source = "union", .depth = "3", .noRir = true}, {.detail = "lesson", .lesson = "1"},
      {.detail = "exercise", .exercise = "bench"}};
  const std::vector<wave::model::Selections> waveSelections = {
      {.showTotal = true}, {.depth = "2", .order = "best", .showTotal = true}, {.order = "avg80", .showTotal = true}};
  // The seeds are fixed, so each run tests the same 300 cases, and the trace names the seed of a
  // failing one.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator generate(seed);
    Json cfg = generate.config(), reference = generate.reference();
    context_model::GraphContext context;
    // The context is declared before the block because the models below need it. The results of
    // lessonItems and userOptions are dropped: for them the test asks just that nothing is thrown.
    // A throw ends the whole test, so later seeds are not tried.
    ASSERT_NO_THROW({
      context = context_model::build(cfg, reference, generate.user(), generate.odd());
      context_model::lessonItems(cfg);
      context_model::userOptions({{"current_user", generate.user()}, {"friends", {generate.user(), generate.odd()}}},
                                 generate.user());
    });
    // The revision has to be a number even though the last argument of build may be a text, a list
    // or null.
    EXPECT_TRUE(context.configRev.is_number());
    for (const auto& selections : oneRmSelections) {
      one_rm::model::Result result;
      ASSERT_NO_THROW(result = one_rm::model::prepare(&context, selections));
      for (const auto& card : result.cards) {
        EXPECT_TRUE(finite(card.ys));
        if (card.trend) {
          EXPECT_TRUE(finite(*card.trend));
        }
        for (const auto& segment : card.fatigue) {
          EXPECT_TRUE(finite({segment.score, segment.currSlope, segment.prevSlope}));
        }
      }
    }
    for (const auto& selections : waveSelections) {
      wave::model::Result result;
      ASSERT_NO_THROW(result = wave::model::prepare(&context, selections));
      for (const auto& entry : result.entries) {
        EXPECT_TRUE(finite(entry.ys));
        EXPECT_TRUE(finite(entry.rmin) && finite(entry.rmax) && finite(entry.rmid));
      }
    }
    power::model::Result index;
    ASSERT_NO_THROW(index = power::model::prepare(context));
    // The error is not checked, since a generated configuration may well have no usable plan, and
    // empty lines pass. Pointers avoid copying the lists; xs and counts hold integers and need no
    // check.
    for (const auto* line : {&index.q25, &index.q50, &index.q75, &index.pNeg, &index.gLine, &index.vLine, &index.siLine,
                             &index.gNorm, &index.vNorm}) {
      EXPECT_TRUE(finite(*line));
    }
    EXPECT_TRUE(finite({index.current, index.currentGrowth, index.currentDiversity, index.currentDeclines}));
  }
}

}  // namespace
}  // namespace zem::domains::training::graphs
