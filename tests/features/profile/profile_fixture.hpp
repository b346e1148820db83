#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "src/net/request_result.hpp"
#include "src/net/session_store.hpp"
#include "tests/support/context_fixture.hpp"

namespace zem::features::profile::testing {

using zem::testing::baseUrl;

// A fresh runtime on 2026-01-01 (UTC) and an app context whose language is German.
struct ProfileFixture : zem::testing::ContextFixture {
  ProfileFixture() {
    setenv("TZ", "UTC", 1);
    tzset();
  }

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
