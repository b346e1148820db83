/*
 * Gives nutrition tests a common base: json builds a scripted reply, and the other helpers read
 * back the requests that http recorded.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "src/net/request_result.hpp"
#include "src/net/session_store.hpp"
#include "tests/support/context_fixture.hpp"

namespace zem::domains::nutrition::testing {

using zem::testing::baseUrl;

// A fresh runtime whose local date is 2026-01-01, and an app context speaking German.
struct NutritionFixture : zem::testing::ContextFixture {
  NutritionFixture() {
    // The 1 overwrites a zone already set on the machine, and tzset makes the C library pick it
    // up, so local dates do not depend on where the tests run.
    setenv("TZ", "UTC", 1);
    tzset();
  }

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
