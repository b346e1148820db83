/*
 * Checks what the week service sends and how it turns answers into results, with scripted HTTP in
 * place of a server. A call puts its request out at once, so it can be inspected right away, while
 * results are read after headless.flush(). A bootstrap is validated first and then completed with
 * cluster data from /reference.json. syncProgress reads the config, hands its history to a merge
 * function and uploads the outcome under the revision it read, with one more round after a
 * revision conflict.
 */
#include "domains/training/week/service.hpp"

#include <regex>

#include "src/util/base64.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::week::service {
namespace {

using engine::headless::ScriptedReply;
using Form = std::map<std::string, std::string>;

// A valid answer that the tests reuse or change. The group is empty for bench_press, absent for
// row and curl, and set for squat, so that filling in clusters meets each of these situations.
Json bootstrapDocument() {
  return {{"ok", true},
          {"data_rev", 12},
          {"config", {{"PULL_PUSH_LEGS", {{"row", "legs"}}}}},
          {"config_rev", 4},
          {"planning_exercises",
           {{"bench_press", {{"name", "bench_press"}, {"group", ""}}},
            {"row", {{"name", "row"}}},
            {"squat", {{"name", "squat"}, {"group", "legs"}}},
            {"curl", {{"name", "curl"}}}}},
          {"trainer", {{"is_trainer_mode", 0}, {"auth_user_id", 7}}}};
}

// row is pull here but legs in the bootstrap's config, which makes the precedence between the two
// visible.
Json referenceWithClusters() {
  Json reference = testing::validReference();
  reference["PULL_PUSH_LEGS"] = {{"bench_press", "push"}, {"row", "pull"}};
  return reference;
}

struct WeekServiceTest : testing::TrainingFixture {
  WeekServicePtr service = create(*context);

  Json sentJson(std::size_t index) const { return Json::parse(http.requests().at(index).body); }
  std::size_t sentTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : http.requests()) count += request.url == testing::baseUrl + path;
    return count;
  }
  static ScriptedReply configRead(const Json& document, int revision) {
    return json({{"ok", true}, {"cfg_b64", util::base64::encode(document.dump())}, {"config_rev", revision}});
  }
  // The status defaults to 200 because a refusal may arrive as a successful HTTP answer with ok
  // false, which the service can notice only by reading the body.
  static ScriptedReply refusal(const char* code, int status = 200) {
    return json({{"ok", false}, {"code", code}, {"error", "Refused here"}}, status);
  }
};

TEST_F(WeekServiceTest, OnlyTheFirstSuccessfulBootstrapOpensTheAnalytics) {
  http.always("GET", "/reference.json", json(testing::validReference()));
  http.reply("POST", "/diary_bootstrap.php", json({{"ok", false}}, 503));
  http.reply("POST", "/diary_bootstrap.php", json(bootstrapDocument()));
  http.reply("POST", "/diary_bootstrap.php", json(bootstrapDocument()));
  for (int i = 0; i < 3; ++i) {
    // Flushing inside the loop finishes one bootstrap before the next starts, so its outcome is
    // known when the flag is chosen. The 503 leaves the opening unused: the second call sends "1"
    // again, and the third, after a success, sends an empty value.
    service->bootstrap(collect());
    headless.flush();
  }
  std::vector<std::string> sent;
  for (std::size_t i = 0; i < http.requests().size(); ++i) {
    if (http.requests()[i].url == testing::baseUrl + "/diary_bootstrap.php") {
      sent.push_back(sentForm(i).at("analytics_open"));
      EXPECT_EQ(sentForm(i).at("locale"), "de");
    }
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"1", "1", ""}));
  ASSERT_EQ(results.size(), 3u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_TRUE(results[1].ok && results[2].ok);
  EXPECT_TRUE(service->analyticsOpened());
}

TEST_F(WeekServiceTest, ABootstrapWithoutItsCoreFieldsIsAnInvalidPayload) {
  // Starts from a valid document and changes one thing, so that a row can fail for that reason
  // alone.
  auto changed = [](const std::function<void(Json&)>& change) {
    Json document = bootstrapDocument();
    change(document);
    return document.dump();
  };
  struct Case {
    const char* shows;
    std::string body;
  } cases[] = {
      {"a revision as text", changed([](Json& d) { d["data_rev"] = "12"; })},
      {"no config", changed([](Json& d) { d.erase("config"); })},
      {"a config as Base64 text", changed([](Json& d) { d["config"] = "e30="; })},
      {"not ok", changed([](Json& d) { d["ok"] = 1; })},
      {"an HTML page", "<!DOCTYPE html><html><body>Maintenance</body></html>"},
      {"an empty body", ""},
      {"cut-off JSON", bootstrapDocument().dump().substr(0, 40)},
      {"a list", "[]"},
  };
  // The bodies arrive with status 200, so the rejection must come from the content; even ok as the
  // number 1 in place of true is refused.
  for (const auto& c : cases) {
    http.reply("POST", "/diary_bootstrap.php", {200, c.body});
    results.clear();
    service->bootstrap(collect());
    headless.flush();
    ASSERT_EQ(results.size(), 1u) << c.shows;
    EXPECT_FALSE(results[0].ok) << c.shows;
    EXPECT_EQ(results[0].code, "invalid_week_payload") << c.shows;
  }
  EXPECT_FALSE(service->analyticsOpened());
  // The bootstrap is judged first; a bad one does not get as far as asking for the reference.
  EXPECT_EQ(sentTo("/reference.json"), 0u);
}

TEST_F(WeekServiceTest, TheReferenceClustersFillThoseTheConfigAndPlanningLack) {
  http.reply("GET", "/reference.json", json(referenceWithClusters()));
  http.reply("POST", "/diary_bootstrap.php", json(bootstrapDocument()));
  service->bootstrap(collect());
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].ok);
  const Json& data = *results[0].data;
  // The reference adds bench_press, and the config keeps its own row. The groups below agree with
  // this combined map: bench_press turns from empty to push, row gets legs, squat keeps what it
  // had, and curl, which neither source knows, gets no group member at all.
  EXPECT_EQ(data["config"]["PULL_PUSH_LEGS"], (Json{{"bench_press", "push"}, {"row", "legs"}}));
  const Json& planning = data["planning_exercises"];
  EXPECT_EQ(planning["bench_press"]["group"], "push");
  EXPECT_EQ(planning["row"]["group"], "legs") << "the config's entry wins over the reference's";
  EXPECT_EQ(planning["squat"]["group"], "legs");
  EXPECT_FALSE(planning["curl"].contains("group"));
}

TEST_F(WeekServiceTest, AFailedReferenceLoadLeavesTheBootstrapAsItCame) {
  http.reply("GET", "/reference.json", json({{"error", "gone"}}, 404));
  http.reply("POST", "/diary_bootstrap.php", json(bootstrapDocument()));
  service->bootstrap(collect());
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].ok);
  // Equality with the whole document shows that nothing is filled in. The reference is an extra,
  // and losing it must not fail the load.
  EXPECT_EQ(*results[0].data, bootstrapDocument());
}

TEST_F(WeekServiceTest, SetEditsAndTheRevisionPollGoOutAsJson) {
  http.always("POST", "/week_set_update.php", json({{"ok", true}, {"data_rev", 13}}));
  Json edit = {{"action", "set"}, {"data_rev", 12}, {"training_index", 0}, {"rep", 8}, {"weight", 62.5}};
  struct Case {
    const char* shows;
    Json rir;
    bool sent;
  } cases[] = {{"a reserve of its own", 2, true}, {"a removed reserve", nullptr, false}, {"no number", "", false}};
  for (const auto& c : cases) {
    Json payload = edit;
    payload["rir"] = c.rir;
    service->saveSet(payload, collect());
    // The request is recorded when saveSet is called, before any answer, so the last one belongs
    // to this row. A null or empty-text reserve is left out of its body altogether.
    Json body = sentJson(http.requests().size() - 1);
    EXPECT_EQ(body.contains("rir"), c.sent) << c.shows;
    EXPECT_EQ(body["locale"], "de") << c.shows;
    EXPECT_EQ(body["weight"], 62.5) << c.shows;
  }
  service->revision(collect());
  EXPECT_EQ(http.last().method, "POST");
  EXPECT_EQ(http.last().url, testing::baseUrl + "/week_set_update.php");
  // Three saves came before, so the poll has index 3. It shares their URL and is told apart by its
  // action.
  EXPECT_EQ(sentJson(3), (Json{{"action", "revision"}, {"locale", "de"}}));
  headless.flush();
  EXPECT_EQ(results.size(), 4u);
}

TEST_F(WeekServiceTest, FormWritesCarryTheirFieldsInShortestDecimals) {
  // Nothing is flushed or answered in this test; it looks at the outgoing forms alone. Comparing
  // whole maps also catches extra fields. Numbers become their shortest text, 8 as "8" and 62.5 as
  // "62.5", and an empty plan_item_id is still sent.
  service->setRir(12, 3, collect());
  EXPECT_EQ(sentForm(0), (Form{{"data_rev", "12"}, {"rir", "3"}, {"locale", "de"}}));
  service->setTarget({{"data_rev", 12},
                      {"training_index", 1},
                      {"exercise_index", 0},
                      {"plan_item_id", ""},
                      {"exercise_name", "bench_press"},
                      {"target_rep", 8},
                      {"target_weight", 62.5}},
                     collect());
  EXPECT_EQ(sentForm(1), (Form{{"data_rev", "12"},
                               {"training_index", "1"},
                               {"exercise_index", "0"},
                               {"plan_item_id", ""},
                               {"exercise_name", "bench_press"},
                               {"target_rep", "8"},
                               {"target_weight", "62.5"},
                               {"locale", "de"}}));
  Json week = {{"week_code", "2026-W52"}, {"trainings", Json::array()}};
  Json dirty = {{{"training_index", 0}, {"exercise_index", 1}, {"set_index", 2}, {"plan_item_id", "p1"},
                 {"exercise_name", "row"}}};
  service->resolveConflict(week, 12, dirty, collect());
  EXPECT_EQ(sentForm(2), (Form{{"week", week.dump()},
                               {"data_rev", "12"},
                               {"conflict_resolution", "client_wins"},
                               {"dirty_sets", dirty.dump()},
                               {"locale", "de"}}));
  service->resolveConflict(week, 12, Json(), collect());
  // A null list goes out as an empty JSON array, so the field is present and can be parsed.
  EXPECT_EQ(sentForm(3).at("dirty_sets"), "[]");
  service->applyWeek(week, 12, true, collect());
  EXPECT_EQ(sentForm(4), (Form{{"week", week.dump()},
                               {"data_rev", "12"},
                               {"merge", "1"},
                               {"save_mode", "week_task_apply"},
                               {"locale", "de"}}));
  service->applyWeek(week, 12, false, collect());
  // false is sent as an empty field and not left out; at() would throw if it were missing.
  EXPECT_EQ(sentForm(5).at("merge"), "");
  service->applyPlan(collect());
  EXPECT_EQ(sentForm(6), (Form{{"locale", "de"}}));
}

TEST_F(WeekServiceTest, ARefusalAnswered2xxNeverPassesAsDone) {
  struct Case {
    const char* shows;
    std::function<void(WeekService&, Callback)> call;
    const char* path;
  } cases[] = {
      {"plan application", [](WeekService& s, Callback cb) { s.applyPlan(std::move(cb)); }, "/week_plan_apply.php"},
      {"planned week", [](WeekService& s, Callback cb) { s.applyWeek(Json::object(), 3, false, std::move(cb)); },
       "/upload.php"},
  };
  for (const auto& c : cases) {
    // Answers for a path are used in the order they were queued, so the three calls meet a
    // refusal, an empty object and a success. An object without ok is a failure too, under the
    // general code http_error because it brings none of its own.
    http.reply("POST", c.path, refusal("week_task_denied"));
    http.reply("POST", c.path, json(Json::object()));
    http.reply("POST", c.path, json({{"ok", true}, {"data_rev", 5}}));
    results.clear();
    for (int i = 0; i < 3; ++i) c.call(*service, collect());
    headless.flush();
    ASSERT_EQ(results.size(), 3u) << c.shows;
    EXPECT_FALSE(results[0].ok) << c.shows;
    EXPECT_EQ(results[0].code, "week_task_denied") << c.shows;
    EXPECT_EQ(results[0].message, "Refused here") << c.shows;
    EXPECT_FALSE(results[1].ok) << c.shows;
    EXPECT_EQ(results[1].code, "http_error") << c.shows;
    EXPECT_TRUE(results[2].ok) << c.shows;
  }
}

struct SyncTest : WeekServiceTest {
  std::vector<Json> mergedHistories;
  bool changes = true;

  // Takes the place of the real merge: it records the history it is given, adds a fixed
  // bench_press session and reports changed as the test asks. The function captures this, so it
  // must not outlive the fixture; sync() flushes before it returns.
  MergeFunction merge() {
    return [this](const Json& history, const Json&, const Json&, const Json&) {
      mergedHistories.push_back(history);
      progress_loader::MergeResult result;
      result.progress = history;
      result.progress["bench_press"] = {{{{"rep", 10}, {"weight", 60}, {"count", 1}}}};
      result.status = {{"bench_press", "new"}};
      result.summary = {{"loadedInPlan", Json::array()}};
      result.changed = changes;
      return result;
    };
  }
  // The client's config holds a history named stale. Seeing that name in mergedHistories would
  // mean that the client's copy was merged and not the one just read.
  void sync() {
    service->syncProgress({{"trainings", Json::array()}}, {{"progress", {{"stale", Json::array()}}}}, Json::object(),
                          merge(), collect());
    headless.flush();
  }
  Json uploaded(std::size_t index) const { return Json::parse(util::base64::decode(sentForm(index).at("cfg_b64"))); }
};

TEST_F(SyncTest, AMergeWithoutChangeUploadsNothing) {
  // The status says "new" although changed is false: the upload depends on the flag, while status,
  // summary and progress are passed on either way.
  changes = false;
  http.reply("POST", "/cget.php", configRead({{"progress", {{"row", Json::array()}}}}, 9));
  sync();
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_EQ(sentForm(0), (Form{{"target_scope", "self"}, {"sections", "progress"}, {"locale", "de"}}));
  EXPECT_EQ(mergedHistories, (std::vector<Json>{{{"row", Json::array()}}})) << "the fresh history, not the client's";
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].ok);
  const Json& data = *results[0].data;
  EXPECT_EQ(data["saved"], false);
  EXPECT_EQ(data["config_rev"], 9);
  EXPECT_EQ(data["status"], (Json{{"bench_press", "new"}}));
  EXPECT_TRUE(data.contains("summary") && data.contains("progress"));
}

TEST_F(SyncTest, AChangeIsUploadedUnderTheRevisionRead) {
  http.reply("POST", "/cget.php", configRead(Json::object(), 9));
  http.reply("POST", "/cupload.php", json({{"ok", true}, {"config_rev", 10}}));
  sync();
  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(mergedHistories, (std::vector<Json>{Json::object()}));
  Form upload = sentForm(1);
  EXPECT_EQ(upload.at("cfg_action"), "progress_update");
  EXPECT_EQ(upload.at("document_scope"), "partial");
  EXPECT_EQ(upload.at("sections"), "progress");
  EXPECT_EQ(upload.at("config_rev"), "9");
  // The upload holds the progress section alone, in line with its partial scope. It names revision
  // 9 from the read, and the caller gets the 10 from the upload's answer.
  EXPECT_EQ(uploaded(1), (Json{{"progress", {{"bench_press", {{{{"rep", 10}, {"weight", 60}, {"count", 1}}}}}}}}));
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].ok);
  EXPECT_EQ((*results[0].data)["config_rev"], 10);
  EXPECT_EQ((*results[0].data)["saved"], true);
  EXPECT_EQ((*results[0].data)["status"], (Json{{"bench_press", "new"}}));
}

TEST_F(SyncTest, TwoConflictsAnswerTheSecond) {
  // The second round reads again and uploads under the new revision 10, since repeating 9 would
  // just conflict once more. After the second conflict no third round starts, so the caller gets
  // the error once, after four requests.
  for (int i = 0; i < 2; ++i) {
    http.reply("POST", "/cget.php", configRead(Json::object(), 9 + i));
    http.reply("POST", "/cupload.php", refusal("config_revision_conflict", 409));
  }
  sync();
  ASSERT_EQ(http.requests().size(), 4u);
  EXPECT_EQ(sentForm(3).at("config_rev"), "10");
  EXPECT_EQ(mergedHistories.size(), 2u);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_EQ(results[0].code, "config_revision_conflict");
}

TEST_F(SyncTest, ReadFailuresAndRefusedUploadsReachTheCaller) {
  struct Case {
    const char* shows;
    std::vector<std::pair<const char*, ScriptedReply>> replies;
    const char* code;
  } cases[] = {
      {"no document", {{"/cget.php", json({{"ok", true}})}}, "missing_config"},
      {"no record", {{"/cget.php", json({{"ok", true}, {"cfg_b64", util::base64::encode("[1]")}})}}, "invalid_config"},
      {"refused read", {{"/cget.php", refusal("trainer_relation_revoked", 403)}}, "trainer_relation_revoked"},
      {"refused upload answered 200",
       {{"/cget.php", configRead(Json::object(), 9)}, {"/cupload.php", refusal("config_locked")}},
       "config_locked"},
  };
  // The last row queues one read and one upload: a refusal other than a revision conflict must end
  // the sync, as a second round would find no answer waiting.
  for (const auto& c : cases) {
    for (const auto& [path, reply] : c.replies) http.reply("POST", path, reply);
    results.clear();
    sync();
    ASSERT_EQ(results.size(), 1u) << c.shows;
    EXPECT_FALSE(results[0].ok) << c.shows;
    EXPECT_EQ(results[0].code, c.code) << c.shows;
  }
}

TEST_F(WeekServiceTest, MutationIdsNameTheSecondAndEightDigits) {
  std::string id = mutationId();
  // The last part starts with 1 to 9 and has eight digits, so it lies between 10000000 and
  // 99999999 and needs no padding.
  EXPECT_TRUE(std::regex_match(id, std::regex("mobile-[0-9]+-[1-9][0-9]{7}"))) << id;
}

}  // namespace
}  // namespace zem::domains::training::week::service
