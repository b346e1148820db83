/*
 * Drives a controller on top of a week service over scripted HTTP, so that loading and saving the
 * progress window run through both layers. load() queues one bootstrap answer, starts prepare and
 * flushes. Each load or save adds one entry to results, so a save made after one load is read from
 * results[1]. Saving first reads the config again at /cget.php and then uploads to /cupload.php.
 */
#include "domains/training/week/controller.hpp"

#include "src/util/base64.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::week::controller {
namespace {

using engine::headless::ScriptedReply;

Json bootstrap(const Json& config, int trainerMode = 0) {
  return {{"ok", true},
          {"data_rev", 12},
          {"config_rev", 5},
          {"config", config},
          {"week", {{"week_code", "week7"}, {"trainings", Json::array()}}},
          {"trainer", {{"auth_user_id", 7}, {"is_trainer_mode", trainerMode}}}};
}

ScriptedReply configRead(const Json& document, int revision) {
  return {200, Json({{"ok", true}, {"cfg_b64", util::base64::encode(document.dump())}, {"config_rev", revision}}).dump()};
}

struct PlanningWindowTest : testing::TrainingFixture {
  service::WeekServicePtr service = service::create(*context);
  ControllerPtr controller = Controller::create(service);

  PlanningWindowTest() { http.always("GET", "/reference.json", json(testing::validReference())); }
  void load(const Json& document) {
    http.reply("POST", "/diary_bootstrap.php", json(document));
    controller->prepare(collect());
    headless.flush();
  }
  std::size_t sentTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : http.requests()) count += request.url.find(path) != std::string::npos;
    return count;
  }
};

TEST_F(PlanningWindowTest, TheWindowReadsStoredFlagsAndFillsMissingBounds) {
  struct Row {
    Json stored;
    bool frozen;
  };
  // One controller loads all rows in turn, so the false row after "1" also shows that a new load
  // replaces the earlier flag.
  const Row rows[] = {{true, true}, {1, true}, {"1", true}, {false, false}, {0, false}, {"0", false}, {nullptr, false}};
  for (const auto& row : rows) {
    load(bootstrap({{"freeze_progress", row.stored}, {"min_progress", 0.02}}));
    const Json window = controller->progressWindow();
    EXPECT_EQ(window["freeze_progress"], row.frozen) << row.stored.dump();
    EXPECT_EQ(window["min_progress"], 0.02);
    EXPECT_EQ(window["max_progress"], 0.025);
    EXPECT_EQ(window["min_progress_legs"], 0.01);
    // The exact size catches a key that is added or lost, which the reads above would not notice.
    EXPECT_EQ(window.size(), 13u);
  }
}

TEST_F(PlanningWindowTest, AnUntouchedSaveKeepsAWindowStoredFrozenAsText) {
  load(bootstrap({{"freeze_progress_pull", "1"}}));
  // The server still holds the text "1". With no edits given, the save brings it back as the
  // boolean true, and configRev ends at the upload's 9, not at the read's 6.
  http.reply("POST", "/cget.php", configRead({{"freeze_progress_pull", "1"}}, 6));
  http.reply("POST", "/cupload.php", json({{"ok", true}, {"config_rev", 9}}));
  controller->saveProgressWindow(Json::object(), collect());
  headless.flush();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].ok);
  EXPECT_EQ(controller->config["freeze_progress_pull"], true);
  EXPECT_EQ(controller->configRev, 9);
}

TEST_F(PlanningWindowTest, ACoachIsRefusedWithoutARequest) {
  load(bootstrap(Json::object(), 1));
  controller->saveProgressWindow({{"max_progress", 0.04}}, collect());
  headless.flush();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[1].ok);
  EXPECT_EQ(results[1].code, "progress_window_edit_forbidden");
  EXPECT_FALSE(results[1].message.get<std::string>().empty());
  EXPECT_EQ(sentTo("/cget.php"), 0u);
  EXPECT_FALSE(controller->config.contains("max_progress"));
}

TEST_F(PlanningWindowTest, AnAnswerAfterANewerLoadOnlyReachesItsCaller) {
  // No answer is queued for /cget.php, so the save's read stays pending while a second load
  // finishes. The answers given afterwards belong to the older load: the caller gets its success
  // as results[2], but the config and revision 5 of the newer bootstrap must stay, or a late save
  // would overwrite fresher state.
  load(bootstrap(Json::object()));
  controller->saveProgressWindow({{"max_progress", 0.04}}, collect());
  headless.flush();
  load(bootstrap(Json::object()));
  ASSERT_EQ(http.pending().size(), 1u);  // the window's read
  http.answer(http.pending()[0], configRead(Json::object(), 6));
  headless.flush();
  for (auto id : http.pending()) http.answer(id, json({{"ok", true}, {"config_rev", 9}}));
  headless.flush();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[2].ok);
  EXPECT_FALSE(controller->config.contains("max_progress"));
  EXPECT_EQ(controller->configRev, 5);
}

}  // namespace
}  // namespace zem::domains::training::week::controller
