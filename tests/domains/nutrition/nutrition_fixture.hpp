#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/net/request_result.hpp"
#include "src/net/session_store.hpp"

namespace zem::domains::nutrition::testing {

inline const std::string baseUrl = "https://zembrik.example";

// A fresh runtime whose local date is 2026-01-01, and an app context speaking German.
struct NutritionFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  engine::headless::ScriptedHttp& http = headless.http();
  i18n::runtime::MessageLookup lookup;
  core::app_context::AppContextPtr context;

  NutritionFixture() {
    setenv("TZ", "UTC", 1);
    tzset();
    net::session_store::reset();
    lookup.setLocale("de");
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "test";
    options.manifest = {{"id", "trainer"}};
    options.serverBaseUrl = baseUrl;
    context = core::app_context::create(options);
    context->i18n = &lookup;
  }
  ~NutritionFixture() override { net::session_store::reset(); }

  static engine::headless::ScriptedReply json(const Json& body, int status = 200, double delayMs = 0) {
    return {status, body.dump(), {}, false, {}, delayMs};
  }
  Json sentBody(std::size_t index) const { return Json::parse(http.requests().at(index).body); }
  Json lastBody() const { return Json::parse(http.last().body); }
  std::optional<std::string> sentHeader(std::size_t index, const std::string& name) const {
    return engine::headerValue(http.requests().at(index).headers, name);
  }
};

}  // namespace zem::domains::nutrition::testing
