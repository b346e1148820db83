/*
 * Gives the sign-in tests a trainer context on a headless runtime with a scripted HTTP client.
 * Tests start a login with collect, read the state from the service or the opened URL, and send
 * the browser's answer back through openApp. The session store and the pending browser login live
 * outside the fixture, so both are cleared around each test.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/auth/auth_browser.hpp"
#include "src/auth/auth_service.hpp"
#include "src/core/app_context.hpp"
#include "src/net/session_store.hpp"

namespace zem::auth::testing {

inline const std::string baseUrl = "https://zembrik.example";

// A trainer-edition context on a fresh runtime; nothing pending, no session held.
struct AuthFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  // Refers into headless and therefore has to be declared after it.
  engine::headless::ScriptedHttp& http = headless.http();
  // The context keeps a plain pointer to this lookup, so it is declared earlier and destroyed
  // later than the context.
  i18n::runtime::MessageLookup lookup;
  core::app_context::AppContextPtr context;
  std::vector<net::RequestResult> results;

  void SetUp() override {
    net::session_store::reset();
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "development";
    options.manifest = Json::object();
    options.serverBaseUrl = baseUrl;
    context = core::app_context::create(std::move(options));
    lookup.setLocale("de");
    context->i18n = &lookup;
  }
  void TearDown() override {
    // A login left waiting would make the next test's login answer already_open.
    auth_browser::cancel();
    net::session_store::reset();
  }

  // Every answer is appended, so the size of results also shows a login that answered twice or not
  // at all.
  net::http_client::Callback collect() {
    return [this](net::RequestResult result) { results.push_back(std::move(result)); };
  }
  void openApp(const std::string& url) { headless.runtime().systemEvent("applicationOpen", url); }
  std::string callback(const std::string& query) { return "zembrik-trainer://auth?" + query; }
  // The state of the start URL the system browser was sent to.
  static std::string stateOf(const std::string& startUrl) {
    // The URL must contain "&state=", which is 7 characters long; "&state=ABC&locale=de" gives
    // "ABC".
    auto at = startUrl.find("&state=") + 7;
    return startUrl.substr(at, startUrl.find('&', at) - at);
  }
  // The pointers lead into the recorded request list, so call this once the requests of interest
  // have gone out.
  std::vector<const engine::headless::RecordedRequest*> requestsTo(const std::string& part) {
    std::vector<const engine::headless::RecordedRequest*> found;
    for (const auto& request : http.requests()) {
      if (request.url.find(part) != std::string::npos) found.push_back(&request);
    }
    return found;
  }
};

}  // namespace zem::auth::testing
