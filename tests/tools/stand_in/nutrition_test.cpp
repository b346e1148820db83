/*
 * Checks the diary days and the body weight as a client sees them: reading, saving, closing,
 * reopening and a coach's access. A day is read with its revision, and a write sends that revision
 * back, so a write from an old read is refused and an accepted one counts the revision up. Most
 * checks therefore run in order, with later calls building on the revision left by earlier ones.
 * Whose diary is meant depends on the token, or for reads also on the cookie that names an
 * athlete.
 */
#include <gtest/gtest.h>

#include "tests/tools/stand_in/nutrition_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

constexpr const char* yesterday = "2026-03-09";
constexpr const char* today = "2026-03-10";

TEST_F(NutritionFixture, ADayIsReadWithItsItemsTargetAndTheServiceDay) {
  Json seeded = getDay(yesterday, athlete);
  EXPECT_EQ(seeded["day_clock"]["active_log_date"], today);
  const Json& day = seeded["day"];
  EXPECT_EQ(day["revision"], 3);
  EXPECT_EQ(day["status_code"], "draft");
  ASSERT_EQ(day["items"].size(), 3u);
  EXPECT_GT(day["items"][0]["id"], 0);
  EXPECT_EQ(day["items"][0]["name"], "Oat flakes");
  EXPECT_EQ(day["items"][0]["source_food_id"], 1);
  // Items that come from a food differ from manual ones in the reply: the third item below has an
  // energy mode and no source food.
  EXPECT_EQ(day["items"][0]["revision"], 1) << "a food item carries its food's revision";
  EXPECT_EQ(day["items"][2]["energy_mode_code"], "calculated");
  EXPECT_FALSE(day["items"][2].contains("source_food_id"));
  EXPECT_EQ(day["target"]["target_kcal"], 2370);
  // The whole object is compared, so a section must come back without further fields such as the
  // sort_order sent in a save.
  EXPECT_EQ(day["sections"][0], (Json{{"key", "breakfast"}, {"name", "Breakfast"}}));

  Json empty = getDay(today, athlete)["day"];
  // Today is stored but holds no items, which gives revision 1; a date never stored gives 0
  // together with default sections.
  EXPECT_EQ(empty["revision"], 1);
  EXPECT_TRUE(empty["items"].empty());

  Json never = getDay("2026-01-01", athlete)["day"];
  EXPECT_EQ(never["revision"], 0) << "a day never stored";
  EXPECT_EQ(never["status_code"], "draft");
  EXPECT_EQ(never["sections"].size(), 4u);
  EXPECT_TRUE(never["target"].empty()) << "no target was set before it";
  // No day is stored for this date; the target is carried forward from the last one set.
  EXPECT_EQ(getDay("2026-04-01", athlete)["day"]["target"]["target_kcal"], 2370) << "the latest target holds on";
  EXPECT_TRUE(getDay(today, coach)["day"]["items"].empty()) << "the coach's own diary is empty";
}

TEST_F(NutritionFixture, ASaveReplacesTheItemsAtTheReadRevisionAndCountsItUp) {
  // The blanks around "Tea" are there to be trimmed; it is read back without them.
  Json items = {foodItem(1, "Oat flakes"), manualItem("  Tea  ", 250)};
  // Both items would have 10 by default; 30 puts the tea firmly second in the order read back.
  items[1]["sort_order"] = 30;
  items[1]["section_key"] = "breakfast";
  items[1]["barcode"] = "5901234123457";
  Reply saved = days(saveBody(today, 1, items), athlete);
  ASSERT_EQ(saved.status, 200) << saved.body;
  // Compared whole: a save answers with date, revision and status but without the items, so those
  // are read again below.
  EXPECT_EQ(saved.body["day"], (Json{{"log_date", today}, {"revision", 2}, {"status_code", "draft"}}));

  Json day = getDay(today, athlete)["day"];
  ASSERT_EQ(day["items"].size(), 2u);
  EXPECT_EQ(day["items"][1]["name"], "Tea");
  EXPECT_EQ(day["items"][1]["mass_g"], 250);
  EXPECT_EQ(day["items"][1]["sort_order"], 30);
  EXPECT_EQ(day["items"][1]["barcode"], "5901234123457");
  EXPECT_EQ(day["items"][0]["source_food_id"], 1);
  // foodItem() sends no energy mode, and none is invented for it.
  EXPECT_FALSE(day["items"][0].contains("energy_mode_code"));

  EXPECT_EQ(days(saveBody(today, 1, items), athlete).outcome(), "409 nutrition_revision_conflict")
      << "a second save from the same read";
  EXPECT_EQ(days(saveBody(today, 2, Json::array({manualItem("Bread")})), athlete).body["day"]["revision"], 3);
  // Two items became one, so a save replaces the list and does not add to it.
  EXPECT_EQ(getDay(today, athlete)["day"]["items"].size(), 1u);

  // Revision 0 is what an unstored day reads as, so it is the right one to send for the first
  // save.
  Reply first = days(saveBody("2026-03-11", 0, Json::array({manualItem("Soup")})), athlete);
  EXPECT_EQ(first.body["day"]["revision"], 1) << "a new day starts at 1";
  EXPECT_EQ(getDay("2026-03-11", athlete)["day"]["target"]["target_kcal"], 2370) << "and keeps the target";
}

TEST_F(NutritionFixture, StoredItemsGiveWayToAnEmptyListOnlyWhenConfirmedAtTheCurrentRevision) {
  Json clear = saveBody(yesterday, 3, Json::array());
  // The revision 3 is right, but an empty list would drop three stored items, so a separate
  // confirmation is asked for.
  EXPECT_EQ(days(clear, athlete).outcome(), "409 nutrition_empty_replace_required");
  // The confirmation has a revision of its own. Here it is 2 while the save itself says 3, and
  // that alone is a conflict.
  clear["empty_replace"] = {{"confirmed", true}, {"revision", 2}};
  EXPECT_EQ(days(clear, athlete).outcome(), "409 nutrition_revision_conflict");
  // The field being present is not enough; confirmed must be true.
  clear["empty_replace"] = {{"confirmed", false}, {"revision", 3}};
  EXPECT_EQ(days(clear, athlete).outcome(), "409 nutrition_empty_replace_required");
  EXPECT_EQ(getDay(yesterday, athlete)["day"]["items"].size(), 3u) << "nothing was lost on the way";

  clear["empty_replace"] = {{"confirmed", true}, {"revision", 3}};
  EXPECT_EQ(days(clear, athlete).status, 200);
  EXPECT_TRUE(getDay(yesterday, athlete)["day"]["items"].empty());
  // Today has no stored items to lose, so no confirmation is needed.
  EXPECT_EQ(days(saveBody(today, 1, Json::array()), athlete).status, 200) << "an empty day may stay empty";
}

TEST_F(NutritionFixture, AClosedDayTakesNoSaveUntilItIsReopened) {
  // Closing takes the same body as a save, stores the day it carries and counts the revision from
  // 1 to 2.
  Reply closed = days(saveBody(today, 1, Json::array({manualItem("Rice")}), "close"), athlete);
  ASSERT_EQ(closed.status, 200) << closed.body;
  EXPECT_EQ(closed.body["day"]["status_code"], "closed");
  EXPECT_EQ(closed.body["day"]["revision"], 2);
  EXPECT_EQ(closed.body["day"]["items"][0]["name"], "Rice") << "closing stores the sent day";
  EXPECT_EQ(closed.body["day_clock"]["active_log_date"], today);

  // Revision 2 is current in both calls, so the closed state is the reason; closing a second time
  // is refused in the same way.
  EXPECT_EQ(days(saveBody(today, 2, Json::array({manualItem("Cake")})), athlete).outcome(), "409 nutrition_day_closed");
  EXPECT_EQ(days(saveBody(today, 2, Json::array(), "close"), athlete).outcome(), "409 nutrition_day_closed");
  Json reopen = {{"action", "reopen"}, {"log_date", today}, {"revision", 1}, {"locale", "en"}};
  EXPECT_EQ(days(reopen, athlete).outcome(), "409 nutrition_revision_conflict");
  reopen["revision"] = 2;
  Reply reopened = days(reopen, athlete);
  EXPECT_EQ(reopened.body["day"]["status_code"], "draft");
  // Reopening counts as a change too and moves the day from 2 to 3.
  EXPECT_EQ(reopened.body["day"]["revision"], 3);
  // This request still says revision 2, which is stale by now, yet the answer is about the state:
  // whether the day is closed is decided before the revision.
  EXPECT_EQ(days(reopen, athlete).outcome(), "409 nutrition_day_not_closed");
  EXPECT_EQ(days(saveBody(today, 3, Json::array({manualItem("Cake")})), athlete).status, 200);
}

TEST_F(NutritionFixture, MalformedDaysAndForeignFoodsAreRefusedAndChangeNothing) {
  // Food 50 exists but belongs to user 3, which separates the case of a foreign food from that of
  // a missing one; both get the same answer.
  service->db().execute(
      "INSERT INTO foods (id, owner_id, name, protein_g_100, fat_g_100, carb_g_100, effective_kcal_100)"
      " VALUES (50, 3, 'Friend''s bread', 9, 3, 50, 263)");
  // Builds a valid save with one field of its single item replaced, so a refusal points to that
  // field. A blank name is refused even though name_snapshot still says "Apple".
  auto with = [](const char* key, Json value) {
    Json item = manualItem("Apple");
    item[key] = std::move(value);
    return saveBody(today, 1, Json::array({item}));
  };
  Json noDay = saveBody(today, 1, Json::array());
  noDay.erase("day");
  struct Case {
    const char* what;
    Json body;
    const char* outcome;
  };
  // The last case turns a manual item into a food item by its source code alone, so the food id is
  // absent.
  std::vector<Case> cases = {
      {"a day that is not in the calendar", saveBody("2026-02-30", 0, Json::array()), "400 invalid_request"},
      {"a date of another form", saveBody("10.03.2026", 0, Json::array()), "400 invalid_request"},
      {"no day", noDay, "400 invalid_request"},
      {"a revision ahead", saveBody(today, 2, Json::array({manualItem("Apple")})), "409 nutrition_revision_conflict"},
      {"a negative mass", with("mass_g", -5), "400 invalid_request"},
      {"a mass above the largest the app lets a user type", with("mass_g", 1000000000), "400 invalid_request"},
      {"protein over 100 g per 100 g", with("protein_g_100", 120), "400 invalid_request"},
      {"a mass given as text", with("mass_g", "100"), "400 invalid_request"},
      {"a blank name", with("name", "   "), "400 invalid_request"},
      {"an unknown source", with("source_code", "magic"), "400 invalid_request"},
      {"another user's food", saveBody(today, 1, Json::array({foodItem(50, "Friend's bread")})),
       "400 nutrition_unknown_food"},
      {"a food that does not exist", saveBody(today, 1, Json::array({foodItem(999, "Ghost")})),
       "400 nutrition_unknown_food"},
      {"a food item without its food", with("source_code", "food"), "400 invalid_request"},
  };
  for (const auto& c : cases) EXPECT_EQ(days(c.body, athlete).outcome(), c.outcome) << c.what;
  EXPECT_EQ(days(saveBody(today, 1, Json::array()), "").outcome(), "401 unauthorized");
  // Still the seeded revision with no items: none of the refused saves was stored, even in part.
  EXPECT_EQ(getDay(today, athlete)["day"]["revision"], 1);
  EXPECT_TRUE(getDay(today, athlete)["day"]["items"].empty());
}

// The service takes every mass the app's own input rules let a user type, up to the largest.
TEST_F(NutritionFixture, TheLargestMassTheAppTakesIsStored) {
  // Just below the 1000000000 refused above, so the two tests together hold the limit from both
  // sides. The value must also come back exactly, not rounded.
  Reply saved = days(saveBody(today, 1, Json::array({manualItem("Rice", 999999999.999)})), athlete);
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_EQ(getDay(today, athlete)["day"]["items"][0]["mass_g"], 999999999.999);
}

TEST_F(NutritionFixture, TheCoachReadsTheAthletesDayAndWeightOnlyWhileAllowed) {
  std::string friendToken = signIn("friend%40example.org");
  // Collects the outcomes of three reads for the athlete: the day, its revision and the weight.
  // Comparing the whole list shows that access is granted or refused for them together.
  auto outcomes = [&](const std::string& token) {
    std::vector<std::string> seen;
    for (Json body : {Json{{"action", "get"}, {"log_date", yesterday}}, Json{{"action", "revision"}, {"log_date", yesterday}}}) {
      seen.push_back(days(body, token, targetAthlete).outcome());
    }
    seen.push_back(call("/nutrition_weight_api.php", token, {{"action", "get"}, {"date", today}}, targetAthlete).outcome());
    return seen;
  };
  EXPECT_EQ(outcomes(coach), (std::vector<std::string>{"200", "200", "200"}));
  EXPECT_EQ(getDay(yesterday, coach, targetAthlete)["day"]["items"].size(), 3u) << "the athlete's day";
  EXPECT_EQ(call("/nutrition_weight_api.php", coach, {{"action", "get"}, {"date", today}}, targetAthlete).body["weight"]["weight_kg"],
            78.4);
  std::vector<std::string> revoked(3, "403 trainer_relation_revoked");
  EXPECT_EQ(outcomes(friendToken), revoked) << "a friend is no coach";
  // The coach has a relation to user 1 but not to user 4, so being a coach does not open other
  // users' diaries.
  EXPECT_EQ(days({{"action", "get"}, {"log_date", today}}, coach, "; zem_trainer_target_user_id=4").outcome(),
            "403 trainer_relation_revoked");

  // Inserts the setting or, if the athlete already has it, turns it off. The relation remains, so
  // the code becomes access_denied and not relation_revoked.
  service->db().execute("INSERT INTO social_settings (user_id, setting, enabled)"
                        " VALUES (1, 'allow_trainer_nutrition_access', 0)"
                        " ON CONFLICT (user_id, setting) DO UPDATE SET enabled = excluded.enabled");
  EXPECT_EQ(outcomes(coach), std::vector<std::string>(3, "403 nutrition_trainer_access_denied"));
}

TEST_F(NutritionFixture, WritesRefuseTheAthleteCookieAndChangeOnlyTheCallersOwnDiary) {
  Json reopen = {{"action", "reopen"}, {"log_date", today}, {"revision", 1}};
  // Covers the three kinds of write: save, close and reopen.
  for (const Json& body : {saveBody(today, 1, Json::array({manualItem("Cake")})),
                           saveBody(today, 1, Json::array({manualItem("Cake")}), "close"), reopen}) {
    EXPECT_EQ(days(body, coach, targetAthlete).outcome(), "403 nutrition_read_only") << body["action"];
    // The athlete is refused as well when the cookie names themselves: its presence makes the
    // request read-only, whoever it points to.
    EXPECT_EQ(days(body, athlete, targetAthlete).outcome(), "403 nutrition_read_only") << body["action"];
  }
  // Without the cookie the coach's save is their own day, at its own revision.
  EXPECT_EQ(days(saveBody(today, 1, Json::array({manualItem("Cake")})), coach).outcome(),
            "409 nutrition_revision_conflict");
  EXPECT_EQ(days(saveBody(today, 0, Json::array({manualItem("Cake")})), coach).status, 200);
  EXPECT_EQ(getDay(today, coach)["day"]["items"][0]["name"], "Cake");
  // Read again at the end to show that the coach's accepted save did not reach the athlete's day.
  Json athletes = getDay(today, athlete)["day"];
  EXPECT_EQ(athletes["revision"], 1);
  EXPECT_TRUE(athletes["items"].empty());
}

TEST_F(NutritionFixture, TheWeightIsTheLatestOnOrBeforeTheDateWithThatDatesOwnRevision) {
  // Revision 4 is chosen to stand out, so that the reply can be seen to carry this row's own
  // revision.
  service->db().execute("INSERT INTO body_weights (user_id, measured_on, weight_kg, revision) VALUES (1, ?, 77.9, 4)",
                        {today});
  auto weight = [&](const std::string& date) {
    return call("/nutrition_weight_api.php", athlete, {{"action", "get"}, {"date", date}}).body["weight"];
  };
  EXPECT_EQ(weight(today), (Json{{"weight_kg", 77.9}, {"measured_on", today}, {"write_revision", 4}}));
  // The weight is carried over from 2026-03-07, but write_revision belongs to the date asked for.
  // Nothing is stored on that date, so a save there has to start from 0.
  EXPECT_EQ(weight(yesterday), (Json{{"weight_kg", 78.4}, {"measured_on", "2026-03-07"}, {"write_revision", 0}}));
  // Before the first measurement the fields are present and null; the reply is no error.
  EXPECT_EQ(weight("2026-03-01"), (Json{{"weight_kg", nullptr}, {"measured_on", nullptr}, {"write_revision", 0}}));
  EXPECT_EQ(call("/nutrition_weight_api.php", athlete, {{"action", "get"}, {"date", "soon"}}).outcome(),
            "400 invalid_request");
  EXPECT_EQ(call("/nutrition_weight_api.php", coach, {{"action", "get"}, {"date", today}}).body["weight"]["weight_kg"],
            nullptr)
      << "the coach's own weight";
}

}  // namespace
