/*
 * Drives the smart plan actions of the plans API: smart_meta offers the options, smart_generate
 * proposes a week from them and apply_smart stores a week as a further plan. The helpers follow
 * that path, allSteps reading the range keys from the meta and generate handing back the proposal
 * for a test to inspect or post. Proposing leaves the revision alone, so a generated week can
 * still be applied under the seeded config_rev of 3.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/tools/stand_in/plans_api_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

struct SmartPlansFixture : PlansFixture {
  // The options travel as JSON text inside one form field, hence the dump. A bad status is
  // recorded without ending the test, since gtest's ASSERT macros need a function that returns
  // void.
  Json generate(Json options) {
    FormAnswer answer = plans(athlete, {{"action", "smart_generate"}, {"smart_options", options.dump()}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.body["smart"];
  }
  Json allSteps() {
    Json keys = Json::array();
    // The answer is kept in a named variable because the loop walks a reference into it, which
    // must not outlive the answer.
    const FormAnswer meta = plans(athlete, {{"action", "smart_meta"}});
    for (const Json& range : meta.body["smart_meta"]["weight_ranges"]) keys.push_back(range["key"]);
    return keys;
  }
};

TEST_F(SmartPlansFixture, TheMetaOffersEveryRangeAndChoosesThoseExercisesUse) {
  FormAnswer meta = plans(athlete, {{"action", "smart_meta"}});
  ASSERT_EQ(meta.status, 200) << meta.body;
  const Json& ranges = meta.body["smart_meta"]["weight_ranges"];
  ASSERT_EQ(ranges.size(), 10u) << "the reference's ten ranges";
  EXPECT_EQ(ranges[0]["key"], "steps_1");
  EXPECT_TRUE(ranges[0]["caption"].is_string());
  std::set<std::string> chosen;
  for (const Json& key : meta.body["smart_meta"]["default_allowed_steps"]) chosen.insert(key);
  EXPECT_TRUE(chosen.count("steps_2")) << "the barbell lifts take it";
  EXPECT_FALSE(chosen.count("steps_101")) << "no exercise takes it";
}

// Days an option does not name keep their default: ppl with push_days 2 gives pull, push, push,
// legs. A full_days of 9 comes back as five days, all with an empty tag.
TEST_F(SmartPlansFixture, EachSplitGivesItsDaysAndTags) {
  struct Case {
    const char* shows;
    Json options;
    Json tags;
  } cases[] = {
      {"full body, three days by default", {{"split", "full"}}, {"", "", ""}},
      {"full body days clamped to five", {{"split", "full"}, {"full_days", 9}}, {"", "", "", "", ""}},
      {"upper and lower", {{"split", "upper_lower"}, {"upper_days", 1}, {"lower_days", 2}}, {"upper", "lower", "lower"}},
      {"pull, push, legs", {{"split", "ppl"}, {"push_days", 2}}, {"pull", "push", "push", "legs"}},
      {"the bro split", {{"split", "bro"}}, {"chest", "back", "shoulders", "arms", "legs_press"}},
  };
  for (const auto& c : cases) {
    Json options = c.options;
    options["allowed_steps"] = allSteps();
    Json week = generate(options);
    EXPECT_EQ(week["day_tags"], c.tags) << c.shows;
    EXPECT_EQ(week["lessons"].size(), c.tags.size()) << c.shows;
  }
}

TEST_F(SmartPlansFixture, DaysHoldAllowedExercisesWithinTheSetRangeAndAtMostEight) {
  // A day of 8 rows with 4 sets each carries 32 sets, so two days can reach the weekly minimum of
  // 48 and a single day cannot; the chest case below builds on that.
  Json options = {{"split", "full"}, {"full_days", 2}, {"min_sets_ex", 3}, {"max_sets_ex", 4},
                  {"min_sets_week", 48}, {"allowed_steps", allSteps()}};
  Json week = generate(options);
  for (const Json& day : week["lessons"]) {
    ASSERT_FALSE(day.empty());
    EXPECT_LE(day.size(), 8u) << "a day holds at most eight rows";
    // Made anew for each day, since an exercise may return on another day.
    std::set<std::string> keys;
    for (const Json& row : day) {
      EXPECT_GE(row["sets"], 3);
      EXPECT_LE(row["sets"], 4);
      EXPECT_TRUE(row["caption"].is_string());
      EXPECT_TRUE(keys.insert(row["key"]).second) << "no exercise twice in a day";
    }
  }
  EXPECT_EQ(generate(options), week) << "the same options give the same week";

  Json chestDay = options;
  chestDay["split"] = "bro";
  EXPECT_EQ(generate(chestDay)["lessons"][0].size(), 8u) << "48 sets of chest do not fit a day";
  // One row brings at least min_sets_ex, here 3 sets, which already meets a weekly minimum of 3.
  chestDay["min_sets_week"] = 3;
  EXPECT_EQ(generate(chestDay)["lessons"][0].size(), 1u) << "rows stop once the minimum is met";

  Json again = options;
  again["randomize"] = true;
  // Only the lessons are compared, so a difference elsewhere in the answer cannot pass for another
  // draw.
  EXPECT_NE(generate(again)["lessons"], week["lessons"]) << "another draw, another variant";

  Json bodyweight = options;
  // An empty list allows no weight range at all, which leaves only the two exercises named below.
  bodyweight["allowed_steps"] = Json::array();
  const Json ownWeight = generate(bodyweight);
  for (const Json& day : ownWeight["lessons"]) {
    for (const Json& row : day) {
      EXPECT_TRUE(row["key"] == "ab_wheel_rollout" || row["key"] == "bench_dips") << row;
    }
  }
}

TEST_F(SmartPlansFixture, AnAppliedWeekBecomesOneMorePlan) {
  Json options = {{"split", "ppl"}, {"allowed_steps", allSteps()}};
  Json week = generate(options)["lessons"];
  // A member beside key, caption and sets must not get the week refused.
  week[0][0]["current"] = "50 × 8";
  FormAnswer applied = plans(athlete, {{"action", "apply_smart"}, {"lessons", week.dump()}, {"caption", "My smart"},
                                   {"make_current", "1"}, {"config_rev", "3"}});
  ASSERT_EQ(applied.status, 200) << applied.body;
  ASSERT_EQ(applied.body["plans"].size(), 3u);
  EXPECT_EQ(applied.body["plans"][2]["caption"], "My smart");
  EXPECT_EQ(applied.body["plans"][2]["lessons"].size(), 3u);
  EXPECT_EQ(applied.body["current_plan"], 2);
  EXPECT_EQ(applied.body["config_rev"], 4);
}

TEST_F(SmartPlansFixture, RefusalsOfTheSmartActions) {
  Json row = {{"key", "bb_squat"}, {"caption", "Squat"}, {"sets", 3}};
  // Puts the extra row next to a valid squat in a week of one day, so that only the extra row can
  // be at fault. Json::array keeps both levels lists.
  auto weekWith = [&](Json extra) { return Json::array({Json::array({row, std::move(extra)})}).dump(); };
  // The other apply cases send the current revision 3, so their refusal comes from the week
  // itself. The coach is refused because this test never calls allowPlanEdits.
  struct Case {
    const char* shows;
    std::string token;
    std::string cookies;
    Json fields;
    int status;
    const char* code;
  } cases[] = {
      {"options that are no JSON", athlete, "", {{"action", "smart_generate"}, {"smart_options", "{"}}, 400,
       "invalid_smart_options"},
      {"options that are a list", athlete, "", {{"action", "smart_generate"}, {"smart_options", "[]"}}, 400,
       "invalid_smart_options"},
      {"a week that is no list", athlete, "", {{"action", "apply_smart"}, {"lessons", "{}"}, {"config_rev", "3"}}, 400,
       "invalid_plans"},
      {"an unknown exercise", athlete, "",
       {{"action", "apply_smart"}, {"lessons", weekWith({{"key", "moonwalk"}, {"sets", 3}})}, {"config_rev", "3"}}, 400,
       "invalid_plans"},
      {"sets above 6", athlete, "",
       {{"action", "apply_smart"}, {"lessons", weekWith({{"key", "butterfly"}, {"sets", 7}})}, {"config_rev", "3"}}, 400,
       "invalid_plans"},
      {"one exercise twice in a day", athlete, "",
       {{"action", "apply_smart"}, {"lessons", weekWith({{"key", "bb_squat"}, {"sets", 2}})}, {"config_rev", "3"}},
       400, "invalid_plans"},
      {"a stale revision", athlete, "", {{"action", "apply_smart"}, {"lessons", "[[]]"}, {"config_rev", "2"}}, 409,
       "config_revision_conflict"},
      {"no token", "", "", {{"action", "smart_meta"}}, 401, "unauthorized"},
      {"a coach without the athlete's plan edits", coach, athleteCookie,
       {{"action", "smart_generate"}, {"smart_options", "{}"}}, 403, "plan_edit_denied"},
  };
  for (const auto& c : cases) {
    FormAnswer answer = plans(c.token, c.fields, c.cookies);
    EXPECT_EQ(answer.status, c.status) << c.shows << " " << answer.body;
    EXPECT_EQ(answer.body["code"], c.code) << c.shows;
  }
  // The account starts with two plans, so an apply that went through would show as a third.
  EXPECT_EQ(plans(athlete, {{"action", "list"}}).body["plans"].size(), 2u) << "no refusal wrote";
}

}  // namespace
