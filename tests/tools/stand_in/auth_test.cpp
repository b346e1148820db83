#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;

// Follows one sign-in from start to end; each step uses what the one before it returned.
TEST_F(StandInFixture, SignInRoundTripGivesATokenThatTheStatusAcceptsUntilLogout) {
  auto page = client->Get(std::string("/mobile_auth.php?action=start&app=trainer&locale=en&state=") + state);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find(std::string("name=\"state\" value=\"") + state + "\""), std::string::npos);
  EXPECT_NE(page->body.find("action=\"/mobile_auth.php?action=start\""), std::string::npos);

  Callback callback = signInOnPage();
  EXPECT_EQ(callback.state, state);
  auto exchanged = exchange(callback.code);
  ASSERT_EQ(exchanged->status, 200);
  std::string token = tokenOf(exchanged);
  EXPECT_TRUE(std::regex_match(token, std::regex("z1\\.[A-Za-z0-9_-]+"))) << token;
  bool httpOnly = false, session = false;
  // A reply can carry several Set-Cookie headers, so all of them are looked through. HttpOnly and
  // the path must stand in the token's own cookie, not just somewhere in the reply.
  for (const auto& [name, value] : exchanged->headers) {
    if (name != "Set-Cookie") continue;
    if (value.rfind("zem_token=", 0) == 0) httpOnly = value.find("; HttpOnly") != std::string::npos &&
                                                      value.find("; Path=/") != std::string::npos;
    if (value.rfind("PHPSESSID=", 0) == 0) session = true;
  }
  EXPECT_TRUE(httpOnly);
  EXPECT_TRUE(session);

  EXPECT_EQ(client->Get("/mobile_auth.php?action=status", withToken(token))->status, 200);
  auto out = client->Post("/mobile_auth.php?action=logout", withToken(token), "{}", "application/json");
  ASSERT_EQ(out->status, 200);
  bool ended = false;
  for (const auto& [name, value] : out->headers) {
    // Max-Age=0 tells a browser to drop the cookie at once.
    if (name == "Set-Cookie" && value.rfind("zem_token=", 0) == 0) ended = value.find("; Max-Age=0") != std::string::npos;
  }
  EXPECT_TRUE(ended);
  // The token is sent again by hand, as a client that kept it would do: logout must end it in the
  // service and not only clear the cookie.
  EXPECT_EQ(client->Get("/mobile_auth.php?action=status", withToken(token))->status, 401);
}

TEST_F(StandInFixture, EveryDemoLoginSignsIn) {
  // The logins go into a form body as they are, so the @ is already written as %40.
  for (const char* login : {"athlete%40example.org", "coach%40example.org", "friend%40example.org",
                            "STRANGER%40example.org"}) {
    std::string token = signIn(login);
    EXPECT_EQ(client->Get("/mobile_auth.php?action=status", withToken(token))->status, 200) << login;
  }
}

TEST_F(StandInFixture, AWrongLoginShowsThePageAgainWithoutACallback) {
  // A wrong password, an unknown login, an empty password and a login that reads x' OR '1'='1 once
  // decoded all get the same status and message.
  for (const auto& body : {form("athlete%40example.org", "wrong"), form("nobody%40example.org", demoPassword),
                           form("athlete%40example.org", ""), form("x%27%20OR%20%271%27%3D%271", "x%27%20OR%20%271")}) {
    auto reply = postPage(body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 401) << body;
    EXPECT_FALSE(callbackOf(reply)) << body;
    EXPECT_NE(reply->body.find("Wrong login or password."), std::string::npos) << body;
    // The page has to carry the state again, or the next try could not lead back to the app's
    // request.
    EXPECT_NE(reply->body.find("name=\"state\""), std::string::npos) << body;
  }
}

TEST_F(StandInFixture, ACodeIsExchangedOnceForItsOwnStateAndAppWithinTwoMinutes) {
  struct Case {
    const char* what;
    // Gets an unused code and returns the status of the last exchange it makes.
    std::function<int(const Callback&)> use;
  };
  // A code lives 120 s, so 121 s is too late. The last case shows that a failed exchange uses the
  // code up as well: the second call has everything right and is still refused.
  std::vector<Case> cases = {
      {"replayed", [&](const Callback& c) { exchange(c.code); return exchange(c.code)->status; }},
      {"other state", [&](const Callback& c) { return exchange(c.code, "OTHERSTATE")->status; }},
      {"other app", [&](const Callback& c) { return exchange(c.code, state, "nutrition")->status; }},
      {"foreign code", [&](const Callback&) { return exchange("made-up-code-of-someone-else")->status; }},
      {"expired", [&](const Callback& c) { now += 121; return exchange(c.code)->status; }},
      {"used up by a mismatch",
       [&](const Callback& c) { exchange(c.code, "OTHERSTATE"); return exchange(c.code)->status; }},
  };
  for (const auto& [what, use] : cases) {
    // Each case signs in anew, so a 401 comes from its own misuse and not from an earlier one.
    EXPECT_EQ(use(signInOnPage()), 401) << what;
  }
  now += 0;
  Callback fresh = signInOnPage();
  // 119 s is one short of the limit. The clock was moved in a case above, but the code's age
  // counts from its own sign-in.
  now += 119;
  EXPECT_EQ(exchange(fresh.code)->status, 200) << "just in time";
}

TEST_F(StandInFixture, EndpointsWithoutAValidTokenAnswer401) {
  std::string token = signIn();
  // No cookie, an empty one, a made-up token, and a real token with one character too many or one
  // too few: nothing but the exact token may pass.
  for (const auto& cookie : {std::string(), std::string("zem_token="), std::string("zem_token=z1.forged"),
                             "zem_token=" + token + "x", "zem_token=" + token.substr(0, token.size() - 1)}) {
    httplib::Headers headers;
    if (!cookie.empty()) headers.emplace("Cookie", cookie);
    auto status = client->Get("/mobile_auth.php?action=status", headers);
    EXPECT_EQ(status->status, 401) << cookie;
    EXPECT_EQ(zem::Json::parse(status->body)["code"], "unauthorized");
    // Logout needs a valid session too, and does not answer a bad token as if it were already
    // signed out.
    EXPECT_EQ(client->Post("/mobile_auth.php?action=logout", headers, "{}", "application/json")->status, 401) << cookie;
  }
}

TEST_F(StandInFixture, TheBrowserStaysSignedInUnlessALoginIsForced) {
  auto first = postPage(form("coach%40example.org", demoPassword));
  std::string web;
  for (const auto& [name, value] : first->headers) {
    // Cuts the cookie at its first semicolon: name and value remain, as a browser sends them back,
    // without the attributes.
    if (name == "Set-Cookie" && value.rfind("zem_web=", 0) == 0) web = value.substr(0, value.find(';'));
  }
  ASSERT_FALSE(web.empty());
  std::string start = std::string("/mobile_auth.php?action=start&app=trainer&state=") + state;
  // No login is sent here; the cookie alone must be enough for a callback.
  auto again = client->Get(start, {{"Cookie", web}});
  auto callback = callbackOf(again);
  ASSERT_TRUE(callback);
  EXPECT_EQ(exchange(callback->code)->status, 200);
  // The same cookie goes along, so only force_login can be the reason for the form.
  auto forced = client->Get(start + "&force_login=1", {{"Cookie", web}});
  EXPECT_EQ(forced->status, 200);
  EXPECT_FALSE(callbackOf(forced));
  EXPECT_NE(forced->body.find("<form"), std::string::npos);
}

// The browser leaves the form once it has the app's link: the page says that sign-in is done.
TEST_F(StandInFixture, ASignedInPageSaysSoInsteadOfShowingTheFormAgain) {
  auto reply = postPage(form("athlete%40example.org", demoPassword));
  ASSERT_EQ(reply->status, 200);
  EXPECT_TRUE(callbackOf(reply));
  EXPECT_NE(reply->body.find("Sign-in complete"), std::string::npos);
  EXPECT_NE(reply->body.find("You can go back to the app."), std::string::npos);
  EXPECT_NE(reply->body.find("<a href=\"zembrik-trainer://auth?code="), std::string::npos);
  EXPECT_EQ(reply->body.find("<form"), std::string::npos);
  EXPECT_EQ(reply->body.find("password"), std::string::npos);
}

TEST_F(StandInFixture, TheSimulatorEndsOnTheCallbackPageOfTheService) {
  // The sign-in ends in a redirect here, so the target is read from the Location header instead of
  // a link on the page.
  auto reply = postPage(form("athlete%40example.org", demoPassword) + "&transport=simulator");
  std::string location = reply->get_header_value("Location");
  std::string prefix = "http://127.0.0.1:" + std::to_string(port) + "/mobile_auth.php?action=simulator_callback&code=";
  ASSERT_EQ(location.rfind(prefix, 0), 0u) << location;
  // The client already knows its host, so only the part from the path on is requested.
  EXPECT_EQ(client->Get(location.substr(location.find("/mobile_auth.php")))->status, 200);
}

TEST_F(StandInFixture, AStartWithoutAPlainAppOrStateIsRefused) {
  // The state is missing, the app is missing, the app holds characters of a URL, the state holds a
  // space.
  for (const char* query : {"app=trainer", "state=ABC", "app=evil://x&state=ABC", "app=trainer&state=A%20B"}) {
    EXPECT_EQ(client->Get(std::string("/mobile_auth.php?action=start&") + query)->status, 400) << query;
  }
}

}  // namespace

namespace {

using namespace zem::stand_in::testing;

// Returns every session cookie and not just the first, so that the caller can tell one from two.
// The name with its equals sign is 10 characters long: for "PHPSESSID=abc; Path=/" the semicolon
// is at 13, which leaves 3 characters, "abc". Without a semicolon the rest of the value is taken.
std::vector<std::string> sessionCookies(const httplib::Result& reply) {
  std::vector<std::string> found;
  for (const auto& [name, value] : reply->headers) {
    if (name == "Set-Cookie" && value.rfind("PHPSESSID=", 0) == 0) found.push_back(value.substr(10, value.find(';') - 10));
  }
  return found;
}

TEST_F(StandInFixture, TheExchangeStartsANewServerSessionOnceWhateverTheClientBrought) {
  for (const std::string& brought : {std::string(), std::string("PHPSESSID=chosen-by-someone-else")}) {
    // A code is good for one exchange, so each round signs in for its own.
    std::string body = zem::Json{{"app", "trainer"}, {"code", signInOnPage().code}, {"state", state}}.dump();
    httplib::Headers headers;
    if (!brought.empty()) headers.emplace("Cookie", brought);
    auto reply = client->Post("/mobile_auth.php?action=exchange", headers, body, "application/json");
    ASSERT_EQ(reply->status, 200) << brought;
    auto sessions = sessionCookies(reply);
    ASSERT_EQ(sessions.size(), 1u) << brought;
    // A session id that the client brings along must not become the id of the signed-in session,
    // or whoever chose it would know it.
    EXPECT_NE(sessions[0], "chosen-by-someone-else");
  }
}

}  // namespace
