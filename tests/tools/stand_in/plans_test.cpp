/*
 * Checks listing, saving, ready templates and a coach's copying through the plans API, for an
 * athlete's own account and for a coach whose cookie names the athlete. A write must carry the
 * config revision it was based on: the athlete starts at 3, a successful write answers 4, and a
 * missing or old number gets 409. The same plans live in two shapes, as lists of rows towards the
 * client and as maps from exercise key to sets in the config's PLANS_EXERCISES. Tests therefore
 * look at the answer and, through config(), at the stored row.
 */
#include <gtest/gtest.h>

#include "tests/tools/stand_in/plans_api_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// Listing does not raise the revision even when it makes the plans: the answer says 3, and the
// save test lists first and then still writes under 3.
TEST_F(PlansFixture, TheFirstListMakesThePlansFromTheConfigWithTheCatalogue) {
  FormAnswer list = plans(athlete, {{"action", "list"}});
  ASSERT_EQ(list.status, 200) << list.body;
  const Json& body = list.body;
  EXPECT_EQ(body["ok"], true);
  EXPECT_EQ(body["config_rev"], 3);
  EXPECT_EQ(body["current_plan"], 0);
  ASSERT_EQ(body["plans"].size(), 2u);
  const Json& first = body["plans"][0];
  EXPECT_EQ(first["caption"], "Upper and lower");
  // The id is opaque, so only its type is checked here, and the second list at the end shows that
  // it stays the same.
  EXPECT_TRUE(first["_plan_id"].is_string());
  ASSERT_EQ(first["lessons"].size(), 2u);
  EXPECT_EQ(first["lessons"][0][0]["caption"], "Barbell back squat");
  EXPECT_EQ(body["templates"].size(), 2u);
  // A template row holds its sets per level, where a plan row holds a single number.
  EXPECT_EQ(body["templates"][0]["days"][0][0]["sets"]["middle"], 4);
  EXPECT_EQ(body["muscle_groups"].size(), 10u);
  EXPECT_EQ(body["muscles"][44]["group_index"], 9);
  EXPECT_EQ(body["groups"][0]["key"], "shoulders");

  // Not const on purpose of the checks below: if the exercise is missing, squat stays null, and
  // indexing a null Json by key yields null members that fail the comparisons.
  Json squat;
  for (const Json& exercise : body["exercises"]) {
    if (exercise["key"] == "bb_squat") squat = exercise;
  }
  EXPECT_EQ(squat["search_text"], "barbell back squat");
  EXPECT_EQ(squat["group"], "legs");
  EXPECT_EQ(squat["in_plan_count"], 1);
  EXPECT_EQ(squat["has_progress"], true);
  EXPECT_EQ(squat["current"], "82.5 × 8");
  EXPECT_EQ(squat["muscles"][0]["index"], 15);

  FormAnswer again = plans(athlete, {{"action", "list"}});
  EXPECT_EQ(again.body["plans"][0]["_plan_id"], first["_plan_id"]) << "kept after the first use";
}

TEST_F(PlansFixture, ASaveKeepsUnknownFieldsAndRewritesTheConfigUnderANewRevision) {
  // A save sends the whole list back, not a change to one plan, so the plans as listed are the
  // base for the edits.
  Json saved = plans(athlete, {{"action", "list"}}).body["plans"];
  saved[1]["note"] = "mine";
  saved[1]["lessons"][0] = lesson({{"bb_squat", 5}, {"bb_squat_front", 2}});
  // Sent without a _plan_id, which marks it as new; the answer must hold one for it, while the
  // plans that came with an id keep theirs.
  saved.push_back({{"caption", "Third"}, {"lessons", Json::array({lesson({{"butterfly", 3}})})}});
  FormAnswer answer = plans(athlete, {{"action", "save"}, {"plans", saved.dump()}, {"current_plan", "2"}, {"config_rev", "3"}});
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.body["config_rev"], 4);
  EXPECT_EQ(answer.body["current_plan"], 2);
  EXPECT_EQ(answer.body["plans"][1]["note"], "mine");
  EXPECT_EQ(answer.body["plans"][1]["_plan_id"], saved[1]["_plan_id"]);
  EXPECT_TRUE(answer.body["plans"][2]["_plan_id"].is_string()) << "a new plan gets an id";
  // config() overwrites the document's config_rev with the row's column, so this line checks the
  // column.
  Json stored = config(1);
  EXPECT_EQ(stored["config_rev"], 4);
  EXPECT_EQ(stored["CURRENT_PLAN"], 2);
  // The comparison covers the whole object: caption has become capt, the rows have become a map
  // from key to sets, and neither the note nor the _plan_id reaches the config.
  EXPECT_EQ(stored["PLANS_EXERCISES"][1],
            Json::parse(R"({"capt": "Full body", "lessons": [{"bb_squat": 5, "bb_squat_front": 2}]})"));
  EXPECT_EQ(stored["PLANS_EXERCISES"][2]["lessons"][0]["butterfly"], 3);
  EXPECT_TRUE(stored.contains("progress")) << "the rest of the config stays";

  // The very same plans again, now under a revision that the first save has left behind: 3 against
  // 4.
  FormAnswer stale = plans(athlete, {{"action", "save"}, {"plans", saved.dump()}, {"current_plan", "0"}, {"config_rev", "3"}});
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.body["code"], "config_revision_conflict");
}

TEST_F(PlansFixture, RefusalsOfEachAction) {
  Json plan = {{"caption", "P"}, {"lessons", Json::array({lesson({{"bb_squat", 3}})})}};
  // Adds one row to the only lesson of an otherwise valid plan, so a refusal can come only from
  // that row. A second bb_squat makes the duplicate, and sets of 0 and 7 lie outside the allowed
  // range.
  auto plansWith = [&](Json row) {
    Json changed = plan;
    changed["lessons"][0].push_back(std::move(row));
    return Json::array({changed}).dump();
  };
  // With one plan in the list the only valid current_plan is 0, so 1 is already beyond it. The
  // trainer actions are refused here because no cookie names another account.
  struct Case {
    const char* shows;
    Json fields;
    int status;
    const char* code;
  } cases[] = {
      {"no action", {{"config_rev", "3"}}, 400, "unknown_action"},
      {"sets above 6", {{"action", "save"}, {"plans", plansWith({{"key", "butterfly"}, {"sets", 7}})}}, 400, "invalid_plans"},
      {"sets of 0", {{"action", "save"}, {"plans", plansWith({{"key", "butterfly"}, {"sets", 0}})}}, 400, "invalid_plans"},
      {"sets as text", {{"action", "save"}, {"plans", plansWith({{"key", "butterfly"}, {"sets", "3"}})}}, 400, "invalid_plans"},
      {"an unknown key", {{"action", "save"}, {"plans", plansWith({{"key", "moonwalk"}, {"sets", 3}})}}, 400, "invalid_plans"},
      {"one exercise twice in a lesson", {{"action", "save"}, {"plans", plansWith({{"key", "bb_squat"}, {"sets", 3}})}},
       400, "invalid_plans"},
      {"no plans", {{"action", "save"}, {"plans", "[]"}}, 400, "invalid_plans"},
      {"plans that are no JSON", {{"action", "save"}, {"plans", "[{"}}, 400, "invalid_plans"},
      {"a current plan beyond the list", {{"action", "save"}, {"plans", Json::array({plan}).dump()}, {"current_plan", "1"}},
       400, "invalid_plans"},
      {"no revision", {{"action", "save"}, {"plans", Json::array({plan}).dump()}, {"current_plan", "0"}}, 409,
       "config_revision_conflict"},
      {"an unknown template", {{"action", "apply_ready"}, {"template", "nope"}, {"level", "junior"}}, 400, "unknown_template"},
      {"an unknown level", {{"action", "apply_ready"}, {"template", "full_body_3"}, {"level", "elite"}}, 400,
       "invalid_level"},
      {"a source list for oneself", {{"action", "trainer_source_list"}}, 400, "trainer_mode_required"},
      {"a copy for oneself", {{"action", "trainer_copy"}, {"source_key", "x"}}, 400, "trainer_mode_required"},
  };
  for (const auto& c : cases) {
    Json fields = c.fields;
    // Fills in the current revision so that a case fails for its own reason and not for a
    // conflict. The case that expects 409 is left without one, as that is what it tests.
    if (!fields.contains("config_rev") && c.status != 409) fields["config_rev"] = "3";
    FormAnswer answer = plans(athlete, fields);
    EXPECT_EQ(answer.status, c.status) << c.shows << " " << answer.body;
    EXPECT_EQ(answer.body["code"], c.code) << c.shows;
  }
  // A successful write raises the revision, so an unchanged 3 shows that none happened.
  EXPECT_EQ(config(1)["config_rev"], 3) << "no refusal wrote";
}

// The table has to run before allowPlanEdits(true), since two of its cases expect the edits to be
// refused. The relation is checked as well: the athlete naming account 2 in the cookie gets 403.
TEST_F(PlansFixture, ACoachNeedsTheRelationAndTheAthletesPlanEdits) {
  struct Case {
    const char* shows;
    std::string token;
    std::string cookies;
    Json fields;
    int status;
    const char* code;
  } cases[] = {
      {"no token", "", "", {{"action", "list"}}, 401, "unauthorized"},
      {"a stranger's cookie", athlete, "; zem_trainer_target_user_id=2", {{"action", "list"}}, 403,
       "trainer_relation_revoked"},
      {"plan edits not allowed: list", coach, athleteCookie, {{"action", "list"}}, 403, "plan_edit_denied"},
      {"plan edits not allowed: source", coach, athleteCookie, {{"action", "trainer_source_list"}}, 403,
       "plan_edit_denied"},
  };
  for (const auto& c : cases) {
    FormAnswer answer = plans(c.token, c.fields, c.cookies);
    EXPECT_EQ(answer.status, c.status) << c.shows << " " << answer.body;
    EXPECT_EQ(answer.body["code"], c.code) << c.shows;
  }

  allowPlanEdits(true);
  FormAnswer list = plans(coach, {{"action", "list"}}, athleteCookie);
  ASSERT_EQ(list.status, 200) << list.body;
  // Account 1 is at revision 3 and the coach's own config at 1, so the number tells whose plans
  // were read.
  EXPECT_EQ(list.body["config_rev"], 3) << "the athlete's plans";
  FormAnswer source = plans(coach, {{"action", "trainer_source_list"}}, athleteCookie);
  ASSERT_EQ(source.status, 200) << source.body;
  // The source plans are the coach's, but the revision is the target's, because the copy writes to
  // the athlete's config and must send that number as config_rev.
  EXPECT_EQ(source.body["target_config_rev"], 3);
  const Json& offered = source.body["source"]["plans"][1];
  EXPECT_EQ(offered["source_key"], offered["_plan_id"]);
  EXPECT_FALSE(source.body["source"]["exercises"].empty());

  // Listed under the cookie, these are the athlete's plans, so their ids are no valid source. The
  // refusal writes nothing, and the copy below can still go out under revision 3.
  FormAnswer wrong = plans(coach, {{"action", "trainer_copy"}, {"source_key", list.body["plans"][0]["_plan_id"]},
                               {"config_rev", "3"}}, athleteCookie);
  EXPECT_EQ(wrong.body["code"], "invalid_source_key") << "only the coach's own plans";
  FormAnswer copied = plans(coach, {{"action", "trainer_copy"}, {"source_key", offered["source_key"]}, {"caption", "From coach"},
                                {"make_current", "1"}, {"config_rev", "3"}}, athleteCookie);
  ASSERT_EQ(copied.status, 200) << copied.body;
  ASSERT_EQ(copied.body["plans"].size(), 3u);
  EXPECT_EQ(copied.body["plans"][2]["caption"], "From coach");
  // The copy is a plan of its own and must not share its id with the source.
  EXPECT_NE(copied.body["plans"][2]["_plan_id"], offered["_plan_id"]);
  EXPECT_EQ(copied.body["current_plan"], 2);
  EXPECT_EQ(config(1)["CURRENT_PLAN"], 2);
  EXPECT_EQ(config(2)["config_rev"], 1) << "the coach's own config is untouched";
}

TEST_F(PlansFixture, AReadyTemplateAtALevelAppendsItsNonEmptyDays) {
  // An empty caption falls back to the template's name, and an empty make_current counts as off,
  // which is why current_plan stays 0 below.
  FormAnswer applied = plans(athlete, {{"action", "apply_ready"}, {"template", "full_body_3"}, {"level", "junior"},
                                   {"caption", ""}, {"make_current", ""}, {"config_rev", "3"}});
  ASSERT_EQ(applied.status, 200) << applied.body;
  const Json& plan = applied.body["plans"][2];
  EXPECT_EQ(plan["caption"], "Full body, 3 days");
  // Days without a row at the chosen level are dropped instead of being stored empty: three
  // template days become two lessons.
  ASSERT_EQ(plan["lessons"].size(), 2u) << "the third day has nothing for a junior";
  EXPECT_EQ(plan["lessons"][1].size(), 2u);
  EXPECT_EQ(plan["lessons"][0][0]["sets"], 3);
  EXPECT_EQ(applied.body["current_plan"], 0);
  EXPECT_EQ(applied.body["config_rev"], 4);
}

}  // namespace

// A first plan made current is what the week proposes until a week is made: the stranger had
// nothing to propose from.
TEST_F(PlansFixture, TheFirstPlanMadeCurrentIsProposedAsTheFirstWeek) {
  const std::string stranger = signIn("stranger%40example.org");
  auto firstWeek = [&] {
    auto reply = client->Post("/diary_bootstrap.php", withToken(stranger), "locale=en", "application/x-www-form-urlencoded");
    EXPECT_TRUE(reply && reply->status == 200);
    Json body = reply ? Json::parse(reply->body, nullptr, false) : Json();
    // Holds before and after the plan is applied: the draft is only a proposal, and making a plan
    // current creates no week.
    EXPECT_TRUE(body["week"].is_null());
    // A missing draft and a null one both come out as null here.
    return body.value("first_week_draft", Json());
  };
  EXPECT_TRUE(firstWeek().is_null()) << "no plan, nothing proposed";

  // The stranger has written nothing yet, and the first write goes out under revision 0.
  FormAnswer applied = plans(stranger, {{"action", "apply_ready"}, {"template", "full_body_3"}, {"level", "middle"},
                                    {"caption", ""}, {"make_current", "1"}, {"config_rev", "0"}});
  ASSERT_EQ(applied.status, 200) << applied.body;
  const Json week = firstWeek();
  ASSERT_EQ(week["trainings"].size(), 2u) << "the middle level leaves the third day empty";
  const Json& first = week["trainings"][0]["exercises"];
  ASSERT_EQ(first.size(), 3u);
  // PLANS_EXERCISES keeps a lesson as an object keyed by exercise, and the order of its keys need
  // not be the order of the plan's rows.
  EXPECT_EQ(first[0]["name"], "bb_squat") << "the plan's order, not the config's";
  EXPECT_EQ(first[0]["capt"], "Barbell back squat");
  // The plan's number of sets turns into that many entries: 4 sets at the middle level give four,
  // each starting with rep 0 and weight 0.
  EXPECT_EQ(first[0]["sets"].size(), 4u);
  EXPECT_EQ(first[0]["sets"][0], (Json{{"rep", 0}, {"weight", 0}}));
  EXPECT_EQ(week["week_no"], 1);
}
