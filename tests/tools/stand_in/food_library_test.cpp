// The food library on the seeded stand-in: the list over own foods, own recipes and the shown
// collections' items with search, sorts and pages; archive, restore and delete; recipe
// details; the collection display switch and hidden items; and the refusals of each.
#include "tests/support/lookups.hpp"
#include "tests/tools/stand_in/nutrition_fixture.hpp"

namespace zem::stand_in::testing {
namespace {

// Tests send one request per check and read the reply as JSON. The lookups hand back pointers and
// references into the reply they search, so a reply used in several statements has to be kept in a
// variable; a temporary lasts only to the end of its own statement.
class FoodLibraryFixture : public NutritionFixture {
 protected:
  // The defaults ask for all sources and archived rows on one large page, so a test names only
  // what it narrows. Only the body is returned, so a refused list shows up as missing fields
  // rather than as a status.
  Json list(Json options = Json::object()) {
    Json body = {{"action", "list"}, {"locale", "en"}, {"query", ""}, {"sort_code", "name_asc"}, {"page", 1},
                 {"page_size", 100}, {"include_foods", true}, {"include_recipes", true},
                 {"include_collections", true}, {"include_archived", true}};
    // Keys in options replace the defaults, so {"page_size", 25} takes the place of 100 and the
    // other keys stay.
    body.update(options);
    return foods(body, athlete).body;
  }
  static std::vector<std::string> names(const Json& body) {
    std::vector<std::string> found;
    for (const auto& row : body["foods"]) found.push_back(row["name"]);
    return found;
  }
  // Gives the first row with exactly this name, or null when there is none, which lets the tests
  // also assert that a row is absent.
  static const Json* find(const Json& body, const std::string& name) {
    for (const auto& row : body["foods"]) {
      if (row["name"] == name) return &row;
    }
    return nullptr;
  }
  // The row named `name`, or the test fails naming it.
  static const Json& row(const Json& body, const std::string& name) {
    return zem::testing::found(find(body, name), "food row \"" + name + "\"");
  }
  Reply recipes(const Json& body, const std::string& token) { return call("/nutrition_recipes_api.php", token, body); }
  Reply collections(const Json& body, const std::string& token) {
    return call("/nutrition_collections_api.php", token, body);
  }
};

TEST_F(FoodLibraryFixture, TheListJoinsOwnFoodsRecipesAndShownCollectionRows) {
  const Json all = list();
  // The total of 20 also carries the paging checks at the end of this test.
  EXPECT_EQ(all["meta"]["total"], 16 + 1 + 3) << "own foods, the recipe, the staples' three items";
  ASSERT_TRUE(find(all, "Chicken with buckwheat"));
  EXPECT_EQ(row(all, "Chicken with buckwheat")["item_type"], "recipe");
  EXPECT_EQ(row(all, "Berry compote")["version_id"], 12);
  EXPECT_FALSE(find(all, "Rolled oats")) << "not subscribed";
  EXPECT_FALSE(row(all, "Olive oil").contains("barcode")) << "no barcode, no field";
  EXPECT_EQ(row(all, "Buckwheat")["barcode"], "40170725");
  EXPECT_EQ(row(all, "Rice cakes")["archived"], true);
  // The same archived row is flagged in the full list and dropped once archived rows are left out.
  EXPECT_FALSE(find(list({{"include_archived", false}}), "Rice cakes"));

  // The match may start anywhere in the name: "buck" is found inside "Chicken with buckwheat" too.
  EXPECT_EQ(names(list({{"query", "buck"}})), (std::vector<std::string>{"Buckwheat", "Chicken with buckwheat"}));
  EXPECT_EQ(names(list({{"include_recipes", false}, {"include_collections", false}, {"query", "buck"}})),
            std::vector<std::string>{"Buckwheat"});
  // With only collections left on, nothing matches, so both hits above came from the own foods and
  // the recipe.
  EXPECT_TRUE(names(list({{"include_foods", false}, {"include_recipes", false}, {"query", "buck"}})).empty());

  const std::vector<std::pair<const char*, const char*>> firsts = {
      {"name_asc", "100% rye"},   {"name_desc", "Whole-grain bread"}, {"kcal_desc", "Olive oil"},
      {"protein_desc", "Lentils"}, {"fat_desc", "Olive oil"},          {"carb_desc", "Honey"}};
  // The rename must come before the loop, because the name_asc entry expects the new name; a digit
  // sorts ahead of letters. "Whole-grain bread" under name_desc is a collection row, so the sort
  // runs over the joined list and not source by source.
  service->db().execute("UPDATE foods SET name = '100% rye' WHERE id = 2");
  for (const auto& [sort, first] : firsts) EXPECT_EQ(list({{"sort_code", sort}})["foods"][0]["name"], first) << sort;
  EXPECT_EQ(foods({{"action", "list"}, {"sort_code", "tastiest"}}, athlete).outcome(), "400 invalid_request");

  // 20 rows fit on one page of 25, so page 9 is brought back to page 1.
  const Json last = list({{"page_size", 25}, {"page", 9}});
  EXPECT_EQ(last["meta"]["page"], 1) << "a page past the end answers the last";
  // 20 rows in pages of 10 make two full pages; the rename above changed no count.
  EXPECT_EQ(list({{"page_size", 10}, {"page", 2}})["foods"].size(), 10u);
  EXPECT_EQ(list({{"page_size", 10}, {"page", 2}})["meta"]["page_count"], 2);
}

// The search folds the case of every letter, not only of the ASCII ones.
TEST_F(FoodLibraryFixture, TheSearchFoldsTheCaseOfEveryLetter) {
  // SQLite's built-in LIKE and lower() fold only ASCII letters, so Cyrillic and umlauts show
  // whether the search does its own folding.
  service->db().execute("UPDATE foods SET name = 'Квашеная капуста' WHERE id = 2");
  service->db().execute("UPDATE foods SET name = 'Äpfel, getrocknet' WHERE id = 4");
  // The queries differ from the stored names in case, in both directions, and may be just the
  // start or a later word of the name. Each has to find exactly one row.
  const struct {
    const char* query;
    const char* found;
  } cases[] = {{"квашеная", "Квашеная капуста"}, {"КАПУСТА", "Квашеная капуста"}, {"Кваш", "Квашеная капуста"},
               {"äpfel", "Äpfel, getrocknet"},  {"GETROCKNET", "Äpfel, getrocknet"}};
  for (const auto& c : cases) {
    EXPECT_EQ(names(list({{"query", c.query}})), std::vector<std::string>{c.found}) << c.query;
  }
}

TEST_F(FoodLibraryFixture, ArchiveRestoreAndDeleteTouchOnlyTheCallersOwnCurrentItems) {
  // Kept at revision 1 for the whole test, so after the first successful write the same body
  // serves as a stale read.
  const Json buckwheat = {{"id", 3}, {"revision", 1}};
  // Takes the body by value, so the shared constants stay as they are.
  auto with = [](Json body, const char* action) {
    body["action"] = action;
    return body;
  };
  // Deleting needs an archived food, and the refusal leaves the revision at 1 for the archive
  // below.
  EXPECT_EQ(foods(with(buckwheat, "delete"), athlete).outcome(), "400 nutrition_not_archived");
  EXPECT_EQ(foods(with(buckwheat, "archive"), coach).outcome(), "404 nutrition_not_found") << "another's is missing";
  EXPECT_EQ(foods(with(buckwheat, "archive"), athlete).outcome(), "200");
  // The archive raised the revision from 1 to 2, so a restore that still sends 1 conflicts. The
  // food stays archived at revision 2, which the delete on the next line relies on.
  EXPECT_EQ(foods(with(buckwheat, "restore"), athlete).outcome(), "409 nutrition_revision_conflict");
  EXPECT_EQ(foods(with({{"id", 3}, {"revision", 2}}, "delete"), athlete).outcome(), "200");
  EXPECT_FALSE(find(list(), "Buckwheat"));
  // Food 3 is gone by now, yet the answer is 401 and not 404: the missing token decides first.
  EXPECT_EQ(foods(with(buckwheat, "archive"), "").outcome(), "401 unauthorized");
  // With the athlete as target the coach is told the diary is read-only, while the call without a
  // target above got a plain 404.
  EXPECT_EQ(foods(with({{"id", 4}, {"revision", 1}}, "archive"), coach, targetAthlete).outcome(),
            "403 nutrition_read_only");

  const Json recipe = {{"id", 1}, {"revision", 1}};
  // Even reading the details of another user's recipe answers as if it did not exist.
  EXPECT_EQ(recipes(with(recipe, "details"), coach).outcome(), "404 nutrition_not_found");
  const Json details = recipes(with(recipe, "details"), athlete).body;
  EXPECT_EQ(details["recipe"]["items"].size(), 3u);
  EXPECT_EQ(recipes(with(recipe, "archive"), athlete).outcome(), "200");
  EXPECT_EQ(row(list(), "Chicken with buckwheat")["archived"], true);
  // Archiving raised the recipe's revision to 2, so the restore has to send 2.
  EXPECT_EQ(recipes(with({{"id", 1}, {"revision", 2}}, "restore"), athlete).outcome(), "200");
}

TEST_F(FoodLibraryFixture, CollectionSwitchesWorkOnlyInsideASubscribedCollection) {
  EXPECT_EQ(collections({{"action", "set_display"}, {"collection_id", 1}, {"enabled", false}}, athlete).outcome(),
            "400 nutrition_collection_not_subscribed");
  EXPECT_EQ(collections({{"action", "hide"}, {"item_id", 1}}, athlete).outcome(),
            "400 nutrition_collection_not_subscribed");
  // The number 3 is an item that "hide" accepts below; as a recipe id it is refused, so the two
  // actions do not share their ids.
  EXPECT_EQ(collections({{"action", "hide_recipe"}, {"recipe_id", 3}}, athlete).outcome(),
            "400 nutrition_collection_not_subscribed")
      << "bread is no recipe";

  EXPECT_EQ(collections({{"action", "hide"}, {"item_id", 3}}, athlete).outcome(), "200");
  EXPECT_EQ(row(list(), "Whole-grain bread")["archived"], true) << "hidden rows come back archived";
  // A hidden item follows the archived filter just like an own archived food.
  EXPECT_FALSE(find(list({{"include_archived", false}}), "Whole-grain bread"));
  EXPECT_EQ(collections({{"action", "restore"}, {"item_id", 3}}, athlete).outcome(), "200");
  // Recipes are hidden and restored by recipe_id, through actions of their own.
  EXPECT_EQ(collections({{"action", "hide_recipe"}, {"recipe_id", 5}}, athlete).outcome(), "200");
  EXPECT_EQ(collections({{"action", "restore_recipe"}, {"recipe_id", 5}}, athlete).outcome(), "200");

  EXPECT_EQ(collections({{"action", "set_display"}, {"collection_id", 2}, {"enabled", false}}, athlete).outcome(), "200");
  // The list asks for archived rows too, so switching a collection off removes its rows
  // altogether, unlike hiding an item, which only flags it.
  EXPECT_FALSE(find(list(), "Greek yogurt")) << "a collection not shown gives no rows";
  // The collection the athlete could switch is refused to the coach: the subscription belongs to
  // the caller.
  EXPECT_EQ(collections({{"action", "set_display"}, {"collection_id", 2}, {"enabled", false}}, coach).outcome(),
            "400 nutrition_collection_not_subscribed");
}

}  // namespace
}  // namespace zem::stand_in::testing
