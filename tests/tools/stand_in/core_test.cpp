#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in;
using namespace zem::stand_in::testing;
using zem::Json;

// Probe endpoints that use the core as later endpoint families will.
class CoreFixture : public StandInFixture {
 protected:
  // The table is created before the endpoint that writes to it is added.
  void addRoutes(Service& s) override {
    s.db().execute("CREATE TABLE notes (user_id INTEGER, text TEXT)");
    s.add({{"POST"}, "/notes.php", std::nullopt, Access::signedIn, [](Call& call) {
             const auto& fields = call.form();
             // A form without the field is no error here: the note is stored as an empty text.
             auto it = fields.find("text");
             call.db.execute("INSERT INTO notes (user_id, text) VALUES (?, ?)",
                             {call.user().id, it == fields.end() ? "" : it->second});
             // The answer is read back from the new row and not taken from the request, so it
             // shows what the database really stored.
             Json row = call.db.queryOne("SELECT text FROM notes WHERE rowid = ?", {call.db.lastInsertId()});
             call.replyJson({{"ok", true}, {"text", row["text"]}});
           }});
    s.add({{"POST"}, "/echo_json.php", std::nullopt, Access::signedIn,
           [](Call& call) { call.replyJson({{"ok", true}, {"body", call.json()}}); }});
    // Answers with the id of the user whose data the request may see. The second string is the
    // error code sent when the athlete's setting forbids it.
    s.add({{"GET"}, "/subject.php", std::nullopt, Access::signedIn, [](Call& call) {
             call.replyJson(
                 {{"ok", true}, {"user_id", call.subjectUser("can_view_nutrition", "nutrition_trainer_access_denied")}});
           }});
  }
};

TEST_F(CoreFixture, SqlLookingInputIsStoredAndAnsweredVerbatim) {
  std::string token = signIn();
  for (const std::string text : {"'); DROP TABLE users; --", "x' OR '1'='1", "\"; SELECT * FROM session_tokens",
                                 "?; ? ?", "Robert'); DELETE FROM notes;--"}) {
    // Encoding keeps quotes, semicolons and percent signs as part of the one field, so the text
    // reaches the database code whole.
    std::string body = "text=" + httplib::detail::encode_query_param(text);
    auto reply = client->Post("/notes.php", withToken(token), body, "application/x-www-form-urlencoded");
    ASSERT_EQ(reply->status, 200) << text;
    EXPECT_EQ(Json::parse(reply->body)["text"], text);
  }
  // One note per text and still four users: none of the texts ran as a statement, and none was
  // lost.
  EXPECT_EQ(service->db().queryOne("SELECT COUNT(*) AS n FROM notes")["n"], 5);
  EXPECT_EQ(service->db().queryOne("SELECT COUNT(*) AS n FROM users")["n"], 4);
}

TEST_F(CoreFixture, MalformedAndOversizedBodiesAreRefusedWithJsonErrors) {
  std::string token = signIn();
  struct Case {
    const char* what;
    const char* path;
    std::string body, type;
    int status;
    const char* code;
  };
  // The oversized body is one byte over the limit and consists of spaces, which is no JSON either.
  // The expected 413 therefore also shows that the size is judged before the content.
  std::vector<Case> cases = {
      {"broken JSON", "/echo_json.php", "{\"a\":", "application/json", 400, "invalid_json"},
      {"JSON that is no object", "/echo_json.php", "[1,2]", "application/json", 400, "invalid_json"},
      {"a bad percent escape", "/notes.php", "text=%zz", "application/x-www-form-urlencoded", 400, "invalid_form"},
      {"a cut percent escape", "/notes.php", "text=abc%4", "application/x-www-form-urlencoded", 400, "invalid_form"},
      {"a field without a name", "/notes.php", "=x", "application/x-www-form-urlencoded", 400, "invalid_form"},
      {"over 8 MiB", "/echo_json.php", std::string(maxBodyBytes + 1, ' '), "application/json", 413,
       "payload_too_large"},
  };
  for (const auto& c : cases) {
    auto reply = client->Post(c.path, withToken(token), c.body, c.type.c_str());
    ASSERT_TRUE(reply) << c.what;
    EXPECT_EQ(reply->status, c.status) << c.what;
    Json error = Json::parse(reply->body, nullptr, false);
    EXPECT_EQ(error["code"], c.code) << c.what << ": " << reply->body;
    EXPECT_EQ(error["ok"], false) << c.what;
  }
  auto fits = client->Post("/echo_json.php", withToken(token), "{\"a\":\"" + std::string(maxBodyBytes - 10, 'x') + "\"}",
                           "application/json");
  EXPECT_EQ(fits->status, 200) << "a body of exactly 8 MiB";
  // 64 * 1024 makes a field of 65536 characters; forms have to take such sizes too, not only JSON
  // bodies.
  auto form = client->Post("/notes.php", withToken(token), "text=" + std::string(64 * 1024, 'x'),
                           "application/x-www-form-urlencoded");
  EXPECT_EQ(form->status, 200) << "a form as large as an uploaded configuration section";
  // %g1 is no hex pair. The token is valid, so the 400 comes from the query alone.
  EXPECT_EQ(client->Get("/mobile_auth.php?action=status&x=%g1", withToken(token))->status, 400) << "a broken query";
}

TEST_F(CoreFixture, UnknownPathsActionsAndMethodsAreAnsweredAsSuch) {
  EXPECT_EQ(client->Get("/nothing.php")->status, 404);
  EXPECT_EQ(client->Get("/mobile_auth.php?action=nothing")->status, 400);
  // The action exists but takes no GET, which has to be told apart from an unknown action's 400.
  EXPECT_EQ(client->Get("/mobile_auth.php?action=exchange")->status, 405);
  // A JSON body names the action when the query does not; the query's wins.
  auto post = [&](const std::string& target, const std::string& body, const char* type = "application/json") {
    return client->Post(target, body, type)->status;
  };
  // The 401 is the proof of routing: an action that was not recognised would give 400, as in the
  // next line.
  EXPECT_EQ(post("/mobile_auth.php", R"({"action":"logout"})"), 401) << "the sign-out, which needs a session";
  EXPECT_EQ(post("/mobile_auth.php", R"({"action":"nothing"})"), 400);
  EXPECT_EQ(post("/mobile_auth.php?action=nothing", R"({"action":"logout"})"), 400);
  EXPECT_EQ(post("/mobile_auth.php", "action=logout", "application/x-www-form-urlencoded"), 400)
      << "a form body names none";
}

TEST_F(CoreFixture, ATargetUserIsAnsweredOnlyForACoachTheAthleteAllows) {
  // Seeded ids: 1 athlete, 2 coach (of 1), 3 friend (of 1), 4 stranger.
  std::string coach = signIn("coach%40example.org"), friendToken = signIn("friend%40example.org"),
              athlete = signIn();
  // Puts the status and the user id, or else the error code, into one string, so that a single
  // comparison covers both: "200 1" or "403 trainer_relation_revoked".
  auto subject = [&](const std::string& token, const std::string& target) {
    // The target travels in a cookie next to the token; an empty target leaves that cookie out,
    // and the user's own id comes back.
    auto reply = client->Get("/subject.php", withToken(token, target.empty() ? "" : "; zem_trainer_target_user_id=" + target));
    Json body = Json::parse(reply->body);
    return std::to_string(reply->status) + " " + (body.contains("user_id") ? body["user_id"].dump() : body["code"].get<std::string>());
  };
  EXPECT_EQ(subject(coach, ""), "200 2");
  EXPECT_EQ(subject(coach, "1"), "200 1");
  EXPECT_EQ(subject(coach, "2"), "200 2") << "the coach themself";
  EXPECT_EQ(subject(friendToken, "1"), "403 trainer_relation_revoked") << "a friend is no coach";
  EXPECT_EQ(subject(athlete, "2"), "403 trainer_relation_revoked") << "the other way round";
  EXPECT_EQ(subject(coach, "4"), "403 trainer_relation_revoked");
  // The value starts with a valid id but is not a plain number, so it must be refused and not be
  // read as 1.
  EXPECT_EQ(subject(coach, "1 OR 1=1"), "403 trainer_relation_revoked");
  EXPECT_EQ(subject(coach, "-1"), "403 trainer_relation_revoked");

  // The athlete's own setting decides, as the subject list shows it.
  auto share = [&](int enabled) {
    // Inserts the setting or overwrites it, so share() can be called again for the same user; the
    // second call changes the existing row.
    service->db().execute("INSERT INTO social_settings (user_id, setting, enabled)"
                          " VALUES (1, 'allow_trainer_nutrition_access', ?)"
                          " ON CONFLICT (user_id, setting) DO UPDATE SET enabled = excluded.enabled",
                          {enabled});
  };
  share(0);
  EXPECT_EQ(subject(coach, "1"), "403 nutrition_trainer_access_denied");
  // Signing in again is not needed: the same token works once more, so the setting is looked up at
  // each request.
  share(1);
  EXPECT_EQ(subject(coach, "1"), "200 1");
}

TEST_F(CoreFixture, PublishedFilesAreServedByTheirNameOnlyWithoutCookies) {
  std::string path = service->publishFile("PNGBYTES", "png");
  // Sent without a token, as someone who only knows the file's address would ask for it.
  auto file = client->Get(path);
  ASSERT_EQ(file->status, 200);
  EXPECT_EQ(file->body, "PNGBYTES");
  EXPECT_EQ(file->get_header_value("Content-Type"), "image/png");
  // The same bytes get a new name, so a name does not follow from the content.
  EXPECT_NE(service->publishFile("PNGBYTES", "png"), path) << "every file gets a name of its own";
  // "/files/" has 7 characters, so substr(7) leaves the bare name. The list asks for the folder,
  // an unknown name, a way out of the folder, a real name with a letter added, and ../ written in
  // percent escapes.
  for (const std::string& other : std::vector<std::string>{"/files/", "/files/x.png", "/files/../" + path.substr(7), path + "x",
                                  "/files/%2e%2e%2fetc%2fpasswd"}) {
    EXPECT_EQ(client->Get(other)->status, 404) << other;
  }
}

}  // namespace
