/*
 * Checks how a change to the progress policy is saved: the service reads the stored document,
 * merges the patch into it and uploads the whole under the revision it has just read. Scripted
 * replies play the server, and the tests look at the forms sent and at the result the caller
 * receives. A revision conflict starts the cycle again once from a new read, while a read without
 * a usable document ends the save before any upload. Replies have to be queued before the save,
 * because the helper flushes them at once.
 */
#include "domains/training/progress_policy_service.hpp"

#include "src/util/base64.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::progress_policy_service {
namespace {

using engine::headless::ScriptedReply;

// The patches leave custom_type_progress alone, so finding it in an upload shows that the stored
// document was merged and not replaced.
const Json storedPolicy = {{"custom_type_progress", 1}, {"min_progress", 0.01}, {"max_progress", 0.03}};

struct PolicyTest : testing::TrainingFixture {
  std::shared_ptr<ProgressPolicyService> service = create(*context);

  // Packs the document as the server sends it, JSON inside Base64. A null revision leaves
  // config_rev out altogether, and the field name can be changed to test the alias.
  static ScriptedReply configRead(const Json& document, const Json& revision, const char* field = "cfg_b64") {
    Json reply = {{"ok", true}, {field, util::base64::encode(document.dump())}};
    if (!revision.is_null()) reply["config_rev"] = revision;
    return json(reply);
  }
  static ScriptedReply conflict() {
    return json({{"ok", false}, {"code", "config_revision_conflict"}, {"error", "Revision changed"}}, 409);
  }
  // The index counts all requests, reads included: after one plain save the upload is number 1,
  // after a repeated one number 3.
  Json uploadedDocument(std::size_t index) const {
    return Json::parse(util::base64::decode(sentForm(index).at("cfg_b64")));
  }
  // The fallback of 3 differs from every revision the reads give, so a 3 in an upload can only
  // have come from the caller.
  void save(const Json& patch = {{"max_progress", 0.04}}, std::int64_t fallback = 3) {
    service->save(patch, fallback, collect());
    headless.flush();
  }
};

TEST_F(PolicyTest, ReadsMergesThePatchAndUploadsUnderTheRevisionRead) {
  http.reply("POST", "/cget.php", configRead(storedPolicy, 7));
  http.reply("POST", "/cupload.php", json({{"ok", true}, {"config_rev", 8}}));
  save({{"max_progress", 0.04}, {"freeze_progress_legs", true}});

  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(http.requests()[0].url, testing::baseUrl + "/cget.php");
  // Compares the complete form, so an extra field in the read would fail as well.
  EXPECT_EQ(sentForm(0), (std::map<std::string, std::string>{
                             {"target_scope", "self"}, {"sections", "progress_policy"}, {"locale", "de"}}));
  auto upload = sentForm(1);
  EXPECT_EQ(http.requests()[1].url, testing::baseUrl + "/cupload.php");
  EXPECT_EQ(upload.at("cfg_action"), "progress_policy_update");
  EXPECT_EQ(upload.at("document_scope"), "partial");
  EXPECT_EQ(upload.at("sections"), "progress_policy");
  EXPECT_EQ(upload.at("config_rev"), "7");
  EXPECT_EQ(upload.at("locale"), "de");
  // Only the section is partial, not its content: the values the patch does not name go up again
  // as they were read.
  EXPECT_EQ(uploadedDocument(1), (Json{{"custom_type_progress", 1},
                                       {"min_progress", 0.01},
                                       {"max_progress", 0.04},
                                       {"freeze_progress_legs", true}}));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(results[0].data->at("config_rev"), 8);
}

TEST_F(PolicyTest, AConflictIsRepeatedOnceFromANewRead) {
  http.reply("POST", "/cget.php", configRead(storedPolicy, 7));
  http.reply("POST", "/cupload.php", conflict());
  // The second read differs from the first on purpose. An upload that reused the first document
  // would still contain custom_type_progress.
  http.reply("POST", "/cget.php", configRead({{"min_progress", 0.02}}, 9));
  http.reply("POST", "/cupload.php", json({{"ok", true}, {"config_rev", 10}}));
  save();
  ASSERT_EQ(http.requests().size(), 4u);
  EXPECT_EQ(sentForm(3).at("config_rev"), "9");
  // The patch is applied afresh to the new document: 0.02 comes from the second read, 0.04 from
  // the patch.
  EXPECT_EQ(uploadedDocument(3), (Json{{"min_progress", 0.02}, {"max_progress", 0.04}}));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
}

TEST_F(PolicyTest, TwoSavesStartedTogetherBothSucceedTheLaterAfterOneConflict) {
  std::vector<std::string> done;
  service->save({{"min_progress", 0.02}}, 0,
                [&](net::RequestResult result) { done.push_back(result.ok ? "legs ok" : "legs failed"); });
  service->save({{"max_progress", 0.05}}, 0,
                [&](net::RequestResult result) { done.push_back(result.ok ? "push ok" : "push failed"); });
  // Answers strictly by age, one request at a time, which fixes how the two saves interleave.
  auto answerOldest = [&](const ScriptedReply& reply) {
    http.answer(http.pending().at(0), reply);
    headless.flush();
  };
  // Both saves read revision 1 before either uploads. The first upload makes it 2, so the second,
  // still sent under 1, meets the conflict and reads again.
  answerOldest(configRead(storedPolicy, 1));
  answerOldest(configRead(storedPolicy, 1));
  answerOldest(json({{"ok", true}, {"config_rev", 2}}));
  answerOldest(conflict());
  Json afterFirst = storedPolicy;
  afterFirst["min_progress"] = 0.02;
  answerOldest(configRead(afterFirst, 2));
  // Requests 0 and 1 are the reads, 2 and 3 the uploads, 4 the repeated read and 5 the repeated
  // upload.
  EXPECT_EQ(sentForm(5).at("config_rev"), "2");
  // Holds both changes: 0.02 from the save that came first and 0.05 from this one.
  EXPECT_EQ(uploadedDocument(5), (Json{{"custom_type_progress", 1}, {"min_progress", 0.02}, {"max_progress", 0.05}}));
  answerOldest(json({{"ok", true}, {"config_rev", 3}}));
  EXPECT_EQ(done, (std::vector<std::string>{"legs ok", "push ok"}));
  EXPECT_TRUE(http.pending().empty());
}

TEST_F(PolicyTest, ASecondConflictReachesTheCaller) {
  struct Case {
    const char* what;
    ScriptedReply conflictReply;
  };
  for (const auto& [what, conflictReply] : std::vector<Case>{
           {"409 with the code", conflict()},
           {"a 2xx document naming the conflict", json({{"ok", false}, {"code", "config_revision_conflict"}})},
       }) {
    results.clear();
    std::size_t before = http.requests().size();
    // Queues replies for two full cycles, at revisions 7 and 8. The four requests counted below
    // show that no third cycle follows.
    for (int cycle = 0; cycle < 2; ++cycle) {
      http.reply("POST", "/cget.php", configRead(storedPolicy, 7 + cycle));
      http.reply("POST", "/cupload.php", conflictReply);
    }
    save();
    EXPECT_EQ(http.requests().size(), before + 4) << what;
    ASSERT_EQ(results.size(), 1u) << what;
    EXPECT_FALSE(results[0].ok) << what;
    EXPECT_EQ(results[0].code, "config_revision_conflict") << what;
  }
}

// A document field that is absent or not text counts as missing; one that decodes to something
// other than a JSON object counts as invalid. A read that fails outright passes on its own code
// and status.
TEST_F(PolicyTest, AReadThatGivesNoUsableDocumentEndsTheSave) {
  struct Case {
    const char* what;
    ScriptedReply read;
    std::string code;
    int status;
  };
  const std::vector<Case> cases = {
      {"no Base64 document", json({{"ok", true}, {"config_rev", 7}}), "missing_config", 200},
      {"a Base64 document that is no text", json({{"ok", true}, {"cfg_b64", 12}}), "missing_config", 200},
      {"a list", configRead(Json::array({1, 2}), 7), "invalid_config", 200},
      {"no JSON", json({{"ok", true}, {"cfg_b64", util::base64::encode("{min_progress")}}), "invalid_config", 200},
      {"the read refused", json({{"ok", false}, {"code", "trainer_relation_revoked"}}, 403), "trainer_relation_revoked",
       403},
      {"no connection", {0, "", {}, true}, "network_error", 0},
  };
  for (const auto& [what, read, code, status] : cases) {
    results.clear();
    std::size_t before = http.requests().size();
    // Only the read gets a reply, since none of these cases may come as far as an upload.
    http.reply("POST", "/cget.php", read);
    save();
    EXPECT_EQ(http.requests().size(), before + 1) << what << ": nothing is uploaded";
    ASSERT_EQ(results.size(), 1u) << what;
    EXPECT_FALSE(results[0].ok) << what;
    EXPECT_EQ(results[0].code, code) << what;
    EXPECT_EQ(results[0].status, status) << what;
  }
}

// A number or a text of digits is used as the revision. Without one, or with a value such as true,
// the caller's 3 is sent.
TEST_F(PolicyTest, TheAliasDocumentAndTheRevisionFallback) {
  struct Case {
    const char* what;
    ScriptedReply read;
    std::string revision;
  };
  const std::vector<Case> cases = {
      {"config_b64 read like cfg_b64", configRead(storedPolicy, 7, "config_b64"), "7"},
      {"a revision given as text", configRead(storedPolicy, "12"), "12"},
      {"no revision: the caller's fallback", configRead(storedPolicy, nullptr), "3"},
      {"a revision that is no number: the fallback", configRead(storedPolicy, true), "3"},
  };
  for (const auto& [what, read, revision] : cases) {
    http.reply("POST", "/cget.php", read);
    http.reply("POST", "/cupload.php", json({{"ok", true}, {"config_rev", 13}}));
    save();
    EXPECT_EQ(sentForm(http.requests().size() - 1).at("config_rev"), revision) << what;
    EXPECT_EQ(uploadedDocument(http.requests().size() - 1)["max_progress"], 0.04) << what;
    EXPECT_TRUE(results.back().ok) << what;
  }
}

// Success needs ok to be the boolean true, so even "yes" fails. Without a code in the reply the
// result is http_error, and its message is the body as it came; the status stays 200.
TEST_F(PolicyTest, AnUploadAnswered2xxWithoutOkIsNeverASave) {
  struct Case {
    const char* what;
    ScriptedReply upload;
    std::string code;
    Json message;
  };
  const std::vector<Case> cases = {
      {"refused in the document",
       json({{"ok", false}, {"code", "progress_window_edit_forbidden"}, {"error", "Not yours"}}),
       "progress_window_edit_forbidden", "Not yours"},
      {"no ok at all", json({{"config_rev", 8}}), "http_error", R"({"config_rev":8})"},
      {"ok as text", json({{"ok", "yes"}}), "http_error", R"({"ok":"yes"})"},
      {"an empty body", {200, ""}, "http_error", ""},
  };
  for (const auto& [what, upload, code, message] : cases) {
    http.reply("POST", "/cget.php", configRead(storedPolicy, 7));
    http.reply("POST", "/cupload.php", upload);
    save();
    const auto& result = results.back();
    EXPECT_FALSE(result.ok) << what;
    EXPECT_EQ(result.status, 200) << what;
    EXPECT_EQ(result.code, code) << what;
    EXPECT_EQ(result.message, message) << what;
  }
}

}  // namespace
}  // namespace zem::domains::training::progress_policy_service
