/*
 * Drives the HTTP client against the scripted transport and checks both directions: the method,
 * URL, body and headers that go out, and the RequestResult that comes back. A request is recorded
 * as it is sent, so http.last() can be read at once, while its answer waits until the test flushes
 * the headless runtime. The Cookie header is put together from the session store, the derived
 * language and the caller's options, and the tests pin which parts go out and in what order.
 */
#include "src/net/http_client.hpp"

#include "tests/net/client_fixture.hpp"

namespace {

using namespace zem::net;
using namespace zem::net::testing;
using zem::Json;

TEST_F(ClientFixture, JsonRequestCarriesTheWireConventions) {
  http_client::RequestOptions options;
  options.timeout = 12.5;
  http_client::request(baseUrl, "/week_set_update.php", "POST", Json{{"set_id", 7}}, collect(), options);
  const auto& sent = http.last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://zembrik.example/week_set_update.php");
  EXPECT_EQ(sent.body, R"({"set_id":7})");
  EXPECT_EQ(sent.timeoutSeconds, 12.5);
  EXPECT_EQ(lastHeader("Accept"), "application/json");
  EXPECT_EQ(lastHeader("X-ZEM-Request"), "1");
  EXPECT_EQ(lastHeader("Content-Type"), "application/json");
  // With no token file, session cookie or locale there is nothing to send, and the header is left
  // out rather than sent empty.
  EXPECT_EQ(lastHeader("Cookie"), std::nullopt);

  // An empty method becomes GET. Without a body there is no Content-Type either, and default
  // options leave the timeout unset.
  http_client::request(baseUrl, "/reference.json", "", std::nullopt, collect());
  EXPECT_EQ(http.last().method, "GET");
  EXPECT_EQ(http.last().body, "");
  EXPECT_EQ(http.last().timeoutSeconds, std::nullopt);
  EXPECT_EQ(lastHeader("Content-Type"), std::nullopt);
}

TEST_F(ClientFixture, JsonBodyWithBrokenUtf8StillGoesOutAndIsAnswered) {
  http.reply("POST", "/note.php", {200, "{}"});
  // The byte C3 opens a two-byte UTF-8 sequence that the text never finishes. A strict JSON dump
  // would throw on it; here it goes out as the replacement character U+FFFD, bytes EF BF BD.
  http_client::request(baseUrl, "/note.php", "POST", Json{{"note", "caf\xC3"}}, collect());
  EXPECT_EQ(http.last().body, "{\"note\":\"caf\xEF\xBF\xBD\"}");
  headless.flush();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(ClientFixture, JoinsBaseUrlAndPathWithOneSlashRemoved) {
  struct Case {
    std::string base, url;
  };
  for (const auto& [base, url] : std::vector<Case>{
           {"https://h.example", "https://h.example/p?x=1"},
           {"https://h.example/", "https://h.example/p?x=1"},
           {"https://h.example//", "https://h.example//p?x=1"},
           {"", "/p?x=1"},
       }) {
    http_client::request(base, "/p?x=1", "GET", std::nullopt, collect());
    EXPECT_EQ(http.last().url, url) << base;
  }
}

TEST_F(ClientFixture, DerivesTheLanguageCookieAndHeader) {
  struct Case {
    const char* what;
    std::optional<Json> body;
    std::string path;
    std::optional<std::string> language;
  };
  // The language is the part of the locale before "-" or "_", in lower case. The body is asked
  // first, and a value that is too short, such as "x", counts as missing, so the query's DE gives
  // "de". The query name must match as a whole, which is why xlocale=en yields nothing.
  for (const auto& [what, body, path, language] : std::vector<Case>{
           {"region dropped", Json{{"locale", "pt-BR"}}, "/p", "pt"},
           {"upper case", Json{{"locale", "DE"}}, "/p", "de"},
           {"one letter falls back to the query", Json{{"locale", "x"}}, "/p?a=1&locale=DE", "de"},
           {"query after ?", std::nullopt, "/p?locale=uk_UA", "uk"},
           {"first of two", std::nullopt, "/p?x=1&locale=fr&y=2?locale=de", "fr"},
           {"body wins over query", Json{{"locale", "ka"}}, "/p?locale=en", "ka"},
           {"non-record body", Json::array({"en"}), "/p", std::nullopt},
           {"no locale", std::nullopt, "/p?xlocale=en", std::nullopt},
       }) {
    http_client::request(baseUrl, path, "POST", body, collect());
    EXPECT_EQ(lastHeader("Accept-Language"), language) << what;
    // Header and cookie go together: a request names its language in both or in neither.
    EXPECT_EQ(lastHeader("Cookie"), language ? std::optional("zem_locale=" + *language) : std::nullopt) << what;
  }
}

TEST_F(ClientFixture, FormRequestTakesTheLanguageFromItsFieldsOnly) {
  // The URL says fr and the fields say es-MX. The expected "es" shows that the fields decide,
  // while the body still carries the full es-MX.
  http_client::requestForm(baseUrl, "/diary_bootstrap.php?locale=fr", {{"week", 2}, {"locale", "es-MX"}}, collect());
  EXPECT_EQ(http.last().method, "POST");
  EXPECT_EQ(http.last().body, "locale=es-MX&week=2");
  EXPECT_EQ(lastHeader("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(lastHeader("Accept-Language"), "es");
  EXPECT_EQ(lastHeader("Cookie"), "zem_locale=es");

  // With no locale field the query's fr is still ignored, so neither the header nor the cookie
  // appears.
  http_client::requestForm(baseUrl, "/diary_bootstrap.php?locale=fr", Json::object(), collect());
  EXPECT_EQ(http.last().body, "");
  EXPECT_EQ(lastHeader("Accept-Language"), std::nullopt);
  EXPECT_EQ(lastHeader("Cookie"), std::nullopt);
}

TEST_F(ClientFixture, AppendsOnlyWellFormedOptionCookies) {
  writeDocument(session_store::tokenFileName, "z1.tok");
  http_client::RequestOptions options;
  // Unfit entries are dropped one by one without failing the request: a space in the value, a
  // hyphen in the name, an empty value. A hyphen inside a value is accepted, as in 1.2-rc_3, and
  // the number 42 is sent as text.
  options.cookies = {{"zem_trainer_target_user_id", 42},
                     {"spaced", "a b"},
                     {"bad-name", "1"},
                     {"empty", ""},
                     {"version", "1.2-rc_3"}};
  http_client::requestForm(baseUrl, "/p", {{"locale", "en"}}, collect(), options);
  // The order is part of the check: token, language, then the options in the order given.
  EXPECT_EQ(lastHeader("Cookie"), "zem_token=z1.tok; zem_locale=en; zem_trainer_target_user_id=42; version=1.2-rc_3");
}

TEST_F(ClientFixture, SessionCookiesStayOffPlainHttpHosts) {
  writeDocument(session_store::tokenFileName, "z1.tok");
  http.reply("GET", "/first", setting("PHPSESSID=s1"));
  http_client::request(baseUrl, "/first", "GET", std::nullopt, collect());
  // The reply's Set-Cookie reaches the session store only on delivery, so without this flush the
  // checks below would have no PHPSESSID to look for.
  headless.flush();

  // Over plain HTTP to a remote host the token and PHPSESSID are held back, but the language
  // cookie, which is no session data, still goes out. The form and multipart calls derive no
  // language here, so they send no Cookie at all.
  http_client::request("http://zembrik.example", "/p", "POST", Json{{"locale", "en"}}, collect());
  EXPECT_EQ(lastHeader("Cookie"), "zem_locale=en");
  http_client::requestForm("http://zembrik.example", "/p", Json::object(), collect());
  EXPECT_EQ(lastHeader("Cookie"), std::nullopt);
  http_client::requestMultipartDataUrl("http://zembrik.example", "/upload.php", Json::object(), "", "data:image/png;base64,YQ",
                                       "", collect());
  EXPECT_EQ(lastHeader("Cookie"), std::nullopt);

  // Loopback hosts are the exception: they get both session cookies over plain HTTP, with or
  // without a port.
  http_client::request("http://127.0.0.1:8080", "/p", "GET", std::nullopt, collect());
  EXPECT_EQ(lastHeader("Cookie"), "zem_token=z1.tok; PHPSESSID=s1");
  http_client::requestForm("http://localhost", "/p", Json::object(), collect());
  EXPECT_EQ(lastHeader("Cookie"), "zem_token=z1.tok; PHPSESSID=s1");
}

TEST_F(ClientFixture, BuildsTheRequestResult) {
  struct Case {
    const char* what;
    engine::headless::ScriptedReply reply;
    bool ok;
    int status;
    std::optional<Json> data;
    std::string code;
    // Holds the reply's error value when there is one, as JSON and not only as text: {"rev":3}
    // stays a record. A missing or null error gives the raw body, and a transport error gives the
    // platform's text.
    Json message;
  };
  // An empty body and a JSON null both leave data unset yet count as ok. The code is "http_error"
  // even on success when the reply names none, so ok has to be read first; a code that is not
  // text, such as false, is treated as missing.
  std::vector<Case> cases{
      {"ok without code", {200, R"({"ok":true})"}, true, 200, Json{{"ok", true}}, "http_error", R"({"ok":true})"},
      {"number body", {200, "42"}, true, 200, Json(42), "http_error", "42"},
      {"boolean body", {201, "true"}, true, 201, Json(true), "http_error", "true"},
      {"array body", {200, "[1]"}, true, 200, Json::array({1}), "http_error", "[1]"},
      {"null body", {200, "null"}, true, 200, std::nullopt, "http_error", "null"},
      {"empty body", {204, ""}, true, 204, std::nullopt, "http_error", ""},
      {"not JSON", {502, "<html>Bad gateway</html>"}, false, 502, std::nullopt, "http_error", "<html>Bad gateway</html>"},
      {"code and error", {409, R"({"code":"config_conflict","error":{"rev":3}})"}, false, 409,
       Json{{"code", "config_conflict"}, {"error", {{"rev", 3}}}}, "config_conflict", Json{{"rev", 3}}},
      {"false code and null error", {400, R"({"code":false,"error":null})"}, false, 400,
       Json{{"code", false}, {"error", nullptr}}, "http_error", R"({"code":false,"error":null})"},
      {"transport error", {0, "", {}, true, "connection refused"}, false, 0, std::nullopt, "network_error",
       "connection refused"},
  };
  for (const auto& c : cases) {
    http.reply("GET", "/case", c.reply);
    http_client::request(baseUrl, "/case", "GET", std::nullopt, collect());
    EXPECT_TRUE(results.empty()) << "answered inside the call: " << c.what;
    headless.flush();
    ASSERT_EQ(results.size(), 1u) << c.what;
    const auto& result = results.front();
    EXPECT_EQ(result.ok, c.ok) << c.what;
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.data, c.data) << c.what;
    EXPECT_EQ(result.code, c.code) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    // The vector is shared by all cases; a leftover result would break the next case's check that
    // nothing was answered inside the call.
    results.clear();
  }
}

TEST_F(ClientFixture, CancelledRequestIsNeverAnswered) {
  http.reply("GET", "/slow", {200, "{}", {}, false, "", 500});
  auto id = http_client::request(baseUrl, "/slow", "GET", std::nullopt, collect());
  headless.runtime().http().cancel(id);
  // Moves the clock past the reply's 500, so an answer that was merely delayed would show up here.
  headless.advance(1000);
  EXPECT_TRUE(results.empty());
}

}  // namespace
