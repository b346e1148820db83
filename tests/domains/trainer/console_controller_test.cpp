#include "domains/trainer/console_controller.hpp"

#include "src/core/local_settings.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::trainer::console_controller {
namespace {

using engine::headless::ScriptedReply;

const Json anna = {{"user_id", 12}, {"display_name", "Anna Berg"}, {"login", "anna"}, {"week_complete", 1}};
const Json boris = {{"user_id", "13"},
                    {"display_name", "Boris"},
                    {"login", "bk"},
                    {"week_complete", "0"},
                    {"signals", {{{"code", "weight"}, {"date", "2026-12-01"}}}}};
const Json carl = {{"user_id", 14}, {"login", "carl"}, {"week_complete", "1"}, {"signals", Json::array()}};

const Json seeded = {{"training_inactive_days", 7}, {"nutrition_min_days_7", 3}, {"weight_stale_days", 14}};

struct ConsoleTest : training::testing::TrainingFixture {
  core::local_settings::LocalSettings store;
  int redraws = 0;
  int filterWrites = 0;
  ConsoleControllerPtr controller;

  ConsoleTest() {
    store.configure({.appId = "trainer", .defaults = {{filtersKey, {{"complete", "any"}, {"alerts", "any"}}}}});
    store.subscribe([this](const std::string& key, const Json&, const Json&) { filterWrites += key == filtersKey; });
    restart();
  }
  void restart() {
    controller = create(console_service::create(*context), store, [this] { ++redraws; });
  }
  static ScriptedReply payload(const Json& athletes, const Json& settings = seeded, const Json& revision = "r1") {
    return json({{"ok", true}, {"athletes", athletes}, {"settings", settings}, {"revision", revision}});
  }
  void reply(const ScriptedReply& answer) { http.reply("POST", "/trainer_console_api.php", answer); }
  void loadWith(const ScriptedReply& answer) {
    reply(answer);
    controller->load(collect());
    headless.flush();
  }
  std::vector<std::string> filteredLogins() const {
    std::vector<std::string> logins;
    for (const Json& athlete : controller->filtered()) logins.push_back(athlete["login"]);
    return logins;
  }
};

TEST_F(ConsoleTest, LoadPostsTheActionAndLanguageAndKeepsTheReply) {
  loadWith(payload(Json::array({anna, boris}), seeded, "rev-3"));
  EXPECT_EQ(http.requests().at(0).url, training::testing::baseUrl + "/trainer_console_api.php");
  EXPECT_EQ(sentForm(0), (std::map<std::string, std::string>{{"action", "load"}, {"locale", "de"}}));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(controller->status(), Status::ready);
  EXPECT_EQ(controller->athletes, Json::array({anna, boris}));
  EXPECT_EQ(controller->settings, seeded);
  EXPECT_EQ(controller->revision, "rev-3");
  EXPECT_EQ(redraws, 1);
}

TEST_F(ConsoleTest, RepliesThatAreNoConsoleFailWithTheirCode) {
  struct Case {
    const char* shows;
    ScriptedReply reply;
    const char* error;
  } cases[] = {
      {"ok missing", json({{"athletes", Json::array()}, {"settings", seeded}}), "invalid_trainer_console_payload"},
      {"ok as 1 is not true", json({{"ok", 1}, {"athletes", Json::array()}, {"settings", seeded}}),
       "invalid_trainer_console_payload"},
      {"athletes not a list", json({{"ok", true}, {"athletes", Json::object()}, {"settings", seeded}}),
       "invalid_trainer_console_payload"},
      {"settings not a record", json({{"ok", true}, {"athletes", Json::array()}, {"settings", 7}}),
       "invalid_trainer_console_payload"},
      {"a refusal's own code", json({{"ok", false}, {"code", "unauthorized"}}, 401), "unauthorized"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    results.clear();
    loadWith(row.reply);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(controller->status(), Status::error);
    EXPECT_EQ(controller->error, row.error);
  }
}

TEST_F(ConsoleTest, ReplySettingsAreNormalisedIntoTheirRanges) {
  loadWith(payload(Json::array(), {{"training_inactive_days", 0}, {"nutrition_min_days_7", 9}, {"weight_stale_days", "soon"}}));
  EXPECT_EQ(controller->settings,
            (Json{{"training_inactive_days", 1}, {"nutrition_min_days_7", 7}, {"weight_stale_days", 1}}));
  loadWith(payload(Json::array(), {{"training_inactive_days", "12.8"}, {"weight_stale_days", 400}}));
  EXPECT_EQ(controller->settings,
            (Json{{"training_inactive_days", 12}, {"nutrition_min_days_7", 0}, {"weight_stale_days", 365}}));
}

TEST_F(ConsoleTest, AnOvertakenLoadAnswersUnappliedAndAResetOneToo) {
  reply(payload(Json::array({anna}), seeded, "old"));
  controller->load(collect());
  reply(payload(Json::array({boris}), seeded, "new"));
  controller->load(collect());
  headless.flush();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(controller->athletes, Json::array({boris}));
  EXPECT_EQ(controller->revision, "new");

  reply(payload(Json::array({anna})));
  controller->load(collect());
  controller->reset();
  headless.flush();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(controller->status(), Status::idle);
  EXPECT_EQ(controller->athletes, Json::array());
}

TEST_F(ConsoleTest, FilteredReadsTheQueryAcrossNameAndLoginAndBothFilters) {
  loadWith(payload(Json::array({anna, boris, carl})));
  struct Case {
    const char* shows;
    std::string query, complete, alerts;
    std::vector<std::string> logins;
  } cases[] = {
      {"everyone", "", "any", "any", {"anna", "bk", "carl"}},
      {"spaces and capitals", "  BERG ", "any", "any", {"anna"}},
      {"name end, space and login start", "berg an", "any", "any", {"anna"}},
      {"a login alone", "CARL", "any", "any", {"carl"}},
      {"no pattern characters", "b.", "any", "any", {}},
      {"complete and quiet", "", "yes", "yes", {"anna", "carl"}},
      {"incomplete with alerts", "", "no", "no", {"bk"}},
      {"complete with alerts", "", "yes", "no", {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    controller->setQuery(row.query);
    controller->setFilter("complete", row.complete);
    controller->setFilter("alerts", row.alerts);
    EXPECT_EQ(filteredLogins(), row.logins);
  }
}

TEST_F(ConsoleTest, SetFilterWritesTheSettingsOnlyOnAChange) {
  EXPECT_EQ(controller->setFilter("complete", "any"), "any");
  EXPECT_EQ(filterWrites, 0);
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(controller->setFilter("complete", "yes"), "yes");
  EXPECT_EQ(filterWrites, 1);
  EXPECT_EQ(controller->setFilter("alerts", "maybe"), "any");
  EXPECT_EQ(filterWrites, 1);
  EXPECT_EQ(controller->setFilter("mood", "yes"), std::nullopt);
  controller->cycleFilter("alerts");
  controller->cycleFilter("alerts");
  EXPECT_EQ(store.get(filtersKey), (Json{{"complete", "yes"}, {"alerts", "no"}}));
  restart();
  EXPECT_EQ(controller->filters.complete, "yes");
  EXPECT_EQ(controller->filters.alerts, "no");
}

TEST_F(ConsoleTest, AStoredFilterOutsideTheThreeStartsAsAny) {
  store.set(filtersKey, {{"complete", "YES"}, {"alerts", "no"}});
  restart();
  EXPECT_EQ(controller->filters.complete, "any");
  EXPECT_EQ(controller->filters.alerts, "no");
}

TEST_F(ConsoleTest, ChangeSettingStopsAtTheBoundsAndIgnoresOtherKeys) {
  loadWith(payload(Json::array(), {{"training_inactive_days", 60}, {"nutrition_min_days_7", 0}, {"weight_stale_days", 365}}));
  controller->changeSetting("training_inactive_days", 1);  // no draft yet
  controller->openSettings();
  struct Case {
    const char* key;
    double delta;
    int value;
  } cases[] = {
      {"training_inactive_days", 1, 60},  {"training_inactive_days", -59, 1}, {"training_inactive_days", -1, 1},
      {"nutrition_min_days_7", -1, 0},    {"nutrition_min_days_7", 8, 7},     {"nutrition_min_days_7", 1, 7},
      {"weight_stale_days", 1, 365},      {"weight_stale_days", -0.5, 364},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.delta));
    controller->changeSetting(row.key, row.delta);
    EXPECT_EQ((*controller->settingsDraft)[row.key], row.value);
  }
  controller->changeSetting("revision", 1);
  EXPECT_FALSE(controller->settingsDraft->contains("revision"));
  EXPECT_EQ(controller->settings["training_inactive_days"], 60);
}

TEST_F(ConsoleTest, AGoodSaveClosesTheDialogWithTheListItCarries) {
  loadWith(payload(Json::array({anna})));
  controller->openSettings();
  controller->changeSetting("nutrition_min_days_7", 2);
  reply(payload(Json::array({boris}), {{"training_inactive_days", 7}, {"nutrition_min_days_7", 5}, {"weight_stale_days", 14}}));
  controller->saveSettings();
  EXPECT_TRUE(controller->saving);
  controller->closeSettings();  // a running save keeps the dialog
  controller->saveSettings();   // and is not sent twice
  EXPECT_TRUE(controller->settingsOpen);
  headless.flush();
  EXPECT_EQ(sentForm(1), (std::map<std::string, std::string>{{"action", "save_settings"},
                                                             {"training_inactive_days", "7"},
                                                             {"nutrition_min_days_7", "5"},
                                                             {"weight_stale_days", "14"},
                                                             {"locale", "de"}}));
  EXPECT_EQ(http.requests().size(), 2u);
  EXPECT_FALSE(controller->saving);
  EXPECT_FALSE(controller->settingsOpen);
  EXPECT_EQ(controller->settingsDraft, std::nullopt);
  EXPECT_EQ(controller->athletes, Json::array({boris}));
  EXPECT_EQ(controller->settings["nutrition_min_days_7"], 5);
}

TEST_F(ConsoleTest, AFailedSaveKeepsTheDraftAndRetries) {
  loadWith(payload(Json::array({anna})));
  controller->openSettings();
  controller->changeSetting("weight_stale_days", 16);
  reply(json({{"ok", false}, {"code", "invalid_settings"}}, 400));
  controller->saveSettings();
  headless.flush();
  EXPECT_EQ(controller->error, "invalid_settings");
  EXPECT_TRUE(controller->settingsOpen);
  EXPECT_EQ((*controller->settingsDraft)["weight_stale_days"], 30);
  reply(payload(Json::array({anna})));
  controller->saveSettings();
  headless.flush();
  EXPECT_EQ(sentForm(2).at("weight_stale_days"), "30");
  EXPECT_EQ(controller->error, std::nullopt);
}

TEST_F(ConsoleTest, ASaveAnsweringAfterAResetChangesNothing) {
  loadWith(payload(Json::array({anna})));
  controller->openSettings();
  reply(payload(Json::array({anna, boris})));
  controller->saveSettings();
  controller->reset();
  headless.flush();
  EXPECT_EQ(controller->status(), Status::idle);
  EXPECT_EQ(controller->athletes, Json::array());
  EXPECT_FALSE(controller->saving);
  EXPECT_FALSE(controller->settingsOpen);
}

TEST_F(ConsoleTest, ResetKeepsTheQueryFiltersAndSettings) {
  loadWith(payload(Json::array({anna}), seeded, "r9"));
  controller->setQuery("ann");
  controller->setFilter("alerts", "no");
  controller->toggleSignals(12);
  EXPECT_EQ(controller->expanded, (Json{{"12", true}}));
  controller->reset();
  EXPECT_EQ(controller->expanded, Json::object());
  EXPECT_EQ(controller->query, "ann");
  EXPECT_EQ(controller->filters.alerts, "no");
  EXPECT_EQ(controller->settings, seeded);
  EXPECT_EQ(controller->revision, "r9");
}

}  // namespace
}  // namespace zem::domains::trainer::console_controller
