/*
 * Exercises barcode lookup, listing, similar foods, saving and barcode merging on a seed cut down
 * to three foods: 1 and 2 of the athlete and 50 of a friend. Tests build request bodies with small
 * helpers, send them as the athlete or the coach, and compare the status and error code as one
 * text. After refusals they read the database to show that nothing was written. Revisions tie the
 * steps of a test together: a successful write raises the number that the next request must send,
 * so statements cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "tests/tools/stand_in/nutrition_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

class FoodsFixture : public NutritionFixture {
 protected:
  // The base set-up has to run first, since it provides the service whose database is trimmed
  // here.
  void SetUp() override {
    NutritionFixture::SetUp();
    // These cases stand on the diary's two foods; the library's seed has a suite of its own.
    service->db().execute("DELETE FROM recipe_versions");
    service->db().execute("DELETE FROM recipes");
    // The counts and full lists below rely on exactly foods 1 and 2 being left for the athlete;
    // another seeded food with a higher id disappears here by itself.
    service->db().execute("DELETE FROM foods WHERE id > 2");
    // The friend's food, with a barcode the athlete has none for.
    service->db().execute(
        "INSERT INTO foods (id, owner_id, name, protein_g_100, fat_g_100, carb_g_100, effective_kcal_100, barcode)"
        " VALUES (50, 3, 'Oat bread', 9, 3, 50, 263, '5901234123457')");
  }
  // Asks as the athlete, so "personal" in the replies means the athlete's own food.
  Reply lookup(const std::string& code) { return foods({{"action", "barcode"}, {"barcode", code}}, athlete); }
  std::vector<std::string> names(const Json& body) {
    std::vector<std::string> list;
    for (const auto& food : body["foods"]) list.push_back(food["name"]);
    return list;
  }
  // Builds a valid request for a new food, marked by id 0 and revision 0; an update overwrites
  // both. Without a barcode the key is left out altogether rather than sent as null.
  static Json newFood(const std::string& name, std::optional<std::string> barcode = std::nullopt) {
    Json food = {{"name", name}, {"protein_g_100", 10}, {"fat_g_100", 2}, {"carb_g_100", 30}, {"ethanol_g_100", 0},
                 {"energy_mode_code", "calculated"}, {"default_portion_g", 60}};
    if (barcode) food["barcode"] = *barcode;
    return {{"action", "save"}, {"id", 0}, {"revision", 0}, {"food", food}};
  }
  // Takes the name and macros from the scan by default. The scanned product has zero macros, so a
  // merge that uses them is easy to tell from one that keeps the food's own values. The revision
  // is the one the caller last read of the food.
  Json merge(std::int64_t foodId, std::int64_t revision, const std::string& barcode) {
    return {{"action", "merge_barcode"},
            {"food_id", foodId},
            {"revision", revision},
            {"barcode", barcode},
            {"name_source", "scanned"},
            {"macros_source", "scanned"},
            {"catalog_name_source", "scanned"},
            {"scanned_food", {{"name", "Mineral water"}, {"protein_g_100", 0}, {"fat_g_100", 0}, {"carb_g_100", 0},
                              {"ethanol_g_100", 0}, {"default_portion_g", 500}}}};
  }
};

TEST_F(FoodsFixture, ABarcodeIsOnesOwnFoodACatalogueProductOrUnknown) {
  // A null matchType marks a refused code, for which only the outcome is compared; a null name
  // marks a valid code that finds nothing.
  struct Case {
    const char* code;
    const char* outcome;
    const char* matchType;
    const char* name;
  };
  // The last digit is a check digit. For 96385074 the first seven digits weighted 3, 1, 3, 1, 3,
  // 1, 3 add up to 86, and 4 completes that to 90; 96385075 is therefore refused. The twelve
  // digits of 400638133393 are weighted alike: the first eleven give 80, so the last would have to
  // be 0 and not 3.
  std::vector<Case> cases = {
      {"96385074", "200", "personal", "Oat flakes"},
      {"4006381333931", "200", "catalog", "Mineral water"},
      {"5901234123457", "200", "none", nullptr},  // only the friend's food has it
      {"4006381333932", "400 nutrition_invalid_barcode", nullptr, nullptr},
      {"96385075", "400 nutrition_invalid_barcode", nullptr, nullptr},
      {"400638133393", "400 nutrition_invalid_barcode", nullptr, nullptr},  // 12 digits, wrong check
      {"40063813339A", "400 nutrition_invalid_barcode", nullptr, nullptr},
      {"", "400 nutrition_invalid_barcode", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    Reply reply = lookup(c.code);
    ASSERT_EQ(reply.outcome(), c.outcome) << c.code;
    // A refusal has no match to compare, so the case ends here.
    if (!c.matchType) continue;
    EXPECT_EQ(reply.body["match_type"], c.matchType) << c.code;
    EXPECT_EQ(reply.body["barcode"], c.code);
    // An unknown but well-formed code is a normal 200 answer with found set to false, not an
    // error.
    EXPECT_EQ(reply.body["found"], c.name != nullptr) << c.code;
    if (c.name) {
      EXPECT_EQ(reply.body["food"]["name"], c.name) << c.code;
    }
  }
  EXPECT_EQ(lookup("96385074").body["food"]["item_type"], "food");
  EXPECT_EQ(lookup("96385074").body["food"]["id"], 1);
  // The item type tells a catalogue product from a food with an id of the caller's own.
  EXPECT_EQ(lookup("4006381333931").body["food"]["item_type"], "barcode_catalog");
  EXPECT_EQ(lookup("4006381333931").body["food"]["default_portion_g"], 500);
}

TEST_F(FoodsFixture, TheListAndSimilarFoodsShowOnlyTheCallersFoodsInUse) {
  // The archived row would match "OAT" as well, and so would the friend's "Oat bread"; both have
  // to stay out of the results below.
  service->db().execute("INSERT INTO foods (owner_id, name, protein_g_100, fat_g_100, carb_g_100, effective_kcal_100, archived)"
                        " VALUES (1, 'Old oats', 13, 7, 60, 355, 1), (1, '100% rye', 8, 2, 70, 330, 0)");
  // Only own foods are asked for, so collections and recipes cannot add names here.
  auto list = [&](const std::string& query, int pageSize = 8, int page = 1) {
    return names(foods({{"action", "list"}, {"query", query}, {"locale", "en"}, {"sort_code", "name_asc"}, {"page", page},
                        {"page_size", pageSize}, {"include_foods", true}},
                       athlete)
                     .body);
  };
  EXPECT_EQ(list(""), (std::vector<std::string>{"100% rye", "Cottage cheese", "Oat flakes"}));
  EXPECT_EQ(list("OAT"), std::vector<std::string>{"Oat flakes"}) << "neither archived nor the friend's";
  // As an SQL LIKE wildcard "%" would match all names; taken literally it occurs only in "100%
  // rye".
  EXPECT_EQ(list("%"), std::vector<std::string>{"100% rye"}) << "a percent sign is a character";
  // As a wildcard "_" would stand for one arbitrary character and match all names too, so the
  // empty list shows that it is escaped or compared literally.
  EXPECT_EQ(list("_"), std::vector<std::string>{});
  // Three names in pages of two leave just the third one on page 2.
  EXPECT_EQ(list("", 2, 2), std::vector<std::string>{"Oat flakes"});

  Json cheeseLike = {{"action", "similar"}, {"locale", "en"}, {"protein_g_100", 17}, {"fat_g_100", 4}, {"carb_g_100", 5}};
  // Here the order is closeness to the given macros and not the alphabet: "100% rye" led the list
  // by name and comes last now. The archived oats are missing again.
  EXPECT_EQ(names(foods(cheeseLike, athlete).body), (std::vector<std::string>{"Cottage cheese", "Oat flakes", "100% rye"}));
  // A number sent as a word is refused, not read as zero.
  cheeseLike["fat_g_100"] = "four";
  EXPECT_EQ(foods(cheeseLike, athlete).outcome(), "400 invalid_request");
}

TEST_F(FoodsFixture, ASavedFoodGetsItsEnergyFromTheMacrosAndKeepsItsBarcodeUnique) {
  // The spaces around the name are there to be trimmed. The barcode belongs to a catalogue
  // product, which does not stop a user from giving it to their own food.
  Reply saved = foods(newFood("  Rye crackers ", "4006381333931"), athlete);
  ASSERT_EQ(saved.status, 200) << saved.body;
  // A reference into the saved reply, which therefore has to stay alive while the id is read
  // further down.
  const Json& food = saved.body["food"];
  EXPECT_GT(food["id"], 2);
  EXPECT_EQ(food["name"], "Rye crackers");
  // 4 kcal per gram of protein and carbohydrate and 9 per gram of fat: 40 + 18 + 120 = 178. The
  // ethanol is zero and adds nothing.
  EXPECT_EQ(food["effective_kcal_100"], 4 * 10 + 9 * 2 + 4 * 30);
  EXPECT_EQ(food["default_portion_g"], 60);
  EXPECT_EQ(food["revision"], 1);
  EXPECT_EQ(lookup("4006381333931").body["match_type"], "personal") << "one's own food comes before the catalogue";

  Json update = newFood("Rye crackers, salted");
  update["id"] = food["id"];
  // The new food started at revision 1, so this update is current and raises it to 2.
  update["revision"] = 1;
  EXPECT_EQ(foods(update, athlete).body["food"]["revision"], 2);

  // Starts from a valid food and replaces one field, so a refusal can only come from that field.
  auto with = [](const char* key, Json value) {
    Json body = newFood("Bread");
    body["food"][key] = std::move(value);
    return body;
  };
  // The copy still sends revision 1 while the food is at 2 since the update above, which makes it
  // stale. The other body is a new food turned into an update by the friend's id.
  Json stale = update, foreign = newFood("Bread");
  foreign["id"] = 50;
  struct Case {
    const char* what;
    Json body;
    const char* outcome;
  };
  // The limit on the sum is tested just past its edge: 10 g protein + 2 g fat + 88.01 g
  // carbohydrate = 100.01 g, although no single value is over 100.
  std::vector<Case> cases = {
      {"a barcode another food of one's own has", newFood("Bread", "96385074"), "409 nutrition_barcode_in_use"},
      {"a barcode with a wrong check digit", newFood("Bread", "96385076"), "400 nutrition_invalid_barcode"},
      {"a blank name", with("name", " "), "400 invalid_request"},
      {"fat over 100 g per 100 g", with("fat_g_100", 101), "400 invalid_request"},
      {"macros of more than 100 g", with("carb_g_100", 88.01), "400 invalid_request"},
      {"an unknown energy mode", with("energy_mode_code", "guessed"), "400 invalid_request"},
      {"no food", Json{{"action", "save"}, {"id", 0}, {"revision", 0}}, "400 invalid_request"},
      {"an update from an old read", stale, "409 nutrition_revision_conflict"},
      {"an update of the friend's food", foreign, "404 nutrition_not_found"},
  };
  for (const auto& c : cases) EXPECT_EQ(foods(c.body, athlete).outcome(), c.outcome) << c.what;
  EXPECT_EQ(service->db().queryOne("SELECT name FROM foods WHERE id = 50")["name"], "Oat bread");
  // Two seeded foods and the crackers: the refused saves inserted nothing.
  EXPECT_EQ(service->db().queryOne("SELECT COUNT(*) AS n FROM foods WHERE owner_id = 1")["n"], 3);
}

TEST_F(FoodsFixture, AMergeMovesTheBarcodeToTheFoodAndRefreshesTodaysItemsOfIt) {
  // Today's diary needs an item made from food 2 before the merge, next to a manual one that must
  // not change. Saving raises the day from revision 1 to 2.
  ASSERT_EQ(days(saveBody("2026-03-10", 1, Json::array({foodItem(2, "Cottage cheese"), manualItem("Tea")})), athlete).status,
            200);
  // The code belongs to food 1 at this point, so the merge has to take it away there and give it
  // to food 2.
  Reply merged = foods(merge(2, 1, "96385074"), athlete);
  ASSERT_EQ(merged.status, 200) << merged.body;
  EXPECT_EQ(merged.body["food"]["name"], "Mineral water");
  EXPECT_EQ(merged.body["food"]["barcode"], "96385074");
  EXPECT_EQ(merged.body["food"]["effective_kcal_100"], 0);
  EXPECT_EQ(merged.body["food"]["default_portion_g"], 500);
  EXPECT_EQ(merged.body["food"]["revision"], 2);
  // The refresh of the item is itself a write to the day: 2 from the save, 3 after the merge.
  EXPECT_EQ(merged.body["current_day_refreshed"]["revision"], 3);
  EXPECT_EQ(lookup("96385074").body["food"]["id"], 2) << "the barcode left the oat flakes";
  EXPECT_EQ(service->db().queryOne("SELECT barcode FROM foods WHERE id = 1")["barcode"], nullptr);
  Json day = getDay("2026-03-10", athlete)["day"];
  EXPECT_EQ(day["revision"], 3);
  EXPECT_EQ(day["items"][0]["name"], "Mineral water");
  EXPECT_EQ(day["items"][1]["name"], "Tea");
  EXPECT_EQ(getDay("2026-03-09", athlete)["day"]["items"][1]["name"], "Cottage cheese") << "past days stay as eaten";

  // Food 1 is at revision 2 although no request named it: losing its barcode counted as a change.
  // Sending 1 here would conflict.
  Json personal = merge(1, 2, "4006381333931");
  personal["macros_source"] = "personal";
  personal["name_source"] = "personal";
  Reply kept = foods(personal, athlete);
  EXPECT_EQ(kept.body["food"]["name"], "Oat flakes");
  // The scan says 0 kcal, so 355 shows that the food's own macros were kept.
  EXPECT_EQ(kept.body["food"]["effective_kcal_100"], 355);
  EXPECT_EQ(kept.body["current_day_refreshed"]["revision"], 3) << "no item of today was made from it";

  // Closing is sent with revision 3, which the first merge left behind, and raises the day to 4.
  ASSERT_EQ(days(saveBody("2026-03-10", 3, Json::array({foodItem(2, "Mineral water")}), "close"), athlete).status, 200);
  // Food 2 already holds this barcode, so the merge moves nothing and only renames the food.
  Json renamed = merge(2, 2, "96385074");
  renamed["scanned_food"]["name"] = "Sparkling water";
  Reply onClosed = foods(renamed, athlete);
  EXPECT_EQ(onClosed.body["food"]["name"], "Sparkling water");
  EXPECT_EQ(onClosed.body["current_day_refreshed"]["revision"], 4) << "the closed day's own revision";
  EXPECT_EQ(getDay("2026-03-10", athlete)["day"]["items"][0]["name"], "Mineral water") << "a closed day stays as it was";
}

TEST_F(FoodsFixture, AMergeIsRefusedForAnotherUsersFoodAnOldReadOrBadSources) {
  // Replaces one top-level key of a valid merge into food 2, so the other fields cannot be the
  // cause of the refusal.
  auto with = [&](const char* key, Json value) {
    Json body = merge(2, 1, "4006381333931");
    body[key] = std::move(value);
    return body;
  };
  struct Case {
    const char* what;
    Json body;
    const char* outcome;
  };
  // A friend's food and a missing one both answer with the same conflict as an old revision,
  // unlike a save, which answers 404 for a friend's food.
  std::vector<Case> cases = {
      {"the friend's food", merge(50, 1, "4006381333931"), "409 nutrition_revision_conflict"},
      {"a food that does not exist", merge(999, 1, "4006381333931"), "409 nutrition_revision_conflict"},
      {"an old revision", merge(2, 0, "4006381333931"), "409 nutrition_revision_conflict"},
      {"a bad check digit", merge(2, 1, "4006381333930"), "400 nutrition_invalid_barcode"},
      {"an unknown name source", with("name_source", "catalog"), "400 invalid_request"},
      {"an unknown catalogue name source", with("catalog_name_source", "mine"), "400 invalid_request"},
      {"no scanned food", with("scanned_food", nullptr), "400 invalid_request"},
      {"scanned macros out of range", with("scanned_food", {{"name", "X"}, {"protein_g_100", -1}, {"fat_g_100", 0},
                                                            {"carb_g_100", 0}}),
       "400 invalid_request"},
  };
  for (const auto& c : cases) EXPECT_EQ(foods(c.body, athlete).outcome(), c.outcome) << c.what;
  // The food is still at its seeded revision, so no refused merge got as far as writing to it.
  EXPECT_EQ(service->db().queryOne("SELECT revision FROM foods WHERE id = 2")["revision"], 1);
  EXPECT_EQ(service->db().queryOne("SELECT name FROM foods WHERE id = 50")["name"], "Oat bread");
}

TEST_F(FoodsFixture, EveryFoodsCallRefusesTheAthleteCookie) {
  // The bodies are complete requests of both kinds, reading and writing, so the refusal comes from
  // the target athlete and not from a bad field.
  for (const Json& body : {Json{{"action", "list"}, {"query", ""}}, Json{{"action", "barcode"}, {"barcode", "96385074"}},
                           Json{{"action", "similar"}, {"protein_g_100", 1}, {"fat_g_100", 1}, {"carb_g_100", 1}},
                           newFood("Bread"), merge(2, 1, "4006381333931")}) {
    EXPECT_EQ(foods(body, coach, targetAthlete).outcome(), "403 nutrition_read_only") << body["action"];
  }
  // Foods 1, 2 and 50 are all there is: the save in the loop added nothing.
  EXPECT_EQ(service->db().queryOne("SELECT COUNT(*) AS n FROM foods")["n"], 3);
  // Without a target the coach is an ordinary caller with foods of their own, and the athlete's
  // barcode is unknown among them.
  EXPECT_EQ(foods({{"action", "barcode"}, {"barcode", "96385074"}}, coach).body["found"], false)
      << "the coach's own foods";
  EXPECT_EQ(foods({{"action", "nothing"}}, athlete).outcome(), "400 unknown_action");
  EXPECT_EQ(foods({{"action", "list"}}, "").outcome(), "401 unauthorized");
}

}  // namespace
