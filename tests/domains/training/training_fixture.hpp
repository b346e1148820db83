/*
 * Supplies the training tests with a reference document and a fixture that gathers results and
 * reads back what was sent. A test passes `collect()` as the callback, lets the scripted engine
 * answer and looks in `results`; the sent headers and forms are read from the recorded requests by
 * an index that counts from 0.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/net/request_result.hpp"
#include "src/net/session_store.hpp"
#include "tests/support/context_fixture.hpp"

namespace zem::domains::training::testing {

using zem::testing::baseUrl;

// A reference document that passes the checks: 45 muscles in ten groups of 5 x 5 and 5 x 4.
inline Json validReference() {
  Json muscles = Json::array(), levels = Json::array();
  for (int i = 0; i < 45; ++i) {
    muscles.push_back("muscle " + std::to_string(i));
    levels.push_back(1 + i % 3);
  }
  Json types = Json::array(), counts = Json::array();
  for (int i = 0; i < 10; ++i) {
    types.push_back("group " + std::to_string(i));
    counts.push_back(i < 5 ? 5 : 4);
  }
  return {{"MUSCLES", muscles},
          {"MUSCLE_LEVELS", levels},
          {"MUSCLE_GROUP_TYPES", types},
          {"MUSCLE_GROUP_COUNTS", counts},
          {"PULL_PUSH_LEGS", {{"bench_press", "push"}}},
          {"EXERCISES_GROUP_USED", Json::object()},
          {"MUSCLES_EXERCISES", Json::object()},
          {"EXERCISES", {{{"name", "bench_press"}, {"steps", "barbell"}, {"reps", {6, 10}}}}},
          {"STEPS", {{"barbell", {20, 22.5, 25}}}}};
}

// A fresh runtime, no stored session, and an app context speaking German.
struct TrainingFixture : zem::testing::ContextFixture {
  std::vector<net::RequestResult> results;

  std::function<void(net::RequestResult)> collect() {
    // The callback holds `this`, so it must not run after the fixture is gone. Results are added
    // in the order of the answers, not of the requests.
    return [this](net::RequestResult result) { results.push_back(std::move(result)); };
  }
  static engine::headless::ScriptedReply json(const Json& body, int status = 200) { return {status, body.dump()}; }
  std::optional<std::string> sentHeader(std::size_t index, const std::string& name) const {
    return engine::headerValue(http.requests().at(index).headers, name);
  }

  // The fields of a form body sent, percent-decoded.
  std::map<std::string, std::string> sentForm(std::size_t index) const {
    std::map<std::string, std::string> fields;
    const std::string& body = http.requests().at(index).body;
    std::size_t start = 0;
    // An empty body passes once and yields no field. For "a=1&b=2" the pairs start at 0 and 4,
    // then `start` becomes 8, past the size of 7, and the loop ends.
    while (start <= body.size()) {
      std::size_t end = body.find('&', start);
      if (end == std::string::npos) end = body.size();
      std::string pair = body.substr(start, end - start);
      auto equals = pair.find('=');
      // The split is at the first '=', so a value may hold more of them; a pair without one is
      // skipped, and a repeated name keeps its last value.
      if (equals != std::string::npos) fields[decoded(pair.substr(0, equals))] = decoded(pair.substr(equals + 1));
      start = end + 1;
    }
    return fields;
  }

 private:
  static std::string decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Two characters must follow the '%': in "%41" the check is 2 < 3. A '%' nearer the end is
      // copied as it is, and so is a '+'.
      if (text[i] == '%' && i + 2 < text.size()) {
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  }
};

}  // namespace zem::domains::training::testing
