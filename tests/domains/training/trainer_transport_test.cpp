/*
 * Drives a trainer transport against the scripted HTTP engine and checks what it adds to a plain
 * request: the athlete cookie and the access-loss hook. The subject given to `setSubject` lasts
 * across requests; it decides the cookie when a request goes out and the hook when its reply
 * arrives. The cookie tests only read the recorded requests, while the hook tests deliver replies
 * with `headless.flush()` and check who hears of them.
 */
#include "domains/training/trainer_transport.hpp"

#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::trainer_transport {
namespace {

using testing::baseUrl;
using TransportTest = testing::TrainingFixture;

TEST_F(TransportTest, OnlyAnAthleteOfAKnownIdGetsTheAthleteCookie) {
  struct Case {
    const char* what;
    Json subject;
    // The whole expected Cookie header; `nullopt` asks for no such header, not for an empty one.
    std::optional<std::string> cookie;
  };
  const std::vector<Case> cases = {
      {"own data", {{"kind", "self"}, {"user_id", 12}}, std::nullopt},
      {"a friend", {{"kind", "friend"}, {"user_id", 57}}, std::nullopt},
      {"athlete 57",
       {{"kind", "athlete"}, {"user_id", 57}, {"permissions", {{"can_edit_plan", 1}}}},
       "zem_trainer_target_user_id=57"},
      {"athlete 0", {{"kind", "athlete"}, {"user_id", 0}}, std::nullopt},
      {"an athlete named by a text id", {{"kind", "athlete"}, {"user_id", "57"}}, std::nullopt},
      {"an athlete without id", {{"kind", "athlete"}}, std::nullopt},
      {"nothing restores the own data", nullptr, std::nullopt},
  };
  auto transport = create();
  // One transport serves all rows, so a row also shows that a new subject drops the earlier
  // cookie: "athlete 0" must send none although the row before it sent 57.
  for (const auto& [what, subject, cookie] : cases) {
    transport->setSubject(subject);
    transport->requestForm(baseUrl, "/diary_bootstrap.php", {{"week", 1}}, collect());
    // A request is recorded at the call, so the last index is the one just sent and no reply is
    // needed.
    EXPECT_EQ(sentHeader(http.requests().size() - 1, "Cookie"), cookie) << what << " (form)";
    transport->request(baseUrl, "/week_set_update.php", "POST", Json{{"action", "revision"}}, collect());
    EXPECT_EQ(sentHeader(http.requests().size() - 1, "Cookie"), cookie) << what << " (JSON)";
  }
}

TEST_F(TransportTest, TheAthleteCookieFollowsTheCallersOwnOptions) {
  auto transport = create();
  transport->setSubject({{"kind", "athlete"}, {"user_id", 57}});
  request_client::RequestOptions options;
  options.cookies = {{"probe", "1"}};
  options.timeout = 4;
  transport->requestForm(baseUrl, "/p.php", Json::object(), collect(), options);
  EXPECT_EQ(sentHeader(0, "Cookie"), "probe=1; zem_trainer_target_user_id=57");
  EXPECT_EQ(http.last().timeoutSeconds, 4);
}

TEST_F(TransportTest, AnAccessLossReachesTheHookFirstOnlyForAnAthleteAtReplyTime) {
  struct Case {
    const char* what;
    Json subjectAtSend, subjectAtReply;
    std::string code;
    bool hook;
  };
  Json athlete = {{"kind", "athlete"}, {"user_id", 57}}, self = {{"kind", "self"}};
  const std::vector<Case> cases = {
      {"an athlete's week task refused", athlete, athlete, "week_task_denied", true},
      {"every access-loss code", athlete, athlete, "trainer_relation_revoked", true},
      {"the same reply for the own data", self, self, "week_task_denied", false},
      {"another code", athlete, athlete, "invalid_set", false},
      {"the subject became the own data meanwhile", athlete, self, "plan_edit_denied", false},
      {"the subject became an athlete meanwhile", self, athlete, "target_access_changed", true},
  };
  for (const auto& [what, atSend, atReply, code, hook] : cases) {
    auto transport = create();
    std::vector<std::string> calls;
    transport->setAccessChanged([&](const std::string& reported) { calls.push_back("hook " + reported); });
    transport->setSubject(atSend);
    http.reply("POST", "/week_set_update.php", json({{"ok", false}, {"code", code}}, 403));
    transport->request(baseUrl, "/week_set_update.php", "POST", Json::object(), [&](net::RequestResult result) {
      calls.push_back("caller " + result.code);
      EXPECT_EQ(result.status, 403) << what;
      EXPECT_EQ(result.data, (Json{{"ok", false}, {"code", code}})) << what;
    });
    // The subject changes after the request went out and before the flush delivers the reply. Sent
    // for an athlete but answered under the own data, the hook stays silent; the other way round
    // it runs.
    transport->setSubject(atReply);
    headless.flush();
    // The order is checked too: the hook's entry stands before the caller's.
    std::vector<std::string> expected;
    if (hook) expected.push_back("hook " + code);
    expected.push_back("caller " + code);
    EXPECT_EQ(calls, expected) << what;
  }
}

TEST_F(TransportTest, AReplyAfterTheTransportIsGoneStillReachesItsCaller) {
  auto transport = create();
  int hooks = 0;
  transport->setAccessChanged([&](const std::string&) { ++hooks; });
  transport->setSubject({{"kind", "athlete"}, {"user_id", 57}});
  transport->requestForm(baseUrl, "/diary_bootstrap.php", Json::object(), collect());
  // No reply was scripted, so the request is still pending when the transport goes and is answered
  // by its id. The code is one that calls the hook for an athlete, yet here only the caller hears
  // of it.
  transport.reset();
  http.answer(http.pending().at(0), json({{"code", "week_task_denied"}}, 403));
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "week_task_denied");
  EXPECT_EQ(hooks, 0);
}

}  // namespace
}  // namespace zem::domains::training::trainer_transport
