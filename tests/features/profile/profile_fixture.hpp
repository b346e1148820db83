#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/net/request_result.hpp"
#include "src/net/session_store.hpp"

namespace zem::features::profile::testing {

inline const std::string baseUrl = "https://zembrik.example";

// A fresh runtime on 2026-01-01 (UTC) and an app context whose language is German.
struct ProfileFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  engine::headless::ScriptedHttp& http = headless.http();
  i18n::runtime::MessageLookup lookup;
  core::app_context::AppContextPtr context;

  ProfileFixture() {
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
  ~ProfileFixture() override { net::session_store::reset(); }

  static engine::headless::ScriptedReply json(const Json& body, int status = 200) { return {status, body.dump()}; }

  // The value of one field of a form body, percent-decoded; none when the field is absent.
  static std::optional<std::string> formValue(const std::string& body, const std::string& key) {
    std::size_t at = 0;
    while (at <= body.size()) {
      std::size_t end = body.find('&', at);
      if (end == std::string::npos) end = body.size();
      std::string pair = body.substr(at, end - at);
      if (pair.starts_with(key + "=")) {
        std::string raw = pair.substr(key.size() + 1), text;
        for (std::size_t i = 0; i < raw.size(); ++i) {
          if (raw[i] == '%' && i + 2 < raw.size()) {
            text += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
          } else {
            text += raw[i];
          }
        }
        return text;
      }
      at = end + 1;
    }
    return std::nullopt;
  }
};

}  // namespace zem::features::profile::testing
