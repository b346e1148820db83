/*
 * Runs the trainer edition's defaults and open tables through the settings store on a headless
 * runtime. The settings file in the documents directory is what carries state across a restart:
 * one test fills it through set, the other writes it by hand in restartWith. Both then call
 * configure and load before reading back, so get shows what a freshly started app would see.
 */
#include "apps/trainer/local_settings.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/headless/headless_runtime.hpp"
#include "src/core/local_settings.hpp"

namespace zem::apps::trainer::local_settings {
namespace {

class TrainerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Throws when an edition key collides with a common one.
    store.configure({.appId = "trainer", .defaults = defaults(), .openTables = openTables()});
  }

  void restartWith(const Json& file) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before load reads it.
    std::ofstream(rt.files().directory(engine::Dir::documents) + "/local_settings.json", std::ios::binary) << file.dump();
    store.configure({.appId = "trainer", .defaults = defaults(), .openTables = openTables()});
    ASSERT_EQ(store.load().state, "loaded");
  }

  // Declared before store so that the runtime exists first and is destroyed last.
  engine::headless::HeadlessRuntime rt;
  core::local_settings::LocalSettings store;
};

TEST_F(TrainerSettingsTest, EveryValueAScreenSetsIsAcceptedAndSurvivesARestart) {
  const Json values = {
      {"navigation", {{"version", 2}, {"home", "nutrition.today"}}},
      {"trainingWeekView", {{"progress", false}, {"advanced", true}}},
      {"trainingWeekSelection", 3},
      {"restTimer", {{"duration", 90}, {"endAt", 1767225690000}, {"remaining", 90}, {"running", true}}},
      {"trainerConsole", {{"complete", "yes"}, {"alerts", "no"}}},
      {"today", {{"showSavedMacros", true}, {"showMacroMass", false}, {"showEthanol", true}}},
      {"nutritionFoods", {{"showArchive", true}, {"sort", "name"}, {"pageSize", 40}, {"recipeDraft", {{"name", "soup"}}}}},
      {"nutritionGraph", {{"period", 30}, {"visible", {{"calories", true}, {"protein", false}}}}},
      {"nutritionWelcomeSeen", true},
      {"historyEditOwnerToken", "owner-token"},
  };
  for (const auto& [key, value] : values.items()) {
    auto result = store.set(key, value);
    EXPECT_TRUE(result.ok) << key << ": " << result.code;
  }
  // A second configure followed by load plays the restart; values held only in memory would not
  // show that set had written them.
  store.configure({.appId = "trainer", .defaults = defaults(), .openTables = openTables()});
  ASSERT_EQ(store.load().state, "loaded");
  for (const auto& [key, value] : values.items()) EXPECT_EQ(store.get(key), value) << key;
}

TEST_F(TrainerSettingsTest, OpenTablesAreTakenWholeOthersKeepTheirOwnKeys) {
  restartWith({{"today", Json::object()},
               {"nutritionGraph", {{"period", 7}}},
               {"trainerConsole", {{"complete", "yes"}, {"alerts", 3}, {"extra", "x"}}}});
  EXPECT_EQ(store.get("today"), Json::object());
  EXPECT_EQ(store.get("nutritionGraph"), (Json{{"period", 7}}));
  // This table is checked key by key: the text "yes" is kept, the number 3 gives way to the
  // default "any", and the unlisted key extra is dropped.
  EXPECT_EQ(store.get("trainerConsole"), (Json{{"complete", "yes"}, {"alerts", "any"}}));
  EXPECT_EQ(store.get("historyEditOwnerToken"), "");
  EXPECT_EQ(store.get("trainingWeekSelection"), 1);
}

}  // namespace
}  // namespace zem::apps::trainer::local_settings
