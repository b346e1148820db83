// The exercise catalogue of the stand-in: the list as the current plan and the config make it,
// stars, ranges and workouts that persist, writes in a row, and the refusals as a table.
#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// Reads the exercise catalogue, changes stars, repetition ranges and workouts, and reads it again
// to see what stayed. The list carries the config_rev that the first write must send; each later
// write takes it from the answer before. The same list, read as the athlete, also serves as the
// before and after picture when a request is refused or a coach does the writing.
class ExercisesFixture : public AthleteAndCoachFixture {
 protected:
  FormAnswer exercises(const std::string& token, const Json& fields, const std::string& cookies = {}) {
    return postForm("/training_exercises_api.php", token, fields, cookies);
  }
  Json list() { return exercises(athlete, {{"action", "list"}}).body; }
};

TEST_F(ExercisesFixture, TheListTakesItsFieldsFromTheReferenceTheConfigAndTheCurrentPlan) {
  Json body = list();
  ASSERT_EQ(body["ok"], true) << body;
  // Two lessons make 0 and 1 the valid workout indexes, which is why the refusals below use 2 as
  // the first one outside the plan.
  EXPECT_EQ(body["current_plan"], Json({{"caption", "Upper and lower"}, {"lesson_count", 2}}));
  EXPECT_EQ(body["can_edit_progress"], true);
  EXPECT_EQ(body["groups"].size(), 6u);
  const Json* squat = itemWithKey(body, "bb_squat");
  ASSERT_TRUE(squat);
  // Holds workout indexes, not a count: [0] means the first workout of the current plan.
  EXPECT_EQ((*squat)["plan_lessons"], Json({0}));
  EXPECT_EQ((*squat)["in_plan_count"], 1);
  EXPECT_EQ((*squat)["step_key"], "steps_2");
  EXPECT_EQ((*squat)["reps_min"], 5);
  EXPECT_EQ((*squat)["has_progress"], true);
  EXPECT_EQ((*squat)["favorite"], false);
  // The caption in lower case.
  EXPECT_EQ((*squat)["search_text"], "barbell back squat");
  const Json* front = itemWithKey(body, "bb_squat_front");
  EXPECT_EQ((*front)["in_plan_count"], 0) << "only the current plan counts";
  EXPECT_EQ((*itemWithKey(body, "ab_wheel_rollout"))["own_weight"], true);
}

TEST_F(ExercisesFixture, StarsRangesAndWorkoutsPersistAndEachWriteMovesTheRevision) {
  // Kept after the first write on purpose, to be sent a second time when it is out of date.
  Json rev = list()["config_rev"];
  FormAnswer starred = exercises(athlete, {{"action", "set_favorite"}, {"key", "bb_squat"}, {"favorite", "1"}, {"config_rev", rev}});
  ASSERT_EQ(starred.status, 200) << starred.body;
  // Reading a number out of another Json type throws, so the test stops here with the answer's
  // body instead.
  ASSERT_TRUE(starred.body["config_rev"].is_number()) << starred.body;
  EXPECT_GT(starred.body["config_rev"].get<int>(), rev.get<int>());
  // Another exercise than the one just starred: the revision guards the whole config, so any write
  // in between makes it stale.
  FormAnswer stale = exercises(athlete, {{"action", "set_favorite"}, {"key", "arnold_press"}, {"favorite", "1"}, {"config_rev", rev}});
  EXPECT_EQ(stale.body["code"], "config_revision_conflict") << "a write made from the same reading";

  // The revision of the accepted star still holds here, which also shows that the refused write
  // did not move it.
  FormAnswer ranged = exercises(athlete, {{"action", "update_exercise"}, {"key", "bb_squat"}, {"step_key", "steps_4"},
                                      {"reps_min", "6"}, {"reps_max", "10"}, {"config_rev", starred.body["config_rev"]}});
  ASSERT_EQ(ranged.status, 200) << ranged.body;
  // The list names all the workouts that shall hold the exercise, so [1] adds it to the second and
  // takes it out of the first.
  FormAnswer planned = exercises(athlete, {{"action", "plan_membership"}, {"key", "bb_squat"}, {"lessons", "[1]"},
                                       {"config_rev", ranged.body["config_rev"]}});
  ASSERT_EQ(planned.status, 200) << planned.body;

  const Json after = exercises(athlete, {{"action", "list"}}).body;
  ASSERT_TRUE(after.is_object()) << planned.body;
  const Json* squat = itemWithKey(after, "bb_squat");
  ASSERT_TRUE(squat);
  EXPECT_EQ((*squat)["favorite"], true);
  EXPECT_EQ((*squat)["step_key"], "steps_4");
  EXPECT_EQ((*squat)["reps_min"], 6);
  EXPECT_EQ((*squat)["reps_max"], 10);
  EXPECT_EQ((*squat)["plan_lessons"], Json({1})) << "moved from the first workout to the second";

  // Reads the stored document itself, so the changes are seen in the database and not just in the
  // service's answers.
  Json row = service->db().queryOne("SELECT document FROM training_configs WHERE user_id = 1");
  Json config = Json::parse(row["document"].get<std::string>());
  // The form sent "6" and "10" as text; the config keeps them as a pair of numbers, minimum first.
  EXPECT_EQ(config["EXERCISE_OVERRIDES"]["bb_squat"]["reps"], Json({6, 10}));
  EXPECT_EQ(config["PLANS_EXERCISES"][0]["lessons"][1]["bb_squat"], 3) << "added with three sets";
  // The key itself must be gone, not left behind with zero sets.
  EXPECT_FALSE(config["PLANS_EXERCISES"][0]["lessons"][0].contains("bb_squat"));
}

TEST_F(ExercisesFixture, RefusalsChangeNothing) {
  // The repetition cases sit just outside the limits: 0 is too few, 41 one too many, 6.5 no whole
  // number, and 9 to 8 is in range but in the wrong order.
  const Refusal cases[] = {
      {"no token", "", {{"action", "list"}}, "", 401, nullptr},
      {"a coach the athlete does not let edit", coach, {{"action", "list"}}, athleteCookie, 403, "plan_edit_denied"},
      {"a stale revision", athlete, {{"action", "set_favorite"}, {"key", "bb_squat"}, {"favorite", "1"}, {"config_rev", "0"}},
       "", 409, "config_revision_conflict"},
      {"an exercise outside the catalogue", athlete, {{"action", "set_favorite"}, {"key", "nope"}, {"favorite", "1"}}, "",
       404, "unknown_exercise"},
      {"a range the user does not have", athlete,
       {{"action", "update_exercise"}, {"key", "bb_squat"}, {"step_key", "u7"}, {"reps_min", "6"}, {"reps_max", "10"}},
       "", 400, "invalid_exercise_input"},
      {"no repetitions", athlete,
       {{"action", "update_exercise"}, {"key", "bb_squat"}, {"step_key", "steps_2"}, {"reps_min", "0"}, {"reps_max", "10"}},
       "", 400, "invalid_exercise_input"},
      {"more than 40", athlete,
       {{"action", "update_exercise"}, {"key", "bb_squat"}, {"step_key", "steps_2"}, {"reps_min", "6"}, {"reps_max", "41"}},
       "", 400, "invalid_exercise_input"},
      {"a fraction", athlete,
       {{"action", "update_exercise"}, {"key", "bb_squat"}, {"step_key", "steps_2"}, {"reps_min", "6.5"}, {"reps_max", "9"}},
       "", 400, "invalid_exercise_input"},
      {"the minimum above the maximum", athlete,
       {{"action", "update_exercise"}, {"key", "bb_squat"}, {"step_key", "steps_2"}, {"reps_min", "9"}, {"reps_max", "8"}},
       "", 400, "invalid_exercise_input"},
      {"a workout the plan does not have", athlete,
       {{"action", "plan_membership"}, {"key", "bb_squat"}, {"lessons", "[2]"}}, "", 400, "invalid_exercise_input"},
      {"lessons that are no list", athlete, {{"action", "plan_membership"}, {"key", "bb_squat"}, {"lessons", "1"}}, "", 400,
       "invalid_exercise_input"},
      {"an action of no one", athlete, {{"action", "drop_all"}}, "", 400, "unknown_action"},
  };
  for (const auto& c : cases) {
    Json fields = c.fields;
    // Read as the athlete even when the case has no token or the coach's, so the comparison is
    // about the athlete's data.
    const Json before = list();
    // Cases that are not about the revision get the current one, so that they are not refused as a
    // conflict.
    if (!fields.contains("config_rev")) fields["config_rev"] = before["config_rev"];
    FormAnswer answer = exercises(c.token, fields, c.cookies);
    expectRefused(c, answer);
    // The list includes config_rev, so a refused request that merely moved the revision would fail
    // here too.
    EXPECT_EQ(list(), before) << c.shows;
  }
}

TEST_F(ExercisesFixture, ACoachAllowedToEditWorksOnTheAthletesCatalogue) {
  // Set directly in the database. While the setting is off, the same coach's list request is
  // refused with plan_edit_denied, as the table above shows.
  service->db().execute(
      "UPDATE social_settings SET enabled = 1 WHERE user_id = 1 AND setting = 'allow_trainer_edit_plan'");
  FormAnswer seen = exercises(coach, {{"action", "list"}}, athleteCookie);
  ASSERT_EQ(seen.status, 200) << seen.body;
  EXPECT_EQ(seen.body["can_edit_progress"], true);
  // The revision in the coach's list is that of the athlete's config, the one this write changes.
  FormAnswer starred = exercises(coach, {{"action", "set_favorite"}, {"key", "bb_squat"}, {"favorite", "1"},
                                     {"config_rev", seen.body["config_rev"]}}, athleteCookie);
  ASSERT_EQ(starred.status, 200) << starred.body;
  // Read back with the athlete's token and no cookie, which proves the star landed in the
  // athlete's config and not in the coach's.
  EXPECT_EQ((*itemWithKey(list(), "bb_squat"))["favorite"], true) << "the athlete's own star";
}

}  // namespace
