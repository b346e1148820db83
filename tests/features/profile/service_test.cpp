/*
 * Drives the profile service over scripted HTTP replies and checks both the requests it sends and
 * the single result it hands back. A test scripts replies on `http`, starts a call with
 * `collect()` as its callback, then calls `only()`, which flushes the headless engine and returns
 * that result. `paths()` and the bodies in `http.requests()` show what was sent. Table tests run
 * their rows on one fixture, so `results` has to be cleared before a row starts. UpdateTest adds
 * helpers for a configuration read followed by an upload, repeated once after a revision conflict.
 */
#include "src/features/profile/service.hpp"

#include "engine/error.hpp"
#include "src/util/base64.hpp"
#include "tests/features/profile/profile_fixture.hpp"

namespace zem::features::profile::service {
namespace {

using net::RequestResult;
using testing::baseUrl;
using testing::ProfileFixture;

struct ServiceTest : ProfileFixture {
  // `context` belongs to the base class, which is fully built before this member, so the
  // initializer can use it.
  Service service{context, {.profileEndpoint = "/user_profile_api.php"}};
  // Grows by one entry per callback. A test that makes several calls clears it in between, or
  // `only()` would count the earlier answers too.
  std::vector<RequestResult> results;

  // The callback holds `this`, so the fixture has to outlive the call. It stores a copy of the
  // result, which stays readable after the service has dropped its own.
  Callback collect() {
    return [this](const RequestResult& result) { results.push_back(result); };
  }
  // Cuts the base URL off by length, without comparing it, so the recorded URLs must start with
  // `baseUrl`. The query string stays on, which is why the load table compares with `starts_with`.
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& request : http.requests()) out.push_back(request.url.substr(baseUrl.size()));
    return out;
  }
  // Catches a callback that runs twice as well as one that never runs: the size check records a
  // failure but continues, and `at(0)` throws if nothing came. The reference points into
  // `results`, so it is valid only until the next clear or push.
  const RequestResult& only() {
    headless.flush();
    EXPECT_EQ(results.size(), 1u);
    return results.at(0);
  }
};

// Has a login, which the service needs to ask for the public part, and `is_self` true, which makes
// it go on to the permissions.
const Json ownProfile = {{"ok", true}, {"profile", {{"login", "athlete"}, {"name", "Ann"}, {"is_self", true}}}};
// Holds no `strength_achievements`, and its `profile` is a plain string. A merge that let this
// reply win would replace the profile record with that string.
const Json publicReply = {{"ok", true},
                          {"public_profile", {{"user_name", "Ann A."}, {"body_weight", 61.5}}},
                          {"significant_results", {{{"title", "Squat"}}}},
                          {"nutrition_achievements", {{{"code", "nutrition_stability"}}}},
                          {"profile", "ignored: the profile endpoint's own key wins"}};
// The service hands the `settings` record on as `permissions` in the loaded data.
const Json socialReply = {{"ok", true}, {"settings", {{"public_profile_enabled", 1}}}};

TEST_F(ServiceTest, RequiresTheProfileEndpoint) {
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW checks the type alone. The inner catch therefore compares the message
          // first and then rethrows the same exception for the outer check.
          Service(context, {});
        } catch (const Error& error) {
          EXPECT_STREQ(error.what(), "profileEndpoint is required");
          throw;
        }
      },
      Error);
}

// One profile load over scripted replies: which calls it makes and what the caller gets.
TEST_F(ServiceTest, LoadsProfilesWithTheirPublicPartAndOwnPermissions) {
  // One row of the load table. The replies are what the service gets, the other fields what it
  // must do with them.
  struct Case {
    const char* what;
    // Null asks for the signed-in account. A number or a numeric string asks by id, and that
    // changes how a missing `is_self` is read.
    Json userId;
    engine::headless::ScriptedReply profile;
    // An empty optional scripts no reply for that endpoint, and such a row leaves the endpoint out
    // of `calls` as well.
    std::optional<engine::headless::ScriptedReply> publicPart, social;
    bool ok;
    // Compared when `ok` is false; rows that succeed leave it empty.
    std::string code;
    std::vector<std::string> calls;  // the endpoints, in order
    Json isSelf;                     // `profile.is_self` as answered
    Json permissions;                // none: the data holds no permissions
  };
  // The three replies differ in what decides ownership: `is_self` false, no `is_self` at all, and
  // `is_self` true with permissions that the profile endpoint already sent.
  const Json other = {{"ok", true}, {"profile", {{"login", "friend"}, {"is_self", false}}}};
  const Json unflagged = {{"ok", true}, {"profile", {{"login", "athlete"}}}};
  const Json withOwnPermissions = {{"ok", true},
                                   {"profile", {{"login", "athlete"}, {"is_self", true}}},
                                   {"permissions", {{"allow_dm_from_friends", 1}}}};
  // The order is fixed by what each step needs: the profile gives the login for the public part,
  // and the permissions are read last, once the public part has succeeded.
  const std::vector<std::string> all = {"/user_profile_api.php", "/users.php", "/social_get.php"};
  const std::vector<std::string> noPermissions = {"/user_profile_api.php", "/users.php"};
  // The rows on ownership belong together. Asked by id, the boolean true alone means the own
  // account: with id 7, `is_self` 1 or a missing flag stops after two calls, while true leads to
  // the third. Asked without id, a missing flag still counts as the own account and the
  // permissions are read.
  for (const auto& c : std::vector<Case>{
           {"the own profile reads the public part and the permissions", Json(), json(ownProfile), json(publicReply),
            json(socialReply), true, "", all, true, {{"public_profile_enabled", 1}}},
           {"no login: ok with no public part", Json(), json({{"ok", true}, {"profile", {{"name", "Ann"}}}}),
            std::nullopt, std::nullopt, true, "", {"/user_profile_api.php"}, Json(), Json()},
           {"no profile record at all: ok with nothing more", Json(), json({{"ok", true}}), std::nullopt,
            std::nullopt, true, "", {"/user_profile_api.php"}, Json(), Json()},
           {"a failing profile endpoint is answered as it failed", Json(), json({{"code", "not_found"}}, 404),
            std::nullopt, std::nullopt, false, "not_found", {"/user_profile_api.php"}, Json(), Json()},
           {"a 2xx profile reply saying ok false is a failure", Json(),
            json({{"ok", false}, {"code", "profile_blocked"}}), std::nullopt, std::nullopt, false, "profile_blocked",
            {"/user_profile_api.php"}, Json(), Json()},
           {"... and without a code it is an http_error", Json(), json({{"ok", false}}), std::nullopt, std::nullopt,
            false, "http_error", {"/user_profile_api.php"}, Json(), Json()},
           {"a failing public part fails the load", Json(), json(ownProfile), json({{"code", "forbidden"}}, 403),
            std::nullopt, false, "public_profile_unavailable", noPermissions, true, Json()},
           {"a public reply without ok true fails the load", Json(), json(ownProfile),
            json({{"public_profile", Json::object()}}), std::nullopt, false, "public_profile_unavailable",
            noPermissions, true, Json()},
           {"a public reply without a public_profile record fails the load", Json(), json(ownProfile),
            json({{"ok", true}, {"public_profile", "x"}}), std::nullopt, false, "public_profile_unavailable",
            noPermissions, true, Json()},
           {"a failing permission read keeps the profile endpoint's permissions", Json(), json(withOwnPermissions),
            json(publicReply), json({{"code", "server_error"}}, 500), true, "", all, true,
            {{"allow_dm_from_friends", 1}}},
           {"a permission reply without settings does not fail the load", Json(), json(ownProfile),
            json(publicReply), json({{"ok", true}}), true, "", all, true, Json()},
           {"another account's profile never reads the permissions", 7, json(other), json(publicReply),
            std::nullopt, true, "", noPermissions, false, Json()},
           {"asked by id, a missing is_self is another account's", "7", json(unflagged), json(publicReply),
            std::nullopt, true, "", noPermissions, false, Json()},
           {"asked by id, only is_self exactly true is the own profile", 7,
            json({{"ok", true}, {"profile", {{"login", "athlete"}, {"is_self", 1}}}}), json(publicReply),
            std::nullopt, true, "", noPermissions, false, Json()},
           {"asked by id, is_self true is the own profile", 7, json(ownProfile), json(publicReply), json(socialReply),
            true, "", all, true, {{"public_profile_enabled", 1}}},
           {"asked without id, a missing is_self is the own profile", Json(), json(unflagged), json(publicReply),
            json(socialReply), true, "", all, Json(), {{"public_profile_enabled", 1}}},
       }) {
    SCOPED_TRACE(c.what);
    results.clear();
    // Drops the replies and recorded requests of the row before; otherwise its calls would be
    // counted in `paths()` and an unused reply could answer this row. The assignment keeps the
    // same `http` object in place.
    http = engine::headless::ScriptedHttp();
    http.reply("POST", "/user_profile_api.php", c.profile);
    if (c.publicPart) http.reply("GET", "/users.php", *c.publicPart);
    if (c.social) http.reply("POST", "/social_get.php", *c.social);
    service.loadProfile(c.userId, collect());
    const RequestResult& result = only();
    EXPECT_EQ(result.ok, c.ok);
    if (!c.ok) {
      EXPECT_EQ(result.code, c.code);
    }
    // Expects rather than asserts, so a wrong number of calls still shows which endpoints differ.
    // The loop stops at the shorter list to keep both indexes in range.
    EXPECT_EQ(paths().size(), c.calls.size());
    for (std::size_t i = 0; i < std::min(paths().size(), c.calls.size()); ++i) {
      EXPECT_TRUE(paths()[i].starts_with(c.calls[i])) << paths()[i];
    }
    // An empty object stands in for a result without data, because `value()` throws on anything
    // but an object. A missing key then reads as null, which matches `Json()` in the table.
    const Json data = result.data.value_or(Json::object());
    // Checked for failures too: when the public part fails, the row still expects `is_self` true,
    // so the failed result must carry the profile that was already read.
    EXPECT_EQ(data.value("/profile/is_self"_json_pointer, Json()), c.isSelf);
    if (c.ok) {
      EXPECT_EQ(data.value("permissions", Json()), c.permissions);
    }
  }
}

// The id is passed as the string "12" and must leave as `user_id=12`. The rest follows one merged
// document made of the profile reply and the public reply.
TEST_F(ServiceTest, SendsTheIdAsANumberAndMergesThePublicReply) {
  http.reply("POST", "/user_profile_api.php", json(ownProfile));
  http.reply("GET", "/users.php", json(publicReply));
  http.reply("POST", "/social_get.php", json(socialReply));
  service.loadProfile("12", collect());
  const Json data = *only().data;
  EXPECT_EQ(http.requests()[0].body, "action=get&user_id=12");
  EXPECT_EQ(data["public_profile"]["user_name"], "Ann A.");
  EXPECT_EQ(data["significant_results"].size(), 1u);
  // `data` is const, and a const `operator[]` requires the key to exist, so the service has to add
  // the empty list itself.
  EXPECT_EQ(data["strength_achievements"], Json::array()) << "an absent list is empty";
  EXPECT_EQ(data["nutrition_achievements"][0]["code"], "nutrition_stability") << "other keys of the public reply";
  EXPECT_EQ(data["profile"]["login"], "athlete") << "the profile endpoint's own keys win";
}

// The login has one character of each awkward kind: the space becomes %20, the two UTF-8 bytes of
// ä become %C3%A4, and the slash becomes %2F so that it cannot split the value.
TEST_F(ServiceTest, EscapesTheLoginAndNamesTheLanguage) {
  http.reply("POST", "/user_profile_api.php", json({{"ok", true}, {"profile", {{"login", "An ä/b"}}}}));
  service.loadProfile(Json(), collect());
  // Flushes directly instead of through `only()`, as the outcome of the load is not checked here.
  // No reply is scripted for `/users.php`, so the load ends after two requests.
  headless.flush();
  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(http.requests()[1].url, baseUrl + "/users.php?format=mobile_json&user=An%20%C3%A4%2Fb&locale=de");
  EXPECT_EQ(http.requests()[0].body, "action=get") << "no locale field and no id";
}

TEST_F(ServiceTest, SavesEveryPermissionAsANumber) {
  http.reply("POST", "/social_settings_save.php", json({{"ok", true}, {"settings", {{"x", 1}}}}));
  // Covers the kinds of value a setting can arrive as. True, "1" and "yes" become 1; false, null
  // and 0 become 0. The fields are passed as x, y, z, w, v, u but sent in key order, so the
  // expected body starts with u.
  service.savePermissions({{"x", true}, {"y", false}, {"z", "1"}, {"w", nullptr}, {"v", "yes"}, {"u", 0}}, collect());
  EXPECT_TRUE(only().ok);
  EXPECT_EQ(http.last().body, "u=0&v=1&w=0&x=1&y=0&z=1");
}

// An HTTP success says that the request arrived, not that it was accepted. These calls must look
// at `ok` in the body and pass its `code` on. The rows use different paths, so `http` needs no
// reset between them.
TEST_F(ServiceTest, ARefusalInA2xxReplyIsNeverASave) {
  struct Case {
    const char* what;
    std::function<void(Service&, Callback)> call;
    std::string method, path;
  };
  for (const auto& c : std::vector<Case>{
           {"permission save", [](Service& s, Callback cb) { s.savePermissions({{"x", 1}}, cb); }, "POST",
            "/social_settings_save.php"},
           {"avatar read", [](Service& s, Callback cb) { s.loadAvatar(cb); }, "POST", "/user_get_media.php"},
           {"avatar upload", [](Service& s, Callback cb) { s.saveAvatar("data:image/png;base64,AA==", cb); }, "POST",
            "/user_upload_media.php"},
       }) {
    SCOPED_TRACE(c.what);
    results.clear();
    http.reply(c.method, c.path, json({{"ok", false}, {"code", "not_allowed"}}));
    c.call(service, collect());
    const RequestResult& result = only();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, "not_allowed");
  }
}

// A usable answer needs both `ok` true and a `settings` object; an empty list is refused as well.
// A reply that fails at HTTP level keeps the server's code instead of becoming
// `invalid_permissions_payload`.
TEST_F(ServiceTest, ReadsThePermissionSettings) {
  struct Case {
    const char* what;
    engine::headless::ScriptedReply reply;
    bool ok;
    std::string code;
  };
  for (const auto& c : std::vector<Case>{
           {"settings record", json(socialReply), true, ""},
           {"2xx without ok true", json({{"settings", Json::object()}}), false, "invalid_permissions_payload"},
           {"2xx with settings not a record", json({{"ok", true}, {"settings", Json::array()}}), false,
            "invalid_permissions_payload"},
           {"a refused read passes its code", json({{"code", "unauthorized"}}, 401), false, "unauthorized"},
       }) {
    SCOPED_TRACE(c.what);
    results.clear();
    http.reply("POST", "/social_get.php", c.reply);
    service.loadPermissions(collect());
    const RequestResult& result = only();
    EXPECT_EQ(result.ok, c.ok);
    if (!c.ok) {
      EXPECT_EQ(result.code, c.code);
    }
  }
}

TEST_F(ServiceTest, AvatarReadAndUpload) {
  // Answers two items although the request asks for one, to show that the first is taken:
  // `avatar.src` is /media/a.png and not b.
  http.reply("POST", "/user_get_media.php", json({{"ok", true}, {"items", {{{"src", "/media/a.png"}}, {{"src", "b"}}}}}));
  service.loadAvatar(collect());
  EXPECT_EQ((*only().data)["avatar"]["src"], "/media/a.png");
  // Both sides are parsed before comparing, so the order of keys in the body does not matter.
  EXPECT_EQ(Json::parse(http.last().body),
            Json::parse(R"({"media_kind":"avatar","active_only":true,"limit":1})"));

  results.clear();
  // An account without a picture is a success, not an error. The caller tells the cases apart by
  // whether the `avatar` key is there.
  http.reply("POST", "/user_get_media.php", json({{"ok", true}, {"items", Json::array()}}));
  service.loadAvatar(collect());
  const RequestResult& empty = only();
  EXPECT_TRUE(empty.ok);
  EXPECT_FALSE(empty.data->contains("avatar")) << "no item, no avatar";

  results.clear();
  http.reply("POST", "/user_upload_media.php", json({{"ok", true}}));
  // The data URL goes into the JSON body whole, with its media type prefix, rather than as bare
  // Base64.
  service.saveAvatar("data:image/png;base64,iVBO", collect());
  EXPECT_TRUE(only().ok);
  EXPECT_EQ(Json::parse(http.last().body),
            Json::parse(R"({"media_kind":"avatar","title":"avatar","is_active":true,"data_url":"data:image/png;base64,iVBO"})"));
}

// Name and weight changes: a configuration read, then an upload under the revisions read.
struct UpdateTest : ServiceTest {
  // Builds a configuration reply as the service reads it: the document as Base64 of its JSON text,
  // next to one revision for the configuration and a separate one for the body weight.
  static engine::headless::ScriptedReply config(const Json& document, int rev, int weightRev = 3) {
    return json({{"ok", true},
                 {"cfg_b64", util::base64::encode(document.dump())},
                 {"config_rev", rev},
                 {"body_weight_revision", weightRev}});
  }
  // Leaves out the reads, so index 0 is the first upload and index 1 the retry, however many reads
  // lie between them.
  std::vector<std::string> uploads() const {
    std::vector<std::string> out;
    for (const auto& request : http.requests()) {
      if (request.url.ends_with("/cupload.php")) out.push_back(request.body);
    }
    return out;
  }
  // Reverses the encoding done in `config()`. The body must have a `cfg_b64` field, because the
  // value is dereferenced without a check.
  static Json uploadedDocument(const std::string& body) {
    return Json::parse(util::base64::decode(*formValue(body, "cfg_b64")));
  }
};

TEST_F(UpdateTest, RewritesTheProfileSectionsUnderTheRevisionsRead) {
  http.reply("POST", "/cget.php", config({{"user_name", "Old"}, {"body_weight", 80}, {"progress_policy", {{"a", 1}}}}, 11));
  http.reply("POST", "/cupload.php", json({{"ok", true}, {"config_rev", 12}}));
  // Passes the weight as text. The uploaded document must hold the number 82.5 in place of 80,
  // while the name and `progress_policy` go back as they were read.
  service.updateProfile({{"body_weight", "82.5"}}, collect());
  EXPECT_TRUE(only().ok);
  ASSERT_EQ(http.requests().size(), 2u);
  const std::string read = http.requests()[0].body;
  // Asks for the same two sections that the upload writes back, so nothing in them is lost on
  // saving.
  EXPECT_EQ(read, "body_weight_on=2026-01-01&locale=de&sections=profile%2Cprogress_policy&target_scope=self");
  const std::string upload = uploads().at(0);
  EXPECT_EQ(formValue(upload, "cfg_action"), "profile_update");
  EXPECT_EQ(formValue(upload, "document_scope"), "partial");
  EXPECT_EQ(formValue(upload, "sections"), "profile,progress_policy");
  // Sends 11, the revision that was read, and not the 12 that the upload reply reports. This lets
  // the server notice that the document has changed since the read.
  EXPECT_EQ(formValue(upload, "config_rev"), "11");
  EXPECT_EQ(formValue(upload, "body_weight_revision"), "3");
  EXPECT_EQ(formValue(upload, "body_weight_on"), "2026-01-01");
  EXPECT_EQ(formValue(upload, "locale"), "de");
  EXPECT_EQ(uploadedDocument(upload),
            Json::parse(R"({"user_name":"Old","body_weight":82.5,"progress_policy":{"a":1}})"));
}

TEST_F(UpdateTest, RetriesOnceAfterARevisionConflict) {
  struct Case {
    const char* what;
    // Used in order, one for each upload attempt.
    std::vector<engine::headless::ScriptedReply> uploadReplies;
    bool ok;
    std::string code;
    std::size_t uploadCount;
  };
  const auto conflict = json({{"ok", false}, {"code", "config_revision_conflict"}}, 409);
  const auto weightConflict = json({{"ok", false}, {"code", "body_weight_revision_conflict"}}, 409);
  for (const auto& c : std::vector<Case>{
           {"a conflict, then the save under the newer revision", {conflict, json({{"ok", true}})}, true, "", 2},
           {"a weight revision conflict is retried too", {weightConflict, json({{"ok", true}})}, true, "", 2},
           {"a second conflict reaches the caller", {conflict, conflict}, false, "config_revision_conflict", 2},
           {"a conflict named only in a 2xx reply is retried and its refusal answered",
            {json({{"ok", false}, {"code", "config_revision_conflict"}}), json({{"ok", false}, {"code", "name_too_long"}})},
            false, "name_too_long", 2},
           {"another refusal is not retried", {json({{"ok", false}, {"code", "invalid_weight"}}, 400)}, false,
            "invalid_weight", 1},
       }) {
    SCOPED_TRACE(c.what);
    results.clear();
    http = engine::headless::ScriptedHttp();
    // Two different reads are scripted, so the values of a retry show which one it was built on. A
    // row without a conflict leaves the second unused.
    http.reply("POST", "/cget.php", config({{"user_name", "Old"}}, 4));
    http.reply("POST", "/cget.php", config({{"user_name", "Newer"}, {"body_weight", 70}}, 5, 9));
    for (const auto& reply : c.uploadReplies) http.reply("POST", "/cupload.php", reply);
    service.updateProfile({{"user_name", "Ann"}}, collect());
    const RequestResult& result = only();
    EXPECT_EQ(result.ok, c.ok);
    if (!c.ok) {
      EXPECT_EQ(result.code, c.code);
    }
    // Asserts, because the checks below index the second upload.
    ASSERT_EQ(uploads().size(), c.uploadCount);
    if (c.uploadCount == 2) {
      EXPECT_EQ(formValue(uploads()[1], "config_rev"), "5");
      EXPECT_EQ(formValue(uploads()[1], "body_weight_revision"), "9");
      // The retry has to apply the change to the newer document, not resend the first one. Its
      // name "Newer" becomes "Ann", and the weight 70, which the first read did not have, is kept.
      EXPECT_EQ(uploadedDocument(uploads()[1]), Json::parse(R"({"user_name":"Ann","body_weight":70})"));
    }
  }
}

TEST_F(UpdateTest, AnswersAConfigurationItCannotReadWithoutUploading) {
  struct Case {
    const char* what;
    engine::headless::ScriptedReply read;
    std::string code;
  };
  // The list row sends its document under `config_b64` and expects `invalid_config`, not
  // `missing_config`, so that key has to be accepted as well as `cfg_b64`. A document that decodes
  // must still be a JSON object.
  for (const auto& c : std::vector<Case>{
           {"no document", json({{"ok", true}, {"config_rev", 1}}), "missing_config"},
           {"bad Base64", json({{"ok", true}, {"cfg_b64", "%%%not base64"}}), "invalid_config"},
           {"Base64 of a list", json({{"ok", true}, {"config_b64", util::base64::encode("[1]")}}), "invalid_config"},
           {"a failed read passes its code", json({{"code", "unauthorized"}}, 401), "unauthorized"},
       }) {
    SCOPED_TRACE(c.what);
    results.clear();
    http = engine::headless::ScriptedHttp();
    http.reply("POST", "/cget.php", c.read);
    service.updateProfile({{"user_name", "Ann"}}, collect());
    const RequestResult& result = only();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, c.code);
    // Without a readable document there are no sections to merge the change into, so nothing may
    // be sent.
    EXPECT_TRUE(uploads().empty());
  }
}

TEST_F(ServiceTest, AnswersThatArriveAfterTheServiceIsGoneStillReachTheirCaller) {
  http.reply("POST", "/user_profile_api.php", json(ownProfile));
  http.reply("GET", "/users.php", json(publicReply));
  http.reply("POST", "/social_get.php", json(socialReply));
  auto shortLived = std::make_unique<Service>(context, Options{.profileEndpoint = "/user_profile_api.php"});
  shortLived->loadProfile(Json(), collect());
  // Destroys the service before `only()` flushes the engine. The three chained calls must
  // therefore keep what they need themselves and not reach back into the service.
  shortLived.reset();
  EXPECT_TRUE(only().ok);
  EXPECT_EQ(paths().size(), 3u);
}

}  // namespace
}  // namespace zem::features::profile::service
