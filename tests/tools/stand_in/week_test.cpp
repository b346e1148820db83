#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// The signature of a set as the app writes it.
std::string signature(int rep, double weight, int cheat = 0, int dropset = 0, const char* rir = "null") {
  // Built by hand because the result is compared as text: key order and number format must match
  // exactly. signature(7, 82.5, 1) gives
  // {"rep":7,"weight":82.5,"cheat_rep":1,"dropset":0,"rir":null}. The rir argument goes in
  // unquoted, so it has to be JSON text already.
  return "{\"rep\":" + std::to_string(rep) + ",\"weight\":" + Json(weight).dump() + ",\"cheat_rep\":" +
         std::to_string(cheat) + ",\"dropset\":" + std::to_string(dropset) + ",\"rir\":" + rir + "}";
}

// A status of 0 means that no HTTP reply came at all, which no expected status in the tests
// equals.
struct Answer {
  int status = 0;
  Json body;
};

// Gives the tests a signed-in athlete and helpers that post as any user. The user is chosen by the
// token; the extra cookies choose whose week is meant or which language is wanted.
class WeekFixture : public StandInFixture {
 protected:
  // Runs before each test. The tests count on finding the week at revision 12 although several of
  // them raise it, so they cannot share one service state.
  void SetUp() override {
    StandInFixture::SetUp();
    athlete = signIn();
  }
  // The login is passed on as given, so callers write it percent-encoded, with %40 for the at
  // sign.
  std::string tokenOfLogin(const char* login) { return signIn(login); }

  // Form fields carry text without types. A string goes in as it stands and another value as its
  // JSON dump, so 12 becomes "12" and the string "[]" gets no quotes around it. Values are
  // percent-encoded but keys are not, so keys must be plain names. Without fields the body is
  // empty.
  Answer postForm(const std::string& path, const std::string& token, Json fields, const std::string& cookies = {}) {
    std::string body;
    for (const auto& [key, value] : fields.items()) {
      if (!body.empty()) body += "&";
      std::string text = value.is_string() ? value.get<std::string>() : value.dump();
      body += key + "=" + httplib::detail::encode_query_param(text);
    }
    return answerOf(client->Post(path, withToken(token, cookies), body, "application/x-www-form-urlencoded"));
  }
  // Unlike postForm this keeps the JSON types, so that a repetition count of 7.5 reaches the
  // service as a number with a fraction.
  Answer postJson(const std::string& path, const std::string& token, const Json& body,
                  const std::string& cookies = {}) {
    return answerOf(client->Post(path, withToken(token, cookies), body.dump(), "application/json"));
  }
  // A failed connection yields the default Answer instead of a dereferenced empty result. Parsing
  // runs with exceptions off, so a body that is not JSON becomes a discarded value and the
  // caller's status check can still report it.
  static Answer answerOf(const httplib::Result& reply) {
    if (!reply) return {};
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }
  // Reads the state as well as testing it: other tests call this after a write to see the stored
  // week and its revision. The form always asks for "en"; a language cookie can be added through
  // cookies.
  Answer bootstrap(const std::string& token, const std::string& cookies = {}) {
    return postForm("/diary_bootstrap.php", token, {{"analytics_open", "1"}, {"locale", "en"}}, cookies);
  }
  // An edit of the squat's second set (done 7 x 82.5 with one cheat repetition).
  static Json benchEdit(Json change = Json::object()) {
    // The base signature must describe the stored set, here 7 x 82.5 with one cheat repetition,
    // while rep and cheat_rep below carry the new values. The mutation_id is the same in each
    // call, so two unchanged calls give a true resend.
    Json edit = {{"action", "set"},
                 {"data_rev", 12},
                 {"base_set_signature", signature(7, 82.5, 1)},
                 {"mutation_id", "mobile-1770000000-12345678"},
                 {"training_index", 0},
                 {"exercise_index", 0},
                 {"set_index", 1},
                 {"exercise_name", "bb_squat"},
                 {"plan_item_id", "p-squat"},
                 {"rep", 8},
                 {"weight", 82.5},
                 {"cheat_rep", 0},
                 {"dropset", 0},
                 {"locale", "en"}};
    // Replaces or adds top-level keys: {"rir", 1} adds a reserve, {"set_index", 7} overwrites the
    // 1. A test thus states just what differs from an edit that would be accepted.
    edit.update(change);
    return edit;
  }

  std::string athlete;
};

// Compares five views: the athlete's own, the coach's own, the coach looking at the athlete, a
// friend with a draft only, and a stranger with nothing.
TEST_F(WeekFixture, BootstrapsEachDemoUsersWeek) {
  Answer own = bootstrap(athlete);
  ASSERT_EQ(own.status, 200) << own.body;
  EXPECT_EQ(own.body["ok"], true);
  EXPECT_EQ(own.body["data_rev"], 12);
  EXPECT_TRUE(own.body["config"].is_object());
  EXPECT_EQ(own.body["week"]["week_code"], "2026-W07");
  EXPECT_EQ(own.body["week"]["trainings"].size(), 2u);
  // The comparison covers the whole object, so a set without a reserve must have no rir key here,
  // although its signature writes "rir":null.
  EXPECT_EQ(own.body["week"]["trainings"][0]["exercises"][0]["sets"][1],
            (Json{{"rep", 7}, {"weight", 82.5}, {"cheat_rep", 1}, {"dropset", 0}}));
  EXPECT_EQ(own.body["week"]["trainings"][1]["exercises"][0]["sets"][0]["rir"], 2);
  EXPECT_TRUE(own.body["planning_exercises"].contains("bb_squat"));
  EXPECT_EQ(own.body["trainer"], (Json{{"is_trainer_mode", 0}, {"auth_user_id", 1}}));
  EXPECT_FALSE(own.body.contains("first_week_draft"));

  std::string coach = tokenOfLogin("coach%40example.org");
  Answer coachOwn = bootstrap(coach);
  EXPECT_EQ(coachOwn.body["week"]["week_code"], "2026-W10");
  EXPECT_EQ(coachOwn.body["planning_exercises"], Json::object());

  // The coach's token with the athlete's cookie opens the athlete's week, W07, instead of the
  // coach's own W10. The trainer object then names both sides, 2 as the signed-in user and 1 as
  // the target, and adds the rights.
  Answer viewed = bootstrap(coach, athleteCookie);
  ASSERT_EQ(viewed.status, 200) << viewed.body;
  EXPECT_EQ(viewed.body["week"]["week_code"], "2026-W07");
  EXPECT_EQ(viewed.body["trainer"], (Json{{"is_trainer_mode", 1},
                                          {"auth_user_id", 2},
                                          {"target_user_id", 1},
                                          {"can_edit_plan", 0},  // the athlete keeps their plans
                                          {"can_create_week_task", 1}}));

  // Without a week the reply has week as null, and a draft for the first one may stand beside it.
  // The stranger below gets neither, and a revision of 0.
  Answer friendWeek = bootstrap(tokenOfLogin("friend%40example.org"));
  EXPECT_TRUE(friendWeek.body["week"].is_null());
  EXPECT_EQ(friendWeek.body["first_week_draft"]["week_code"], "2026-W11");

  Answer strangerWeek = bootstrap(tokenOfLogin("stranger%40example.org"));
  EXPECT_TRUE(strangerWeek.body["week"].is_null());
  EXPECT_FALSE(strangerWeek.body.contains("first_week_draft"));
  EXPECT_EQ(strangerWeek.body["data_rev"], 0);
}

// The form field says "en" in all three cases, so the German captions also show that the
// zem_locale cookie wins over it.
TEST_F(WeekFixture, WorkoutsNamedByADayNameComeInTheCallersLanguage) {
  struct Case {
    const char* what;
    const char* locale;
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {"English names, each numbered among the days of its name", "en", {"Legs 1", "Upper 1"}},
      {"the same days in German", "de", {"Beine 1", "Oberkörper 1"}},
      {"a language without a catalog falls back to English", "xx", {"Legs 1", "Upper 1"}},
  };
  for (const Case& c : cases) {
    // The leading "; " joins the language to the cookies that withToken sends for the session.
    Answer own = bootstrap(athlete, std::string("; zem_locale=") + c.locale);
    ASSERT_EQ(own.status, 200) << c.what;
    std::vector<std::string> captions;
    // Captions are collected in the order of the trainings, so the comparison below catches a
    // wrong order or number of workouts as well as a wrong word.
    for (const Json& training : own.body["week"]["trainings"]) {
      captions.push_back(training["caption"]);
      EXPECT_FALSE(training.contains("caption_key")) << c.what << ": the key stays with the service";
    }
    EXPECT_EQ(captions, c.captions) << c.what;
  }
}

TEST_F(WeekFixture, ASetEditIsStoredOnceAndItsResendAnsweredWithTheStoredSet) {
  Answer saved = postJson("/week_set_update.php", athlete, benchEdit({{"rir", 1}}));
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_EQ(saved.body["data_rev"], 13);
  EXPECT_EQ(saved.body["set"], (Json{{"rep", 8}, {"weight", 82.5}, {"cheat_rep", 0}, {"dropset", 0}, {"rir", 1}}));

  // By now the set holds 8 repetitions and the revision is 13, so this request's signature and
  // data_rev are both out of date. It must still be answered with 200 and the stored set: the same
  // mutation_id marks it as a repeat, not as a conflicting edit.
  Answer resent = postJson("/week_set_update.php", athlete, benchEdit({{"rir", 1}}));
  ASSERT_EQ(resent.status, 200) << resent.body;
  EXPECT_EQ(resent.body["data_rev"], 13) << "a resend changes nothing";
  EXPECT_EQ(resent.body["set"], saved.body["set"]);

  // Asks for the revision without touching a set. The exact comparison shows that the reply holds
  // nothing besides ok and data_rev.
  Answer revision = postJson("/week_set_update.php", athlete, {{"action", "revision"}});
  EXPECT_EQ(revision.body, (Json{{"ok", true}, {"data_rev", 13}}));
  // The stored time is compared with the fixture's now for equality, so now must not be changed
  // between the save and this check.
  EXPECT_EQ(bootstrap(athlete).body["week"]["trainings"][0]["exercises"][0]["time"], now.load())
      << "a logged set dates its exercise for the progress merge";
}

// The same week and helpers, with one switch set, so the test differs from the ordinary save by
// the refusal alone.
class RefusingOnceFixture : public WeekFixture {
 protected:
  void configure(zem::stand_in::ServiceOptions& options) override { options.switches.refuseSetOnce = true; }
};

// The revision request goes first to show that it does not use up the switch. The same edit is
// then sent twice: 423 the first time, stored the second. Sending the same mutation_id again must
// work, so a refusal may not be remembered as that edit's answer.
TEST_F(RefusingOnceFixture, TheSwitchRefusesTheFirstSetSaveAloneAndChangesNothingWithIt) {
  Answer revision = postJson("/week_set_update.php", athlete, {{"action", "revision"}});
  EXPECT_EQ(revision.body, (Json{{"ok", true}, {"data_rev", 12}})) << "only set saves are refused";
  Answer refused = postJson("/week_set_update.php", athlete, benchEdit());
  EXPECT_EQ(refused.status, 423) << refused.body;
  EXPECT_EQ(refused.body["code"], "set_locked");
  EXPECT_EQ(bootstrap(athlete).body["data_rev"], 12);
  Answer saved = postJson("/week_set_update.php", athlete, benchEdit());
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_EQ(saved.body["data_rev"], 13);
  EXPECT_EQ(saved.body["set"]["rep"], 8);
}

// Combines two switches that act in sequence: the set save is answered with 401, and that answer
// makes the next bootstrap fail.
class SignedOutOnceFixture : public WeekFixture {
 protected:
  void configure(zem::stand_in::ServiceOptions& options) override {
    options.switches.signedOutSetSaveOnce = true;
    options.switches.failBootstrapAfterSignOutOnce = true;
  }
};

// The order of requests is the point here. The first bootstrap succeeds although the switch is
// already on, the save gets 401, the next bootstrap gets 500, and the one after that is served
// again.
TEST_F(SignedOutOnceFixture, TheFirstSetSaveIsSignedOutUnstoredAndTheNextBootstrapAloneFails) {
  ASSERT_EQ(bootstrap(athlete).status, 200) << "no bootstrap fails before the 401";
  Answer refused = postJson("/week_set_update.php", athlete, benchEdit());
  EXPECT_EQ(refused.status, 401) << refused.body;
  // The failing bootstrap is the coach's, though the athlete's save drew the 401: the failure
  // waits for the next bootstrap of whichever user. The sign-in made just before it does not use
  // it up.
  Answer failed = bootstrap(tokenOfLogin("coach%40example.org"));
  EXPECT_EQ(failed.status, 500) << failed.body;
  // The athlete's old token is used again and accepted, so the 401 did not end the session in the
  // service.
  Answer served = bootstrap(athlete);
  ASSERT_EQ(served.status, 200) << served.body;
  EXPECT_EQ(served.body["data_rev"], 12) << "the refused save stored nothing";
  Answer saved = postJson("/week_set_update.php", athlete, benchEdit());
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_EQ(saved.body["data_rev"], 13);
}

// Each row changes one thing in an edit that would otherwise be stored, or sends it as another
// user. The codes separate the causes: 409 for a wrong exercise or base, 400 for values, 403 for
// rights, 404 for no week and 401 for no token. In the first row plan_item_id is emptied so that
// the exercise name alone decides.
TEST_F(WeekFixture, SetEditsThatCannotStandAreRefused) {
  std::string coach = tokenOfLogin("coach%40example.org");
  std::string stranger = tokenOfLogin("stranger%40example.org");
  struct Case {
    const char* shows;
    std::string token;
    std::string cookies;
    Json edit;
    int status;
    const char* code;
  } cases[] = {
      {"another exercise by name", athlete, "", benchEdit({{"plan_item_id", ""}, {"exercise_name", "db_bench_flat"}}), 409,
       "exercise_identity_conflict"},
      {"another plan item", athlete, "", benchEdit({{"plan_item_id", "p-rdl"}}), 409, "exercise_identity_conflict"},
      {"a set that is not there", athlete, "", benchEdit({{"set_index", 7}}), 409, "exercise_identity_conflict"},
      {"a stale base", athlete, "", benchEdit({{"base_set_signature", signature(0, 0)}}), 409,
       "set_revision_conflict"},
      {"too many repetitions", athlete, "", benchEdit({{"rep", 1000}}), 400, "invalid_set"},
      {"a reserve out of range", athlete, "", benchEdit({{"rir", 5}}), 400, "invalid_set"},
      {"a weight out of range", athlete, "", benchEdit({{"weight", 20000}}), 400, "invalid_set"},
      {"half a repetition", athlete, "", benchEdit({{"rep", 7.5}}), 400, "invalid_set"},
      {"the coach writing the athlete's set", coach, athleteCookie, benchEdit(), 403, "week_task_denied"},
      {"a stranger naming the athlete", stranger, athleteCookie, benchEdit(), 403, "trainer_relation_revoked"},
      {"a stranger without a week", stranger, "", benchEdit(), 404, "no_current_week"},
      {"no token", "", "", benchEdit(), 401, "unauthorized"},
  };
  // The rows run against one service, so they stay independent only as long as none of them is
  // stored. The revision check after the loop proves that for the whole table.
  for (const auto& c : cases) {
    Answer answer = postJson("/week_set_update.php", c.token, c.edit, c.cookies);
    EXPECT_EQ(answer.status, c.status) << c.shows << ": " << answer.body;
    EXPECT_EQ(answer.body["code"], c.code) << c.shows;
  }
  EXPECT_EQ(bootstrap(athlete).body["data_rev"], 12) << "no refusal changed the week";
}

TEST_F(WeekFixture, AnEditFromBeforeAWholeWeekWriteIsARevisionConflict) {
  // The week is sent back just as it was read. Its content stays the same but the write still
  // raises the revision from 12 to 13.
  Json week = bootstrap(athlete).body["week"];
  Answer kept = postForm("/upload.php", athlete,
                         {{"week", week.dump()}, {"data_rev", 12}, {"conflict_resolution", "client_wins"},
                          {"dirty_sets", "[]"}});
  ASSERT_EQ(kept.status, 200) << kept.body;
  EXPECT_EQ(kept.body["data_rev"], 13);
  // The set was not altered, so its signature still matches and just the revision is old. That is
  // why the code is data_revision_conflict and not the set_revision_conflict of a wrong signature.
  // With data_rev 13 the same edit passes.
  Answer stale = postJson("/week_set_update.php", athlete, benchEdit());
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.body["code"], "data_revision_conflict");
  Answer current = postJson("/week_set_update.php", athlete, benchEdit({{"data_rev", 13}}));
  EXPECT_EQ(current.status, 200) << current.body;
}

// Another device may have opened the next week meanwhile: a client's version of the week before
// would overwrite it, so only the current week takes one.
TEST_F(WeekFixture, AClientsVersionIsTakenOnlyForTheCurrentWeek) {
  Json week = bootstrap(athlete).body["week"];
  Json earlier = week;
  earlier["week_code"] = "2026-W06";
  Json unnamed = week;
  unnamed.erase("week_code");
  // Both uploads carry the current revision 12, so the refusal can come from the week code alone:
  // an earlier one in the first, none in the second.
  for (const Json& sent : {earlier, unnamed}) {
    Answer refused = postForm("/upload.php", athlete,
                              {{"week", sent.dump()}, {"data_rev", 12}, {"conflict_resolution", "client_wins"},
                               {"dirty_sets", "[]"}});
    EXPECT_EQ(refused.status, 409) << refused.body;
    EXPECT_EQ(refused.body["code"], "data_revision_conflict");
  }
  EXPECT_EQ(bootstrap(athlete).body["data_rev"], 12) << "no refusal changed the week";
}

// The rows go wrong in one respect each. The row for another exercise, for instance, has the
// current revision and valid targets, but index 1 does not hold the p-squat item that it names.
TEST_F(WeekFixture, ReserveAndTargetWritesNeedTheCurrentRevision) {
  struct Case {
    const char* shows;
    const char* path;
    Json fields;
    int status;
    const char* code;
  } cases[] = {
      {"reserve from a stale revision", "/week_rir_update.php", {{"data_rev", 11}, {"rir", 2}}, 409,
       "data_revision_conflict"},
      {"reserve out of range", "/week_rir_update.php", {{"data_rev", 12}, {"rir", 5}}, 400, "invalid_rir"},
      {"target from a stale revision", "/week_target_update.php",
       {{"data_rev", 11}, {"training_index", 0}, {"exercise_index", 0}, {"plan_item_id", "p-squat"},
        {"exercise_name", "bb_squat"}, {"target_rep", 8}, {"target_weight", 65}},
       409, "data_revision_conflict"},
      {"target of another exercise", "/week_target_update.php",
       {{"data_rev", 12}, {"training_index", 0}, {"exercise_index", 1}, {"plan_item_id", "p-squat"},
        {"exercise_name", "bb_squat"}, {"target_rep", 8}, {"target_weight", 65}},
       409, "exercise_identity_conflict"},
      {"target out of range", "/week_target_update.php",
       {{"data_rev", 12}, {"training_index", 0}, {"exercise_index", 0}, {"plan_item_id", "p-squat"},
        {"exercise_name", "bb_squat"}, {"target_rep", -1}, {"target_weight", 65}},
       400, "invalid_target"},
  };
  for (const auto& c : cases) {
    Answer answer = postForm(c.path, athlete, c.fields);
    EXPECT_EQ(answer.status, c.status) << c.shows << ": " << answer.body;
    EXPECT_EQ(answer.body["code"], c.code) << c.shows;
  }

  // Writing from revision 12 still works after the five refusals, which shows that none of them
  // raised it. The target write that follows has to send 13, the revision this one leaves.
  Answer rir = postForm("/week_rir_update.php", athlete, {{"data_rev", 12}, {"rir", 2}});
  ASSERT_EQ(rir.status, 200) << rir.body;
  EXPECT_EQ(rir.body["week"]["rir_shift"], 2);
  EXPECT_EQ(rir.body["data_rev"], 13);
  Answer target = postForm("/week_target_update.php", athlete,
                           {{"data_rev", 13}, {"training_index", 0}, {"exercise_index", 0}, {"plan_item_id", "p-squat"},
                            {"exercise_name", "bb_squat"}, {"target_rep", 9}, {"target_weight", "63.75"}});
  ASSERT_EQ(target.status, 200) << target.body;
  EXPECT_EQ(target.body["target_rep"], 9);
  // The weight was sent as the text "63.75" and comes back as a number with one decimal, rounded
  // up to 63.8.
  EXPECT_EQ(target.body["target_weight"], 63.8);
  EXPECT_EQ(target.body["data_rev"], 14);
}

TEST_F(WeekFixture, ApplyingThePlanClearsItsMarksAndDropsRemovedExercisesNotDone) {
  Answer applied = postForm("/week_plan_apply.php", athlete, {{"locale", "en"}});
  ASSERT_EQ(applied.status, 200) << applied.body;
  const Json& trainings = applied.body["week"]["trainings"];
  // The size is asserted before the read of index 4, since reading past the end of a const JSON
  // array is undefined.
  ASSERT_EQ(trainings[1]["exercises"].size(), 5u) << "the removed bench dips had no repetitions";
  EXPECT_EQ(trainings[1]["exercises"][4]["name"], "cable_press_down");
  EXPECT_FALSE(trainings[0]["exercises"][3].contains("plan_status"));
  EXPECT_FALSE(trainings[0]["exercises"][3].contains("pending_plan_change"));
  // Applying the plan must not lose logged work: the 8 repetitions already done are still there.
  EXPECT_EQ(trainings[0]["exercises"][0]["sets"][0]["rep"], 8);
  EXPECT_EQ(applied.body["data_rev"], 13);

  // The coach can open this week but may not apply its plan; that stays with the athlete.
  Answer coachApply = postForm("/week_plan_apply.php", tokenOfLogin("coach%40example.org"), {}, athleteCookie);
  EXPECT_EQ(coachApply.status, 403);
  EXPECT_EQ(coachApply.body["code"], "week_task_denied");
}

// Covers save_mode week_task_apply, which may put in a new week, against client_wins, which the
// coach may not use on the athlete's week. The refusals come first, while the week is still W07 at
// revision 12; the accepted uploads then replace it.
TEST_F(WeekFixture, WholeWeekUploads) {
  std::string coach = tokenOfLogin("coach%40example.org");
  // In such nested braces a list of name and value pairs becomes an object and any other list an
  // array. So trainings, exercises and sets are arrays of one object each.
  Json next = {{"week_code", "2026-W08"},
               {"week_no", 8},
               {"trainings", {{{"exercises", {{{"name", "bb_squat"}, {"sets", {{{"rep", 0}, {"weight", 0}}}}}}}}}}};
  struct Case {
    const char* shows;
    std::string token, cookies;
    Json fields;
    int status;
    const char* code;
  } cases[] = {
      {"the coach keeping their values on the athlete's week", coach, athleteCookie,
       {{"week", next.dump()}, {"data_rev", 12}, {"conflict_resolution", "client_wins"}}, 403, "week_task_denied"},
      {"a week task from a stale revision", coach, athleteCookie,
       {{"week", next.dump()}, {"data_rev", 11}, {"merge", ""}, {"save_mode", "week_task_apply"}}, 409,
       "data_revision_conflict"},
      {"no training week", athlete, "",
       {{"week", "[]"}, {"data_rev", 12}, {"merge", ""}, {"save_mode", "week_task_apply"}}, 400, "invalid_week"},
      {"a set out of range", athlete, "",
       {{"week", Json{{"trainings", {{{"exercises", {{{"name", "x"}, {"sets", {{{"rep", -2}}}}}}}}}}}.dump()},
        {"data_rev", 12}, {"merge", "1"}, {"save_mode", "week_task_apply"}},
       400, "invalid_week"},
      {"no mode", athlete, "", {{"week", next.dump()}, {"data_rev", 12}}, 400, "invalid_save_mode"},
  };
  for (const auto& c : cases) {
    Answer answer = postForm("/upload.php", c.token, c.fields, c.cookies);
    EXPECT_EQ(answer.status, c.status) << c.shows << ": " << answer.body;
    EXPECT_EQ(answer.body["code"], c.code) << c.shows;
  }
  EXPECT_EQ(bootstrap(athlete).body["week"]["week_code"], "2026-W07") << "no refusal changed the week";

  // The same coach, cookie and week as in the refused rows, now with the current revision and the
  // right mode: W08 takes the place of W07.
  Answer planned = postForm("/upload.php", coach,
                            {{"week", next.dump()}, {"data_rev", 12}, {"merge", ""}, {"save_mode", "week_task_apply"}},
                            athleteCookie);
  ASSERT_EQ(planned.status, 200) << planned.body;
  Json week = bootstrap(athlete).body["week"];
  EXPECT_EQ(week["week_code"], "2026-W08");
  EXPECT_EQ(week["trainings"][0]["exercises"][0]["sets"][0]["rep"], 0);

  // The athlete changes the week as the service returned it and sends it back with merge "1". The
  // revision is taken from the coach's answer instead of a fixed number, because that write moved
  // it.
  week["trainings"][0]["exercises"][0]["target_rep"] = 5;
  Answer rebuilt = postForm("/upload.php", athlete,
                            {{"week", week.dump()}, {"data_rev", planned.body["data_rev"]}, {"merge", "1"},
                             {"save_mode", "week_task_apply"}});
  ASSERT_EQ(rebuilt.status, 200) << rebuilt.body;
  Json again = bootstrap(athlete).body["week"];
  EXPECT_EQ(again["week_code"], "2026-W08");
  EXPECT_EQ(again["trainings"][0]["exercises"][0]["target_rep"], 5);
}

}  // namespace
