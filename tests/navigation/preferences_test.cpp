/*
 * Runs navigation preferences against a settings store on a headless runtime and checks each
 * change from several sides: the value in the store, the JSON in the settings file and the keys
 * announced to subscribers. A test puts an earlier value in place by writing the file and loading
 * it. From there normalize or replace resolves the value against the trainer schema, stores only
 * what differs from the defaults and answers with ok or a code.
 */
#include "src/navigation/preferences.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apps/trainer/local_settings.hpp"
#include "apps/trainer/navigation_schema.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "src/core/local_settings.hpp"
#include "src/navigation/json_values.hpp"
#include "tests/navigation/raises.hpp"

namespace zem::navigation::preferences {
namespace {

using json_values::deepEqual;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configure(apps::trainer::local_settings::defaults());
    store.subscribe([this](const std::string& key, const Json&, const Json&) { changedKeys.push_back(key); });
  }

  void configure(const Json& defaults) {
    store.configure({.appId = "trainer", .defaults = defaults, .openTables = apps::trainer::local_settings::openTables()});
  }

  std::string settingsPath() const { return rt.files().directory(engine::Dir::documents) + "/local_settings.json"; }

  // A settings file as an older build or a person left it.
  void loadFileWith(const Json& navigation) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before load reads it.
    std::ofstream(settingsPath(), std::ios::binary) << Json{{"navigation", navigation}}.dump();
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_EQ(store.load().state, "loaded");
  }

  // Answers nullopt when the file cannot be opened, which lets a test tell "never written" from a
  // stored empty object.
  std::optional<Json> navigationInFile() const {
    std::ifstream in(settingsPath(), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str())["navigation"];
  }

  Preferences preferences() { return Preferences(&store, apps::trainer::navigation_schema::schema()); }

  // Mutable so that const helpers such as settingsPath can call files(). It is declared before the
  // store, so it is constructed first and destroyed last.
  mutable engine::headless::HeadlessRuntime rt;
  core::local_settings::LocalSettings store;
  std::vector<std::string> changedKeys;
};

TEST_F(PreferencesTest, MinimalStoredValueIsLeftAlone) {
  Preferences navigation = preferences();
  NavigationChange change = navigation.normalize();
  ASSERT_TRUE(change.ok());
  EXPECT_EQ(change.resolution->effective.home, "training.week");
  EXPECT_TRUE(changedKeys.empty());
  EXPECT_EQ(navigationInFile(), std::nullopt);  // nothing was written

  // A version and a home other than the default training.week are already the minimal form, so
  // normalize has nothing to store.
  loadFileWith({{"version", 2}, {"home", "nutrition.today"}});
  EXPECT_TRUE(navigation.normalize().ok());
  EXPECT_TRUE(changedKeys.empty());
  EXPECT_EQ(navigation.read().effective.home, "nutrition.today");
}

TEST_F(PreferencesTest, NormalizeRewritesAStoredValueToItsMinimalDiff) {
  // Most of this value must vanish: the home and the top order equal the defaults, "no" is not a
  // boolean, the nutrition visibility is a list instead of a record, and 4 and "ghost" are no
  // routes of the group.
  loadFileWith({{"version", 1},
                {"home", "training.week"},
                {"groups",
                 {{"top",
                   {{"order", {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"}},
                    {"visibility", {{"trainer.console", "no"}, {"graphs.training.group", false}}}}},
                  {"nutrition", {{"visibility", Json::array({true})}, {"order", {"nutrition.history", 4, "ghost"}}}},
                  {"charts", {{"visibility", {{"graphs.training.wave", false}}}}}}}});
  // The stored nutrition order keeps just "nutrition.history" as a usable entry; the four routes
  // it left out are appended, so the order is written out in full.
  const Json expected = {{"version", 2},
                         {"groups",
                          {{"top", {{"visibility", {{"graphs.training.group", false}}}}},
                           {"nutrition",
                            {{"order",
                              {"nutrition.history", "nutrition.today", "nutrition.foods", "nutrition.collections",
                               "nutrition.settings"}}}}}}};
  Preferences navigation = preferences();
  NavigationChange change = navigation.normalize();
  ASSERT_TRUE(change.ok());
  EXPECT_TRUE(deepEqual(change.resolution->diff, expected)) << change.resolution->diff.dump();
  EXPECT_TRUE(deepEqual(store.get("navigation"), expected));
  EXPECT_TRUE(deepEqual(navigationInFile().value(), expected));
  EXPECT_EQ(changedKeys, std::vector<std::string>{"navigation"});

  EXPECT_TRUE(navigation.normalize().ok());  // already minimal now
  EXPECT_EQ(changedKeys.size(), 1u);
}

TEST_F(PreferencesTest, SaveFalseKeepsTheChangeInMemory) {
  // This home resolves to trainer.console, so the stored value really changes and there is
  // something to save.
  loadFileWith({{"version", 2}, {"home", "graphs.training.group"}});
  Preferences navigation = preferences();
  ASSERT_TRUE(navigation.normalize(false).ok());
  EXPECT_TRUE(deepEqual(store.get("navigation"), {{"version", 2}, {"home", "trainer.console"}}));
  EXPECT_TRUE(store.isDirty());
  // The file still has the old home, while the store holds the new one and counts as dirty.
  EXPECT_EQ(navigationInFile()->value("home", ""), "graphs.training.group");
}

TEST_F(PreferencesTest, ReplaceStoresEveryTime) {
  Preferences navigation = preferences();
  Resolution current = navigation.read();
  // Handing back the complete effective value leaves no difference from the defaults, so an empty
  // object is stored. Unlike normalize, replace notifies and writes even then.
  NavigationChange change = navigation.replace(current.effective.toJson());
  ASSERT_TRUE(change.ok());
  EXPECT_EQ(changedKeys, std::vector<std::string>{"navigation"});
  EXPECT_TRUE(deepEqual(navigationInFile().value(), Json::object()));

  Json edited = current.effective.toJson();
  // The whole effective value is passed in again, but this one flag is all that differs from the
  // defaults and all that reaches the file.
  edited["groups"]["training"]["visibility"]["training.results"] = true;
  change = navigation.replace(edited);
  ASSERT_TRUE(change.ok());
  EXPECT_TRUE(change.resolution->effective.groups.at("training").isVisible("training.results"));
  EXPECT_TRUE(deepEqual(navigationInFile().value(),
                        {{"version", 2}, {"groups", {{"training", {{"visibility", {{"training.results", true}}}}}}}}));
  EXPECT_TRUE(navigation.read().effective.groups.at("training").isVisible("training.results"));
}

TEST_F(PreferencesTest, AnswersTheStoresCodeWhenTheKeyCannotBeSet) {
  struct Case {
    const char* name;
    Json defaults;
    const char* code;
  };
  // The edit is the same in both rows. What fails is the store's own rule: it has no such key, or
  // its default is a string while the edit is a record.
  const Case cases[] = {
      {"no navigation default", {{"today", Json::object()}}, "unknown_key"},
      {"navigation default of another type", {{"navigation", ""}}, "invalid_type"},
  };
  const Json edit = {{"home", "nutrition.today"}};
  for (const Case& testCase : cases) {
    configure(testCase.defaults);
    Preferences navigation = preferences();
    EXPECT_EQ(navigation.replace(edit).code, testCase.code) << testCase.name;
    EXPECT_FALSE(navigation.replace(edit).ok()) << testCase.name;
  }
}

TEST_F(PreferencesTest, AFailedWriteIsReportedAndTheValueKeptInMemory) {
  Preferences navigation = preferences();
  rt.files().failWritesTo.insert("local_settings");
  NavigationChange change = navigation.replace({{"home", "nutrition.today"}});
  // The result reports on the write, not on the value in memory: no file appears, yet read already
  // answers the new home.
  EXPECT_FALSE(change.ok());
  EXPECT_FALSE(change.code.empty());
  EXPECT_EQ(navigationInFile(), std::nullopt);
  EXPECT_EQ(navigation.read().effective.home, "nutrition.today");
}

TEST_F(PreferencesTest, CreationNeedsAStoreAndAValidSchema) {
  EXPECT_EQ(tests::raises::errorMessage([&] { Preferences(nullptr, apps::trainer::navigation_schema::schema()); }),
            "local settings are required");
  Json broken = apps::trainer::navigation_schema::schema();
  // The schema is checked on construction, so a version of 0 raises before anything is read from
  // the store.
  broken["version"] = 0;
  EXPECT_EQ(tests::raises::errorMessage([&] { Preferences(&store, broken); }), "navigation schema version is invalid");
}

}  // namespace
}  // namespace zem::navigation::preferences
