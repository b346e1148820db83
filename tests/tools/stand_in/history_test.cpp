#include <gtest/gtest.h>

#include "tests/tools/stand_in/nutrition_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

constexpr const char* yesterday = "2026-03-09";
// The service expects this form of owner token: the shorter "mobile-1" in EditStartsAreRefused
// gets 400 invalid_request. The second token has the same form, so a refusal of it comes from the
// owner and not from the shape.
constexpr const char* ownToken = "mobile-0000002a-7fffffff-65f00000";
constexpr const char* otherToken = "mobile-00000001-00000002-65f00000";

struct HistoryFixture : NutritionFixture {
  // The captcha endpoints take form fields, not JSON, so the fixture's call() does not fit. The
  // cookies are appended straight to the token and must therefore begin with "; ".
  Reply captcha(const std::string& path, const std::string& token, const std::string& form,
                const std::string& cookies = {}) {
    httplib::Headers headers = {{"Cookie", "zem_token=" + token + cookies}};
    auto reply = client->Post(path, headers, form, "application/x-www-form-urlencoded");
    // Without a reply the status stays 0 and outcome() gives "0", which matches no expected
    // outcome.
    if (!reply) return {};
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }
  Json challenge(const std::string& token) {
    return captcha("/auth_captcha_challenge.php", token, "action=nutrition_history_edit&variant=math&locale=en").body;
  }
  // Answers by the visible label, as a user would, and sends the choice token that belongs to it.
  // A label that is not offered leaves the choice token empty, and the request is still sent.
  Reply verify(const std::string& token, const Json& challenge, const std::string& label) {
    std::string choice;
    for (const auto& option : challenge["options"])
      if (option["label"] == label) choice = option["choice_token"];
    return captcha("/auth_captcha_verify.php", token,
                   "action=nutrition_history_edit&challenge_id=" + challenge["challenge_id"].get<std::string>() +
                       "&choice_token=" + choice);
  }
  // A proof of the user, from a challenge answered right.
  std::string proof(const std::string& token) {
    Json asked = challenge(token);
    const auto plus = asked["prompt"].get<std::string>().find(" + ");
    const std::string prompt = asked["prompt"];
    // For "38 + 49" the separator is found at 2, so the parts are "38" and, from position 5, "49";
    // the label to choose is then "87".
    const int sum = std::stoi(prompt.substr(0, plus)) + std::stoi(prompt.substr(plus + 3));
    return verify(token, asked, std::to_string(sum)).body.value("proof_token", "");
  }
  // An empty token stands for the athlete, since a default argument cannot name a non-static
  // member.
  Reply start(const std::string& proof, const std::string& date = yesterday, const std::string& owner = ownToken,
              const std::string& token = {}) {
    return days({{"action", "edit_start"}, {"log_date", date}, {"captcha_proof", proof}, {"edit_owner_token", owner}},
                token.empty() ? athlete : token);
  }
  Reply edit(const std::string& action, const Json& extra = Json::object(), const std::string& owner = ownToken) {
    Json body = {{"action", action}, {"log_date", yesterday}, {"edit_owner_token", owner}};
    // Merged last, so a key in extra replaces the base field of the same name.
    body.update(extra);
    return days(body, athlete);
  }
};

TEST_F(HistoryFixture, AMonthListsTheCallersDaysWithRecords) {
  Reply month = days({{"action", "history"}, {"month", "2026-03"}}, athlete);
  ASSERT_EQ(month.outcome(), "200");
  ASSERT_EQ(month.body["days"].size(), 1u) << "today is empty";
  EXPECT_EQ(month.body["days"][0]["log_date"], yesterday);
  EXPECT_EQ(month.body["days"][0]["item_count"], 3);
  EXPECT_EQ(month.body["day_clock"]["active_log_date"], "2026-03-10");
  // Without the target cookie the coach asks for their own diary, which has no records.
  EXPECT_TRUE(days({{"action", "history"}, {"month", "2026-03"}}, coach).body["days"].empty());
  EXPECT_EQ(days({{"action", "history"}, {"month", "2026-3' OR 1"}}, athlete).outcome(), "400 invalid_request");
  // Unlike the plain day read, the history is refused to a coach who names the athlete, although
  // listing changes nothing.
  EXPECT_EQ(days({{"action", "history"}, {"month", "2026-03"}}, coach, targetAthlete).outcome(),
            "403 nutrition_read_only");
}

TEST_F(HistoryFixture, TheFirstChallengeIsFixedAndEachTakesOneTry) {
  Json first = challenge(athlete);
  EXPECT_EQ(first["prompt"], "38 + 49");
  ASSERT_EQ(first["options"].size(), 3u);
  // The right answer is 87. After this miss even 87 is refused as an invalid challenge, which
  // shows that the try was spent and not that the answer was judged again.
  EXPECT_EQ(verify(athlete, first, "86").outcome(), "400 captcha_wrong_answer");
  EXPECT_EQ(verify(athlete, first, "87").outcome(), "400 captcha_challenge_invalid") << "one try";
  Json second = challenge(athlete);
  EXPECT_EQ(verify(coach, second, "0").outcome(), "400 captcha_challenge_invalid") << "another user's challenge";
  // The refusal comes at the challenge already, so a coach acting for the athlete never gets as
  // far as a proof.
  EXPECT_EQ(captcha("/auth_captcha_challenge.php", coach, "action=nutrition_history_edit&variant=math", targetAthlete)
                .outcome(),
            "403 nutrition_read_only");
}

TEST_F(HistoryFixture, AnEditSessionCommitsTheWorkingCopyAsTheDay) {
  Reply opened = start(proof(athlete));
  ASSERT_EQ(opened.outcome(), "200");
  EXPECT_EQ(opened.body["edit_session"]["remaining_seconds"], 3600);
  EXPECT_EQ(opened.body["day"]["revision"], 3);
  // The same content serves as full_day and save_day in the working copy.
  Json saveDay = {{"log_date", yesterday}, {"items", Json::array({manualItem("Soup", 300)})}};
  Json working = {{"full_day", saveDay}, {"save_day", saveDay}};
  EXPECT_EQ(edit("edit_working", {{"working", working}}).outcome(), "200");
  // Another owner gets the same answer as for a session that has ended.
  EXPECT_EQ(edit("edit_working", {{"working", working}}, otherToken).outcome(), "409 history_edit_session_expired");
  Reply committed = edit("edit_commit", {{"working", working}, {"delete_if_empty", false}});
  ASSERT_EQ(committed.outcome(), "200");
  Json day = getDay(yesterday, athlete)["day"];
  // Revision 3 became 4 although a working copy was stored before the commit: storing one does not
  // count the day up, committing does.
  EXPECT_EQ(day["revision"], 4);
  ASSERT_EQ(day["items"].size(), 1u);
  EXPECT_EQ(day["items"][0]["name"], "Soup");
  EXPECT_EQ(edit("edit_working", {{"working", working}}).outcome(), "409 history_edit_session_expired")
      << "the session ended with the commit";
  EXPECT_EQ(edit("edit_cancel").outcome(), "409 history_edit_session_expired");

  // A day left empty is deleted.
  ASSERT_EQ(start(proof(athlete)).outcome(), "200");
  Json empty = {{"log_date", yesterday}, {"items", Json::array()}};
  ASSERT_EQ(edit("edit_commit", {{"working", {{"full_day", empty}, {"save_day", empty}}}, {"delete_if_empty", true}})
                .outcome(),
            "200");
  // Revision 0 is what a day that was never stored reads as, so the record itself is gone and not
  // just its items.
  EXPECT_EQ(getDay(yesterday, athlete)["day"]["revision"], 0);
}

TEST_F(HistoryFixture, EditStartsAreRefused) {
  const std::string proofOfAthlete = proof(athlete);
  // The token column holds the word "coach" or nothing; the loop turns it into the real token or
  // the athlete default.
  const struct {
    std::string what, proof, date, owner, token, outcome;
  } cases[] = {
      {"another user's proof", proofOfAthlete, yesterday, ownToken, "coach", "403 captcha_proof_invalid"},
      {"today", proofOfAthlete, "2026-03-10", ownToken, "", "400 history_day_not_past"},
      {"a token of another form", proofOfAthlete, yesterday, "mobile-1", "", "400 invalid_request"},
      {"no proof", "nothing", yesterday, ownToken, "", "403 captcha_proof_invalid"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(start(c.proof, c.date, c.owner, c.token == "coach" ? coach : "").outcome(), c.outcome) << c.what;
  }
  // The same proof still opens a session after the refused starts above, so a refusal does not
  // spend it.
  ASSERT_EQ(start(proofOfAthlete).outcome(), "200");
  EXPECT_EQ(start(proofOfAthlete).outcome(), "403 captcha_proof_invalid") << "a proof is used once";
  // The proof is fresh here, so the refusal comes from the session that ownToken still holds on
  // the day.
  EXPECT_EQ(start(proof(athlete), yesterday, otherToken).outcome(), "409 history_edit_locked");
  // One second more than the 3600 a new session is given.
  now += 3601;
  EXPECT_EQ(edit("edit_cancel").outcome(), "409 history_edit_session_expired") << "expired";
}

TEST_F(HistoryFixture, APastDayIsDeletedAtItsRevision) {
  EXPECT_EQ(days({{"action", "delete"}, {"log_date", yesterday}, {"revision", 2}}, athlete).outcome(),
            "409 nutrition_revision_conflict");
  // Revision 1 is today's current one, which leaves the date as the reason for the refusal.
  EXPECT_EQ(days({{"action", "delete"}, {"log_date", "2026-03-10"}, {"revision", 1}}, athlete).outcome(),
            "400 history_day_not_past");
  EXPECT_EQ(days({{"action", "delete"}, {"log_date", yesterday}, {"revision", 3}}, coach, targetAthlete).outcome(),
            "403 nutrition_read_only");
  // Revision 3 is still current, so the refused deletions above changed nothing.
  ASSERT_EQ(days({{"action", "delete"}, {"log_date", yesterday}, {"revision", 3}}, athlete).outcome(), "200");
  EXPECT_EQ(getDay(yesterday, athlete)["day"]["revision"], 0);
}

}  // namespace
