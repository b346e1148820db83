// The graphs service and controller over scripted HTTP: the load in both reply orders, the
// generations, the user list, the normalising of the selections, the caches and the two saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "domains/training/graphs/controller.hpp"
#include "src/util/base64.hpp"
#include "tests/domains/training/training_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::training::graphs::controller {
namespace {

using engine::headless::ScriptedReply;

// A session is a list with one set of 30 repetitions at half the wanted estimate, which counts on
// the strength formula doubling the load at 30: 100 is stored as weight 50. The ratios matter to
// the tests, so 100 followed by 102 is a step of 2 %.
Json sessionsWithBest(const std::vector<double>& estimates) {
  Json sessions = Json::array();
  for (double estimate : estimates) sessions.push_back({{{"rep", 30}, {"weight", estimate / 2}, {"time", 1}}});
  return sessions;
}

// bench_press is planned and has history, curl is planned without history, and row has history
// without being planned, which is where the union and plan sources differ. The bounds are
// fractions: 0.03 is shown as 3.0%.
Json config() {
  return {{"PLANS_EXERCISES", {{{"lessons", {{{"bench_press", 3}, {"curl", 3}}, {{"bench_press", 2}}}}}}},
          {"CURRENT_PLAN", 0},
          {"progress", {{"bench_press", sessionsWithBest({100, 102})}, {"row", sessionsWithBest({50})}}},
          {"min_progress", 0.01},
          {"max_progress", 0.03}};
}

// The config travels as Base64 of its JSON text. The defaults describe the signed-in user; isSelf
// 0 turns the reply into another user's charts, and revision is the number a later save sends
// back.
Json userReply(const Json& cfg, int id = 5, int isSelf = 1, int revision = 7) {
  return {{"ok", true},
          {"cfg_b64", util::base64::encode(cfg.dump())},
          {"user", {{"id", id}, {"login", "u" + std::to_string(id)}, {"role_code", "athlete"}, {"is_self", isSelf}}},
          {"config_rev", revision}};
}

Json usersReply() {
  return {{"ok", true},
          {"current_user", {{"id", 5}, {"login", "me"}}},
          {"friends", {{{"id", 9}, {"login", "pal"}, {"is_my_athlete", 1}}}}};
}

// Holds one controller over scripted HTTP. Requests wait until they are answered, either by
// replies queued ahead in load or one at a time through answer, and the flush then runs the
// callbacks that fill results.
struct GraphsControllerTest : testing::TrainingFixture {
  ControllerPtr graphs = create(service::create(*context));
  int redraws = 0;

  GraphsControllerTest() {
    // The shipped English web texts, which the point and recommendation texts are made of.
    const auto texts = std::filesystem::path(headless.root()) / "resources/i18n/web/en";
    std::filesystem::create_directories(texts);
    std::filesystem::copy(std::filesystem::path(zem::build_paths::sourceDir()) / "i18n/web/en", texts,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The runtime is one instance shared by the whole test program, so the destructor puts a fresh
    // one back and the next test starts without these settings.
    i18n::runtime::instance().configure({.appId = "trainer", .locale = "en"});
    http.always("GET", "/reference.json", json(testing::validReference()));
    graphs->setInvalidate([this] { ++redraws; });
  }
  ~GraphsControllerTest() override { i18n::runtime::instance() = {}; }

  // Both replies are queued before prepare because a load sends two requests and needs both
  // answers. The EXPECT does not stop the function, so the empty case returns a blank result
  // instead of reading the back of an empty vector.
  RequestResult load(const Json& user = userReply(config()), const Json& users = usersReply()) {
    http.reply("POST", "/graph_user_get.php", json(user));
    http.reply("POST", "/graph_users_get.php", json(users));
    graphs->prepare(collect());
    headless.flush();
    EXPECT_FALSE(results.empty());
    return results.empty() ? RequestResult{} : results.back();
  }
  std::optional<engine::RequestId> pendingTo(const std::string& part) {
    for (auto id : http.pending()) {
      for (const auto& request : http.requests()) {
        if (request.id == id && request.url.find(part) != std::string::npos) return id;
      }
    }
    return std::nullopt;
  }
  // Searches from the newest request back; testing i before lowering it lets the unsigned index
  // stop at 0. A miss fails the test but still returns, with an empty map.
  std::map<std::string, std::string> lastFormTo(const std::string& part) const {
    for (std::size_t i = http.requests().size(); i-- > 0;) {
      if (http.requests()[i].url.find(part) != std::string::npos) return sentForm(i);
    }
    ADD_FAILURE() << "nothing was sent to " << part;
    return {};
  }
  // The flush delivers the answer, so a test can check the state right after the call. The ASSERT
  // leaves just this helper, and the calling test goes on.
  void answer(const std::string& part, const Json& body, int status = 200) {
    auto id = pendingTo(part);
    ASSERT_TRUE(id) << "nothing waits at " << part;
    http.answer(*id, ScriptedReply{status, body.dump()});
    headless.flush();
  }
};

// The second pass asks for user 12, but the reply names user 5, and 5 ends up selected: the
// server's answer decides whose charts are shown.
TEST_F(GraphsControllerTest, LoadsInEitherReplyOrderAndAdoptsTheViewedUser) {
  for (bool usersFirst : {false, true}) {
    graphs->reset();
    results.clear();
    // 0 stands for no explicit choice, so user_id is left out of the form altogether.
    graphs->setUser(usersFirst ? 12 : 0);
    graphs->prepare(collect());
    EXPECT_EQ(graphs->status(), Status::loading);
    const auto fields = lastFormTo("/graph_user_get.php");
    EXPECT_EQ(fields.count("user_id"), usersFirst ? 1u : 0u);
    if (usersFirst) {
      EXPECT_EQ(fields.at("user_id"), "12");
    }
    EXPECT_EQ(fields.at("locale"), "de");
    if (usersFirst) answer("/graph_users_get.php", usersReply());
    answer("/graph_user_get.php", userReply(config()));
    if (!usersFirst) {
      EXPECT_TRUE(results.empty()) << "both answers are awaited";
      answer("/graph_users_get.php", usersReply());
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok) << results[0].code;
    EXPECT_EQ(graphs->status(), Status::ready);
    EXPECT_EQ(graphs->usersStatus(), Status::ready);
    EXPECT_EQ(graphs->selectedUserId, 5);
    EXPECT_EQ(graphs->users.size(), 2u);
    EXPECT_EQ(graphs->context->configRev, 7);
  }
}

TEST_F(GraphsControllerTest, LoadFailuresAndTheirCodes) {
  struct Case {
    Json reply;
    int status;
    std::string code, shows;
  } cases[] = {
      {{{"ok", false}, {"code", "graph_access_denied"}}, 403, "graph_access_denied", "the server's refusal"},
      {{{"ok", true}, {"user", {{"id", 1}}}}, 200, "invalid_graph_user_payload", "no cfg_b64"},
      {{{"ok", true}, {"cfg_b64", "bm90IGpzb24="}, {"user", {{"id", 1}}}}, 200, "invalid_graph_config",
       "Base64 of no JSON"},
      {{{"ok", true}, {"cfg_b64", "e30="}, {"user", 3}}, 200, "invalid_graph_user_payload", "a user that is no record"},
  };
  // A good load comes first so that there is a context to keep. The first case passes on the
  // server's own code; in the other three the server says ok and the code comes from checking the
  // payload.
  ASSERT_TRUE(load().ok);
  for (const Case& c : cases) {
    http.reply("POST", "/graph_user_get.php", json(c.reply, c.status));
    http.reply("POST", "/graph_users_get.php", json(usersReply()));
    graphs->prepare(collect());
    headless.flush();
    EXPECT_EQ(results.back().code, c.code) << c.shows;
    EXPECT_EQ(graphs->status(), Status::error) << c.shows;
    EXPECT_TRUE(graphs->context) << "the previous context stays: " << c.shows;
  }
}

TEST_F(GraphsControllerTest, OvertakenAndResetLoadsAnswerAndChangeNothing) {
  graphs->prepare(collect());
  graphs->prepare(collect());
  // The waiting requests are in the order sent: 0 and 1 are the first load's user and users, 2 and
  // 3 the second's. They are answered by position because an address would not tell the two loads
  // apart.
  auto first = http.pending();
  ASSERT_EQ(first.size(), 4u);
  // The first load's two answers come in; it answers its caller but the state waits for the second.
  http.answer(first[0], ScriptedReply{200, userReply(config(), 5, 1, 1).dump()});
  http.answer(first[1], ScriptedReply{200, usersReply().dump()});
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_FALSE(graphs->context);
  EXPECT_EQ(graphs->status(), Status::loading);

  // The reset overtakes the second load as well, so its late answers reach the caller but must
  // neither set a context nor move the status from idle.
  graphs->reset();
  http.answer(first[2], ScriptedReply{200, userReply(config()).dump()});
  http.answer(first[3], ScriptedReply{200, usersReply().dump()});
  headless.flush();
  ASSERT_EQ(results.size(), 2u) << "the reset load answers too";
  EXPECT_FALSE(graphs->context);
  EXPECT_EQ(graphs->status(), Status::idle);
}

TEST_F(GraphsControllerTest, AllowedUsersStandForAFailedList) {
  // These three users, the current one and two friends, are the options that remain when the list
  // request of the next load fails.
  graphs->setAllowedUsers({{"current_user", {{"id", 5}, {"login", "me"}}},
                           {"friends", {{{"id", 9}, {"login", "pal"}}, {{"id", 11}, {"login", "kid"}}}}});
  load(userReply(config()), {{"ok", false}});
  EXPECT_EQ(graphs->usersStatus(), Status::ready);
  EXPECT_EQ(graphs->users.size(), 3u);

  // After the reset the earlier allowed list no longer fills in. A reply whose friends is not a
  // list ends in an error, and the user from the other reply becomes the single option.
  graphs->reset();
  load(userReply(config()), {{"ok", true}, {"friends", "none"}});
  EXPECT_EQ(graphs->usersStatus(), Status::error);
  ASSERT_EQ(graphs->users.size(), 1u) << "the viewed user alone";
  EXPECT_EQ(graphs->users[0].value, "5");
}

TEST_F(GraphsControllerTest, SelectionsAreNormalisedAgainstEachContext) {
  // A row names a setter and the field to read afterwards through member pointers, so one loop
  // covers different selections. Accepted values keep the text they were given: "5.9" stays "5.9"
  // although it counts as 5 columns.
  struct Case {
    void (Controller::*set)(const Json&);
    Json value;
    std::string Controller::*field;
    std::string expected, shows;
  } cases[] = {
      {&Controller::setOneRmDepth, "7", &Controller::oneRmDepth, "0", "a depth outside the list"},
      {&Controller::setOneRmDepth, "3.0", &Controller::oneRmDepth, "3.0", "a listed depth keeps its text"},
      {&Controller::setOneRmDepth, "abc", &Controller::oneRmDepth, "abc", "not numeric: kept, reads as 0"},
      {&Controller::setOneRmMicro, "13", &Controller::oneRmMicro, "3", "a microcycle above 12"},
      {&Controller::setOneRmCols, "0", &Controller::oneRmCols, "2", "no columns"},
      {&Controller::setWaveCols, "5.9", &Controller::waveCols, "5.9", "rounded down it is 5"},
      {&Controller::setWaveOrder, "worst", &Controller::waveOrder, "first", "an unknown order"},
      {&Controller::setLesson, "4", &Controller::lesson, "0", "a workout the plan does not have"},
      {&Controller::setLesson, "1", &Controller::lesson, "1", "the second workout"},
      {&Controller::setExercise, "squat", &Controller::exercise, "bench_press", "an exercise outside the plan"},
      {&Controller::setDetail, "week", &Controller::detail, "all", "an unknown mode"},
  };
  for (const Case& c : cases) {
    (graphs.get()->*c.set)(c.value);
    // The field is compared after a fresh load, so the value has met a new context. There is no
    // reset between rows, so earlier choices stay in the controller.
    load();
    EXPECT_EQ(graphs.get()->*c.field, c.expected) << c.shows;
  }

  // union also offers exercises known from the history alone, which lets row survive the load.
  // Going back to plan corrects the choice at once, with no load in between.
  graphs->setOneRmSource("union");
  graphs->setOneRmExercise("row");
  load();
  EXPECT_EQ(graphs->oneRmExercise, "row");
  graphs->setOneRmSource("plan");
  EXPECT_EQ(graphs->oneRmExercise, "bench_press") << "only in the history: the plan's first exercise";

  // Choosing a single exercise switches the total off and blocks switching it on. Leaving that
  // mode lifts the block but does not bring the earlier setting back.
  graphs->setWaveDetail("exercise");
  EXPECT_FALSE(graphs->waveShowTotal);
  graphs->setWaveShowTotal(true);
  EXPECT_FALSE(graphs->waveShowTotal);
  graphs->setWaveDetail("all");
  EXPECT_FALSE(graphs->waveShowTotal) << "stays off until switched on";
  graphs->setWaveShowTotal(true);
  EXPECT_TRUE(graphs->waveShowTotal);
}

TEST_F(GraphsControllerTest, CachedResultsAreKeptUntilALoadOrASave) {
  load();
  const double before = graphs->progressWindowData().clusters[0].snapshot.low.value_or(-1);
  // Written past the controller's setters, so nothing clears the cached window. Computed anew, the
  // step from 100 to 110 would give 10 instead of the 2 from 100 to 102.
  graphs->context->cfgObj["progress"]["bench_press"] = sessionsWithBest({100, 110});
  EXPECT_EQ(graphs->progressWindowData().clusters[0].snapshot.low.value_or(-1), before) << "computed once";

  graphs->saveOneRmProgress("bench_press", sessionsWithBest({100, 105}), collect());
  const auto saved = lastFormTo("/graph_user_save.php");
  // The save carries the revision the user was loaded with, and the reply's revision replaces it,
  // so a next save starts from 8.
  EXPECT_EQ(saved.at("config_rev"), "7");
  EXPECT_EQ(saved.at("user_id"), "5");
  EXPECT_EQ(saved.at("action"), "save_progress");
  answer("/graph_user_save.php", {{"ok", true}, {"config_rev", 8}, {"sessions", sessionsWithBest({100, 105})}});
  ASSERT_TRUE(results.back().ok);
  EXPECT_EQ(graphs->context->configRev, 8);
  EXPECT_NEAR(*graphs->progressWindowData().clusters[0].snapshot.low, 5, 1e-9) << "the save dropped the cache";
  EXPECT_GT(redraws, 0);
}

TEST_F(GraphsControllerTest, SaveAnswersAfterAResetOrANewerLoadWriteNothing) {
  load();
  // The save stays unanswered while a newer load puts revision 9 in place. Its answer, with
  // revision 20 and no sessions, would otherwise overwrite the newer config; the two sessions
  // still there show that it did not.
  graphs->saveOneRmProgress("bench_press", Json::array(), collect());
  load(userReply(config(), 5, 1, 9));
  const auto rev = graphs->context->configRev;
  answer("/graph_user_save.php", {{"ok", true}, {"config_rev", 20}, {"sessions", Json::array()}});
  EXPECT_TRUE(results.back().ok) << "still handed to the caller";
  EXPECT_EQ(graphs->context->configRev, rev);
  EXPECT_EQ(graphs->context->cfgObj["progress"]["bench_press"].size(), 2u);
}

TEST_F(GraphsControllerTest, EditsOfAnotherUsersChartsAreRefusedBeforeSending) {
  load(userReply(config(), 9, 0));
  EXPECT_TRUE(graphs->isForeignUser());
  const std::size_t sent = http.requests().size();
  graphs->saveOneRmProgress("bench_press", Json::array(), collect());
  EXPECT_EQ(results.back().code, "progress_edit_forbidden");
  using progress_window::model::Status;
  progress_window::model::Recommendation rec;
  // Set so that canApply cannot be what causes the refusal.
  rec.canApply = true;
  graphs->applyProgressWindowRecommendation("push", rec, collect());
  EXPECT_EQ(results.back().code, "progress_window_edit_forbidden");
  EXPECT_EQ(http.requests().size(), sent);
}

TEST_F(GraphsControllerTest, ApplyingARecommendation) {
  load();
  using progress_window::model::Status;
  progress_window::model::Recommendation rec;
  // Bounds here are percentages, while the config holds fractions: 1.4 is written as 0.014, and
  // the view turns the stored maximum back into 2.3.
  rec.recMinPct = 1.4;
  rec.recMaxPct = 2.3;
  const std::size_t sent = http.requests().size();
  graphs->applyProgressWindowRecommendation("push", rec, collect());
  EXPECT_EQ(results.back().code, "invalid_progress_window_recommendation") << "canApply is false";
  rec.canApply = true;
  rec.recMinPct = -1;
  graphs->applyProgressWindowRecommendation("push", rec, collect());
  EXPECT_EQ(results.back().code, "invalid_progress_window_recommendation") << "a negative bound";
  graphs->applyProgressWindowRecommendation("push", std::nullopt, collect());
  EXPECT_EQ(results.back().code, "invalid_progress_window_recommendation") << "no record";
  EXPECT_EQ(http.requests().size(), sent);

  rec.recMinPct = 1.4;
  const std::size_t answered = results.size();
  graphs->applyProgressWindowRecommendation("push", rec, collect());
  EXPECT_TRUE(graphs->progressWindowSaving);
  // Ignored while the first is still saving: its callback does not run, so results grows by one
  // for the two calls.
  graphs->applyProgressWindowRecommendation("push", rec, collect());
  // The policy read, then the upload under its revision.
  answer("/cget.php", {{"ok", true}, {"cfg_b64", util::base64::encode("{}")}, {"config_rev", 7}});
  answer("/cupload.php", {{"ok", true}, {"config_rev", 8}});
  ASSERT_EQ(results.size(), answered + 1) << "the second apply got no answer";
  EXPECT_TRUE(results.back().ok) << results.back().code;
  EXPECT_FALSE(graphs->progressWindowSaving);
  EXPECT_EQ(graphs->context->cfgObj["min_progress_push"], 0.014);
  EXPECT_EQ(graphs->context->cfgObj["custom_type_progress"], true);
  EXPECT_EQ(graphs->context->configRev, 8);
  EXPECT_DOUBLE_EQ(graphs->progressWindowData().profile.max_progress_push_view, 2.3);
}

TEST_F(GraphsControllerTest, PointTexts) {
  load();
  // The texts are made while the table is filled, after the load. 101.25 prints as 101.2 because
  // the value is exact in binary and the tie goes to the even digit. Contributors are ordered by
  // size without the sign, which puts -0.004 ahead of 0, and the minus is kept even where the
  // digits round to zero.
  struct Case {
    PointText text, expected;
    const char* shows;
  } cases[] = {
      {graphs->oneRmPointText({{"caption", "Bench"}}, {{"session", 3}, {"value", 101.25}}),
       {"Bench", "Session: 3\n1RM: 101.2"}, "no kind: two lines"},
      {graphs->oneRmPointText(nullptr, {{"value", "x"}, {"kind", "plateau"}}),
       {"Estimated 1RM chart", "Session: —\n1RM: 0.0\nTrend: Plateau"}, "a kind adds the trend"},
      {graphs->wavePointText({{"caption", "Curl"}}, {{"session", 2}, {"value", 8}}), {"Curl", "Session: 2\nReps: 8.0"},
       "no range"},
      {graphs->wavePointText({{"isTotal", true}, {"rmin", 6}}, {{"session", 2}, {"value", 97.5}}),
       {"Wave periodization chart", "Session: 2\nAverage: 97.5%"}, "the aggregate"},
      {graphs->progressWindowPointText("window", {{"title", "Push"}, {"maxLine", 3}},
                                       {{"step", 4}, {"low", 1}, {"high", 2}, {"smooth", 1.5}}),
       {"Push", "Step: 4\nLower bound: 1.00%\nUpper bound: 2.00%\nSmoothed trend: 1.50%\nCurrent maximum: 3.0%"},
       "smoothed, without a minimum line"},
      {graphs->progressWindowPointText("single", nullptr, {{"session", 2}, {"value", 1.234}}),
       {"Progress window", "Step: 2\n1RM changes: 1.23%"}, "an exercise's change"},
      {graphs->powerPointText({{"step", 2}, {"si", 1.5}}), {"Step: 2", "Index: 1.50"}, "no contributors"},
      {graphs->powerPointText({{"si", 1}, {"contributors", Json::array({Json::array({"bench_press", -0.004}), Json::array({"curl", 0}), Json::array({"x", 2})})}}),
       {"Step: —", "Index: 1.00\n\n1. x: +2.00%\n2. bench_press: -0.00%\n3. curl: +0.00%"}, "signs and order"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text.title, c.expected.title) << c.shows;
    EXPECT_EQ(c.text.body, c.expected.body) << c.shows;
  }
  Json many = Json::array();
  // Values fall from 20 for e0 to 1 for e19. The list stops after 18, so e17 with 3 is the last
  // one named and the closing line counts the two left over.
  for (int i = 0; i < 20; ++i) many.push_back({"e" + std::to_string(i), 20 - i});
  const std::string body = graphs->powerPointText({{"contributors", many}}).body;
  EXPECT_NE(body.find("18. e17: +3.00%"), std::string::npos);
  EXPECT_EQ(body.find("e18:"), std::string::npos);
  EXPECT_EQ(body.substr(body.rfind('\n') + 1), "... 2 more");
}

TEST_F(GraphsControllerTest, RecommendationTextsAndTheApplyButton) {
  load();
  using progress_window::model::Status;
  progress_window::model::Recommendation rec;
  rec.status = Status::expected;
  rec.recMinPct = 1.4;
  rec.recMaxPct = 2.3;
  // Supplies the current maximum in the text; no current minimum is set, so its place shows a
  // dash.
  rec.targetMax = 3;
  const std::string text = graphs->progressWindowRecommendationText(rec);
  EXPECT_NE(text.find("~1.4% (current —)"), std::string::npos) << text;
  EXPECT_NE(text.find("~2.3% (current 3.0%)"), std::string::npos) << text;
  rec.status = Status::active;
  EXPECT_NE(graphs->progressWindowRecommendationText(rec).find("above 5%"), std::string::npos);
  EXPECT_EQ(graphs->progressWindowRecommendationText(std::nullopt), "");

  // The button needs a status of expected or active and neither the negative nor the unchanged
  // mark. canApply keeps its default of false throughout, so it has no say in whether the button
  // shows.
  struct Row { Status status; bool negative, unchanged, shown; } rows[] = {
      {Status::expected, false, false, true}, {Status::active, false, false, true}, {Status::weak, false, false, false},
      {Status::expected, true, false, false}, {Status::expected, false, true, false}};
  for (const Row& row : rows) {
    rec.status = row.status;
    rec.negativeProgress = row.negative;
    rec.unchanged = row.unchanged;
    EXPECT_EQ(graphs->progressWindowShouldShowApply(rec), row.shown)
        << static_cast<int>(row.status) << row.negative << row.unchanged;
  }
  EXPECT_FALSE(graphs->progressWindowShouldShowApply(std::nullopt));
  load(userReply(config(), 9, 0));
  rec.status = Status::expected;
  // Cleared after the last row, so that the foreign user is the one reason left for hiding the
  // button.
  rec.negativeProgress = rec.unchanged = false;
  EXPECT_FALSE(graphs->progressWindowShouldShowApply(rec)) << "another user's charts";
}

}  // namespace
}  // namespace zem::domains::training::graphs::controller
