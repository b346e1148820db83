// What the foods service puts on the wire: endpoint, action and fields of each method, the
// locale in every body, never the coached athlete's cookie, and the list's normalized foods.
#include "domains/nutrition/features/foods/service.hpp"

#include "domains/nutrition/features/foods/model.hpp"
#include "tests/domains/nutrition/nutrition_fixture.hpp"

namespace zem::domains::nutrition::features::foods::testing {
namespace {

using nutrition::testing::NutritionFixture;

// The service is made from the fixture's context, which exists by then because the base is
// constructed first. Replies are gathered in the order in which their callbacks run.
struct FoodsServiceTest : NutritionFixture {
  service::Service foods{*context};
  std::vector<net::RequestResult> results;

  // Each callback appends to the shared results, so several requests can be sent before the
  // replies are looked at by index.
  service::Callback collect() {
    return [this](net::RequestResult result) { results.push_back(std::move(result)); };
  }
};

// One food serves the edit, save-as-new, copy and create cases, so their bodies differ by mode
// alone. Its archived 0 counts as not archived, which is why archive() sends "archive" for it.
const Json ownFood = {{"item_type", "food"}, {"id", 7},           {"revision", 3},  {"name", "Oats"},
                      {"barcode", "123"},    {"protein_g_100", 13}, {"archived", 0}};

TEST_F(FoodsServiceTest, EveryMethodPostsItsActionWithTheLocaleAndNoAthleteCookie) {
  // A session is stored before the first request. The loop below requires a Cookie header on each
  // request and then searches it for the athlete's entry.
  net::session_store::storeToken("z1.token");
  // send is run later, in the loop; path is appended to the base address; shows labels a failure
  // so that the case can be found in the output.
  struct Case {
    std::function<void()> send;
    const char* path;
    Json fields;  // expected among the body's members
    const char* shows;
  };
  // The order of the cases is part of the test: case i is checked against request i, and the check
  // after the loop picks the recipe preview by its index 21. Insert a case before that one and the
  // index has to move too. The lambdas run in the loop, but the expected fields are computed right
  // here, which is why the recipe payload is given "be" explicitly, matching the locale set below.
  const std::vector<Case> cases{
      {[&] { foods.list({}, collect()); }, "/nutrition_foods_api.php",
       {{"action", "list"}, {"include_foods", true}, {"include_recipes", true}, {"include_collections", true},
        {"include_archived", false}, {"query", ""}, {"sort_code", "name_asc"}, {"page", 1}, {"page_size", 10}},
       "the list with its defaults"},
      {[&] {
         // The option names differ from those on the wire: showArchive goes out as
         // include_archived, sort as sort_code and pageSize as page_size. Options not named here
         // keep their defaults.
         foods.list({.includeRecipes = false, .showArchive = true, .query = "oat", .sort = "kcal_desc", .page = 3,
                     .pageSize = 20},
                    collect());
       },
       "/nutrition_foods_api.php",
       {{"include_recipes", false}, {"include_archived", true}, {"query", "oat"}, {"sort_code", "kcal_desc"},
        {"page", 3}, {"page_size", 20}},
       "the list's options"},
      {[&] { foods.sources(collect()); }, "/nutrition_collections_api.php", {{"action", "list"}}, "sources"},
      {[&] { foods.setSource({{"id", 4}}, false, collect()); }, "/nutrition_collections_api.php",
       {{"action", "set_display"}, {"collection_id", 4}, {"enabled", false}}, "a source's display"},
      {[&] { foods.getFood(7, collect()); }, "/nutrition_foods_api.php", {{"action", "get"}, {"id", 7}}, "a food"},
      {[&] { foods.saveFood("edit", ownFood, collect()); }, "/nutrition_foods_api.php",
       {{"action", "save"}, {"id", 7}, {"revision", 3}, {"food", model::foodPayload(ownFood)}},
       "an edit keeps id, revision and barcode"},
      {[&] { foods.saveFood("save_as_new", ownFood, collect()); }, "/nutrition_foods_api.php",
       {{"id", 0}, {"revision", 0}, {"food", {{"name", "Oats"}, {"protein_g_100", 13}, {"fat_g_100", 0},
                                              {"carb_g_100", 0}, {"ethanol_g_100", 0},
                                              {"energy_mode_code", "calculated"}}}},
       "save as new: a new food without the barcode"},
      {[&] { foods.saveFood("copy", ownFood, collect()); }, "/nutrition_foods_api.php",
       {{"id", 0}, {"revision", 0}, {"food", model::foodPayload(ownFood)}}, "a copy is new and keeps the barcode"},
      {[&] { foods.saveFood("create", ownFood, collect()); }, "/nutrition_foods_api.php", {{"id", 0}, {"revision", 0}},
       "create"},
      {[&] { foods.archive({{"item_type", "collection"}, {"id", 5}}, collect()); }, "/nutrition_collections_api.php",
       {{"action", "hide"}, {"item_id", 5}}, "a collection food is hidden"},
      {[&] { foods.archive({{"item_type", "collection"}, {"id", 5}, {"archived", "1"}}, collect()); },
       "/nutrition_collections_api.php", {{"action", "restore"}, {"item_id", 5}}, "and restored"},
      {[&] { foods.archive({{"item_type", "collection_recipe"}, {"id", 6}, {"archived", true}}, collect()); },
       "/nutrition_collections_api.php", {{"action", "restore_recipe"}, {"recipe_id", 6}},
       "an archived collection recipe is restored"},
      {[&] { foods.archive({{"item_type", "collection_recipe"}, {"id", 6}}, collect()); },
       "/nutrition_collections_api.php", {{"action", "hide_recipe"}, {"recipe_id", 6}}, "a collection recipe hidden"},
      {[&] { foods.archive({{"item_type", "recipe"}, {"id", 2}, {"revision", "4"}}, collect()); },
       "/nutrition_recipes_api.php", {{"action", "archive"}, {"id", 2}, {"revision", 4}}, "an own recipe"},
      {[&] { foods.archive(ownFood, collect()); }, "/nutrition_foods_api.php",
       {{"action", "archive"}, {"id", 7}, {"revision", 3}}, "an own food"},
      {[&] { foods.remove({{"item_type", "recipe"}, {"id", 2}, {"revision", 4}}, collect()); },
       "/nutrition_recipes_api.php", {{"action", "delete"}, {"id", 2}, {"revision", 4}}, "a recipe deleted"},
      {[&] { foods.remove(ownFood, collect()); }, "/nutrition_foods_api.php", {{"action", "delete"}, {"id", 7}},
       "a food deleted"},
      {[&] { foods.collectionRecipeCopyPreview({{"version_id", 31}}, collect()); }, "/nutrition_recipes_api.php",
       {{"action", "copy_collection_preview"}, {"version_id", 31}}, "a copy preview"},
      {[&] { foods.getRecipe(2, collect()); }, "/nutrition_recipes_api.php", {{"action", "get"}, {"id", 2}}, "recipe"},
      {[&] { foods.getCollectionRecipe(31, collect()); }, "/nutrition_recipes_api.php",
       {{"action", "collection_recipe_details"}, {"version_id", 31}}, "a collection recipe"},
      {[&] { foods.getRecipeDetails(2, collect()); }, "/nutrition_recipes_api.php", {{"action", "details"}, {"id", 2}},
       "recipe details"},
      {[&] { foods.recipePreview({{"name", "Soup"}}, collect()); }, "/nutrition_recipes_api.php",
       {{"action", "preview"}, {"id", 0}, {"recipe", model::recipePayload({{"name", "Soup"}}, "be")}},
       "a preview of a new recipe"},
      {[&] { foods.saveRecipe("edit", {{"id", 2}, {"revision", 4}, {"name", "Soup"}}, nullptr, collect()); },
       "/nutrition_recipes_api.php", {{"action", "save"}, {"id", 2}, {"revision", 4}, {"manual_foods", Json::array()}},
       "a recipe edit"},
      {[&] {
         // Id 2 and revision 4 are given but must go out as 0, so that a new recipe is made and
         // the old one stays as it is. The manual foods are passed on unchanged, while the null of
         // the edit case above becomes an empty array.
         foods.saveRecipe("save_as_new", {{"id", 2}, {"revision", 4}}, Json::array({{{"name", "Honey"}}}), collect());
       },
       "/nutrition_recipes_api.php", {{"id", 0}, {"revision", 0}, {"manual_foods", {{{"name", "Honey"}}}}},
       "a recipe saved as new with its manual foods"},
      {[&] { foods.searchRecipeComponents("oat", nullptr, collect()); }, "/nutrition_foods_api.php",
       {{"action", "list"}, {"query", "oat"}, {"sort_code", "name_asc"}, {"page", 1}, {"page_size", 10},
        {"include_foods", true}, {"include_recipes", true}, {"include_collections", true}, {"exclude_recipe_id", 0}},
       "the component search"},
  };
  // The locale changes after the service was made, so a service that remembered it from its
  // construction would fail here.
  lookup.setLocale("be");  // read at each request
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each call has to send exactly one request at once, because the request with the same index
    // is read right after it.
    cases[i].send();
    const auto& sent = http.requests().at(i);
    EXPECT_EQ(sent.method, "POST") << cases[i].shows;
    EXPECT_EQ(sent.url, zem::testing::baseUrl + cases[i].path) << cases[i].shows;
    const Json body = Json::parse(sent.body);
    EXPECT_EQ(body["locale"], "be") << cases[i].shows;
    // Compares the listed fields alone, so a body may hold more than a case names. What a case
    // leaves out is not tested by it.
    for (const auto& [key, value] : cases[i].fields.items()) EXPECT_EQ(body[key], value) << cases[i].shows << " " << key;
    // A missing header ends the test here, since the next line reads through the result.
    auto cookie = engine::headerValue(sent.headers, "Cookie");
    ASSERT_TRUE(cookie) << cases[i].shows;
    EXPECT_EQ(cookie->find("zem_trainer_target_user_id"), std::string::npos) << cases[i].shows;
  }
  // Index 21 is the preview of the new recipe: the locale has to appear inside the recipe as well
  // as at the top of the body.
  EXPECT_EQ(Json::parse(http.requests().at(21).body)["recipe"]["editing_locale"], "be");
}

TEST_F(FoodsServiceTest, TheListAnswersNormalizedFoodsAndOtherRepliesAsTheyCame) {
  // The replies for one address are used up in the order they were added, and list and component
  // search share that address. The first three therefore answer the list calls and the fourth the
  // search, so the calls below must keep this order.
  http.reply("POST", "/nutrition_foods_api.php",
             json({{"ok", true}, {"foods", {{{"item_type", "recipe"}, {"id", 3}, {"archived", "1"}}}},
                   {"meta", {{"page", 1}}}}));
  http.reply("POST", "/nutrition_foods_api.php", json({{"ok", true}, {"meta", {{"page", 1}}}}));
  http.reply("POST", "/nutrition_foods_api.php", json({{"ok", false}, {"code", "invalid_request"}}, 400));
  http.reply("POST", "/nutrition_foods_api.php", json({{"ok", true}, {"foods", {{{"id", 3}}}}}));
  foods.list({}, collect());
  foods.list({}, collect());
  foods.list({}, collect());
  foods.searchRecipeComponents("", 5, collect());
  // The results are read after the flush, when all four callbacks have run.
  headless.flush();
  ASSERT_EQ(results.size(), 4u);
  // The key joins type and id, here "recipe" and 3. It is not in the reply, so it can come from
  // the normalizing alone, as does the boolean made from the text "1".
  EXPECT_EQ((*results[0].data)["foods"][0]["key"], "recipe:3");
  EXPECT_EQ((*results[0].data)["foods"][0]["archived"], true);
  EXPECT_EQ((*results[0].data)["meta"]["page"], 1);
  EXPECT_EQ((*results[1].data)["foods"], Json::array()) << "no foods: an empty list";
  // A refused request keeps the code from its body and the HTTP status, and passes through the
  // list's normalizing without being turned into an empty success.
  EXPECT_FALSE(results[2].ok);
  EXPECT_EQ(results[2].code, "invalid_request");
  EXPECT_EQ(results[2].status, 400);
  // The same kind of reply gets no key here, which shows that normalizing belongs to the list and
  // not to the address.
  EXPECT_EQ((*results[3].data)["foods"], Json::array({{{"id", 3}}})) << "the search answers foods as sent";
  // The last body is that of the search: a given recipe id is sent as it is, while null goes out
  // as 0 in the test above.
  EXPECT_EQ(lastBody()["exclude_recipe_id"], 5);
}

TEST_F(FoodsServiceTest, WithoutAServerTheServiceSiteAndWithoutMessagesEnglish) {
  // A context of its own, with neither a server address nor a message lookup in its options, so
  // that both fallbacks of the service come into play.
  core::app_context::Options options;
  options.appId = "trainer";
  options.environment = "test";
  options.manifest = {{"id", "trainer"}};
  // Declared before the service that refers to it, so it is destroyed after it.
  auto bare = core::app_context::create(options);
  service::Service site{*bare};
  EXPECT_EQ(site.baseUrl, ZEM_SERVICE_SITE);
  // The fallback locale shows in a sent body, so one request is made; sources() takes no arguments
  // besides the callback.
  site.sources(collect());
  EXPECT_EQ(lastBody()["locale"], "en");
}

}  // namespace
}  // namespace zem::domains::nutrition::features::foods::testing
