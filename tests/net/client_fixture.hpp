/*
 * Runs client tests against a scripted HTTP layer instead of the network. A test scripts replies
 * on http, sends through the client with collect() as callback, flushes headless to deliver the
 * answers, then reads results and the recorded requests. The session store is process-wide, so it
 * is reset before and after each case.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/headless/headless_runtime.hpp"
#include "src/net/http_client.hpp"
#include "src/net/session_store.hpp"

namespace zem::net::testing {

inline const std::string baseUrl = "https://zembrik.example";

// A fresh runtime and a fresh process-wide session for every case.
struct ClientFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  // Refers into headless, so it has to stay declared after it: members are initialized in
  // declaration order.
  engine::headless::ScriptedHttp& http = headless.http();
  std::vector<RequestResult> results;

  void SetUp() override { session_store::reset(); }
  void TearDown() override { session_store::reset(); }

  http_client::Callback collect() {
    return [this](RequestResult result) { results.push_back(std::move(result)); };
  }
  std::string documentPath(std::string_view name) {
    return *headless.runtime().files().pathFor(std::string(name), engine::Dir::documents);
  }
  std::string tokenPath() { return documentPath(session_store::tokenFileName); }
  void writeDocument(std::string_view name, const std::string& content) {
    std::ofstream(documentPath(name), std::ios::binary) << content;
  }
  std::optional<std::string> tokenFile() {
    auto read = headless.runtime().files().read(tokenPath());
    return read.ok ? std::optional(read.data) : std::nullopt;
  }
  std::optional<std::string> sentHeader(const std::string& name, std::size_t index) {
    return engine::headerValue(http.requests().at(index).headers, name);
  }
  std::optional<std::string> lastHeader(const std::string& name) {
    // With nothing sent yet, size() - 1 wraps to a huge index and at() throws instead of reading
    // out of range.
    return sentHeader(name, http.requests().size() - 1);
  }
  static engine::headless::ScriptedReply setting(const std::string& cookie, int status = 200) {
    return {status, "{}", {{"Set-Cookie", cookie}}};
  }
};

}  // namespace zem::net::testing
