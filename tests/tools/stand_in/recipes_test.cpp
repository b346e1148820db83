// The caller's own recipes on the seeded stand-in: reading one with its components, a collection
// recipe copied as an unsaved one, saving new versions with their values per 100 g, the sources
// a recipe may be made of, and the diary taking only recipe versions of one's own.
#include "tests/tools/stand_in/nutrition_fixture.hpp"

namespace zem::stand_in::testing {
namespace {

// Wraps the inherited `call` for the recipes endpoint and builds request bodies. `pilaf` gives a
// complete, valid save body by default, so a test can change one thing in it and know that this
// change caused the reply.
class RecipesFixture : public NutritionFixture {
 protected:
  // An empty token stands for the athlete, so this helper can't send a request without a token.
  // The unauthorized case passes the unknown token "nobody" instead.
  Reply recipes(const Json& body, const std::string& token = {}) {
    return call("/nutrition_recipes_api.php", token.empty() ? athlete : token, body);
  }
  static Json component(const char* code, double mass, Json extra = Json::object()) {
    // `extra` is merged last, so a key in it would replace `source_code` or `mass_g` as well as
    // add the source id or typed macros.
    Json item = {{"source_code", code}, {"mass_g", mass}};
    item.update(extra);
    return item;
  }
  // Rice 150 g (the athlete's brown rice), lentils 100 g, water 200 g; 400 g come out.
  static Json pilaf(std::int64_t id = 0, std::int64_t revision = 0, Json items = Json()) {
    // Only a null `items` brings in the default list; an empty array would be sent as it is. The
    // water comes first, which puts the brown rice at index 1 when the recipe is read back.
    if (items.is_null()) {
      items = {component("water", 200, {{"name", "Water"}}), component("food", 150, {{"source_food_id", 6}}),
               component("food", 100, {{"source_food_id", 10}})};
    }
    // Id 0 with revision 0 asks for a new recipe, while a real id with its revision asks for a new
    // version of that one. The components weigh 200 + 150 + 100 = 450 g, but the values per 100 g
    // are worked out on the 400 g that come out.
    return {{"action", "save"},
            {"id", id},
            {"revision", revision},
            {"recipe", {{"name", "Lentil pilaf"}, {"output_mass_g", 400}, {"items", std::move(items)}}},
            {"manual_foods", Json::array()}};
  }
};

TEST_F(RecipesFixture, ASavedRecipeIsANewVersionWorkedOutPer100GOfTheDish) {
  const Reply created = recipes(pilaf());
  ASSERT_EQ(created.status, 200) << created.body;
  const Json& recipe = created.body["recipe"];
  EXPECT_EQ(recipe["version_no"], 1);
  // The row is read straight from the database to check the stored figures. For protein, 150 g of
  // rice gives 7.5 * 1.5 = 11.25 g and 100 g of lentils 24 g; 35.25 g over four portions of 100 g
  // is 8.8125. Water adds nothing.
  const Json stored = service->db().queryOne("SELECT * FROM recipes WHERE id = ?", {recipe["id"]});
  // Brown rice 7.5 / 2.7 / 72 / 343, lentils 24 / 1.1 / 48 / 298 per 100 g.
  EXPECT_NEAR(stored["protein_g_100"].get<double>(), (7.5 * 1.5 + 24) / 4, 1e-9);
  // Energy goes the same way: 514.5 + 298 = 812.5 kcal in the dish, so 203.125 per 100 g.
  EXPECT_NEAR(stored["effective_kcal_100"].get<double>(), (343 * 1.5 + 298) / 4, 1e-9);

  const Reply read = recipes({{"action", "get"}, {"id", recipe["id"]}});
  ASSERT_EQ(read.status, 200);
  EXPECT_EQ(read.body["recipe"]["items"][1]["name"], "Brown rice") << "names come from the sources";
  EXPECT_EQ(read.body["recipe"]["version_no"], 1);

  // `recipe` still refers to the first reply, so this edit sends the revision that reply gave. The
  // same body sent again below carries a revision that is now out of date, and is answered with a
  // conflict instead of a third version.
  const Reply edited = recipes(pilaf(recipe["id"], recipe["revision"]));
  ASSERT_EQ(edited.status, 200) << edited.body;
  EXPECT_EQ(edited.body["recipe"]["version_no"], 2);
  EXPECT_NE(edited.body["recipe"]["version_id"], recipe["version_id"]);
  EXPECT_EQ(recipes(pilaf(recipe["id"], recipe["revision"])).outcome(), "409 nutrition_revision_conflict");
  // Another user's recipe is answered as not found, for reading and for saving alike, so the reply
  // doesn't tell the coach that the id exists.
  EXPECT_EQ(recipes({{"action", "get"}, {"id", recipe["id"]}}, coach).outcome(), "404 nutrition_not_found");
  EXPECT_EQ(recipes(pilaf(recipe["id"], 2), coach).outcome(), "404 nutrition_not_found");
  EXPECT_EQ(recipes(pilaf(), "nobody").outcome(), "401 unauthorized");

  // Typed-in foods join the library.
  Json typed = pilaf();
  typed["recipe"]["items"].push_back(
      component("manual", 5, {{"name", "Salt"}, {"protein_g_100", 0}, {"fat_g_100", 0}, {"carb_g_100", 0}}));
  // The outer braces make an array holding one object. The salt is sent twice, as a component of
  // the dish and as a food for the library, and the query below looks for the second under owner
  // 1, the athlete.
  typed["manual_foods"] = {{{"name", "Salt"}, {"protein_g_100", 0}, {"fat_g_100", 0}, {"carb_g_100", 0},
                            {"default_portion_g", 5}, {"energy_mode_code", "calculated"}}};
  ASSERT_EQ(recipes(typed).status, 200);
  EXPECT_FALSE(service->db().queryOne("SELECT id FROM foods WHERE owner_id = 1 AND name = 'Salt'").is_null());
}

TEST_F(RecipesFixture, ARecipeIsMadeOnlyOfWhatItsAuthorMayRead) {
  // Copied by value, because the reply it comes from is a temporary that ends with this statement.
  const Json own = recipes(pilaf()).body["recipe"];
  // A second recipe made of the first.
  const Json outer = recipes(pilaf(0, 0, {component("recipe", 100, {{"source_recipe_version_id", own["version_id"]}})}))
                         .body["recipe"];
  // A refused save would leave null here, and the nesting case below would then be refused for a
  // missing version id instead of for the cycle.
  ASSERT_TRUE(outer.is_object());
  service->db().execute(
      "INSERT INTO foods (id, owner_id, name, protein_g_100, fat_g_100, carb_g_100, effective_kcal_100)"
      " VALUES (50, 3, 'Oat bread', 9, 3, 50, 263)");
  struct Case {
    const char* what;
    Json body;
  };
  // Wraps one component into a list of one, so the dish has nothing else in it that could cause or
  // prevent a refusal.
  auto only = [](Json item) { return pilaf(0, 0, {std::move(item)}); };
  Json unnamed = pilaf();
  unnamed["recipe"]["name"] = " ";
  Json noOutput = pilaf();
  noOutput["recipe"]["output_mass_g"] = 0;
  // Each body has one flaw. The typed macros are 60 + 41 = 101 g per 100 g, where neither value is
  // too large alone. The last case edits the first recipe to contain `outer`, which already
  // contains the first recipe's version, so a check of direct components alone would miss it. It
  // sends the current revision, as a stale one would bring a conflict.
  const std::vector<Case> cases = {
      {"no name", unnamed},
      {"no output mass", noOutput},
      {"only water", only(component("water", 100))},
      {"another user's food", only(component("food", 100, {{"source_food_id", 50}}))},
      {"an item of a collection not subscribed", only(component("collection", 100, {{"source_collection_item_id", 1}}))},
      {"an unpublished collection recipe", only(component("collection_recipe", 100,
                                                           {{"source_collection_recipe_version_id", 10}}))},
      {"another user's recipe version", only(component("recipe", 100, {{"source_recipe_version_id", 999}}))},
      {"a component of no mass", only(component("food", 0, {{"source_food_id", 6}}))},
      {"typed macros of more than 100 g", only(component("manual", 10, {{"name", "X"}, {"fat_g_100", 60},
                                                                          {"carb_g_100", 41}}))},
      {"the recipe inside itself, two deep", pilaf(own["id"], own["revision"],
                                                   {component("recipe", 100,
                                                              {{"source_recipe_version_id", outer["version_id"]}})})},
  };
  for (const auto& c : cases) EXPECT_EQ(recipes(c.body).outcome(), "400 nutrition_invalid_recipe") << c.what;

  // The component search of the first recipe leaves out it and what holds it.
  const Json listed = foods({{"action", "list"}, {"query", "pilaf"}, {"include_recipes", true},
                             {"include_foods", false}, {"exclude_recipe_id", own["id"]}},
                            athlete)
                          .body;
  EXPECT_TRUE(listed["foods"].empty()) << listed;
  // Both saved recipes are called "Lentil pilaf", so the same query without the exclusion finds
  // two. That shows the empty list above comes from `exclude_recipe_id` and not from a query that
  // matches nothing.
  EXPECT_EQ(foods({{"action", "list"}, {"query", "pilaf"}, {"include_recipes", true}}, athlete).body["foods"].size(), 2u);

  // The accepted counterparts of the refused cases: the same kinds of source with other ids, such
  // as collection recipe version 11 where 10 was refused.
  const std::vector<Json> readable = {
      component("collection", 100, {{"source_collection_item_id", 3}}),
      component("collection_recipe", 100, {{"source_collection_recipe_version_id", 11}}),
      component("recipe", 100, {{"source_recipe_version_id", 1}}),
  };
  for (const auto& item : readable) EXPECT_EQ(recipes(only(item)).status, 200) << item.dump();
}

TEST_F(RecipesFixture, ACollectionRecipeIsCopiedAsAnUnsavedRecipe) {
  const Reply copy = recipes({{"action", "copy_collection_preview"}, {"version_id", 12}});
  ASSERT_EQ(copy.status, 200) << copy.body;
  const Json& recipe = copy.body["recipe"];
  // Id 0 is what a save body uses for a new recipe, so saving this copy creates one of the
  // caller's own.
  EXPECT_EQ(recipe["id"], 0);
  EXPECT_EQ(recipe["source_collection_recipe_version_id"], 12);
  EXPECT_EQ(recipe["name"], "Berry compote");
  std::vector<std::string> codes;
  for (const auto& item : recipe["items"]) codes.push_back(item["source_code"]);
  EXPECT_EQ(codes, (std::vector<std::string>{"manual", "manual", "water"})) << "items of no source of their own";
  // Version 10 is also refused as a component above, there as an invalid recipe and here as not
  // found.
  EXPECT_EQ(recipes({{"action", "copy_collection_preview"}, {"version_id", 10}}).outcome(),
            "404 nutrition_recipe_not_found");
}

TEST_F(RecipesFixture, TheDiaryTakesOnlyOnesOwnRecipeVersions) {
  // A typed item is turned into a recipe item by overwriting its source. Both users then send the
  // same item, and version 1 is accepted only from the athlete.
  Json item = manualItem("Chicken with buckwheat");
  item["source_code"] = "recipe";
  item["source_recipe_version_id"] = 1;
  EXPECT_EQ(days(saveBody("2026-03-10", 0, {item}), coach).outcome(), "400 nutrition_unknown_recipe");
  EXPECT_EQ(days(saveBody("2026-03-10", 1, {item}), athlete).outcome(), "200");
}

}  // namespace
}  // namespace zem::stand_in::testing
