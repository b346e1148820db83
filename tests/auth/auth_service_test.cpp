/*
 * Follows a sign-in from the start URL through the browser callback, the code exchange and the
 * session check, and breaks it off at each stage. A login must answer its callback exactly once,
 * or not at all when it was cancelled, so most tests count results as well as reading them. HTTP
 * replies are either scripted beforehand and delivered by flush, or answered by hand through
 * http.pending() when the moment matters. The pending browser login is shared between service
 * objects, so loops that create a new service have to end the earlier login first.
 */
#include "tests/auth/auth_fixture.hpp"

#include "engine/error.hpp"
#include "src/net/http_client.hpp"

namespace {

using namespace zem::auth;
using namespace zem::auth::testing;
using zem::Json;

TEST_F(AuthFixture, StartUrlCarriesEditionStateAndLanguage) {
  struct Case {
    const char* what;
    bool simulator, force;
    std::string tail;
  };
  for (const auto& [what, simulator, force, tail] : std::vector<Case>{
           {"browser", false, false, "&locale=de"},
           {"forced", false, true, "&locale=de&force_login=1"},
           {"simulator", true, false, "&locale=de&transport=simulator"},
           {"simulator forced", true, true, "&locale=de&transport=simulator&force_login=1"},
       }) {
    headless.system().info().isSimulator = simulator;
    auth_service::AuthService service(context);
    service.login(collect(), {force});
    // On a simulator the start page opens in a web view inside the app, otherwise in the system
    // browser.
    std::string url = simulator ? headless.native().webViews.back()->requested.back() : headless.system().openedUrls.back();
    EXPECT_EQ(url, baseUrl + "/mobile_auth.php?action=start&app=trainer&state=" + service.state + tail) << what;
    // Without this the next row's login would be refused as already open. The cancel itself
    // reports nothing, which the check after the loop relies on.
    auth_browser::cancel();
  }
  EXPECT_TRUE(results.empty());
}

TEST_F(AuthFixture, LanguageDefaultsToEnglish) {
  context->i18n = nullptr;
  auth_service::AuthService service(context);
  service.login(collect());
  EXPECT_TRUE(headless.system().openedUrls.back().ends_with("&locale=en"));
}

TEST_F(AuthFixture, StateIsFortyEightLettersFromTheSecureSource) {
  auth_service::AuthService service(context);
  std::vector<std::string> states;
  for (int i = 0; i < 2; ++i) {
    // The same seed before each draw would give equal states if they came from the runtime's
    // ordinary random generator.
    headless.runtime().seedRandom(1);
    states.push_back(auth_service::newState());
  }
  for (const auto& state : states) {
    EXPECT_EQ(state.size(), 48u);
    EXPECT_EQ(state.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << state;
  }
  EXPECT_NE(states[0], states[1]);
}

TEST_F(AuthFixture, SuccessfulSignInExchangesTheCodeThenChecksTheSession) {
  http.reply("POST", "action=exchange", {200, R"({"ok":true})", {{"Set-Cookie", "zem_token=z1.fresh; Path=/; HttpOnly"}}});
  http.reply("GET", "action=status", {200, R"({"ok":true,"user_id":5})"});
  auth_service::AuthService service(context);
  service.login(collect());
  // The code is decoded exactly once: one%2Btime becomes one+time, and a second decoding would
  // turn the plus into a space.
  openApp(callback("code=one%2Btime&state=" + service.state));
  // The browser stage is over as soon as the callback arrives, before the exchange is answered.
  EXPECT_FALSE(auth_browser::isPending());
  headless.flush();

  auto exchange = requestsTo("action=exchange");
  ASSERT_EQ(exchange.size(), 1u);
  EXPECT_EQ(exchange[0]->method, "POST");
  EXPECT_EQ(Json::parse(exchange[0]->body), (Json{{"app", "trainer"}, {"code", "one+time"}, {"state", service.state}}));
  auto status = requestsTo("action=status");
  ASSERT_EQ(status.size(), 1u);
  // The token set by the exchange reply must already be stored when the session check goes out.
  EXPECT_EQ(engine::headerValue(status[0]->headers, "Cookie"), "zem_token=z1.fresh");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
  // The login reports the body of the session check, not that of the exchange, which has no
  // user_id.
  EXPECT_EQ(results[0].data, (Json{{"ok", true}, {"user_id", 5}}));
}

// The request's own ok decides, not the ok field in the body: the failed row holds a good id and
// still gives nothing. Ids may come as number or text, so "12" gives 12, while 0 and 2.5 are
// rejected.
TEST(AuthServiceConfirmedUser, TheSessionCheckNamesAWholeIdAboveZero) {
  struct Case {
    const char* what;
    bool ok;
    std::optional<Json> data;
    std::optional<std::int64_t> expected;
  };
  for (const auto& [what, ok, data, expected] : std::vector<Case>{
           {"number", true, Json{{"ok", true}, {"user_id", 5}}, 5},
           {"text", true, Json{{"ok", true}, {"user_id", "12"}}, 12},
           {"missing", true, Json{{"ok", true}}, std::nullopt},
           {"zero", true, Json{{"user_id", 0}}, std::nullopt},
           {"fraction", true, Json{{"user_id", 2.5}}, std::nullopt},
           {"no record", true, Json::array({5}), std::nullopt},
           {"empty body", true, std::nullopt, std::nullopt},
           {"failed check", false, Json{{"user_id", 5}}, std::nullopt},
       }) {
    zem::net::RequestResult checked;
    checked.ok = ok;
    checked.data = data;
    EXPECT_EQ(auth_service::confirmedUserId(checked), expected) << what;
  }
}

// An error in the callback is reported without looking at the state; a code is accepted only with
// the state that was sent. A missing state counts as a mismatch.
TEST_F(AuthFixture, BrowserFailuresEndTheLogin) {
  struct Case {
    const char* what;
    std::string query;  // STATE stands for the state sent
    std::string code;
  };
  for (const auto& [what, query, code] : std::vector<Case>{
           {"error only", "error=access_denied", "access_denied"},
           {"decoded error", "error=user+left%21", "user left!"},
           {"neither code nor error", "state=STATE", "invalid_callback"},
           {"state differs", "code=c&state=WRONG", "state_mismatch"},
           {"state missing", "code=c", "state_mismatch"},
       }) {
    results.clear();
    auth_service::AuthService service(context);
    service.login(collect());
    std::string filled = query;
    if (auto at = filled.find("STATE"); at != std::string::npos) filled.replace(at, 5, service.state);
    // True means the URL belonged to this login, even though the login then fails.
    EXPECT_TRUE(service.handleLaunchUrl(callback(filled))) << what;
    headless.flush();
    ASSERT_EQ(results.size(), 1u) << what;
    EXPECT_FALSE(results[0].ok) << what;
    EXPECT_EQ(results[0].code, code) << what;
  }
  EXPECT_TRUE(requestsTo("action=exchange").empty());
}

TEST_F(AuthFixture, ForeignOrLateCallbacksAreNotHandled) {
  auth_service::AuthService service(context);
  EXPECT_FALSE(service.handleLaunchUrl(callback("code=c&state=S")));
  service.login(collect());
  // Another edition's scheme, a single slash after the colon, and the simulator's web callback
  // outside a simulator: none may end the waiting login.
  for (const std::string url : {"zembrik-nutrition://auth?code=c", "zembrik-trainer:/auth?code=c",
                                "https://zembrik.example/mobile_auth.php?action=simulator_callback&code=c"}) {
    EXPECT_FALSE(service.handleLaunchUrl(url)) << url;
  }
  EXPECT_TRUE(auth_browser::isPending());

  service.cancelLogin();
  EXPECT_FALSE(service.handleLaunchUrl(callback("code=c&state=" + service.state)));
  openApp(callback("code=c&state=" + service.state));
  // Runs past the 900000 ms limit to show that the cancel also stopped the timeout.
  headless.advance(1000000);
  EXPECT_TRUE(results.empty());
}

TEST_F(AuthFixture, CancelPastTheBrowserStillKeepsTheLoginSilent) {
  struct Case {
    const char* what;
    bool exchangeAnswered;  // else the cancel comes while the exchange is out
  };
  for (const auto& [what, exchangeAnswered] : std::vector<Case>{{"exchanging", false}, {"checking", true}}) {
    auth_service::AuthService service(context);
    service.login(collect());
    openApp(callback("code=c&state=" + service.state));
    ASSERT_EQ(http.pending().size(), 1u) << what;
    if (exchangeAnswered) {
      // Answering the exchange moves the login on, so the one request now pending is the session
      // check.
      http.answer(http.pending().front(), {200, "{}"});
      headless.flush();
      ASSERT_EQ(http.pending().size(), 1u) << what;
    }
    service.cancelLogin();
    // The request is still listed after the cancel and gets its answer; the login has to ignore
    // it.
    http.answer(http.pending().front(), {200, "{}"});
    headless.flush();
    EXPECT_TRUE(http.pending().empty()) << what;  // a cancelled exchange leads to no session check
    EXPECT_TRUE(results.empty()) << what;
  }
}

TEST_F(AuthFixture, TimesOutAfterFifteenMinutes) {
  auth_service::AuthService service(context);
  service.login(collect());
  // 15 minutes are 900000 ms, so one millisecond before the limit nothing may be reported.
  headless.advance(899999);
  EXPECT_TRUE(results.empty());
  headless.advance(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "browser_callback_timeout");
  EXPECT_FALSE(service.handleLaunchUrl(callback("code=c&state=" + service.state)));
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AuthFixture, SecondLoginIsRefusedAndTheFirstGoesOn) {
  http.reply("POST", "action=exchange", {200, "{}"});
  http.reply("GET", "action=status", {200, "{}"});
  auth_service::AuthService service(context);
  service.login(collect());
  // Taken from the opened URL, so it is the first login's state whatever the second call does to
  // the service.
  std::string first = stateOf(headless.system().openedUrls.back());
  std::vector<zem::net::RequestResult> second;
  service.login([&](zem::net::RequestResult result) { second.push_back(std::move(result)); });
  // The refusal arrives at once, without a flush, and goes only to the second callback.
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].code, "already_open");
  EXPECT_EQ(headless.system().openedUrls.size(), 1u);

  openApp(callback("code=c&state=" + first));
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
}

TEST_F(AuthFixture, BrowserThatCannotOpenAnswersAtOnce) {
  headless.system().openUrlAnswer = false;
  auth_service::AuthService service(context);
  service.login(collect());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "browser_unavailable");
  // The failed opening must leave no login behind, or the next attempt would be refused.
  EXPECT_FALSE(auth_browser::isPending());
}

TEST_F(AuthFixture, FailedExchangeOrSessionCheckEndsTheLogin) {
  struct Case {
    const char* what;
    engine::headless::ScriptedReply exchange;
    std::optional<engine::headless::ScriptedReply> status;
    int resultStatus;
    std::string code;
  };
  // A refused exchange passes on the code from its body, an unreachable one gives status 0 and
  // network_error, and a 401 without a code in its body becomes http_error.
  for (const auto& [what, exchange, status, resultStatus, code] : std::vector<Case>{
           {"exchange refused", {400, R"({"code":"invalid_code"})"}, std::nullopt, 400, "invalid_code"},
           {"exchange unreachable", {0, "", {}, true}, std::nullopt, 0, "network_error"},
           {"session check 401", {200, "{}", {{"Set-Cookie", "zem_token=z1.t"}}}, engine::headless::ScriptedReply{401, "{}"}, 401,
            "http_error"},
       }) {
    results.clear();
    zem::net::session_store::reset();
    // Requests pile up over the rows, so each row counts only the checks added since this point:
    // one when the exchange succeeded, none otherwise.
    auto checksBefore = requestsTo("action=status").size();
    http.reply("POST", "action=exchange", exchange);
    if (status) http.reply("GET", "action=status", *status);
    auth_service::AuthService service(context);
    service.login(collect());
    openApp(callback("code=c&state=" + service.state));
    headless.flush();
    ASSERT_EQ(results.size(), 1u) << what;
    EXPECT_FALSE(results[0].ok) << what;
    EXPECT_EQ(results[0].status, resultStatus) << what;
    EXPECT_EQ(results[0].code, code) << what;
    EXPECT_EQ(requestsTo("action=status").size() - checksBefore, status ? 1u : 0u) << what;
  }
  // The 401 of the session check made the client forget the token the exchange had brought.
  EXPECT_EQ(zem::net::session_store::token(), std::nullopt);
}

TEST_F(AuthFixture, LoginWithoutEditionIdRaises) {
  context->appId.clear();
  auth_service::AuthService service(context);
  // EXPECT_THROW compares only the type, so the inner catch checks the message and throws again.
  // The error comes straight out of login and not through the callback.
  EXPECT_THROW(
      {
        try {
          service.login(collect());
        } catch (const zem::Error& error) {
          EXPECT_STREQ(error.what(), "auth app id is required");
          throw;
        }
      },
      zem::Error);
}

TEST_F(AuthFixture, StatusAndLogoutCallTheEndpoint) {
  zem::net::session_store::storeToken("z1.held");
  http.reply("GET", "action=status", {200, "{}"});
  http.reply("POST", "action=logout", {200, "{}", {{"Set-Cookie", "PHPSESSID=s9"}}});
  auth_service::AuthService service(context);
  service.hasSession(collect());
  service.logout(collect());
  headless.flush();
  EXPECT_EQ(http.requests().at(0).url, baseUrl + "/mobile_auth.php?action=status");
  EXPECT_EQ(http.requests().at(0).method, "GET");
  EXPECT_EQ(http.requests().at(1).url, baseUrl + "/mobile_auth.php?action=logout");
  EXPECT_EQ(http.requests().at(1).body, "{}");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ok && results[1].ok);
  // The held token is gone after the logout and only the cookie from its reply is left to send.
  EXPECT_EQ(zem::net::http_client::cookieHeader(), "PHPSESSID=s9");
}

}  // namespace
