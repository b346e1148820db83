/*
 * Follows the controller's generated training week from its settings to the saved plan. SetUp()
 * loads a plan list with ten muscle groups and then the meta data, and the settings draw on both
 * when they are first used. From there the tests change settings, run generations that overtake
 * each other, swap an exercise within a day and save the week. Settings, week and loading state
 * live in the controller, so the order of calls within a test matters.
 */
#include <cmath>

#include "domains/training/plans/controller.hpp"
#include "tests/domains/training/plans/plans_fixture.hpp"

namespace zem::domains::training::plans::controller {
namespace {

using testing::listReply;
using testing::reply;
using testing::row;

// Ten muscle groups with indexes 0..9; the last is the calves.
Json tenGroups() {
  Json groups = Json::array();
  for (int i = 0; i < 10; ++i) groups.push_back({{"caption", "g" + std::to_string(i)}, {"count", 1}, {"index", i}});
  return groups;
}

Json meta() {
  return {{"ok", true},
          {"smart_meta", {{"weight_ranges", Json::parse(R"([{"key": "a", "caption": "A"}, {"key": "b", "caption": "B"}])")},
                          {"default_allowed_steps", {"a", "b"}}}}};
}

Json week(Json lessons) {
  return {{"ok", true}, {"smart", {{"lessons", std::move(lessons)}, {"day_tags", {"full", "full"}}}}};
}

struct SmartTest : testing::PlansFixture {
  void SetUp() override {
    Json list = listReply();
    // Takes the place of the fixture's two groups. The derived targets have one entry per muscle
    // group, so this list has to be loaded before the settings are first used.
    list["muscle_groups"] = tenGroups();
    prepared(list);
    plans->loadSmartMeta(collect());
    answerNext(reply(meta()));
    // The two loads above leave their results behind; clearing them lets a test count its own from
    // zero.
    results.clear();
  }
  const Json& settings() { return plans->smartSettings(); }
};

// The weekly minimum of 8 becomes the target of each group but the calves, which get half of it,
// 4.
TEST_F(SmartTest, FirstUseTakesTheDefaultsTheMetaAndTheDerivedTargets) {
  EXPECT_EQ(plans->smart.metaStatus, LoadStatus::ready);
  const Json& made = settings();
  EXPECT_EQ(made["split"], "full");
  EXPECT_EQ(made["min_sets_week"], 8);
  EXPECT_EQ(made["allowed_steps"], Json({"a", "b"}));
  EXPECT_EQ(made["group_targets"], Json({8, 8, 8, 8, 8, 8, 8, 8, 8, 4}));
  EXPECT_EQ(made["per_group"], false);
}

TEST_F(SmartTest, EveryMetaLoadStartsAgainAndTheSettingsOutliveIt) {
  // This first use creates the settings with steps a and b. The later meta with step c therefore
  // replaces the meta but not the steps already chosen.
  plans->setSmartSetting("full_days", 4);
  plans->loadSmartMeta(collect());
  EXPECT_EQ(plans->smart.metaStatus, LoadStatus::loading);
  answerNext(testing::refusal("meta_down", 503));
  EXPECT_EQ(plans->smart.metaStatus, LoadStatus::error);
  EXPECT_EQ(plans->smart.error, "Refused: meta_down");
  plans->loadSmartMeta(collect());
  answerNext(reply({{"ok", true}, {"smart_meta", {{"default_allowed_steps", {"c"}}}}}));
  EXPECT_EQ(plans->smart.metaStatus, LoadStatus::ready);
  EXPECT_FALSE(plans->smart.error.has_value());
  EXPECT_EQ(settings()["full_days"], 4);
  EXPECT_EQ(settings()["allowed_steps"], Json({"a", "b"}));
  // A smart_meta of the wrong type does not fail the load; it is taken as an empty record.
  plans->loadSmartMeta(collect());
  answerNext(reply({{"ok", true}, {"smart_meta", "not a record"}}));
  EXPECT_EQ(plans->smart.meta, Json::object());
}

// Values are brought into range, and what is no number gives the default, 3 for full_days and 2
// for upper_days. The calves' target is half the weekly minimum rounded down, but at least 2: 5
// gives 2, while 3 would give 1 and is raised to 2.
TEST_F(SmartTest, SettingsAreBroughtIntoTheirRangesAndTargetsFollowTheWeeklyMinimum) {
  // set is a list because the order decides: with per_group first the targets stay at 8, with the
  // weekly minimum first they have already followed it to 10.
  struct Case {
    const char* shows;
    std::vector<std::pair<std::string, Json>> set;
    const char* field;
    Json expected;
  } cases[] = {
      {"full days above the range", {{"full_days", 9}}, "full_days", 5},
      {"full days as no number", {{"full_days", "x"}}, "full_days", 3},
      {"NaN is no number", {{"upper_days", std::nan("")}}, "upper_days", 2},
      {"the maximum never below the minimum", {{"min_sets_ex", 5}, {"max_sets_ex", 3}}, "max_sets_ex", 5},
      {"the weekly minimum in 1..48", {{"min_sets_week", 60}}, "min_sets_week", 48},
      {"per_group only when exactly true", {{"per_group", 1}}, "per_group", false},
      {"allowed steps as no list", {{"allowed_steps", "a"}}, "allowed_steps", Json::array()},
      {"calves follow half of 5", {{"min_sets_week", 5}}, "group_targets", Json({5, 5, 5, 5, 5, 5, 5, 5, 5, 2})},
      {"calves at least 2", {{"min_sets_week", 3}}, "group_targets", Json({3, 3, 3, 3, 3, 3, 3, 3, 3, 2})},
      {"calves half of 48", {{"min_sets_week", 48}}, "group_targets",
       Json({48, 48, 48, 48, 48, 48, 48, 48, 48, 24})},
      {"edited targets stay while per_group is on",
       {{"per_group", true}, {"min_sets_week", 12}},
       "group_targets",
       Json({8, 8, 8, 8, 8, 8, 8, 8, 8, 4})},
      {"turning per_group on starts from the derived targets",
       {{"min_sets_week", 10}, {"per_group", true}},
       "group_targets",
       Json({10, 10, 10, 10, 10, 10, 10, 10, 10, 5})},
  };
  for (const auto& c : cases) {
    // Settings survive a new meta load, so it takes reset() to get back to the defaults; SetUp()
    // then loads the list and the meta again.
    plans->reset();
    SetUp();
    for (const auto& [key, value] : c.set) plans->setSmartSetting(key, value);
    EXPECT_EQ(settings()[c.field], c.expected) << c.shows;
  }
}

TEST_F(SmartTest, GroupTargetsAreEditedOneByOneAndResetByPerGroup) {
  // Targets are counted from 1. Here 99 is cut to 48, text leaves the tenth target at 4, and
  // position 11 lies past the end and changes nothing.
  plans->setSmartSetting("per_group", true);
  plans->setSmartGroupTarget(1, 20);
  plans->setSmartGroupTarget(2, 99);
  plans->setSmartGroupTarget(10, "x");
  plans->setSmartGroupTarget(11, 5);
  EXPECT_EQ(settings()["group_targets"], Json({20, 48, 8, 8, 8, 8, 8, 8, 8, 4}));
  plans->setSmartSetting("min_sets_week", 14);
  EXPECT_EQ(settings()["group_targets"][0], 20);
  // Switching off drops the edits, so switching on again starts from the current minimum: 14, and
  // 7 for the calves.
  plans->setSmartSetting("per_group", false);
  plans->setSmartSetting("per_group", true);
  EXPECT_EQ(settings()["group_targets"], Json({14, 14, 14, 14, 14, 14, 14, 14, 14, 7}));
}

TEST_F(SmartTest, TheNewestGenerationWins) {
  plans->setSmartSetting("split", "ppl");
  plans->generateSmart(false, collect());
  // The earlier request is not withdrawn. Both wait, and the first reply has to be recognised as
  // outdated when it comes in.
  plans->generateSmart(true, collect());
  EXPECT_TRUE(plans->smart.loading);
  auto waiting = http.pending();
  ASSERT_EQ(waiting.size(), 2u);
  Json options = Json::parse(sentForm(http.requests().size() - 1).at("smart_options"));
  EXPECT_EQ(options["split"], "ppl");
  EXPECT_EQ(options["randomize"], true);
  // An outdated reply still ends its own call, with the stale code, but it touches neither the
  // week nor the loading flag, which now belongs to the newer call.
  http.answer(waiting[0], reply(week(Json::array({Json::array({row("bench")})}))));
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, staleGenerationCode);
  EXPECT_TRUE(plans->smart.loading) << "the second still runs";
  EXPECT_TRUE(plans->smart.lessons.empty());
  http.answer(waiting[1], reply(week(Json::array({Json::array({row("squat")}), Json::array({row("curl")})}))));
  headless.flush();
  EXPECT_TRUE(results.back().ok);
  EXPECT_FALSE(plans->smart.loading);
  EXPECT_EQ(plans->smart.lessons.size(), 2u);
  EXPECT_EQ(plans->smart.dayTags.size(), 2u);
  EXPECT_EQ(plans->smartChartData().rowCount, 2u);

  plans->generateSmart(false, collect());
  answerNext(testing::refusal("generator_busy", 503));
  EXPECT_EQ(plans->smart.lessons.size(), 2u) << "a failed generation keeps the last week";
  EXPECT_EQ(plans->smart.error, "Refused: generator_busy");

  // A week is there already, so ensureSmart() reports a cached success and sends nothing, even
  // though the last generation failed.
  std::size_t sent = http.requests().size();
  plans->ensureSmart(collect());
  EXPECT_TRUE(results.back().ok && results.back().cached);
  EXPECT_EQ(http.requests().size(), sent);

  // reset() outdates a running generation as well, so its late reply cannot fill the emptied
  // state. With the loaded data gone, ensureSmart() then fails with the not-ready code.
  plans->generateSmart(false, collect());
  plans->reset();
  answerNext(reply(week(Json::array())));
  EXPECT_EQ(results.back().code, staleGenerationCode);
  plans->ensureSmart(collect());
  EXPECT_EQ(results.back().code, smartNotReadyCode);
}

TEST_F(SmartTest, AReplacementResortsItsDayByLoadThenCaption) {
  // curl, with load 1, stands before row with 1.8: a generated day keeps the order it came in
  // until a replacement sorts it.
  Json days = Json::array({Json::array({row("curl"), row("row"), row("squat")}), Json::array({row("bench")})});
  plans->generateSmart(false, collect());
  answerNext(reply(week(days)));
  // Refused in turn are an exercise the catalogue lacks, a row past the end of the day and a day
  // past the end of the week. Days and rows count from 1.
  EXPECT_FALSE(plans->replaceSmartExercise(1, 1, "gone"));
  EXPECT_FALSE(plans->replaceSmartExercise(1, 9, "bench"));
  EXPECT_FALSE(plans->replaceSmartExercise(3, 1, "bench"));
  // Loads: row and squat 1.8, bench 1.
  EXPECT_TRUE(plans->replaceSmartExercise(1, 1, "bench"));
  std::vector<std::string> keys;
  for (const Json& r : plans->smart.lessons[0]) keys.push_back(r["key"]);
  EXPECT_EQ(keys, (std::vector<std::string>{"row", "squat", "bench"})) << "equal loads by caption";
  // The new row gets caption and current from the catalogue and has the 3 sets of the row it
  // replaces.
  EXPECT_EQ(plans->smart.lessons[0][2], (Json{{"key", "bench"}, {"caption", "Bench press"}, {"sets", 3},
                                              {"current", "80 x 8"}}));
  EXPECT_EQ(plans->smart.lessons[1][0]["key"], "bench") << "other days keep the service's order";
  // The week is kept apart from the plans until it is applied, so editing it does not mark them as
  // changed.
  EXPECT_FALSE(plans->dirty);
  // Row 3 is bench now, since the sort moved it there from row 1.
  auto candidates = plans->smartExercisePickerItems(1, 3, nullptr);
  ASSERT_EQ(candidates.size(), 1u) << "bench's variants and the day's other rows are left out";
  EXPECT_EQ((*candidates[0].item)["key"], "curl");
  EXPECT_EQ(plans->smartDefaultCaption(), "Smart");

  // Taken before the call, the count is the index of the request to come. Its lessons must be the
  // edited week, not the one first generated.
  std::size_t sent = http.requests().size();
  plans->applySmart("My smart", true, collect());
  EXPECT_EQ(Json::parse(sentForm(sent).at("lessons")), plans->smart.lessons);
  answerNext(reply(listReply(testing::twoPlans(), 1, 5)));
  EXPECT_EQ(plans->selectedPlan, 2);
  EXPECT_EQ(plans->smart.lessons.size(), 2u) << "the week stays after saving";
}

}  // namespace
}  // namespace zem::domains::training::plans::controller
