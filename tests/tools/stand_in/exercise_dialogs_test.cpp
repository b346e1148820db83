// The exercise dialogs' actions of the stand-in: a history read and replaced, vectors read, saved
// as an override and dropped again by the system's values, and the refusals as a table.
#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// Reads and writes one athlete's exercise history and load vectors through a single endpoint,
// first with accepted requests and then with refused ones. Each accepted write sends the
// config_rev of an earlier answer and takes a newer one from its own answer, so the requests of a
// test have to run in order. The coach's requests add a cookie that names the athlete: the token
// tells who asks, the cookie whose data is meant.
class ExerciseDialogsFixture : public AthleteAndCoachFixture {
 protected:
  FormAnswer call(const std::string& token, const Json& fields, const std::string& cookies = {}) {
    return postForm("/training_exercises_api.php", token, fields, cookies);
  }
  // The revision belongs to the athlete's whole config row, so the one read through bb_squat also
  // serves writes to other exercises. It is read anew at each call.
  Json revision() { return call(athlete, {{"action", "progress"}, {"key", "bb_squat"}}).body["config_rev"]; }
};

TEST_F(ExerciseDialogsFixture, AHistoryIsReadAndReplaced) {
  FormAnswer read = call(athlete, {{"action", "progress"}, {"key", "bb_squat"}});
  ASSERT_EQ(read.status, 200) << read.body;
  EXPECT_EQ(read.body["ok"], true);
  // Twelve older seeded sessions come before the two of the last weeks.
  EXPECT_EQ(read.body["sessions"].size(), 14u);
  // A session is a list of set entries: index 12 is the first session after the twelve older ones
  // (0 to 11), and index 1 its second entry.
  EXPECT_EQ(read.body["sessions"][12][1]["rir"], 1) << "stored fields come back";
  EXPECT_EQ(read.body["body_weight"], 78.4);
  EXPECT_EQ(read.body["can_edit"], true);

  // A save replaces the whole history, so the new session is appended to a copy of the one just
  // read; sent alone it would stand in place of the fourteen.
  Json sessions = read.body["sessions"];
  // The outer braces make the session, an array, and the inner ones its single set object.
  sessions.push_back({{{"rep", 10}, {"weight", 60}, {"count", 1}, {"time", 1700000000}}});
  FormAnswer saved = call(athlete, {{"action", "save_progress"}, {"key", "bb_squat"}, {"sessions", sessions.dump()},
                                {"config_rev", read.body["config_rev"]}});
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_EQ(saved.body["sessions"], sessions);
  // The test asks that the revision grows, not by how much.
  EXPECT_GT(saved.body["config_rev"].get<int>(), read.body["config_rev"].get<int>());

  // A known exercise without sessions answers an empty list, where a key outside the catalogue is
  // refused with 404.
  FormAnswer none = call(athlete, {{"action", "progress"}, {"key", "bb_good_mornings"}});
  EXPECT_EQ(none.body["sessions"], Json::array()) << "an exercise without history";
}

TEST_F(ExerciseDialogsFixture, ACoachReadsWithoutTheRightToChange) {
  FormAnswer read = call(coach, {{"action", "progress"}, {"key", "bb_squat"}}, athleteCookie);
  ASSERT_EQ(read.status, 200) << read.body;
  // The coach gets the same fourteen sessions as the athlete; what differs is this flag, and a
  // save sent in spite of it is refused with 403.
  EXPECT_EQ(read.body["can_edit"], false);
  EXPECT_EQ(read.body["sessions"].size(), 14u);
}

TEST_F(ExerciseDialogsFixture, VectorsOverrideAndReturnToTheSystem) {
  FormAnswer groups = call(athlete, {{"action", "biomechanics_groups"}, {"key", "arnold_press"}});
  ASSERT_EQ(groups.status, 200) << groups.body;
  EXPECT_EQ(groups.body["effective"], groups.body["system"]);
  // One load for each of the ten groups, in the order of the groups list: the leading 1 belongs to
  // Shoulders.
  EXPECT_EQ(groups.body["system"], Json::parse("[1,0.3,0,0.3,0,0.5,0,0,0,0]"));
  EXPECT_EQ(groups.body["groups"].size(), 10u);
  EXPECT_EQ(groups.body["groups"][0]["caption"], "Shoulders");
  EXPECT_EQ(groups.body["has_override"], false);

  // Differs from the system's vector at both ends, 1 to 0.9 and 0 to 0.25, so a save that lost the
  // first or the last load would show.
  const Json own = Json::parse("[0.9,0.3,0,0.3,0,0.5,0,0,0,0.25]");
  FormAnswer saved = call(athlete, {{"action", "save_group_vector"}, {"key", "arnold_press"}, {"vector", own.dump()},
                                {"config_rev", groups.body["config_rev"]}});
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_EQ(saved.body["effective"], own);
  EXPECT_EQ(saved.body["has_override"], true);

  // The override is dropped by an ordinary save whose values equal the system's. It needs the
  // revision of the save before it, since the one from the first read is stale by now.
  FormAnswer back = call(athlete, {{"action", "save_group_vector"}, {"key", "arnold_press"},
                               {"vector", groups.body["system"].dump()}, {"config_rev", saved.body["config_rev"]}});
  ASSERT_EQ(back.status, 200) << back.body;
  EXPECT_EQ(back.body["has_override"], false) << "the system's values drop the override";

  FormAnswer muscles = call(athlete, {{"action", "biomechanics_muscles"}, {"key", "ab_wheel_rollout"}});
  ASSERT_EQ(muscles.status, 200) << muscles.body;
  EXPECT_EQ(muscles.body["effective"].size(), 45u);
  EXPECT_EQ(muscles.body["muscles"][44]["caption"], "Soleus");
  // Indexes start at 0: muscle 44 is the last of 45, and group 9 the last of the ten groups.
  EXPECT_EQ(muscles.body["muscles"][44]["group_index"], 9);
}

TEST_F(ExerciseDialogsFixture, RefusalsChangeNothing) {
  // Right in length and range, so the coach's vector save can be refused for the missing right and
  // not for its input.
  const std::string fortyFive = Json(std::vector<double>(45, 0.5)).dump();
  const Refusal cases[] = {
      {"no token", "", {{"action", "progress"}, {"key", "bb_squat"}}, "", 401, nullptr},
      {"an athlete the coach does not coach", coach, {{"action", "progress"}, {"key", "bb_squat"}},
       "; zem_trainer_target_user_id=4", 403, "trainer_relation_revoked"},
      {"a key outside the catalogue", athlete, {{"action", "progress"}, {"key", "moon_press"}}, "", 404,
       "unknown_exercise"},
      {"a history save without the right", coach,
       {{"action", "save_progress"}, {"key", "bb_squat"}, {"sessions", "[]"}}, athleteCookie, 403,
       "progress_edit_forbidden"},
      {"a vector save without the right", coach,
       {{"action", "save_muscle_vector"}, {"key", "bb_squat"}, {"vector", fortyFive}}, athleteCookie, 403,
       "plan_edit_denied"},
      {"a stale revision", athlete,
       {{"action", "save_progress"}, {"key", "bb_squat"}, {"sessions", "[]"}, {"config_rev", 1}}, "", 409,
       "config_revision_conflict"},
      {"sessions that are no list", athlete, {{"action", "save_progress"}, {"key", "bb_squat"}, {"sessions", "{}"}},
       "", 400, "invalid_exercise_input"},
      {"a negative rep", athlete,
       {{"action", "save_progress"}, {"key", "bb_squat"}, {"sessions", R"([[{"rep":-1,"weight":5}]])"}}, "", 400,
       "invalid_exercise_input"},
      {"a weight as text", athlete,
       {{"action", "save_progress"}, {"key", "bb_squat"}, {"sessions", R"([[{"rep":5,"weight":"5"}]])"}}, "", 400,
       "invalid_exercise_input"},
      {"a count of 0", athlete,
       {{"action", "save_progress"}, {"key", "bb_squat"}, {"sessions", R"([[{"rep":5,"weight":5,"count":0}]])"}}, "",
       400, "invalid_exercise_input"},
      {"nine group loads", athlete,
       {{"action", "save_group_vector"}, {"key", "bb_squat"}, {"vector", "[0,0,0,0,0,0,0,0,0]"}}, "", 400,
       "invalid_exercise_input"},
      {"a load above 1", athlete,
       {{"action", "save_group_vector"}, {"key", "bb_squat"}, {"vector", "[0,0,0,0,0,0,0,0,0,1.5]"}}, "", 400,
       "invalid_exercise_input"},
      {"ten loads for the muscles", athlete,
       {{"action", "save_muscle_vector"}, {"key", "bb_squat"}, {"vector", "[0,0,0,0,0,0,0,0,0,0]"}}, "", 400,
       "invalid_exercise_input"},
  };
  // The revision is compared along with the document, so a refusal that left the document alone
  // but moved the revision would fail too.
  const Json before = service->db().queryOne("SELECT document, config_rev FROM training_configs WHERE user_id = 1");
  for (const auto& c : cases) {
    Json fields = c.fields;
    // A current revision lets each case reach the check it is named for; without it a bad input
    // could be refused as a conflict instead. The stale case brings its own.
    if (!fields.contains("config_rev")) fields["config_rev"] = revision();
    FormAnswer answer = call(c.token, fields, c.cookies);
    expectRefused(c, answer);
    // Checked after each case, so the first message names the request that made the change.
    EXPECT_EQ(service->db().queryOne("SELECT document, config_rev FROM training_configs WHERE user_id = 1"), before)
        << c.shows;
  }
}

}  // namespace
