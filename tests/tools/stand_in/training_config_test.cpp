#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "tests/tools/stand_in/stand_in_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"
#include "tools/stand_in/base64.hpp"

namespace {

using namespace zem::stand_in;
using namespace zem::stand_in::testing;
using zem::Json;
using Fields = std::map<std::string, std::string>;

// Reads the catalog from the source tree, so expectations follow its edits. A file that is absent
// or not JSON makes the parse throw, which fails the test.
Json webCatalog(const std::string& name) {
  std::ifstream in(std::string(zem::build_paths::sourceDir()) + "/i18n/web/en/" + name + ".json");
  return Json::parse(in);
}

// Seeded ids: 1 athlete (config at revision 3), 2 coach (of 1), 3 friend, 4 stranger (no config).
class TrainingConfigFixture : public StandInFixture {
 protected:
  struct Reply {
    int status = 0;
    Json body;
  };

  Reply post(const std::string& path, const std::string& token, const Fields& fields, const std::string& cookies = {}) {
    std::string body;
    for (const auto& [name, value] : fields) {
      // Values are percent-encoded, which Base64 needs: a bare "+" in a form body would be read as
      // a blank. Names are sent as they are.
      body += (body.empty() ? "" : "&") + name + "=" + httplib::detail::encode_query_param(value);
    }
    auto reply = client->Post(path, withToken(token, cookies), body, "application/x-www-form-urlencoded");
    if (!reply) return {};
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }

  // A valid read request; the refusal cases start from it and spoil one field.
  static Fields readFields(const std::string& sections) {
    return {{"target_scope", "self"}, {"sections", sections}, {"locale", "de"}};
  }
  // The defaults make a valid policy upload. Sections and action have to name the same section, so
  // a caller that changes one must change the other.
  static Fields uploadFields(const Json& document, std::int64_t revision,
                             const std::string& sections = "progress_policy",
                             const std::string& action = "progress_policy_update") {
    return {{"cfg_action", action},      {"document_scope", "partial"},
            {"sections", sections},      {"cfg_b64", base64::encode(document.dump())},
            {"config_rev", std::to_string(revision)}, {"locale", "de"}};
  }

  // The document a read answers, or null when it was refused.
  Json readDocument(const std::string& token, const std::string& sections, std::int64_t* revision = nullptr,
                    const std::string& cookies = {}) {
    // Returns JSON null on a refusal and leaves the revision argument untouched, so a caller that
    // reuses the variable keeps its earlier number.
    Reply reply = post("/cget.php", token, readFields(sections), cookies);
    if (reply.status != 200) return nullptr;
    if (revision) *revision = reply.body["config_rev"].get<std::int64_t>();
    return Json::parse(*base64::decode(reply.body["cfg_b64"].get<std::string>()));
  }

  // Goes past the endpoints to the row itself. The document column holds text and is parsed, so
  // comparisons are of JSON values and not of their spelling. A user without a row gives null.
  Json stored(std::int64_t userId) {
    Json row = service->db().queryOne("SELECT document, config_rev FROM training_configs WHERE user_id = ?", {userId});
    return row.is_null() ? row : Json{{"document", Json::parse(row["document"].get<std::string>())}, {"rev", row["config_rev"]}};
  }
};

TEST(StandInBase64, DecodesOnlyWholePaddedGroupsOfTheStandardAlphabet) {
  // Seven bytes make two groups of three and one byte over, hence twelve characters ending in two
  // pads.
  EXPECT_EQ(base64::encode("{\"a\":1}"), "eyJhIjoxfQ==");
  EXPECT_EQ(base64::decode("eyJhIjoxfQ=="), "{\"a\":1}");
  // Covers the two symbols that the URL-safe alphabet replaces: 62, 63 and 60 are the bits 111110
  // 111111 111100, which give the bytes fb and ff.
  EXPECT_EQ(base64::decode("+/8="), std::string("\xfb\xff"));
  EXPECT_EQ(base64::decode(""), "");
  // In order: padding left off, a pad inside a group, pads alone, a blank inside, URL-safe
  // symbols, and a leading blank. The fifth has a whole number of groups, so only its alphabet can
  // refuse it.
  for (const char* broken : {"eyJhIjoxfQ", "ey=hIjox", "====", "eyJh IjoxfQ==", "eyJhIjoxfQ-_", " eyJhIjoxfQ=="}) {
    EXPECT_FALSE(base64::decode(broken).has_value()) << broken;
  }
}

TEST_F(TrainingConfigFixture, TheReferenceFollowsTheWebCatalogsAndIsTheSameForEveryCaller) {
  std::string athlete = signIn(), coach = signIn("coach%40example.org");
  auto reply = client->Get("/reference.json", withToken(athlete));
  ASSERT_EQ(reply->status, 200);
  Json reference = Json::parse(reply->body);
  EXPECT_EQ(reference["MUSCLES"], webCatalog("muscle"));
  EXPECT_EQ(reference["MUSCLE_GROUP_TYPES"], webCatalog("muscle_group"));
  double total = 0;
  // The muscles counted per group must add up to the 45 entries that the levels below also have.
  for (const auto& count : reference["MUSCLE_GROUP_COUNTS"]) total += count.get<int>();
  EXPECT_EQ(total, 45);
  EXPECT_EQ(reference["MUSCLE_GROUP_COUNTS"].size(), 10u);
  ASSERT_EQ(reference["MUSCLE_LEVELS"].size(), 45u);
  for (const auto& level : reference["MUSCLE_LEVELS"]) EXPECT_GT(level.get<double>(), 0);

  Json captions = webCatalog("exercises");
  std::set<std::string> names;
  bool stepKeys = false, stepLists = false;
  for (const auto& exercise : reference["EXERCISES"]) {
    std::string name = exercise["name"];
    names.insert(name);
    EXPECT_EQ(exercise["capt"], captions[name]) << name;
    // Steps come in two forms: a string is a key that must exist in both STEPS and STEPS_CAPT,
    // otherwise a list holds them directly.
    const Json& steps = exercise["steps"];
    if (steps.is_string()) {
      stepKeys = true;
      EXPECT_TRUE(reference["STEPS"].contains(steps.get<std::string>()) && reference["STEPS_CAPT"].contains(steps.get<std::string>()))
          << name;
    } else {
      stepLists = stepLists || (steps.is_array() && !steps.empty());
    }
    ASSERT_EQ(exercise["reps"].size(), 2u) << name;
    EXPECT_LE(exercise["reps"][0], exercise["reps"][1]) << name;
    // One share for each of the ten muscle groups, as a fraction from 0 to 1.
    ASSERT_EQ(reference["EXERCISES_GROUP_USED"][name].size(), 10u) << name;
    for (const auto& share : reference["EXERCISES_GROUP_USED"][name]) EXPECT_TRUE(share >= 0 && share <= 1) << name;
    EXPECT_EQ(reference["MUSCLES_EXERCISES"][name].size(), 45u) << name;
    // An exercise without an entry in PULL_PUSH_LEGS falls back to its own group, which then has
    // to be one of the three clusters or empty.
    std::string cluster = reference["PULL_PUSH_LEGS"].value(name, exercise["group"].get<std::string>());
    EXPECT_TRUE(cluster.empty() || cluster == "push" || cluster == "pull" || cluster == "legs") << name;
  }
  EXPECT_EQ(names.size(), captions.size()) << "every exercise of the catalog, once";
  // Both forms have to occur, or one branch of the loop would have passed without checking
  // anything.
  EXPECT_TRUE(stepKeys && stepLists) << "steps as keys and as lists";

  // Compares the raw text, so even a different key order for the coach would fail.
  EXPECT_EQ(client->Get("/reference.json", withToken(coach, athleteCookie))->body, reply->body)
      << "the athlete cookie changes nothing";
  auto anonymous = client->Get("/reference.json");
  EXPECT_EQ(anonymous->status, 401);
  EXPECT_EQ(Json::parse(anonymous->body)["code"], "unauthorized");
}

TEST_F(TrainingConfigFixture, AReadAnswersTheNamedSectionsOfTheCallersOwnConfig) {
  std::string athlete = signIn(), coach = signIn("coach%40example.org"), stranger = signIn("stranger%40example.org");
  std::int64_t revision = 0;
  Json policy = readDocument(athlete, "progress_policy", &revision);
  EXPECT_EQ(revision, 3);
  // The policy section has 13 keys and progress has one, which is why reading both together gives
  // 14 below.
  EXPECT_EQ(policy.size(), 13u);
  EXPECT_EQ(policy["custom_type_progress"], 1);
  EXPECT_EQ(policy["max_progress_legs"], 0.04);

  Json progress = readDocument(athlete, "progress");
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress["progress"]["bb_squat"].size(), 14u) << "twelve older sessions before the two of the last two weeks";
  // The indexes after the exercise are the session and then the entry within it.
  EXPECT_GT(progress["progress"]["bb_squat"][0][0]["time"].get<std::int64_t>(), 0);
  EXPECT_EQ(readDocument(athlete, "progress,progress_policy").size(), 14u);
  EXPECT_FALSE(readDocument(athlete, "progress,progress_policy").contains("PLANS_EXERCISES"));

  // The variable held the athlete's 3, so the 1 expected below shows which config was read. The
  // cookie is still checked on a read: a caller with no relation to that athlete is refused, as
  // the refusal table shows.
  Json own = readDocument(coach, "progress_policy", &revision, athleteCookie);
  EXPECT_EQ(own["custom_type_progress"], 0) << "with the athlete cookie the coach still reads their own config";
  EXPECT_EQ(revision, 1);

  // A user without a config gets an empty object and revision 0, not a refusal. That 0 is the
  // number their first upload has to send.
  EXPECT_EQ(readDocument(stranger, "progress_policy", &revision), Json::object());
  EXPECT_EQ(revision, 0);
}

TEST_F(TrainingConfigFixture, EveryRefusalLeavesTheConfigAsItWas) {
  std::string athlete = signIn(), coach = signIn("coach%40example.org"), stranger = signIn("stranger%40example.org");
  // Holds the athlete's document and revision together, so the check at the end notices a change
  // in either.
  Json before = stored(1);
  Json policy = {{"min_progress", 0.02}};
  // Both helpers take the fields by value, so a row alters its own copy and the shared valid
  // request stays whole for the next row.
  auto with = [](Fields fields, const std::string& name, const std::string& value) {
    fields[name] = value;
    return fields;
  };
  auto without = [](Fields fields, const std::string& name) {
    fields.erase(name);
    return fields;
  };
  // Both requests are valid for the athlete, whose current revision is 3, so a row that changes
  // one field is refused for that field.
  Fields read = readFields("progress_policy"), upload = uploadFields(policy, 3);
  struct Case {
    const char* what;
    const char* path;
    std::string token;
    Fields fields;
    std::string cookies;
    int status;
    const char* code;
  };
  // Uploads under the athlete cookie carry a revision that fits the caller's own config, 1 for the
  // coach, 3 for the athlete and 0 for the stranger, so the 403 cannot stem from a stale number.
  std::vector<Case> cases = {
      {"read for another scope", "/cget.php", athlete, with(read, "target_scope", "user"), "", 400, "invalid_target_scope"},
      {"read without sections", "/cget.php", athlete, without(read, "sections"), "", 400, "invalid_sections"},
      {"read of an unknown section", "/cget.php", athlete, with(read, "sections", "progress,plans"), "", 400,
       "invalid_sections"},
      {"read with a blank in the list", "/cget.php", athlete, with(read, "sections", "progress, progress_policy"), "", 400,
       "invalid_sections"},
      {"read naming someone the caller does not coach", "/cget.php", stranger, read, athleteCookie, 403,
       "trainer_relation_revoked"},
      {"read naming a text id", "/cget.php", coach, read, "; zem_trainer_target_user_id=abc", 403,
       "trainer_relation_revoked"},
      {"upload of a whole document", "/cupload.php", athlete, with(upload, "document_scope", "full"), "", 400,
       "invalid_document_scope"},
      {"upload without a scope", "/cupload.php", athlete, without(upload, "document_scope"), "", 400,
       "invalid_document_scope"},
      {"upload whose action writes another section", "/cupload.php", athlete, with(upload, "cfg_action", "progress_update"),
       "", 400, "invalid_cfg_action"},
      {"upload of more sections than its action writes", "/cupload.php", athlete,
       with(upload, "sections", "progress,progress_policy"), "", 400, "invalid_cfg_action"},
      {"upload without an action", "/cupload.php", athlete, without(upload, "cfg_action"), "", 400, "invalid_cfg_action"},
      {"upload of an unknown section", "/cupload.php", athlete, with(upload, "sections", "plans"), "", 400,
       "invalid_sections"},
      {"upload that is no Base64", "/cupload.php", athlete, with(upload, "cfg_b64", "not base64!"), "", 400,
       "invalid_config"},
      {"upload without a document", "/cupload.php", athlete, without(upload, "cfg_b64"), "", 400, "invalid_config"},
      {"upload of a JSON list", "/cupload.php", athlete, with(upload, "cfg_b64", base64::encode("[1]")), "", 400,
       "invalid_config"},
      {"upload of broken JSON", "/cupload.php", athlete, with(upload, "cfg_b64", base64::encode("{\"a\":")), "", 400,
       "invalid_config"},
      {"upload under an old revision", "/cupload.php", athlete, with(upload, "config_rev", "2"), "", 409,
       "config_revision_conflict"},
      {"upload under a revision not yet given", "/cupload.php", athlete, with(upload, "config_rev", "4"), "", 409,
       "config_revision_conflict"},
      {"upload without a revision", "/cupload.php", athlete, without(upload, "config_rev"), "", 409,
       "config_revision_conflict"},
      {"upload under a text revision", "/cupload.php", athlete, with(upload, "config_rev", "3x"), "", 409,
       "config_revision_conflict"},
      {"upload by the coach through the athlete cookie", "/cupload.php", coach, uploadFields(policy, 1), athleteCookie, 403,
       "progress_window_edit_forbidden"},
      {"upload by the athlete naming themself", "/cupload.php", athlete, upload, athleteCookie, 403,
       "progress_window_edit_forbidden"},
      {"upload naming someone the caller does not coach", "/cupload.php", stranger, uploadFields(policy, 0), athleteCookie,
       403, "trainer_relation_revoked"},
      {"read without signing in", "/cget.php", "", read, "", 401, "unauthorized"},
      {"upload without signing in", "/cupload.php", "", upload, "", 401, "unauthorized"},
  };
  // The rows share one service. Were one of them accepted, the athlete's revision would move to 4
  // and the later row that sends 4 would no longer be a conflict.
  for (const auto& c : cases) {
    Reply reply = post(c.path, c.token, c.fields, c.cookies);
    EXPECT_EQ(reply.status, c.status) << c.what;
    EXPECT_EQ(reply.body["ok"], false) << c.what;
    EXPECT_EQ(reply.body["code"], c.code) << c.what;
    EXPECT_TRUE(reply.body["error"].is_string()) << c.what;
  }
  EXPECT_EQ(stored(1), before);
  // The coach's upload aimed at the athlete must not land in the coach's own config either.
  EXPECT_EQ(stored(2)["rev"], 1);
  // A refused upload must not create a row for a user who had none.
  EXPECT_TRUE(stored(4).is_null());
}

TEST_F(TrainingConfigFixture, OfTwoUploadsFromOneReadTheSecondIsAConflictUntilItReadsAgain) {
  std::string athlete = signIn();
  std::int64_t revision = 0;
  Json policy = readDocument(athlete, "progress_policy", &revision);
  // Two edits of the same read, as from two devices; both hold the values of revision 3.
  Json first = policy, second = policy;
  first["min_progress"] = 0.02;
  second["max_progress"] = 0.05;

  Reply accepted = post("/cupload.php", athlete, uploadFields(first, revision));
  EXPECT_EQ(accepted.status, 200);
  EXPECT_EQ(accepted.body, (Json{{"ok", true}, {"config_rev", 4}}));
  // The variable still says 3, because only readDocument updates it, while the store is at 4. The
  // second copy carries the old min_progress, so accepting it would undo the first upload.
  Reply conflict = post("/cupload.php", athlete, uploadFields(second, revision));
  EXPECT_EQ(conflict.status, 409);
  EXPECT_EQ(conflict.body["code"], "config_revision_conflict");

  Json again = readDocument(athlete, "progress_policy", &revision);
  EXPECT_EQ(revision, 4);
  EXPECT_EQ(again["min_progress"], 0.02);
  EXPECT_EQ(again["max_progress"], 0.03) << "the refused upload wrote nothing";
  // The edit is made again on the fresh document, which keeps the 0.02 of the first upload, and is
  // sent under revision 4 to give 5.
  again["max_progress"] = 0.05;
  EXPECT_EQ(post("/cupload.php", athlete, uploadFields(again, revision)).body, (Json{{"ok", true}, {"config_rev", 5}}));
  EXPECT_EQ(readDocument(athlete, "progress_policy")["max_progress"], 0.05);
}

TEST_F(TrainingConfigFixture, AnUploadWritesOnlyItsSectionsKeys) {
  std::string athlete = signIn(), stranger = signIn("stranger%40example.org");
  // Taken before the upload, as the reference for the keys that must survive it.
  Json plans = stored(1)["document"]["PLANS_EXERCISES"];
  Json progress = stored(1)["document"]["progress"];
  // Two keys belong to the policy section; the other two belong elsewhere and try to overwrite the
  // plans and the history.
  Json sent = {{"min_progress", 0.02}, {"max_progress", 0.04}, {"PLANS_EXERCISES", Json::array()}, {"progress", {}}};
  EXPECT_EQ(post("/cupload.php", athlete, uploadFields(sent, 3)).status, 200);
  Json document = stored(1)["document"];
  EXPECT_EQ(document["PLANS_EXERCISES"], plans) << "keys of other sections are ignored";
  EXPECT_EQ(document["progress"], progress);
  EXPECT_EQ(document["max_progress"], 0.04);
  // A section is replaced and not merged: a policy key that was stored but not sent is gone
  // afterwards.
  EXPECT_FALSE(document.contains("custom_type_progress")) << "the upload holds the section's complete keys";

  // The shape is exercise, list of sessions, list of sets; here one session with one set of 5
  // repetitions at 60.
  Json history = {{"progress", {{"bb_squat", Json::array({Json::array({{{"rep", 5}, {"weight", 60}, {"count", 1}}})})}}}};
  // The policy upload above moved the revision from 3 to 4, so this one sends 4 and gets 5.
  EXPECT_EQ(post("/cupload.php", athlete, uploadFields(history, 4, "progress", "progress_update")).body["config_rev"], 5);
  // The 14 seeded sessions give way to the single one sent, since this section too is replaced
  // whole.
  EXPECT_EQ(readDocument(athlete, "progress"), history);

  Reply first = post("/cupload.php", stranger, uploadFields({{"min_progress", 0.01}}, 0));
  EXPECT_EQ(first.body, (Json{{"ok", true}, {"config_rev", 1}})) << "the first upload of a user without a config";
  // The new row holds just the key that was sent, with no defaults filled in.
  EXPECT_EQ(stored(4)["document"], (Json{{"min_progress", 0.01}}));
}

}  // namespace
