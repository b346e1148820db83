#pragma once
// A seeded stand-in on a free port with a clock the test sets, and a client that signs in the
// way the app does (the page's form, then the exchange).
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "tests/support/local_client.hpp"
#include "tests/tools/stand_in/signed_in_page.hpp"
#include "tools/stand_in/service.hpp"

namespace zem::stand_in::testing {

inline constexpr const char* demoPassword = "zembrik-demo";
// The cookie by which a coach's request names the seeded athlete (id 1) as its subject.
inline constexpr const char* athleteCookie = "; zem_trainer_target_user_id=1";
inline constexpr const char* state = "QWERTYUIOPASDFGHJKLZXCVBNMQWERTYUIOPASDFGHJKLZXC";

struct FormAnswer {
  int status = 0;
  Json body;
};

class StandInFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceOptions options;
    options.seed = true;
    options.today = "2026-03-10";
    options.clock = [this] { return now.load(); };
    configure(options);
    service = std::make_unique<Service>(options);
    addRoutes(*service);
    port = service->start(0);
    client = std::make_unique<zem::testing::LocalClient>("127.0.0.1", port);
  }
  void TearDown() override { service->stop(); }

  // For a test's own probe endpoints, added before the server starts.
  virtual void addRoutes(Service&) {}
  // For a test's own options (its switches), before the service is made.
  virtual void configure(ServiceOptions&) {}

  static std::string form(const std::string& login, const std::string& password, const std::string& app = "trainer",
                          const std::string& withState = state) {
    return "login=" + login + "&password=" + password + "&app=" + app + "&state=" + withState;
  }

  httplib::Result postPage(const std::string& body, const httplib::Headers& headers = {}) {
    return client->Post("/mobile_auth.php?action=start", headers, body, "application/x-www-form-urlencoded");
  }

  static std::optional<Callback> callbackOf(const httplib::Result& reply) { return callbackOnPage(reply); }

  Callback signInOnPage(const std::string& login = "athlete%40example.org") {
    auto callback = callbackOf(postPage(form(login, demoPassword)));
    if (!callback) ADD_FAILURE() << "no callback for " << login;
    return callback.value_or(Callback{});
  }

  httplib::Result exchange(const std::string& code, const std::string& withState = state,
                           const std::string& app = "trainer") {
    std::string body = "{\"app\":\"" + app + "\",\"code\":\"" + code + "\",\"state\":\"" + withState + "\"}";
    return client->Post("/mobile_auth.php?action=exchange", body, "application/json");
  }

  // The zem_token value that a reply sets, or empty.
  static std::string tokenOf(const httplib::Result& reply) {
    for (const auto& [name, value] : reply->headers) {
      if (name == "Set-Cookie" && value.rfind("zem_token=", 0) == 0) return value.substr(10, value.find(';') - 10);
    }
    return {};
  }

  std::string signIn(const std::string& login = "athlete%40example.org") {
    return tokenOf(exchange(signInOnPage(login).code));
  }

  static httplib::Headers withToken(const std::string& token, const std::string& more = {}) {
    return {{"Cookie", "zem_token=" + token + more}};
  }

  // A form POST as the app sends it (locale first, JSON values as their text) and its answer.
  FormAnswer postForm(const std::string& path, const std::string& token, const Json& fields,
                      const std::string& cookies = {}) {
    std::string body = "locale=en";
    for (const auto& [key, value] : fields.items()) {
      std::string text = value.is_string() ? value.get<std::string>() : value.dump();
      body += "&" + key + "=" + httplib::detail::encode_query_param(text);
    }
    auto reply = client->Post(path, withToken(token, cookies), body, "application/x-www-form-urlencoded");
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }

  std::atomic<std::int64_t> now{1'770'000'000};
  std::unique_ptr<Service> service;
  int port = 0;
  std::unique_ptr<zem::testing::LocalClient> client;
};

// A row of a refusals table: a form request the stand-in must refuse and how.
struct Refusal {
  const char* shows;
  std::string token;
  Json fields;
  std::string cookies;
  int status;
  const char* code;  // null where the refusal's body names none
};

inline void expectRefused(const Refusal& row, const FormAnswer& answer) {
  EXPECT_EQ(answer.status, row.status) << row.shows << " " << answer.body;
  if (row.code) {
    EXPECT_EQ(answer.body["code"], row.code) << row.shows;
  }
}

// The seeded athlete and their coach, both signed in.
class AthleteAndCoachFixture : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    athlete = signIn();
    coach = signIn("coach%40example.org");
  }
  // The entry of a listing's "items" with the key, or null.
  static const Json* itemWithKey(const Json& listing, const std::string& key) {
    for (const Json& entry : listing["items"])
      if (entry["key"] == key) return &entry;
    return nullptr;
  }

  std::string athlete, coach;
};

}  // namespace zem::stand_in::testing
