#pragma once
// The ground most service and controller suites stand on: a headless runtime with scripted
// HTTP, no stored session, and a trainer app context speaking German at a fixed base URL.
#include <gtest/gtest.h>

#include <string>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/net/session_store.hpp"

namespace zem::testing {

inline const std::string baseUrl = "https://zembrik.example";

// A trainer app context in the test environment, speaking to the service at the address.
inline core::app_context::AppContextPtr trainerContext(const std::string& serviceUrl) {
  core::app_context::Options options;
  options.appId = "trainer";
  options.environment = "test";
  options.manifest = {{"id", "trainer"}};
  options.serverBaseUrl = serviceUrl;
  return core::app_context::create(options);
}

struct ContextFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  engine::headless::ScriptedHttp& http = headless.http();
  i18n::runtime::MessageLookup lookup;
  core::app_context::AppContextPtr context;

  ContextFixture() {
    net::session_store::reset();
    lookup.setLocale("de");
    context = trainerContext(baseUrl);
    context->i18n = &lookup;
  }
  ~ContextFixture() override { net::session_store::reset(); }
};

}  // namespace zem::testing
