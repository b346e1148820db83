/*
 * Checks the list of people a signed-in user may look at, and the permission flags and revision
 * that come with it. Tests read the list with a user's token, change a sharing setting or a
 * relation, and read it again with the same token to see what moved. One test also calls the
 * nutrition endpoint, so that the flags and the access really granted stay in step. Settings are
 * changed over HTTP by the athlete, relations directly in the service's database.
 */
#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// Seeded ids: 1 athlete (coached by 2, shares nutrition, not plan edits; friend of 3), 2 coach,
// 3 friend (shows progress to friends), 4 stranger.
class TrainerContextFixture : public StandInFixture {
 protected:
  struct Reply {
    int status = 0;
    Json body;
  };
  // The body holds only the locale, so the caller is known by the token cookie alone. Without an
  // HTTP answer the status stays 0.
  Reply context(const std::string& token, const std::string& cookies = {}) {
    auto reply = client->Post("/trainer_mobile_context_api.php", withToken(token, cookies), "locale=en",
                              "application/x-www-form-urlencoded");
    if (!reply) return {};
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }
  static std::vector<std::string> kindsAndLogins(const Json& body) {
    std::vector<std::string> entries;
    for (const Json& subject : body["subjects"])
      entries.push_back(subject["kind"].get<std::string>() + " " + subject["login"].get<std::string>());
    return entries;
  }
  static Json flagsOf(const Json& body, int userId) {
    for (const Json& subject : body["subjects"])
      if (subject["user_id"] == userId) return subject["permissions"];
    // A person who is not listed gives JSON null, which equals neither a flags object nor a 0 or
    // 1.
    return nullptr;
  }
  // The field argument is a whole form body and may hold several pairs joined by "&". A failed
  // ASSERT leaves only this helper, not the test that called it.
  void saveSetting(const std::string& token, const std::string& field) {
    auto reply = client->Post("/social_settings_save.php", withToken(token), field, "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
  }
};

TEST_F(TrainerContextFixture, WithoutAValidTokenTheListIsRefused) {
  EXPECT_EQ(context("").status, 401);
  EXPECT_EQ(context("not-a-token").status, 401);
}

TEST_F(TrainerContextFixture, EachDemoUserSeesThemselfTheirAthletesAndTheirFriends) {
  // The caller comes first in each list. The coach relation shows in one direction only: the coach
  // lists the athlete, but the athlete does not list the coach.
  struct Case {
    const char* login;
    std::vector<std::string> subjects;
  } cases[] = {
      {"coach%40example.org", {"self coach@example.org", "athlete athlete@example.org"}},
      {"athlete%40example.org", {"self athlete@example.org", "friend friend@example.org"}},
      {"stranger%40example.org", {"self stranger@example.org"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.login);
    Reply reply = context(signIn(row.login));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body["ok"], true);
    EXPECT_EQ(kindsAndLogins(reply.body), row.subjects);
  }
}

TEST_F(TrainerContextFixture, FlagsFollowWhatEachPersonShares) {
  Reply coach = context(signIn("coach%40example.org"));
  EXPECT_EQ(flagsOf(coach.body, 2), (Json{{"can_view_graphs", 1}, {"can_view_nutrition", 1}, {"can_view_week", 1},
                                          {"can_create_week", 1}, {"can_edit_plan", 1}}));
  // Only can_edit_plan differs from the coach's own flags, because the seeded athlete shares
  // nutrition but not plan edits.
  EXPECT_EQ(flagsOf(coach.body, 1), (Json{{"can_view_graphs", 1}, {"can_view_nutrition", 1}, {"can_view_week", 1},
                                          {"can_create_week", 1}, {"can_edit_plan", 0}}));
  // Index 1 is the athlete, since the coach's own entry stands at 0.
  EXPECT_EQ(coach.body["subjects"][1]["display_label"], "Demo Athlete");

  Reply athlete = context(signIn());
  // A friend who shows progress opens the graphs and nothing else.
  EXPECT_EQ(flagsOf(athlete.body, 3), (Json{{"can_view_graphs", 1}, {"can_view_nutrition", 0}, {"can_view_week", 0},
                                            {"can_create_week", 0}, {"can_edit_plan", 0}}));
}

TEST_F(TrainerContextFixture, AChangedPermissionChangesTheFlagsAndTheRevision) {
  const std::string coach = signIn("coach%40example.org");
  Reply before = context(coach);
  // Two reads with no change between them must agree; otherwise the differing revision at the end
  // would prove nothing.
  EXPECT_EQ(context(coach).body["revision"], before.body["revision"]);

  // Saved with the athlete's own token. Both flags turn over in the coach's list: plan edits from
  // 0 to 1, nutrition from 1 to 0.
  saveSetting(signIn(), "allow_trainer_edit_plan=1&allow_trainer_nutrition_access=0");
  Reply after = context(coach);
  EXPECT_EQ(flagsOf(after.body, 1)["can_edit_plan"], 1);
  EXPECT_EQ(flagsOf(after.body, 1)["can_view_nutrition"], 0);
  EXPECT_NE(after.body["revision"], before.body["revision"]);
}

// The list steers the app; the calls made for the athlete are checked against the same rights.
TEST_F(TrainerContextFixture, WhatTheListSharesIsWhatTheAthleteCookieCallsAllow) {
  const std::string coach = signIn("coach%40example.org"), athlete = signIn();
  // Sharing is on in the seed, so the order 0, 1 makes both passes change the stored value. The
  // same number is the setting saved, the flag expected and the choice between 200 and 403.
  for (int shared : {0, 1}) {
    SCOPED_TRACE(shared);
    saveSetting(athlete, "allow_trainer_nutrition_access=" + std::to_string(shared));
    EXPECT_EQ(flagsOf(context(coach).body, 1)["can_view_nutrition"], shared);
    auto read = client->Post("/nutrition_weight_api.php", withToken(coach, "; zem_trainer_target_user_id=1"),
                             Json({{"action", "get"}, {"date", "2026-03-10"}}).dump(), "application/json");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, shared ? 200 : 403);
  }
}

TEST_F(TrainerContextFixture, AnEndedRelationDropsTheAthlete) {
  const std::string coach = signIn("coach%40example.org");
  Reply before = context(coach);
  service->db().execute("DELETE FROM coach_athletes WHERE coach_id = 2 AND athlete_id = 1");
  Reply after = context(coach);
  EXPECT_EQ(kindsAndLogins(after.body), std::vector<std::string>{"self coach@example.org"});
  // The revision depends on who is listed, not only on the flags.
  EXPECT_NE(after.body["revision"], before.body["revision"]);
}

TEST_F(TrainerContextFixture, AnAthleteCookieChangesNothing) {
  const std::string coach = signIn("coach%40example.org");
  Reply plain = context(coach);
  Reply withCookie = context(coach, "; zem_trainer_target_user_id=1");
  EXPECT_EQ(withCookie.status, 200);
  // Comparing whole bodies covers the revision as well as the subjects.
  EXPECT_EQ(withCookie.body, plain.body);
}

}  // namespace
