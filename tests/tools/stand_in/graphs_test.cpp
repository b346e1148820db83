// The progress charts' calls over the seeded histories: whose charts a caller may read, the
// user list, and the refusals of another user's save and of a stale revision.
#include "tests/tools/stand_in/nutrition_fixture.hpp"
#include "tools/stand_in/base64.hpp"

namespace zem::stand_in::testing {
namespace {

struct GraphsTest : NutritionFixture {
  // The path, the fields and the token are sent unencoded by this helper, so special characters
  // must arrive percent-encoded. An empty token sends no cookie header at all.
  Reply post(const std::string& path, const std::string& token, const std::string& fields) {
    httplib::Headers headers;
    if (!token.empty()) headers = {{"Cookie", "zem_token=" + token}};
    auto reply = client->Post(path, headers, fields, "application/x-www-form-urlencoded");
    if (!reply) {
      ADD_FAILURE() << "no reply from " << path;
      return {};
    }
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }
  // Without a user id the field is left out, and the call answers with the caller's own charts.
  Reply graphUser(const std::string& token, const std::string& userId = {}) {
    return post("/graph_user_get.php", token, "locale=en" + (userId.empty() ? "" : "&user_id=" + userId));
  }
  // Saves the history of one fixed exercise, the squat. The sessions are URL-encoded JSON, and rev
  // is the config revision the caller last read.
  Reply save(const std::string& token, const std::string& userId, const std::string& sessions, const std::string& rev) {
    return post("/graph_user_save.php", token,
                "action=save_progress&user_id=" + userId + "&key=bb_squat&sessions=" + sessions + "&config_rev=" + rev +
                    "&locale=en");
  }
};

TEST_F(GraphsTest, OwnChartsCarryTheWholeConfigWithLongHistories) {
  const Reply own = graphUser(athlete);
  ASSERT_EQ(own.outcome(), "200");
  EXPECT_EQ(own.body["user"]["id"], 1);
  EXPECT_EQ(own.body["user"]["is_self"], 1);
  EXPECT_EQ(own.body["config_rev"], 3);
  // The config travels as base64 text that holds JSON, so it is decoded and then parsed. The
  // decoder can come back empty, hence the assertion before the value is used.
  auto text = base64::decode(own.body["cfg_b64"].get<std::string>());
  ASSERT_TRUE(text);
  const Json config = Json::parse(*text);
  EXPECT_TRUE(config.contains("PLANS_EXERCISES"));
  EXPECT_EQ(config["body_weight"], 78.4);
  for (const char* name : {"bb_squat", "bb_romanian_deadlift", "db_bench_flat", "barbell_row_bentover", "arnold_press",
                           "barbell_curl_standing", "cable_press_down", "bb_lunges", "calf_raise_seated"}) {
    // A lower bound, so the seed may grow without breaking the test.
    EXPECT_GE(config["progress"][name].size(), 12u) << name;
  }
  // The flags describe the relation between caller and user: for the coach the same user 1 is "my
  // athlete" and not "self".
  const Json coachView = graphUser(coach, "1").body;
  EXPECT_EQ(coachView["user"]["is_my_athlete"], 1);
  EXPECT_EQ(coachView["user"]["is_self"], 0);
}

TEST_F(GraphsTest, OtherUsersChartsOnlyForTheirCoachOrAFriendWhoShows) {
  const std::string friendToken = signIn("friend%40example.org");
  const std::string stranger = signIn("stranger%40example.org");
  // The rights run one way between coach and athlete: the coach reads user 1, but the athlete is
  // refused user 2. Between friends the owner's own setting decides.
  struct Case {
    std::string token, userId, outcome, why;
  } cases[] = {
      {coach, "1", "200", "the athlete's coach"},
      {friendToken, "1", "200", "a friend the athlete shows progress to"},
      {athlete, "3", "200", "the friend shows progress to friends too"},
      {stranger, "1", "403 graph_access_denied", "a stranger"},
      {athlete, "2", "403 graph_access_denied", "an athlete does not read their coach"},
      {"", "", "401 unauthorized", "no token"},
  };
  // These must run before the changes below, which turn two of the allowed cases into refusals.
  for (const Case& c : cases) EXPECT_EQ(graphUser(c.token, c.userId).outcome(), c.outcome) << c.why;

  // The relation ends, and the friend hides their progress.
  service->db().execute("DELETE FROM coach_athletes WHERE coach_id = 2 AND athlete_id = 1", {});
  // The same call answered 200 in the cases above, so the deleted relation row is what made the
  // difference.
  EXPECT_EQ(graphUser(coach, "1").outcome(), "403 graph_access_denied") << "an ended relation";
  post("/social_settings_save.php", friendToken, "show_progress_to_friends=0");
  EXPECT_EQ(graphUser(athlete, "3").outcome(), "403 graph_access_denied") << "a friend who hides";
}

TEST_F(GraphsTest, UserListHoldsWhomTheCallerMayRead) {
  const Reply list = post("/graph_users_get.php", coach, "locale=en");
  ASSERT_EQ(list.outcome(), "200");
  EXPECT_EQ(list.body["current_user"]["id"], 2);
  ASSERT_EQ(list.body["friends"].size(), 1u);
  // The coach's athlete is listed under "friends" as well.
  EXPECT_EQ(list.body["friends"][0]["login"], "athlete@example.org");
  // A caller with nobody to read gets an empty list, not a missing field.
  EXPECT_EQ(post("/graph_users_get.php", signIn("stranger%40example.org"), "locale=en").body["friends"], Json::array());
}

TEST_F(GraphsTest, SavesOnlyTheCallersOwnHistoryAtTheCurrentRevision) {
  // Decoded, the outer list holds sessions and the inner one the records of a session; the record
  // also has a count of 1.
  const std::string sessions = "%5B%5B%7B%22rep%22%3A5%2C%22weight%22%3A90%2C%22count%22%3A1%7D%5D%5D";  // [[{rep 5, weight 90}]]
  struct Case {
    std::string token, userId, sessions, rev, outcome, why;
  } cases[] = {
      {coach, "1", sessions, "3", "403 progress_edit_forbidden", "a coach for the athlete"},
      {athlete, "1", sessions, "2", "409 config_revision_conflict", "a stale revision"},
      {athlete, "1", "%5B1%5D", "3", "400 invalid_sessions", "sessions that are no lists of records"},
      {"", "1", sessions, "3", "401 unauthorized", "no token"},
  };
  for (const Case& c : cases) EXPECT_EQ(save(c.token, c.userId, c.sessions, c.rev).outcome(), c.outcome) << c.why;

  const Reply saved = save(athlete, "1", sessions, "3");
  ASSERT_EQ(saved.outcome(), "200");
  // The save raises the config's revision from 3 to 4, so a second save with 3 would be stale.
  EXPECT_EQ(saved.body["config_rev"], 4);
  EXPECT_EQ(saved.body["sessions"], Json::parse(R"([[{"rep":5,"weight":90,"count":1}]])"));
  const Json config = Json::parse(*base64::decode(graphUser(athlete).body["cfg_b64"].get<std::string>()));
  // The sent sessions replace the whole history of the exercise and are not added to it: the squat
  // had at least 12 before.
  EXPECT_EQ(config["progress"]["bb_squat"].size(), 1u);
  EXPECT_EQ(config["progress"]["db_bench_flat"].size(), 14u) << "other exercises stay";
}

TEST_F(GraphsTest, StrengthResultsOfTheProfileAndTheWeeklyRatings) {
  httplib::Headers headers = {{"Cookie", "zem_token=" + coach}};
  auto page = client->Get("/users.php?format=mobile_json&user=coach%40example.org&locale=en", headers);
  ASSERT_TRUE(page);
  const Json results = Json::parse(page->body)["strength_results"];
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["name"], "db_bench_flat");
  // The formula gives 40.53, so the tolerance of 0.05 allows for a value rounded to one decimal.
  EXPECT_NEAR(results[0]["best1_raw"].get<double>(), 40.5, 0.05);  // 32 × (1 + 8 / 30)
  EXPECT_EQ(results[0]["bestw_raw"], 32);
  EXPECT_EQ(results[0]["rk1_text"], "#1");
  EXPECT_EQ(results[0]["is_self"], true);
  EXPECT_EQ(results[0]["dt"], "03.03.26") << "the session of a week before the seed day";

  // A best set of a session without a time shows no day rather than the clock's first one.
  service->db().execute("UPDATE training_configs SET document = json_set(document, '$.progress.db_bench_flat[#]',"
                        " json('[{\"rep\": 5, \"weight\": 40, \"count\": 1}]')) WHERE user_id = 2");
  // In SQLite's JSON paths [#] means the place after the last element, so the statement above adds
  // a session and keeps the earlier ones. Its 40 kg beat the 32 kg from before, which makes the
  // undated session the best by weight.
  auto untimed = client->Get("/users.php?format=mobile_json&user=coach%40example.org&locale=en", headers);
  ASSERT_TRUE(untimed);
  // Copies the row out, since the parsed reply is a temporary that ends with this statement.
  const Json untimedRow = Json::parse(untimed->body)["strength_results"][0];
  EXPECT_EQ(untimedRow["bestw_raw"], 40);
  EXPECT_EQ(untimedRow["dt"], "");

  auto top = client->Get("/top1pm.php?format=mobile_json&locale=en", headers);
  ASSERT_TRUE(top);
  const Json rating = Json::parse(top->body);
  EXPECT_EQ(rating["mode"], "one_rm");
  // Only the presence of the athlete is checked, so other rows and their order may change with the
  // seed.
  bool athleteListed = false;
  for (const Json& row : rating["items"]) athleteListed = athleteListed || row["user_label"] == "Demo Athlete";
  EXPECT_TRUE(athleteListed) << "the athlete's lunges of last week";
  EXPECT_EQ(Json::parse(client->Get("/topw.php?format=mobile_json&locale=en", headers)->body)["mode"], "weight");

  // A member who keeps their ratings private shows no rows to others.
  post("/social_settings_save.php", athlete, "public_ratings_enabled=0&public_profile_enabled=1");
  // The coach looks at the athlete's page. The profile was left public and only the ratings were
  // switched off, so the page still answers and just its list of results is empty.
  auto hidden = client->Get("/users.php?format=mobile_json&user=athlete%40example.org&locale=en", headers);
  EXPECT_EQ(Json::parse(hidden->body)["strength_results"], Json::array());
}

}  // namespace
}  // namespace zem::stand_in::testing
