// The stand-in's food collections: the published list with the caller's subscriptions, a
// subscription change that touches only the caller's row, a collection's items and a published
// recipe version with its nested recipe. Unknown or unpublished records answer 404.
#include <gtest/gtest.h>

#include "tests/tools/stand_in/nutrition_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// Asks for the published food collections, changes subscriptions and follows a collection's item
// down to its recipe. Lists are read back per user and looked up by title, so a change made by one
// user can be checked in the other's view. The version_id that a previewed item carries is what
// the recipe request takes.
class CollectionsFixture : public NutritionFixture {
 protected:
  Reply collections(const Json& body, const std::string& token, const std::string& cookies = {}) {
    Json sent = body;
    // The tests look collections up by their English titles, so the language is fixed here for
    // each request.
    sent["locale"] = "en";
    return call("/nutrition_collections_api.php", token, sent, cookies);
  }
  Reply recipe(const Json& versionId, const std::string& token) {
    return call("/nutrition_recipes_api.php", token,
                {{"action", "collection_recipe_details"}, {"version_id", versionId}, {"locale", "en"}});
  }
  // The list as the token's user sees it, by title.
  std::map<std::string, Json> listed(const std::string& token) {
    std::map<std::string, Json> byTitle;
    auto reply = collections({{"action", "list"}}, token);
    // An ASSERT would not compile here: it returns without a value, and this function returns a
    // map. A failed request is therefore reported and the test goes on.
    EXPECT_EQ(reply.outcome(), "200") << reply.body;
    // A title that is not listed later reads as null from the map, so the comparisons with 0 or 1
    // fail instead of passing by chance.
    for (const auto& c : reply.body["collections"]) byTitle[c["title"]] = c;
    return byTitle;
  }
};

TEST_F(CollectionsFixture, TheListHoldsThePublishedCollectionsWithTheCallersSubscriptions) {
  auto seen = listed(athlete);
  // Collection 3 exists but is unpublished; the two listed are 1, Breakfast basics, and 2,
  // Everyday staples.
  ASSERT_EQ(seen.size(), 2u) << "the unpublished collection is not listed";
  EXPECT_EQ(seen["Breakfast basics"]["subscribed"], 0);
  EXPECT_EQ(seen["Breakfast basics"]["item_count"], 2);
  EXPECT_EQ(seen["Everyday staples"]["subscribed"], 1);
  EXPECT_EQ(seen["Everyday staples"]["display_enabled"], 1);
  EXPECT_EQ(seen["Everyday staples"]["item_count"], 3);
  EXPECT_EQ(listed(coach)["Everyday staples"]["subscribed"], 0) << "another user's subscriptions are their own";
}

TEST_F(CollectionsFixture, ASubscriptionChangeTouchesOnlyTheCallersRow) {
  // The coach shows the staples too, with the library switch off.
  service->db().execute(
      "INSERT INTO food_collection_subscriptions (user_id, collection_id, display_enabled) VALUES (2, 2, 0), (2, 1, 0)");
  // The athlete starts without a subscription to collection 1, and subscribing also switches its
  // display on.
  EXPECT_EQ(collections({{"action", "subscribe"}, {"collection_id", 1}}, athlete).outcome(), "200");
  EXPECT_EQ(listed(athlete)["Breakfast basics"]["subscribed"], 1);
  EXPECT_EQ(listed(athlete)["Breakfast basics"]["display_enabled"], 1);
  EXPECT_EQ(collections({{"action", "unsubscribe"}, {"collection_id", 2}}, athlete).outcome(), "200");
  EXPECT_EQ(listed(athlete)["Everyday staples"]["subscribed"], 0);
  // Read after both of the athlete's changes. The coach's rows were set up so that each change
  // would show if it spilled over: the unsubscribe would clear the staples, the subscribe would
  // turn the breakfast display from 0 to 1.
  auto coachSees = listed(coach);
  EXPECT_EQ(coachSees["Everyday staples"]["subscribed"], 1) << "the coach's row is untouched";
  EXPECT_EQ(coachSees["Breakfast basics"]["display_enabled"], 0);
  // The coach already has this row with the switch off. Subscribing again is no error; it turns
  // display_enabled from 0 to 1.
  EXPECT_EQ(collections({{"action", "subscribe"}, {"collection_id", 2}}, coach).outcome(), "200");
  EXPECT_EQ(listed(coach)["Everyday staples"]["display_enabled"], 1) << "subscribing again shows it in the library";
}

TEST_F(CollectionsFixture, RefusalsAreAnsweredEachWithItsCode) {
  // Each case holds its request as a function, so nothing is sent until the loop below calls it.
  // The outcome joins the status and the error code in one text.
  const struct {
    std::function<Reply()> send;
    const char* outcome;
    const char* shows;
  } cases[] = {
      {[&] { return collections({{"action", "list"}}, ""); }, "401 unauthorized", "no token"},
      {[&] { return collections({{"action", "subscribe"}, {"collection_id", 1}}, "z1.forged"); }, "401 unauthorized",
       "a token that is no session"},
      {[&] { return collections({{"action", "subscribe"}, {"collection_id", 99}}, athlete); },
       "404 nutrition_collection_not_found", "an unknown collection"},
      {[&] { return collections({{"action", "subscribe"}, {"collection_id", 3}}, athlete); },
       "404 nutrition_collection_not_found", "an unpublished collection"},
      {[&] { return collections({{"action", "unsubscribe"}, {"collection_id", 99}}, athlete); },
       "404 nutrition_collection_not_found", "unsubscribing from an unknown one"},
      {[&] { return collections({{"action", "preview_items"}, {"collection_id", 3}}, athlete); },
       "404 nutrition_collection_not_found", "the items of an unpublished collection"},
      {[&] { return collections({{"action", "subscribe"}, {"collection_id", "one"}}, athlete); },
       "400 invalid_request", "an id that is no number"},
      {[&] { return collections({{"action", "subscribe"}, {"collection_id", 1}}, coach, targetAthlete); },
       "403 nutrition_read_only", "a coach cannot subscribe for the athlete"},
      {[&] { return recipe(10, athlete); }, "404 nutrition_recipe_not_found", "a version no longer published"},
      {[&] { return recipe(999, athlete); }, "404 nutrition_recipe_not_found", "an unknown version"},
      {[&] { return recipe(11, ""); }, "401 unauthorized", "a recipe without a token"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.send().outcome(), c.outcome) << c.shows;
  // The forged token and the coach acting for the athlete both aim at collection 1, so a
  // subscription made in spite of the refusal would show here.
  EXPECT_EQ(listed(athlete)["Breakfast basics"]["subscribed"], 0) << "nothing changed";
}

TEST_F(CollectionsFixture, PreviewItemsNameTheirPublishedRecipeVersion) {
  auto reply = collections({{"action", "preview_items"}, {"collection_id", 1}}, athlete);
  ASSERT_EQ(reply.outcome(), "200");
  // A reference into the reply's body, so the reply has to stay alive while the items are read.
  const Json& items = reply.body["items"];
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]["name"], "Rolled oats");
  EXPECT_EQ(items[0]["item_type"], "collection");
  // A plain food has no recipe behind it, so its version is null; item_type tells the two kinds
  // apart.
  EXPECT_TRUE(items[0]["version_id"].is_null());
  EXPECT_EQ(items[1]["name"], "Overnight oats");
  EXPECT_EQ(items[1]["item_type"], "collection_recipe");
  // The same id the next test sends to read the recipe's details.
  EXPECT_EQ(items[1]["version_id"], 11);
  EXPECT_EQ(items[1]["effective_kcal_100"], 137);
}

TEST_F(CollectionsFixture, ARecipeAnswersItsComponentsWithTheNestedRecipe) {
  auto reply = recipe(11, athlete);
  ASSERT_EQ(reply.outcome(), "200");
  const Json& oats = reply.body["recipe"];
  EXPECT_EQ(oats["name"], "Overnight oats");
  EXPECT_EQ(oats["output_mass_g"], 280);
  const Json& items = oats["items"];
  ASSERT_EQ(items.size(), 5u);
  // Water is an item like the others, and its mass may be negative: -20 stands for a loss, so a
  // check that refuses masses below zero would break this recipe.
  EXPECT_EQ(items[0]["source_code"], "water");
  EXPECT_EQ(items[0]["mass_g"], -20) << "the water that evaporates";
  // Compared as text: the number 13.5 would fail here, while masses such as -20 and 280 are
  // numbers.
  EXPECT_EQ(items[1]["protein_g_100"], "13.5") << "values as numeric text";
  const Json& compote = items[3];
  EXPECT_EQ(compote["name"], "Berry compote");
  // Version 12 is the compote's own recipe. Its items come inside this answer, so no second
  // request is needed.
  EXPECT_EQ(compote["source_collection_recipe_version_id"], 12);
  ASSERT_EQ(compote["recipe"]["items"].size(), 3u);
  EXPECT_EQ(compote["recipe"]["items"][0]["name"], "Mixed berries");
  // The nested recipe keeps its own output mass, 220, apart from the 280 of the oats around it.
  EXPECT_EQ(compote["recipe"]["output_mass_g"], 220);
}

}  // namespace
