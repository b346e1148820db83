#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// Seeded: coach 2 coaches athlete 1, who trained this morning and weighed in three days ago, and
// whose summary raises "nutrition" (1 diary day of 7) against the thresholds 7, 3 and 14.
class TrainerConsoleFixture : public StandInFixture {
 protected:
  // Status 0 stands for no HTTP answer at all, so a test that expects 200 or 401 fails on the
  // comparison.
  struct Reply {
    int status = 0;
    Json body;
  };
  Reply post(const std::string& token, const std::string& form, const std::string& cookies = {}) {
    // The form text goes in as it is, so callers pass it already encoded. An empty form becomes
    // "&locale=en", a request without an action.
    auto reply = client->Post("/trainer_console_api.php", withToken(token, cookies), form + "&locale=en",
                              "application/x-www-form-urlencoded");
    if (!reply) return {};
    // With exceptions off, a body that is not JSON gives a discarded value, and the status can
    // still be compared.
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }
  std::string coach() { return signIn("coach%40example.org"); }
  // Keeps the order of the reply, so comparing with a list also catches an extra or missing
  // signal.
  static std::vector<std::string> codes(const Json& athlete) {
    std::vector<std::string> found;
    for (const Json& signal : athlete["signals"]) found.push_back(signal["code"]);
    return found;
  }
};

TEST_F(TrainerConsoleFixture, TheCoachSeesTheSeededAthleteWithEveryField) {
  Reply reply = post(coach(), "action=load");
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body["ok"], true);
  EXPECT_EQ(reply.body["settings"],
            (Json{{"training_inactive_days", 7}, {"nutrition_min_days_7", 3}, {"weight_stale_days", 14}}));
  // This must stop the test on a mismatch, because the const reference below cannot create entries
  // that are absent.
  ASSERT_EQ(reply.body["athletes"].size(), 1u);
  const Json& athlete = reply.body["athletes"][0];
  EXPECT_EQ(athlete["user_id"], 1);
  EXPECT_EQ(athlete["display_name"], "Demo Athlete");
  EXPECT_EQ(athlete["login"], "athlete@example.org");
  EXPECT_EQ(codes(athlete), (std::vector<std::string>{"nutrition"}));
  // The signal carries the count that raised it: 1 logged day, below the minimum of 3.
  EXPECT_EQ(athlete["signals"][0]["value"], 1);
  ASSERT_EQ(athlete["training_sessions"].size(), 3u);
  EXPECT_EQ(athlete["training_sessions"][0]["is_frozen"], 1);
  EXPECT_EQ(athlete["training_sessions"][1]["is_active"], 1);
  EXPECT_TRUE(athlete["training_sessions"][2]["progress_percent"].is_null());
  EXPECT_EQ(athlete["training_state"], (Json{{"has_plan", 1}, {"has_week", 1}}));
  EXPECT_EQ(athlete["nutrition_summary"], (Json{{"logged_days_7", 1}, {"logged_days_30", 1}}));
  EXPECT_EQ(athlete["weight_summary"]["weight_kg"], 78.4);
  EXPECT_EQ(athlete["allow_trainer_nutrition_access"], 1);
  EXPECT_TRUE(athlete["unread_messages"].is_number());
  EXPECT_TRUE(reply.body["revision"].is_string());
}

TEST_F(TrainerConsoleFixture, ASavedThresholdChangesTheNextReply) {
  const std::string token = coach();
  // With these limits the signals swap: a weight three days old is past 2 days, 1 diary day is not
  // below 0, and training this morning is well within 30 days. The reply to the save already uses
  // the new limits.
  Reply saved = post(token, "action=save_settings&training_inactive_days=30&nutrition_min_days_7=0&weight_stale_days=2");
  ASSERT_EQ(saved.status, 200);
  EXPECT_EQ(codes(saved.body["athletes"][0]), (std::vector<std::string>{"weight"}));
  // A second request shows that the values were stored and not just echoed by the save.
  Reply loaded = post(token, "action=load");
  EXPECT_EQ(loaded.body["settings"],
            (Json{{"training_inactive_days", 30}, {"nutrition_min_days_7", 0}, {"weight_stale_days", 2}}));
}

TEST_F(TrainerConsoleFixture, RefusalsStoreNothing) {
  const std::string token = coach();
  EXPECT_EQ(post("", "action=load").status, 401);
  EXPECT_EQ(post("not-a-token", "action=load").status, 401);
  EXPECT_EQ(post(token, "action=drop").status, 400);
  EXPECT_EQ(post(token, "").status, 400);
  // Each row departs from the valid 7, 3 and 14 in one field: out of range below or above, a
  // fraction, a word, a negative number, or a field left out.
  const char* bad[] = {
      "training_inactive_days=0&nutrition_min_days_7=3&weight_stale_days=14",
      "training_inactive_days=61&nutrition_min_days_7=3&weight_stale_days=14",
      "training_inactive_days=7&nutrition_min_days_7=8&weight_stale_days=14",
      "training_inactive_days=7&nutrition_min_days_7=3&weight_stale_days=366",
      "training_inactive_days=7.5&nutrition_min_days_7=3&weight_stale_days=14",
      "training_inactive_days=seven&nutrition_min_days_7=3&weight_stale_days=14",
      "training_inactive_days=-1&nutrition_min_days_7=3&weight_stale_days=14",
      "training_inactive_days=7&nutrition_min_days_7=3",
  };
  for (const char* form : bad) {
    SCOPED_TRACE(form);
    EXPECT_EQ(post(token, std::string("action=save_settings&") + form).status, 400);
  }
  // Rows above sent 0, 61 and -1 for this field, so a stored refusal would show here in place of
  // the seeded 7.
  EXPECT_EQ(post(token, "action=load").body["settings"]["training_inactive_days"], 7);
}

TEST_F(TrainerConsoleFixture, OnlyTheCoachOfAnActiveRelationSeesTheAthlete) {
  EXPECT_EQ(post(signIn("stranger%40example.org"), "action=load").body["athletes"], Json::array());
  EXPECT_EQ(post(signIn(), "action=load").body["athletes"], Json::array());
  // The athlete cookie names someone the caller may not coach; it changes nothing.
  EXPECT_EQ(post(signIn("friend%40example.org"), "action=load", "; zem_trainer_target_user_id=1").body["athletes"], Json::array());
  const std::string token = coach();
  // Removes the relation behind the running service. The token was issued before that, so the
  // empty list shows that the relation is looked up on the request and not fixed at sign-in.
  service->db().execute("DELETE FROM coach_athletes WHERE coach_id = 2 AND athlete_id = 1");
  EXPECT_EQ(post(token, "action=load").body["athletes"], Json::array());
}

}  // namespace
