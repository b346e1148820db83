#pragma once
// Small web catalogs for the chart models' texts, and the process lookup reading them in English.
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/i18n/runtime/catalog_fixture.hpp"

namespace zem::domains::training::graphs::testing {

inline std::string writeCatalogs(const i18n::runtime::testing::CatalogFolder& folder) {
  folder.write("i18n/web/en/graphs.json",
               R"({"shared":{"plan_number":"Plan #{n}","workout_number":"Workout {n}"},)"
               R"j("user":{"athlete_suffix":" (athlete)","you":"You {login} - {role}{suffix}"}})j");
  folder.write("i18n/web/en/public_user.json", R"({"roles":{"trainer":"Coach","athlete":"Athlete"}})");
  folder.write("i18n/web/en/exercises.json", R"({"bench_press":"Bench press","my_curl":"Catalog curl"})");
  folder.write("i18n/web/en/gwave.json", R"({"total_chart":"Aggregate chart","total_subtitle":"Aligned"})");
  return folder.path();
}

// Sessions of one set of 30 repetitions, whose estimate is twice the load.
inline Json sessionsWithBest(const std::vector<double>& estimates) {
  Json sessions = Json::array();
  for (double estimate : estimates) sessions.push_back({{{"rep", 30}, {"weight", estimate / 2}}});
  return sessions;
}

struct GraphsFixture : ::testing::Test {
  i18n::runtime::testing::CatalogFolder folder;
  engine::headless::HeadlessRuntime headless{writeCatalogs(folder)};

  GraphsFixture() { i18n::runtime::instance().configure({.appId = "trainer", .locale = "en"}); }
  ~GraphsFixture() override { i18n::runtime::instance() = {}; }
};

}  // namespace zem::domains::training::graphs::testing
