/*
 * Drives the trainer context controller over scripted HTTP replies and checks what it keeps: the
 * subject list, its revision, the selected id and the status. A reply is either set before the
 * load or given by hand to a pending request, and flushing the headless runtime then brings the
 * result to the callback. Many cases run several loads on one controller, so each step starts from
 * what the step before left. The rest covers what is derived from the list, and loads that finish
 * after a newer load or a reset.
 */
#include "domains/trainer/context_controller.hpp"

#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::trainer::context_controller {
namespace {

using engine::headless::ScriptedReply;

const Json coach = {{"user_id", 5}, {"kind", "self"}, {"login", "coach"}, {"display_name", "Demo Coach"},
                    {"display_label", "Demo Coach (you)"}};
// The id and the permission flag come as text here, while the coach's id is a number; selecting
// "12" or 12 must reach the same subject.
const Json athlete = {{"user_id", "12"}, {"kind", "athlete"}, {"login", "athlete"}, {"display_name", "Demo Athlete"},
                      {"display_label", "Demo Athlete"}, {"permissions", {{"can_view_nutrition", "1"}}}};
// Has no display_label, so the options have to fall back for it.
const Json friendOnly = {{"user_id", 30}, {"kind", "friend"}, {"login", "friend"}, {"display_name", "Demo Friend"}};

struct ContextTest : training::testing::TrainingFixture {
  // Googletest builds a new fixture for each test, so no selection or list passes from one test to
  // the next.
  ContextControllerPtr controller = create(context_service::create(*context));

  static ScriptedReply payload(const Json& subjects, const Json& revision = "r1") {
    return json({{"ok", true}, {"subjects", subjects}, {"revision", revision}});
  }
  // The reply is set before the load starts; without one the request would stay pending, as the
  // overtaken loads below need it to. The flush delivers the result, so callers can assert right
  // after this returns.
  void loadWith(const ScriptedReply& reply) {
    http.reply("POST", "/trainer_mobile_context_api.php", reply);
    controller->load(collect());
    headless.flush();
  }
};

TEST_F(ContextTest, PostsTheLanguageOnlyAndKeepsTheListInOrder) {
  loadWith(payload({coach, athlete, friendOnly}, "rev-7"));
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_EQ(http.requests()[0].url, training::testing::baseUrl + "/trainer_mobile_context_api.php");
  // Compared as a whole map, so a further form field, such as a selected id, would fail here too.
  EXPECT_EQ(sentForm(0), (std::map<std::string, std::string>{{"locale", "de"}}));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(controller->status(), Status::ready);
  EXPECT_EQ(controller->subjects, (Json{coach, athlete, friendOnly}));
  EXPECT_EQ(controller->revision, "rev-7");
  // Nothing was selected before, so the first subject's id is taken.
  EXPECT_EQ(controller->selectedUserId, 5);
}

TEST_F(ContextTest, RepliesThatAreNoContextFailAndKeepTheEarlierList) {
  // The inner braces {{"a", 1}} make a JSON object, not an array, because their one element is a
  // pair that starts with a string.
  struct Case {
    const char* shows;
    ScriptedReply reply;
    const char* code;
  } cases[] = {
      {"ok missing", json({{"subjects", Json::array()}}), "invalid_trainer_context_payload"},
      {"ok as 1 is not true", json({{"ok", 1}, {"subjects", Json::array()}}), "invalid_trainer_context_payload"},
      {"subjects not a list", json({{"ok", true}, {"subjects", {{"a", 1}}}}), "invalid_trainer_context_payload"},
      {"data not a record", json(Json::array()), "invalid_trainer_context_payload"},
      {"not JSON at all", {200, "<html>"}, "invalid_trainer_context_payload"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    results.clear();
    loadWith(payload({coach, athlete}));
    // Selects the second subject, since 5 is also what a fresh load picks: a selection lost in the
    // failed load would not show with the coach.
    controller->select(12);
    loadWith(row.reply);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(results[1].code, row.code);
    // The HTTP status stays that of the reply: the request itself succeeded, and the failure comes
    // from its body.
    EXPECT_EQ(results[1].status, 200);
    EXPECT_EQ(controller->status(), Status::error);
    EXPECT_EQ(controller->subjects.size(), 2u);
    EXPECT_EQ(controller->selectedUserId, 12);
  }
}

TEST_F(ContextTest, TheSelectionSurvivesReloadsWhileItsSubjectStaysListed) {
  loadWith(payload({coach, athlete, friendOnly}));
  ASSERT_TRUE(controller->select("12"));
  EXPECT_EQ(controller->selected()->at("login"), "athlete");
  // The athlete moves from second to third place and stays selected, so the selection follows the
  // id and not the position.
  loadWith(payload({coach, friendOnly, athlete}));
  EXPECT_EQ(controller->selectedUserId, 12);

  loadWith(payload({friendOnly, coach}));  // the athlete's relation ended
  // With 12 gone the selection falls to whoever is now first, here the friend, and not back to the
  // coach.
  EXPECT_EQ(controller->selectedUserId, 30);
  EXPECT_EQ(controller->selected()->at("login"), "friend");

  loadWith(payload(Json::array()));
  EXPECT_EQ(controller->selectedUserId, 0);
  EXPECT_FALSE(controller->selected());
}

TEST_F(ContextTest, SelectingAnUnlistedIdChangesNothing) {
  loadWith(payload({coach, athlete}));
  controller->select(12);
  // One well-formed id that is not listed, one text that is no number, and null.
  for (const Json& id : {Json(99), Json("abc"), Json()}) {
    SCOPED_TRACE(id.dump());
    EXPECT_FALSE(controller->select(id));
    EXPECT_EQ(controller->selectedUserId, 12);
  }
}

TEST_F(ContextTest, OptionsShowTheLabelElseTheLoginElseTheId) {
  // The last subject has an empty label and no login, so it falls through to its id. The friend
  // shows its login although it has a display_name.
  loadWith(payload({coach, friendOnly, Json{{"user_id", 44}, {"display_label", ""}}}));
  EXPECT_EQ(controller->options(), (std::vector<Json>{{{"value", "5"}, {"text", "Demo Coach (you)"}},
                                                      {{"value", "30"}, {"text", "friend"}},
                                                      {{"value", "44"}, {"text", "44"}}}));
}

TEST_F(ContextTest, TheGraphPayloadStartsFromTheFirstSubjectWhoeverIsSelected) {
  loadWith(payload({coach, athlete, friendOnly}));
  controller->select(30);
  Json payloadOut = controller->graphPayload();
  // The short name is the display_name, without the "(you)" of the label, and the role is athlete
  // even though this subject's kind is self.
  EXPECT_EQ(payloadOut["current_user"],
            (Json{{"id", 5}, {"login", "coach"}, {"display_name", "Demo Coach"}, {"display_label", "Demo Coach (you)"},
                  {"display_short", "Demo Coach"}, {"role_code", "athlete"}}));
  ASSERT_EQ(payloadOut["friends"].size(), 2u);
  EXPECT_EQ(payloadOut["friends"][0]["user_id"], "12");
  EXPECT_EQ(payloadOut["friends"][0]["is_my_athlete"], 1);
  EXPECT_EQ(payloadOut["friends"][1]["is_my_athlete"], 0);
  EXPECT_EQ(payloadOut["friends"][1]["display_short"], "Demo Friend");

  // Json::array spells out a list of one; bare braces around a single value can be taken as a copy
  // of that value.
  loadWith(payload(Json::array({coach})));
  EXPECT_EQ(controller->graphPayload()["friends"], Json::array());
  loadWith(payload(Json::array()));
  EXPECT_EQ(controller->graphPayload()["current_user"], (Json{{"role_code", "athlete"}}));
}

TEST_F(ContextTest, AnOvertakenLoadAnswersItsOwnResultUnapplied) {
  std::vector<std::string> answers;
  auto note = [&](const char* who) {
    return [&answers, who](net::RequestResult result) {
      answers.push_back(std::string(who) + (result.ok ? " ok" : " " + result.code));
    };
  };
  controller->load(note("first"));
  controller->load(note("second"));
  ASSERT_EQ(http.pending().size(), 2u);
  // The newer request is answered first, so the older reply arrives when "new" is already applied.
  http.answer(http.pending().at(1), payload({coach, athlete}, "new"));
  headless.flush();
  http.answer(http.pending().at(0), payload(Json::array({friendOnly}), "old"));
  headless.flush();
  // The overtaken load still reports ok, because its own request succeeded; its list of one and
  // its revision "old" are dropped.
  EXPECT_EQ(answers, (std::vector<std::string>{"second ok", "first ok"}));
  EXPECT_EQ(controller->revision, "new");
  EXPECT_EQ(controller->subjects.size(), 2u);
}

TEST_F(ContextTest, ALoadOvertakenByResetFailsAndChangesNothing) {
  controller->load(collect());
  controller->reset();
  EXPECT_EQ(controller->status(), Status::idle);
  http.answer(http.pending().at(0), payload(Json::array({coach})));
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].ok);
  // The caller gets status 0 and the reset's code although the reply itself was good, and gets
  // them once.
  EXPECT_EQ(results[0].status, 0);
  EXPECT_EQ(results[0].code, "trainer_context_reset");
  EXPECT_EQ(controller->status(), Status::idle);
  EXPECT_TRUE(controller->subjects.empty());
}

TEST_F(ContextTest, ResetClearsTheListAndTheSelection) {
  loadWith(payload({coach, athlete}, "r9"));
  controller->select(12);
  controller->reset();
  EXPECT_EQ(controller->status(), Status::idle);
  // The list goes back to an empty array and not to null, so it can still be walked after a reset.
  EXPECT_EQ(controller->subjects, Json::array());
  EXPECT_EQ(controller->selectedUserId, 0);
  EXPECT_TRUE(controller->revision.is_null());
}

}  // namespace
}  // namespace zem::domains::trainer::context_controller
