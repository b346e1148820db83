#pragma once
// A signed-in feature's world without the shell: a fresh headless runtime over the built
// resources, the process's settings and message lookup in English, and an app context.
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/net/session_store.hpp"
#include "src/ui/design/theme.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::features::testing {

inline const std::string serviceUrl = "https://zembrik.example";

struct FeatureFixture : ::testing::Test {
  FeatureFixture() : headless(zem::build_paths::resourceDir()) {
    net::session_store::reset();
    // The coordinator outlives each test's clock: start it over on this one.
    core::polling_coordinator::instance().setActive(false);
    core::polling_coordinator::instance().setActive(true);
    settings.configure({.appId = "trainer"});
    lookup.configure({.appId = "trainer", .owners = std::vector<std::string>{"trainer", "common"}, .locale = "en"});
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "production";
    options.manifest = Json{{"id", "trainer"}, {"display_name", "Zembrik Trainer"}};
    options.settings = &settings;
    options.serverBaseUrl = serviceUrl;
    options.theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
    context = core::app_context::create(std::move(options));
    context->i18n = &lookup;
  }
  ~FeatureFixture() override {
    context->destroy();
    core::polling_coordinator::instance().setActive(false);
    core::polling_coordinator::instance().setActive(true);
    net::session_store::reset();
  }

  // The form fields of a recorded request body.
  static std::string body(const engine::headless::RecordedRequest& request) { return request.body; }
  std::size_t sent(const std::string& urlPart) const {
    std::size_t count = 0;
    for (const auto& request : http.requests()) count += request.url.find(urlPart) != std::string::npos;
    return count;
  }

  engine::headless::HeadlessRuntime headless;
  engine::Runtime& rt = headless.runtime();
  engine::headless::ScriptedHttp& http = headless.http();
  core::local_settings::LocalSettings settings;
  i18n::runtime::MessageLookup& lookup = i18n::runtime::instance();
  core::app_context::AppContextPtr context;
};

}  // namespace zem::features::testing
