/*
 * Exercises what an account shows and changes about itself: profile records, public profiles,
 * avatars, social settings and the profile section of the config. Requests go through the
 * fixture's form, json and get, which all end in of(), so each test reads the same Reply whether
 * the server sent JSON or picture bytes. Many tests write through one endpoint and look for the
 * effect through another, often signed in as a second account, because the point is who may see
 * what. Order matters within a test, as later checks rely on what earlier saves stored.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/tools/stand_in/stand_in_fixture.hpp"
#include "tools/stand_in/base64.hpp"

namespace {

using namespace zem::stand_in;
using namespace zem::stand_in::testing;
using zem::Json;
using Fields = std::map<std::string, std::string>;

// Seeded ids: 1 athlete (avatar, five results, ten badges), 2 coach (a trainer of 1), 3 friend
// (private profile), 4 stranger.
class ProfileFixture : public StandInFixture {
 protected:
  // A status of 0 means that no response came at all, so every comparison with a real status
  // fails. The raw bytes are kept beside the parsed body for replies that are pictures.
  struct Reply {
    int status = 0;
    Json body;
    std::string raw, type;
  };
  static Reply of(const httplib::Result& reply) {
    if (!reply) return {};
    // Parsing with exceptions off turns a body that is no JSON, such as a PNG, into a discarded
    // value instead of ending the test with a throw.
    return {reply->status, Json::parse(reply->body, nullptr, false), reply->body, reply->get_header_value("Content-Type")};
  }
  // Joins the fields as name=value pairs with & between them: action "get" and user_id "3" become
  // action=get&user_id=3. Only the values are encoded, so names must be plain. As Fields is a map,
  // a name can occur only once and the pairs go out sorted by name.
  Reply form(const std::string& path, const std::string& token, const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
      body += (body.empty() ? "" : "&") + name + "=" + httplib::detail::encode_query_param(value);
    }
    return of(client->Post(path, withToken(token), body, "application/x-www-form-urlencoded"));
  }
  Reply json(const std::string& path, const std::string& token, const Json& body) {
    return of(client->Post(path, withToken(token), body.dump(), "application/json"));
  }
  // An empty token sends no token headers at all, which is how the tests ask for a picture as an
  // anonymous client.
  Reply get(const std::string& path, const std::string& token = {}) {
    return of(token.empty() ? client->Get(path) : client->Get(path, withToken(token)));
  }
  // The login is encoded because it holds an @ and goes into the query string.
  Reply publicOf(const std::string& token, const std::string& login, const std::string& locale = "en") {
    return get("/users.php?format=mobile_json&user=" + httplib::detail::encode_query_param(login) + "&locale=" + locale,
               token);
  }
  // Only the eight-byte PNG signature is genuine and plain text follows it. The upload accepts
  // this, so a picture is judged by its leading bytes and need not decode as an image.
  static std::string pngDataUrl() {
    return "data:image/png;base64," + base64::encode(std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture");
  }
};

TEST_F(ProfileFixture, ProfileRecordsOwnAndOthers) {
  const std::string athlete = signIn();
  struct Case {
    const char* what;
    Fields fields;
    int status;
    // For status 200 an object whose members are looked up in the profile, otherwise a string with
    // the expected code.
    Json check;  // members the reply's profile must hold, or its code
  };
  // The id "1 OR 1=1" starts with a valid number, so the case also shows that the whole text must
  // be numeric: reading only the leading 1 would return the athlete's own profile.
  for (const auto& c : std::vector<Case>{
           {"the own profile", {{"action", "get"}}, 200,
            {{"login", "athlete@example.org"}, {"is_self", true}, {"id", 1}}},
           {"the own profile asked by id", {{"action", "get"}, {"user_id", "1"}}, 200, {{"is_self", true}}},
           {"another account's", {{"action", "get"}, {"user_id", "3"}}, 200,
            {{"login", "friend@example.org"}, {"is_self", false}}},
           {"an unknown id", {{"action", "get"}, {"user_id", "99"}}, 404, "user_not_found"},
           {"an id that is no number", {{"action", "get"}, {"user_id", "1 OR 1=1"}}, 400, "invalid_user_id"},
           {"no action", {}, 400, "unknown_action"},
       }) {
    SCOPED_TRACE(c.what);
    Reply reply = form("/user_profile_api.php", athlete, c.fields);
    EXPECT_EQ(reply.status, c.status);
    if (c.status != 200) {
      EXPECT_EQ(reply.body["code"], c.check);
      // A refusal carries a code and no profile, so the member checks below do not apply to it.
      continue;
    }
    for (const auto& [key, value] : c.check.items()) EXPECT_EQ(reply.body["profile"][key], value) << key;
  }
  EXPECT_TRUE(form("/user_profile_api.php", athlete, {{"action", "get"}}).body["profile"]["avatar"]["src"].is_string());
  EXPECT_EQ(form("/user_profile_api.php", "", {{"action", "get"}}).status, 401);
}

// The friend's profile is private from the start, so the closed case needs no setting to be
// changed first.
TEST_F(ProfileFixture, PublicProfilesHonourThePrivacySwitch) {
  const std::string athlete = signIn();
  const std::string friendToken = signIn("friend%40example.org");
  Reply own = publicOf(athlete, "athlete@example.org", "de");
  ASSERT_EQ(own.status, 200);
  EXPECT_EQ(own.body["public_profile"]["sex_label"], "Weiblich") << "labels in the asked language";
  EXPECT_EQ(own.body["significant_results"].size(), 5u);
  EXPECT_EQ(own.body["strength_achievements"].size(), 10u);
  EXPECT_TRUE(own.body["strength_achievements"][0]["modal_data"]["norm_rows"].is_array());
  EXPECT_GT(own.body["public_profile"]["body_weight"].get<double>(), 0);

  // The login is found whatever the case of its letters.
  Reply coach = publicOf(athlete, "COACH@example.org");
  ASSERT_EQ(coach.status, 200);
  EXPECT_EQ(coach.body["public_profile"]["role_code"], "trainer");
  EXPECT_EQ(coach.body["public_profile"]["athletes_count"], 1);
  EXPECT_EQ(coach.body["public_profile"]["role_label"], "Coach");

  // A closed profile shows others its name, login and role, nothing of what it keeps closed.
  Reply closed = publicOf(athlete, "friend@example.org");
  ASSERT_EQ(closed.status, 200) << closed.body;
  // Compared as a whole object, so any further member that appears in a closed profile fails the
  // test.
  EXPECT_EQ(closed.body["public_profile"],
            (Json{{"user_name", "Demo Friend"}, {"login", "friend@example.org"}, {"avatar_src", ""},
                  {"role_code", "athlete"}, {"role_label", "Athlete"}}));
  // The result lists stay in the reply as empty arrays, whereas the nutrition achievements are
  // left out altogether.
  EXPECT_EQ(closed.body["significant_results"], Json::array());
  EXPECT_EQ(closed.body["strength_results"], Json::array());
  EXPECT_FALSE(closed.body.contains("nutrition_achievements"));
  EXPECT_EQ(publicOf(friendToken, "friend@example.org").status, 200) << "... but never to its owner";
  EXPECT_EQ(publicOf(athlete, "nobody@example.org").status, 404);
  EXPECT_EQ(get("/users.php?format=html&user=athlete%40example.org", athlete).body["code"], "invalid_format");
}

// Two ways lead to these rows: the account record, which carries them for its owner only, and the
// public profile, where the owner sees them at once and others after the setting is on. The coach
// is the athlete's trainer, so even that relation does not open them.
TEST_F(ProfileFixture, NutritionAchievementsGoToTheOwnerAndPubliclyOnlyWhenShared) {
  const std::string athlete = signIn();
  const std::string coach = signIn("coach%40example.org");
  Reply own = form("/user_profile_api.php", athlete, {{"action", "get"}});
  ASSERT_EQ(own.status, 200);
  const Json& list = own.body["nutrition_achievements"];
  ASSERT_EQ(list.size(), 4u) << "the average break has no row";
  // The comparison is exact, so a row of the older form must come without a code. Json compares
  // numbers by value, so 41.0 also equals a whole 41.
  const Json older = {{"disc_key", "achievement_nutrition_closed_days"}, {"rank", 3}, {"current_value", 41.0}};
  EXPECT_EQ(list[0], older) << "a row of the older form goes by disc key and rank";
  EXPECT_EQ(list[1]["code"], "nutrition_max_streak");
  EXPECT_EQ(list[1]["best_started_on"], "2026-01-05");
  EXPECT_FALSE(list[3].contains("best_started_on")) << "dates the row lacks are left out";
  EXPECT_EQ(publicOf(athlete, "athlete@example.org").body["nutrition_achievements"].size(), 4u);

  EXPECT_FALSE(form("/user_profile_api.php", coach, {{"action", "get"}, {"user_id", "1"}}).body.contains(
      "nutrition_achievements"))
      << "another's account record never carries them";
  EXPECT_FALSE(publicOf(coach, "athlete@example.org").body.contains("nutrition_achievements"))
      << "not shared on the public profile by default";
  ASSERT_EQ(form("/social_settings_save.php", athlete, {{"nutrition_achievements_public_enabled", "1"}}).status, 200);
  EXPECT_EQ(publicOf(coach, "athlete@example.org").body["nutrition_achievements"].size(), 4u);
}

TEST_F(ProfileFixture, AvatarUploadAndReadBackWithoutCookies) {
  const std::string athlete = signIn();
  const std::string stranger = signIn("stranger%40example.org");
  Reply seeded = json("/user_get_media.php", athlete, {{"media_kind", "avatar"}, {"active_only", true}, {"limit", 1}});
  ASSERT_EQ(seeded.body["items"].size(), 1u);
  // The src is used as a path on the same server and fetched without a token.
  Reply picture = get(seeded.body["items"][0]["src"].get<std::string>());
  EXPECT_EQ(picture.status, 200) << "pictures need no token";
  EXPECT_EQ(picture.type, "image/png");
  EXPECT_EQ(picture.raw.substr(0, 4), "\x89PNG");

  // Has to come before the stranger's upload. The athlete already has an avatar, so an empty list
  // shows that the media are filtered by account.
  EXPECT_TRUE(json("/user_get_media.php", stranger, {{"media_kind", "avatar"}}).body["items"].empty())
      << "only the caller's own media";
  Reply uploaded = json("/user_upload_media.php", stranger,
                        {{"media_kind", "avatar"}, {"title", "avatar"}, {"is_active", true}, {"data_url", pngDataUrl()}});
  ASSERT_EQ(uploaded.status, 200);
  Reply listed = json("/user_get_media.php", stranger, {{"media_kind", "avatar"}, {"active_only", true}, {"limit", 1}});
  ASSERT_EQ(listed.body["items"].size(), 1u);
  EXPECT_EQ(listed.body["items"][0]["src"], uploaded.body["item"]["src"]);
  // Skips the eight signature bytes that pngDataUrl puts in front and checks that the rest came
  // back unchanged.
  EXPECT_EQ(get(listed.body["items"][0]["src"].get<std::string>()).raw.substr(8), "rest of a picture");

  struct Case {
    const char* what;
    Json body;
    std::string code;
  };
  // A valid PNG signature under a JPEG type: each half is acceptable alone, and only their
  // disagreement is refused.
  const std::string jpegNamedPng = "data:image/jpeg;base64," + base64::encode(std::string("\x89PNG\r\n\x1a\n", 8));
  // The large picture starts with a valid signature, so its size is the only ground for refusal: 8
  // + 2 * 1024 * 1024 = 2097160 bytes, eight over the limit. In the same way the video case
  // carries a good picture, which leaves the media kind at fault.
  for (const auto& c : std::vector<Case>{
           {"not a data URL", {{"media_kind", "avatar"}, {"data_url", "https://example.org/a.png"}}, "invalid_image"},
           {"a GIF", {{"media_kind", "avatar"}, {"data_url", "data:image/gif;base64,R0lGOD=="}}, "invalid_image"},
           {"bytes that are not the named type", {{"media_kind", "avatar"}, {"data_url", jpegNamedPng}}, "invalid_image"},
           {"broken Base64", {{"media_kind", "avatar"}, {"data_url", "data:image/png;base64,%%%"}}, "invalid_image"},
           {"over 2 MB",
            {{"media_kind", "avatar"},
             {"data_url", "data:image/png;base64," + base64::encode(std::string("\x89PNG\r\n\x1a\n", 8) +
                                                                     std::string(2 * 1024 * 1024, 'x'))}},
            "image_too_large"},
           {"another media kind", {{"media_kind", "video"}, {"data_url", pngDataUrl()}}, "invalid_media_kind"},
       }) {
    Reply refused = json("/user_upload_media.php", stranger, c.body);
    EXPECT_EQ(refused.status, 400) << c.what;
    EXPECT_EQ(refused.body["code"], c.code) << c.what;
  }
  // A path with .. in it gets the same 404 as a picture name that does not exist.
  EXPECT_EQ(get("/media/avatar/../users.php").status, 404);
  EXPECT_EQ(get("/media/avatar/nosuchpicture").status, 404);
  EXPECT_EQ(get("/images/squat.png").type, "image/png");
  EXPECT_EQ(get("/images/../squat.png").status, 404);
}

TEST_F(ProfileFixture, SocialSettingsKnownKeysZeroOrOne) {
  const std::string athlete = signIn();
  Reply read = form("/social_get.php", athlete, {});
  ASSERT_EQ(read.status, 200);
  EXPECT_EQ(read.body["settings"]["show_progress_to_friends"], 1);
  EXPECT_EQ(read.body["settings"]["analytics_research_consent"], 0);
  // The reply lists every known setting, so adding one to the server means raising this number.
  EXPECT_EQ(read.body["settings"].size(), 11u);

  Reply saved = form("/social_settings_save.php", athlete, {{"analytics_research_consent", "1"}, {"public_profile_enabled", "0"}});
  ASSERT_EQ(saved.status, 200);
  EXPECT_EQ(saved.body["settings"]["analytics_research_consent"], 1);
  EXPECT_EQ(form("/social_get.php", athlete, {}).body["settings"]["public_profile_enabled"], 0);
  // The coach is the athlete's trainer and still gets empty lists once the profile is closed.
  EXPECT_EQ(publicOf(signIn("coach%40example.org"), "athlete@example.org").body["significant_results"], Json::array())
      << "now closed";

  // Values arrive as text, and neither "2" nor "yes" is accepted. The last case puts a valid
  // setting beside a bad one to see whether the good half gets stored.
  for (const auto& [fields, code] : std::vector<std::pair<Fields, std::string>>{
           {{{"no_such_key", "1"}}, "unknown_setting"},
           {{{"public_profile_enabled", "2"}}, "invalid_setting"},
           {{{"public_profile_enabled", "1"}, {"allow_dm_from_friends", "yes"}}, "invalid_setting"},
       }) {
    Reply refused = form("/social_settings_save.php", athlete, fields);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["code"], code);
  }
  // The 0 comes from the save further up. Had the last refused post been applied in part, its
  // public_profile_enabled of 1 would show here.
  EXPECT_EQ(form("/social_get.php", athlete, {}).body["settings"]["public_profile_enabled"], 0)
      << "a refused save stores nothing of it";
}

// The profile section of the training config: the name and the day's weight, under both revisions.
TEST_F(ProfileFixture, ProfileUploadsCheckNameWeightAndBothRevisions) {
  const std::string athlete = signIn();
  // Used before and after the save, so both reads ask about the same day. The weight belongs to a
  // date and has a revision of its own, apart from the config's.
  const Fields read = {{"target_scope", "self"}, {"sections", "profile,progress_policy"}, {"body_weight_on", "2026-03-10"},
                       {"locale", "en"}};
  Reply first = form("/cget.php", athlete, read);
  ASSERT_EQ(first.status, 200);
  // The config travels as JSON text in Base64, both in this reply and in the upload.
  const Json document = Json::parse(*base64::decode(first.body["cfg_b64"].get<std::string>()));
  // The revisions are taken from the reply and the later checks are relative to them, so the test
  // does not depend on the seeded numbers.
  const std::int64_t rev = first.body["config_rev"].get<std::int64_t>();
  const std::int64_t weightRev = first.body["body_weight_revision"].get<std::int64_t>();
  // Sends the document as first read, with only the given top-level members replaced, so a refusal
  // can be traced to that change or to a revision. The document is never read again, so an upload
  // after the save still carries the old name unless it is changed.
  auto upload = [&](Json changes, std::int64_t configRev, std::int64_t weightRevision) {
    Json sent = document;
    sent.update(changes);
    return form("/cupload.php", athlete,
                {{"cfg_action", "profile_update"},
                 {"document_scope", "partial"},
                 {"sections", "profile,progress_policy"},
                 {"cfg_b64", base64::encode(sent.dump())},
                 {"config_rev", std::to_string(configRev)},
                 {"body_weight_on", "2026-03-10"},
                 {"body_weight_revision", std::to_string(weightRevision)},
                 {"locale", "en"}});
  };
  struct Case {
    const char* what;
    Json changes;
    std::int64_t configRev, weightRevision;
    int status;
    std::string code;
  };
  // The weights 19.9 and 500.5 lie just outside the range of 20 to 500, and "80" is refused for
  // being text. The stale cases go one below the config revision and one above the weight's, since
  // a number that is ahead conflicts as much as one that is behind.
  for (const auto& c : std::vector<Case>{
           {"an empty name", {{"user_name", ""}}, rev, weightRev, 400, "invalid_user_name"},
           {"a name of 81 bytes", {{"user_name", std::string(81, 'a')}}, rev, weightRev, 400, "invalid_user_name"},
           {"a weight below 20", {{"body_weight", 19.9}}, rev, weightRev, 400, "invalid_body_weight"},
           {"a weight above 500", {{"body_weight", 500.5}}, rev, weightRev, 400, "invalid_body_weight"},
           {"a weight as text", {{"body_weight", "80"}}, rev, weightRev, 400, "invalid_body_weight"},
           {"a stale config revision", {{"user_name", "Ann"}}, rev - 1, weightRev, 409, "config_revision_conflict"},
           {"a stale weight revision", {{"body_weight", 70}}, rev, weightRev + 1, 409, "body_weight_revision_conflict"},
       }) {
    Reply refused = upload(c.changes, c.configRev, c.weightRevision);
    EXPECT_EQ(refused.status, c.status) << c.what;
    EXPECT_EQ(refused.body["code"], c.code) << c.what;
  }
  // Goes out under the revisions read at the start, so its success also shows that no refused
  // upload raised either of them. The name of 80 bytes is the longest allowed, one below the
  // refused 81.
  Reply saved = upload({{"user_name", std::string(80, 'a')}, {"body_weight", 72.5}}, rev, weightRev);
  ASSERT_EQ(saved.status, 200) << saved.raw;
  Reply shown = publicOf(athlete, "athlete@example.org");
  EXPECT_EQ(shown.body["public_profile"]["user_name"], std::string(80, 'a'));
  EXPECT_EQ(shown.body["public_profile"]["body_weight"], 72.5);
  Reply again = form("/cget.php", athlete, read);
  // One upload that changes both the name and the weight raises each revision by exactly one.
  EXPECT_EQ(again.body["config_rev"], rev + 1);
  EXPECT_EQ(again.body["body_weight_revision"], weightRev + 1);
  // The config revision is up to date here, so the conflict can come only from the weight's old
  // number.
  EXPECT_EQ(upload({{"body_weight", 71}}, rev + 1, weightRev).body["code"], "body_weight_revision_conflict")
      << "the weight written in between";
}

}  // namespace
