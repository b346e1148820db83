/*
 * Exercises the model that proposes pairs of repetitions and weight. build() takes a base 1RM from
 * the previous performance or, failing that, from the plan, applies the window of wanted gain that
 * policy() describes, and tags the pairs by where they fall. selectAutomatic() then picks one by
 * tag and position, and target() takes the reserve off its repetitions. The estimate is weight x
 * (1 + repetitions / 30), so 10 x 60 gives 80, a number that many cases below rest on.
 */
#include "domains/training/week/variant_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zem::domains::training::week::variant_model {
namespace {

const Json barbell = {
    {"name", "bench"}, {"group", "push"}, {"reps", {8, 12}}, {"steps", {50, 55, 57.5, 60, 62.5, 65, 70}}};

Json planningOf(const Json& meta) { return {{meta.value("name", "bench"), meta}}; }

Json exerciseWith(Json fields) {
  Json exercise = {{"name", "bench"}, {"target_rep", 10}, {"target_weight", 60}, {"sets", Json::array()}};
  // A call with {} passes null, which is no object and has nothing to merge; the defaults of 10 x
  // 60 without sets then stand.
  if (fields.is_object()) exercise.update(fields);
  return exercise;
}

// The pointer leads into list.items and holds as long as that list lives unchanged; null means
// that the key is not listed.
const Variant* itemWithKey(const VariantList& list, const std::string& key) {
  auto it = std::find_if(list.items.begin(), list.items.end(), [&](const Variant& v) { return v.key == key; });
  return it == list.items.end() ? nullptr : &*it;
}

TEST(VariantModel, OneRmCountsTheBodyWeightShareHalfBodyFirst) {
  struct Case {
    const char* shows;
    Json meta;
    double reps, weight, expected;
  } cases[] = {
      {"plain load", Json::object(), 10, 60, 80},
      {"own weight adds the body weight", {{"own_weight", true}}, 10, 0, 106.6666667},
      {"half body counts without own weight", {{"half_body", true}}, 10, 0, 53.3333333},
      {"half body wins over own weight", {{"half_body", 1}, {"own_weight", true}}, 10, 0, 53.3333333},
      {"assistance below the body weight is no load", {{"own_weight", true}}, 10, -100, 0},
      {"no repetitions", Json::object(), 0, 60, 0},
      {"fractional repetitions stay", Json::object(), 1.5, 60, 63},
  };
  // The body weight is 80. Own weight gives 80 x 1.333 = 106.67; half body counts 40 and gives
  // 53.33, even if own weight is set too. Assistance of 100 kg leaves -20, which yields 0 and not
  // a negative 1RM. 1.5 repetitions give 60 x 1.05 = 63, so they are not rounded.
  for (const auto& c : cases) EXPECT_NEAR(estimateOneRm(c.reps, c.weight, c.meta, 80), c.expected, 1e-6) << c.shows;
}

TEST(VariantModel, PolicyOverModeClusterAndKeys) {
  struct Case {
    const char* shows;
    Json config;
    // nullopt and an empty string differ: without a group the config's PULL_PUSH_LEGS is asked,
    // while an empty one is taken as given and lies outside the clusters.
    std::optional<std::string> group;
    double minimum, maximum;
    bool frozen;
  } cases[] = {
      {"defaults", Json::object(), std::nullopt, 0.01, 0.03, false},
      {"common keys", {{"min_progress", "0.02"}, {"max_progress", 0.05}}, "push", 0.02, 0.05, false},
      {"cluster keys ignored in common mode", {{"min_progress_push", 0.2}}, "push", 0.01, 0.03, false},
      {"cluster keys in separate mode",
       {{"custom_type_progress", "1"}, {"min_progress", 0.02}, {"min_progress_push", 0.04},
        {"max_progress_push", 0.06}},
       "push", 0.04, 0.06, false},
      {"cluster key missing falls back to the common key",
       {{"custom_type_progress", true}, {"max_progress", 0.07}}, "push", 0.01, 0.07, false},
      {"a non-numeric cluster key gives the default, not the common key",
       {{"custom_type_progress", 1}, {"min_progress", 0.02}, {"min_progress_push", "fast"}}, "push", 0.01, 0.03, false},
      {"the config's cluster when no group is given",
       {{"custom_type_progress", 1}, {"PULL_PUSH_LEGS", {{"bench", "legs"}}}, {"freeze_progress_legs", 1}},
       std::nullopt, -0.01, 0.01, true},
      {"an empty group is present and outside the clusters",
       {{"custom_type_progress", 1}, {"PULL_PUSH_LEGS", {{"bench", "legs"}}}, {"freeze_progress_legs", 1}}, "", 0.01,
       0.03, false},
      {"outside the clusters never freezes in separate mode",
       {{"custom_type_progress", 1}, {"freeze_progress", 1}, {"min_progress", 0.02}, {"max_progress", 0.05}}, "core",
       0.02, 0.05, false},
      {"frozen in common mode", {{"freeze_progress", "1"}, {"min_progress", 0.02}}, "push", -0.01, 0.01, true},
      {"reversed bounds swap", {{"min_progress", 0.05}, {"max_progress", 0.02}}, std::nullopt, 0.02, 0.05, false},
      {"a negative minimum becomes 0", {{"min_progress", -0.02}}, std::nullopt, 0, 0.03, false},
  };
  // custom_type_progress turns on separate mode, where a cluster's bound wins, a missing one falls
  // back to the common key, and a non-numeric one goes straight to the default. For "core",
  // outside the clusters, the common bounds apply but the common freeze does not. A frozen window
  // is -1 % to 1 %, even with a minimum of 0.02 stored.
  for (const auto& c : cases) {
    ProgressWindow window = policy(c.config, "bench", c.group);
    EXPECT_NEAR(window.minimum, c.minimum, 1e-9) << c.shows;
    EXPECT_NEAR(window.maximum, c.maximum, 1e-9) << c.shows;
    EXPECT_EQ(window.frozen, c.frozen) << c.shows;
  }
}

TEST(VariantModel, BuildEdgeCases) {
  Json noSteps = {{"name", "bench"}, {"reps", {8, 12}}};
  struct Case {
    const char* shows;
    Json config, week, exercise, meta;
    std::string code;
    std::function<void(const VariantList&)> check;
  } cases[] = {
      {"a plan without history is its own base, unscaled",
       Json::object(), {{"strength_scale_pct", 80}}, exerciseWith({{"target_rep", 8}, {"target_weight", 60}}), barbell,
       "", [](const VariantList& list) {
         // 60 x (1 + 8 / 30) = 76. The 80 % scale would make it 60.8, but it applies to a past
         // performance and not to a plan that takes its place.
         EXPECT_NEAR(list.baseRm, 76, 1e-9);
         EXPECT_FALSE(list.previous);
       }},
      {"the previous pair is scaled and the scale clamped",
       Json::object(), {{"strength_scale_pct", 200}}, exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}}), barbell,
       "", [](const VariantList& list) {
         // 10 x 60 gives 80, and the 200 % scale is held at 110 %, hence 88. The window is laid on
         // this scaled base, 88.88 to 90.64, while planRm stays at the unscaled 80.
         EXPECT_NEAR(list.baseRm, 88, 1e-9);
         EXPECT_NEAR(list.minRm, 88 * 1.01, 1e-9);
         EXPECT_NEAR(list.maxRm, 88 * 1.03, 1e-9);
         EXPECT_NEAR(list.planRm, 80, 1e-9);
       }},
      {"without steps only the current plan stays",
       Json::object(), Json::object(), exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}}), noSteps, "",
       [](const VariantList& list) {
         // With no steps there are no weights to combine, so the list holds just the pair already
         // planned. It is marked as an alternative, and selectAutomatic must not pick it.
         ASSERT_EQ(list.items.size(), 1u);
         EXPECT_EQ(list.items[0].key, "10:60.0000");
         EXPECT_TRUE(list.items[0].currentOnly);
         EXPECT_TRUE(list.items[0].alternative);
         EXPECT_FALSE(selectAutomatic(list, "normal"));
       }},
      {"a plan within the reserve is left out but still named",
       Json::object(), Json::object(),
       exerciseWith({{"target_rep", 0}, {"rir", 2}, {"prev_rep", 10}, {"prev_weight", 60}}), barbell, "",
       [](const VariantList& list) {
         // A target of 0 plus the reserve of 2 gives 2 repetitions for the key. Such a pair would
         // leave nothing once the reserve is taken off, so listed items need more than 2, yet both
         // keys still name the plan.
         EXPECT_EQ(list.currentKey, "2:60.0000");
         EXPECT_EQ(list.selectedKey, "2:60.0000");
         EXPECT_FALSE(itemWithKey(list, "2:60.0000"));
         for (const auto& item : list.items) EXPECT_GT(item.rep, 2);
       }},
      {"no history and no target",
       Json::object(), Json::object(), exerciseWith({{"target_rep", 0}}), barbell, "no_history",
       [](const VariantList& list) {
         // The list comes back along with the error code, so its keys can be read even without a
         // base. In the key, 0 repetitions are raised to 1.
         EXPECT_TRUE(list.items.empty());
         EXPECT_FALSE(list.hasBase);
         EXPECT_EQ(list.currentKey, "1:60.0000");
       }},
      {"the history best is the base: 9 reps and 2 cheats count 9.67",
       {{"progress", {{"bench", {{{{"rep", 5}, {"weight", 80}}},
                                 {{{"rep", 9}, {"weight", 60}, {"cheat_rep", 2}}, {{"rep", 9}, {"weight", 60}}}}}}}},
       Json::object(), exerciseWith({}), barbell, "",
       [](const VariantList& list) {
         // Two cheat repetitions count a third each: 60 x (1 + 9.67 / 30) = 79.3, above the clean
         // set's 78. The older session's 5 x 80 would give 93.3, so the best is sought in the last
         // session alone. previous keeps the plain 9.
         EXPECT_NEAR(list.baseRm, 60 * (1 + (9 + 2.0 / 3) / 30), 1e-9);
         ASSERT_TRUE(list.previous);
         EXPECT_EQ(list.previous->rep, 9);
       }},
      {"a frozen window tags within 1 % and picks the nearest frozen main",
       {{"freeze_progress", 1}}, Json::object(), exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}}), barbell, "",
       [](const VariantList& list) {
         // Measured against the base of 80, 12 x 57.5 = 80.5 is within 1 % and frozen, while 8 x
         // 62.5 = 79.17 is 1.04 % below and red. The tolerance keeps rounding from pushing out a
         // pair at exactly 1 %. 10 x 60 meets the base exactly and is therefore the nearest.
         for (const auto& item : list.items) {
           double change = (item.rm - 80) / 80;
           if (std::abs(change) <= 0.01 + 1e-6) EXPECT_EQ(item.tag, tag::frozen) << item.key;
           else EXPECT_EQ(item.tag, change > 0 ? tag::violet : tag::red) << item.key;
         }
         auto chosen = selectAutomatic(list, "normal");
         ASSERT_TRUE(chosen);
         EXPECT_EQ(chosen->key, "10:60.0000");
       }},
      {"frozen without a frozen variant takes the highest red",
       {{"freeze_progress", 1}}, Json::object(), exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}}),
       {{"name", "bench"}, {"reps", {8, 12}}, {"steps", {50, 70}}}, "",
       [](const VariantList& list) {
         // No main pair falls within 1 % of 80. 12 x 50 = 70 is the best below and is preferred to
         // 8 x 70 = 88.7 above, because a frozen window is not meant to bring a gain.
         auto chosen = selectAutomatic(list, "normal");
         ASSERT_TRUE(chosen);
         EXPECT_EQ(chosen->key, "12:50.0000");
       }},
      {"frozen with only heavier variants takes the lowest violet",
       {{"freeze_progress", 1}}, Json::object(), exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}}),
       {{"name", "bench"}, {"reps", {8, 12}}, {"steps", {70}}}, "",
       [](const VariantList& list) {
         // At 70 kg, 8 repetitions give the smallest 1RM of the range, 88.7, and so the least
         // overshoot over 80.
         auto chosen = selectAutomatic(list, "normal");
         ASSERT_TRUE(chosen);
         EXPECT_EQ(chosen->key, "8:70.0000");
       }},
      {"the heaviest step done 12 times in 8..12 forces 13",
       Json::object(), Json::object(), exerciseWith({{"prev_rep", 12}, {"prev_weight", 70}}), barbell, "",
       [](const VariantList& list) {
         // 70 is the last step, so the weight cannot grow, and 12 is the top of the range, so one
         // repetition is added beyond it. forcedProgress is an index into items and must still
         // point at this pair once they are sorted.
         ASSERT_TRUE(list.forcedProgress);
         EXPECT_EQ(list.items[*list.forcedProgress].key, "13:70.0000");
         EXPECT_TRUE(list.items[*list.forcedProgress].forcedProgress);
         EXPECT_TRUE(list.weightRangeExhausted);
         EXPECT_FALSE(list.repCeilingReached);
         EXPECT_EQ(selectAutomatic(list, "normal")->key, "13:70.0000");
       }},
      {"40 repetitions at the heaviest step stay 40",
       Json::object(), Json::object(), exerciseWith({{"prev_rep", 40}, {"prev_weight", 70}}), barbell, "",
       [](const VariantList& list) {
         // 40 repetitions are the ceiling, so a 41st is not proposed, and the two flags tell that
         // neither weight nor repetitions can grow.
         ASSERT_TRUE(list.forcedProgress);
         EXPECT_EQ(list.items[*list.forcedProgress].key, "40:70.0000");
         EXPECT_TRUE(list.weightRangeExhausted);
         EXPECT_TRUE(list.repCeilingReached);
       }},
      {"items sort by 1RM down, then repetitions, then weight",
       Json::object(), Json::object(), exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}}), barbell, "",
       [](const VariantList& list) {
         for (std::size_t i = 1; i < list.items.size(); ++i) EXPECT_GE(list.items[i - 1].rm, list.items[i].rm - 1e-6);
         std::set<std::string> keys;
         for (const auto& item : list.items) EXPECT_TRUE(keys.insert(item.key).second) << item.key;
       }},
      {"alternatives come only from the window and are auto-eligible inside the range",
       Json::object(), Json::object(),
       exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}, {"alternative_min_rep", 14}, {"alternative_max_rep", 5}}),
       barbell, "",
       [](const VariantList& list) {
         for (const auto& item : list.items) {
           // A pair listed merely for being the current plan is exempt, since it need not lie in
           // the window.
           if (!item.alternative || item.currentOnly) continue;
           EXPECT_EQ(item.tag, tag::green) << item.key;
           // The bounds were given as 14 and 5 and are put in order, so 5 to 14 applies. Automatic
           // choice is narrower: it needs the exercise's own range of 8 to 12.
           EXPECT_GE(item.rep, 5);
           EXPECT_LE(item.rep, 14);
           EXPECT_EQ(item.autoEligible, item.rep >= 8 && item.rep <= 12) << item.key;
         }
       }},
  };
  for (const auto& c : cases) {
    // The checks run in lambdas that do not know the row's label, so the trace adds it to their
    // failures.
    SCOPED_TRACE(c.shows);
    BuildResult result = build(c.config, c.week, c.exercise, planningOf(c.meta));
    EXPECT_EQ(result.code, c.code);
    ASSERT_TRUE(result.list);
    c.check(*result.list);
  }
  EXPECT_EQ(build({}, {}, exerciseWith({}), Json::object()).code, "unavailable");
}

TEST(VariantModel, MainVariantsFollowTheModeAroundTheRange) {
  Json exercise =
      exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}, {"mode", "low"}, {"delta", 1}, {"reps_size_pm", 1}});
  auto list = *build({}, {}, exercise, planningOf(barbell)).list;
  std::set<double> reps;
  for (const auto& item : list.items) {
    // Alternatives have a repetition range of their own and would blur the set.
    if (!item.alternative) reps.insert(item.rep);
  }
  // Around 8 - 1 = 7, one either side, spread by one.
  EXPECT_EQ(reps, (std::set<double>{5, 6, 7, 8, 9}));
}

TEST(VariantModel, SelectAutomaticOrder) {
  // Builds bare items without an rm. The rows list them as build() sorts them, highest 1RM first,
  // because selectAutomatic goes by position.
  auto item = [](const char* key, const char* tagText, bool alternative = false, bool autoEligible = false) {
    Variant v;
    v.key = key;
    v.tag = tagText;
    v.alternative = alternative;
    v.autoEligible = autoEligible;
    return v;
  };
  struct Case {
    const char* shows;
    std::vector<Variant> items;
    std::string mode;
    std::string expected;
  } cases[] = {
      {"four greens, normal: the third",
       {item("a", tag::green), item("b", tag::green), item("c", tag::green), item("d", tag::green)}, "normal", "c"},
      {"four greens, low: the fourth",
       {item("a", tag::green), item("b", tag::green), item("c", tag::green), item("d", tag::green)}, "low", "d"},
      {"three greens, normal: the middle", {item("a", tag::green), item("b", tag::green), item("c", tag::green)},
       "normal", "b"},
      {"green before violet", {item("v", tag::violet), item("g", tag::green)}, "normal", "g"},
      {"the lowest violet before red", {item("v1", tag::violet), item("v2", tag::violet), item("r", tag::red)},
       "normal", "v2"},
      {"the highest red", {item("r1", tag::red), item("r2", tag::red)}, "normal", "r1"},
      {"an eligible alternative green only last",
       {item("x", tag::green, true, false), item("y", tag::green, true, true)}, "normal", "y"},
      {"alternatives of other tags never", {item("x", tag::violet, true, true)}, "normal", ""},
  };
  // Four greens in normal mode give position 4 / 2 = 2 counted from 0, which is c; three give 3 /
  // 2 = 1, which is b. Violets are taken from the end and reds from the front, so the choice stays
  // close to the window. An empty expectation means no choice.
  for (const auto& c : cases) {
    VariantList list;
    list.hasBase = true;
    list.items = c.items;
    auto chosen = selectAutomatic(list, c.mode);
    EXPECT_EQ(chosen ? chosen->key : "", c.expected) << c.shows;
  }
}

TEST(VariantModel, TargetSubtractsTheReserve) {
  Variant variant;
  variant.rep = 10;
  variant.weight = 62.5;
  auto ok = target(variant, 2);
  ASSERT_TRUE(ok.value);
  EXPECT_EQ(ok.value->rep, 8);
  EXPECT_EQ(ok.value->weight, 62.5);
  // 10 - 10 leaves no repetition to do, so an error code comes back in place of a target of 0.
  EXPECT_EQ(target(variant, 10).code, "invalid_target_rep");
}

TEST(VariantModel, SelectForOneRmPrefersAtOrBelowThenPairScoreThenFewerRepetitions) {
  // 60x10, 48x20 and 40x30 all estimate 80.
  Json meta = {{"name", "bench"}, {"reps", {10, 30}}, {"steps", {40, 48, 60}}};
  Json exercise = exerciseWith({});
  struct Case {
    const char* shows;
    Json meta;
    double rm;
    std::optional<double> refRep, refWeight;
    double rep, weight;
  } cases[] = {
      {"ties without a reference: fewer repetitions", meta, 80, std::nullopt, std::nullopt, 10, 60},
      {"ties: the reference repetitions", meta, 80, 20, std::nullopt, 20, 48},
      {"ties: the reference weight counts a tenth", meta, 80, 25, 40, 30, 40},
      {"below beats a closer one above", {{"name", "bench"}, {"reps", {8, 8}}, {"steps", {90, 100}}}, 120,
       std::nullopt, std::nullopt, 8, 90},
      {"above only when nothing is below", {{"name", "bench"}, {"reps", {8, 8}}, {"steps", {100}}}, 120, std::nullopt,
       std::nullopt, 8, 100},
  };
  // Ties are settled by the repetition distance plus a tenth of the weight distance. With 25 x 40
  // as reference, 20 x 48 scores 5 + 0.8 and 30 x 40 scores 5 + 0, so the latter wins.
  for (const auto& c : cases) {
    auto chosen = selectForOneRm({}, exercise, planningOf(c.meta), c.rm, c.refRep, c.refWeight);
    ASSERT_TRUE(chosen) << c.shows;
    EXPECT_EQ(chosen->rep, c.rep) << c.shows;
    EXPECT_EQ(chosen->weight, c.weight) << c.shows;
  }
  EXPECT_FALSE(selectForOneRm({}, exercise, Json::object(), 80, std::nullopt, std::nullopt));
  EXPECT_FALSE(selectForOneRm({}, exercise, planningOf(meta), 0, std::nullopt, std::nullopt));
}

TEST(VariantModel, DescribeAndFormat) {
  // The second pair has the reserve taken off, and 10 - 10 shows a dash, not 0. Weights are
  // rounded to at most two decimals. The 1RM is cut, so 80.9 becomes 80, but 79.9999995 still
  // counts as 80, or rounding noise would cost a whole unit.
  EXPECT_EQ(describe(10, 62.5, 2, 80.9), "10(-2)@62.5 → 8@62.5 (1RM 80)");
  EXPECT_EQ(describe(10, 62.5, 10, 80.9), "10(-10)@62.5 → —@62.5 (1RM 80)");
  EXPECT_EQ(describe(8, 60.0000001, 0, 80), "8(-0)@60 → 8@60 (1RM 80)");
  EXPECT_EQ(describe(8, 61.255, 0, 79.9999995), "8(-0)@61.26 → 8@61.26 (1RM 80)");
  EXPECT_EQ(formatOneRm(80.9999), "80");
  EXPECT_EQ(variantKey(12, 62.5), "12:62.5000");
}

TEST(VariantModel, BestPreviousComebackAndPreview) {
  // Three dirty repetitions count as one, so 9 becomes 10, and the body weight of 80 gives 80 x
  // 1.333 = 106.7. The 50 kg group has 0 repetitions and must not win by its weight.
  Json config = {{"body_weight", 80},
                 {"progress", {{"dip", {{{{"rep", 9}, {"weight", 0}, {"dirty", 3}}, {{"rep", 0}, {"weight", 50}}}}}}}};
  Json dip = {{"name", "dip"}, {"own_weight", true}};
  Json exercise = {{"name", "dip"}};
  auto best = bestPrevious(config, {}, exercise, planningOf(dip));
  ASSERT_TRUE(best);
  EXPECT_EQ(best->pair.rep, 9);
  EXPECT_NEAR(best->rm, 80 * (1 + 10.0 / 30), 1e-9);
  EXPECT_FALSE(bestPrevious({}, {}, exercise, planningOf(dip)));

  model::PlanOutcome failed;
  failed.failed = true;
  failed.bestRm = 90;
  failed.bestRep = 8;
  failed.bestWeight = 70;
  auto comeback = comebackTarget({}, failed);
  ASSERT_TRUE(comeback);
  EXPECT_EQ(comeback->rep, 8);
  failed.failed = false;
  EXPECT_FALSE(comebackTarget({}, failed));

  struct Case {
    const char* shows;
    Json config, exercise;
    std::string expected;
  } cases[] = {
      {"frozen", {{"freeze_progress", 1}}, exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}}), "frozen"},
      {"new", {}, exerciseWith({}), "new"},
      {"progress", {}, exerciseWith({{"prev_rep", 10}, {"prev_weight", 57.5}}), "progress"},
      {"repeat", {}, exerciseWith({{"prev_rep", 10}, {"prev_weight", 60}}), "repeat"},
  };
  // The plan of 10 x 60 = 80 is set against the past: 10 x 57.5 gives 76.7, so it is progress, and
  // 10 x 60 is a repeat. The frozen row has the same numbers as the repeat, which shows that the
  // freeze takes precedence.
  for (const auto& c : cases) {
    EXPECT_EQ(previewDecision(c.config, {}, c.exercise, planningOf(barbell)), c.expected) << c.shows;
  }
}

TEST(VariantModel, HasStarted) {
  // A weight of 0.0000001 is treated as 0, while a negative one counts, and one such set is enough
  // even if the first is empty. A drop set given as text counts too.
  EXPECT_FALSE(hasStarted({{"sets", {{{"rep", 0}, {"weight", 0.0000001}}}}}));
  EXPECT_TRUE(hasStarted({{"sets", {{{"rep", 0}}, {{"weight", -5}}}}}));
  EXPECT_TRUE(hasStarted({{"sets", {{{"dropset", "2"}}}}}));
  EXPECT_FALSE(hasStarted(Json::object()));
}

TEST(VariantModel, PlanningFromReference) {
  Json reference = {{"EXERCISES",
                     {{{"name", "bench"}, {"steps", "barbell"}, {"reps", {6, 10}}, {"group", "pull"}},
                      {{"name", "dip"}, {"steps", {0, 5}}, {"own", "1"}, {"half", 1}},
                      {{"name", "row"}, {"steps", "cable"}}}},
                    {"STEPS", {{"barbell", {20, 22.5}}, {"cable", {5, 10}}}},
                    {"PULL_PUSH_LEGS", {{"bench", "push"}, {"row", "pull"}}}};
  Json config = {{"CUSTOM_EXERCISES", {{{"name", "curl"}, {"steps", "dumbbell"}, {"own_weight", true}}}},
                 {"STEPS", {{"dumbbell", {8, 10}}, {"cable", {7}}}},
                 {"PULL_PUSH_LEGS", {{"row", "legs"}}},
                 {"EXERCISE_OVERRIDES", {{"bench", {{"reps", {3, 5}}, {"steps", {100}}}}}}};
  Json week = {{"trainings",
                {{{"exercises", {{{"name", "bench"}}, {{"name", ""}}, {{"name", "unknown"}}}}},
                 {{"exercises", {{{"name", "dip"}}, {{"name", "row"}}, {{"name", "curl"}}, {{"name", "bench"}}}}}}}};
  // The week decides which exercises are listed; an empty or unknown name is dropped. For bench
  // the override replaces steps and reps, and PULL_PUSH_LEGS beats the exercise's own group. Named
  // steps follow the config before the reference, so cable is 7 and not 5 and 10. Missing reps
  // become 8 to 12, a missing group becomes an empty text, and "1" or 1 becomes true.
  Json map = planningFromReference(reference, config, week);
  EXPECT_EQ(map, (Json{{"bench", {{"name", "bench"}, {"steps", {100}}, {"group", "push"}, {"reps", {3, 5}},
                                  {"own_weight", false}, {"half_body", false}}},
                       {"dip", {{"name", "dip"}, {"steps", {0, 5}}, {"group", ""}, {"reps", {8, 12}},
                                {"own_weight", true}, {"half_body", true}}},
                       {"row", {{"name", "row"}, {"steps", {7}}, {"group", "legs"}, {"reps", {8, 12}},
                                {"own_weight", false}, {"half_body", false}}},
                       {"curl", {{"name", "curl"}, {"steps", {8, 10}}, {"group", ""}, {"reps", {8, 12}},
                                 {"own_weight", true}, {"half_body", false}}}}));
}

}  // namespace
}  // namespace zem::domains::training::week::variant_model
