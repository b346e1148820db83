// The food library drawn by the Qt painter: the list with barcode strips, archived rows, the
// ethanol column and the error line, the empty and loading cards, the recipe view, the food
// editor form and the recipe editor, portrait (360) and landscape (780), light and dark, written
// to foods_frames/ in the pictures folder for a look, and checked for texts the catalogs do not
// hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include <filesystem>

#include "domains/nutrition/features/foods/screen.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::nutrition::features::foods::testing {
namespace {

using nutrition::testing::PaintingFixture;
using foods_state::FoodsState;

// Defaults for one list row; extra is merged last, so a key given there replaces the default, as
// fat_g_100 99.96 does for the olive oil. The three flags follow from the type:
// "collection_recipe" gets recipe and collection but not personal, "recipe" gets personal and
// recipe. An item_type that matches none of the four names leaves all three flags false.
Json row(const std::string& type, const std::string& name, Json extra = Json::object()) {
  Json food = {{"item_type", type},       {"id", 1},         {"name", name},
               {"protein_g_100", 12.6},   {"fat_g_100", 3.3}, {"carb_g_100", 62.04},
               {"effective_kcal_100", 343}, {"personal", type == "food" || type == "recipe"},
               {"recipe", type == "recipe" || type == "collection_recipe"},
               {"collection", type == "collection" || type == "collection_recipe"}};
  food.update(extra);
  return food;
}

// The two flags work independently, and an error does not drop the rows: the error state still
// holds the full list, so the line is laid out together with the cards.
FoodsState list(bool error, bool ethanol) {
  FoodsState state;
  state.status = error ? LoadStatus::error : LoadStatus::ready;
  if (error) state.error = "network_error";
  state.showEthanol = ethanol;
  state.includeRecipes = false;
  // display_enabled comes once as the number 1 and once as a boolean, so the pills are drawn from
  // both forms.
  state.sources = Json::array({{{"id", 4}, {"title", "Everyday staples"}, {"display_enabled", 1}},
                               {{"id", 6}, {"title", "Breakfast"}, {"display_enabled", false}}});
  // The two barcodes have 13 and 8 digits and both end in a correct check digit: for 12345670 the
  // weighted sum is 3+2+9+4+15+6+21 = 60, which leaves 0. Keep that when changing them. The values
  // 62.04 and 99.96 sit close to whole numbers to show the rounding in the narrow columns.
  state.rows = Json::array({row("food", "Buckwheat", {{"barcode", "4006381333931"}}),
                            row("food", "Olive oil", {{"archived", true}, {"fat_g_100", 99.96}}),
                            row("recipe", "Chicken with buckwheat"),
                            row("collection", "Rolled oats from a rather long collection name", {{"barcode", "12345670"}}),
                            row("collection_recipe", "Overnight oats"),
                            row("food", "Dry red wine", {{"ethanol_g_100", 10.5}, {"effective_kcal_100", 83}})});
  // 47 foods at ten to a page make 5 pages. Page 2 has pages on both sides, so the pager has
  // somewhere to go in both directions.
  state.meta = Json{{"page", 2}, {"page_count", 5}, {"total", 47}};
  state.page = 2;
  return state;
}

// Both cards come from a state without rows; the loading flag alone tells them apart.
FoodsState empty(bool loading) {
  FoodsState state;
  state.loading = loading;
  return state;
}

// The recipe view keeps its own nested state, which has to be emplaced before its fields are set.
// The outer mode selects the view and the inner mode selects the recipe inside it.
FoodsState view() {
  FoodsState state;
  state.mode = foods_state::Mode::view;
  state.viewRecipe.emplace();
  state.viewRecipe->mode = collections::collections_state::Mode::recipe;
  state.viewRecipe->recipeName = "Chicken with buckwheat";
  state.viewRecipe->recipeStatus = LoadStatus::ready;
  // The items weigh 450 g but the dish 400 g, so values per 100 g depend on which mass divides
  // them: 220 + 514.5 = 734.5 kcal gives 183.6 by output and 163.2 by ingredients. The water item
  // has no nutrient fields at all, unlike the foods.
  state.viewRecipe->recipe = Json{
      {"output_mass_g", 400},
      {"items",
       {{{"source_code", "water"}, {"mass_g", 100}, {"name", "Water"}},
        {{"source_code", "food"}, {"name", "Chicken breast"}, {"mass_g", 200}, {"protein_g_100", 23},
         {"fat_g_100", 1.9}, {"carb_g_100", 0}, {"effective_kcal_100", 110}},
        {{"source_code", "food"}, {"name", "Buckwheat"}, {"mass_g", 150}, {"protein_g_100", 12.6},
         {"fat_g_100", 3.3}, {"carb_g_100", 62}, {"effective_kcal_100", 343}}}}};
  return state;
}

// The mode string goes through editorModeFrom, the rest is the same draft for both scenarios: id
// 12 and revision 3 are present even with "create". Setting refused marks the draft as failing
// validation without making any of its values invalid.
FoodsState foodForm(const std::string& mode, bool barcode, bool refused) {
  FoodsState state;
  state.mode = foods_state::Mode::food;
  state.editorMode = foods_state::editorModeFrom(mode);
  state.draft = Json{{"id", 12},          {"revision", 3},      {"name", "Buckwheat"}, {"protein_g_100", 12.6},
                     {"fat_g_100", 3.3},  {"carb_g_100", 62.04}, {"ethanol_g_100", 0},  {"default_portion_g", 70}};
  // Without a barcode the key is absent, not an empty text.
  if (barcode) (*state.draft)["barcode"] = "4006381333931";
  state.dirty = true;
  state.validationError = refused;
  return state;
}

// Energy is worked out from the macronutrients as 4, 9 and 4 kcal per gram: brown rice gives 30 +
// 24.3 + 288 = 342.3. The extra fields are merged after that, so the wine's ethanol does not enter
// its energy, which stays at 0.4 + 10.4 = 10.8.
Json component(const std::string& code, const std::string& name, double mass, double p, double f, double c,
               Json extra = Json::object()) {
  Json item = {{"source_code", code}, {"name", name},     {"mass_g", mass},      {"protein_g_100", p},
               {"fat_g_100", f},      {"carb_g_100", c}, {"ethanol_g_100", 0}};
  item["effective_kcal_100"] = 4 * p + 9 * f + 4 * c;
  item.update(extra);
  return item;
}

// The recipe editor: only the water row; with suggestions; seven components with the totals, the
// repeated search and the line of a failed save.
FoodsState recipeEditor(int components, bool suggestions, bool failed) {
  // components takes that many entries from the front of the pool and may be 0 to 7, since the
  // pool is indexed without a check. A failed save is shown in edit mode, the other scenarios in
  // create mode.
  FoodsState state;
  state.mode = foods_state::Mode::recipe;
  state.editorMode = failed ? foods_state::EditorMode::edit : foods_state::EditorMode::create;
  const std::vector<Json> pool = {
      component("food", "Brown rice", 150, 7.5, 2.7, 72),
      component("food", "Lentils", 100, 24, 1.1, 48),
      component("recipe", "Chicken with buckwheat", 120, 14.9, 2.6, 23.3, {{"image_url", "/img/chicken.png"}}),
      component("manual", "Onion", 60, 1.1, 0.1, 9.3),
      component("collection", "Greek yogurt", 80, 9, 5, 4),
      component("food", "Olive oil", 15, 0, 99.8, 0),
      component("food", "Dry red wine", 50, 0.1, 0, 2.6, {{"ethanol_g_100", 10.5}}),
  };
  // The water row is there in any case and comes first, so seven components make eight items. Its
  // mass is 0 until there is another component.
  Json items = Json::array({component("water", "Water", components > 0 ? 200 : 0, 0, 0, 0)});
  for (int i = 0; i < components; ++i) items.push_back(pool[i]);
  // An untouched recipe has an empty name and a null output mass, which is not the same as a mass
  // of 0. With seven components the items weigh 775 g against an output of 600 g.
  state.recipeDraft = Json{{"id", 1}, {"version_no", 2}, {"name", components > 0 ? "Lentil pilaf" : ""},
                           {"output_mass_g", components > 0 ? Json(600) : Json()}, {"items", items}};
  state.recipeDirty = components > 0;
  state.recipeError = failed;
  // All five names contain the query when case is ignored, and the three item types are mixed.
  // "Brown rice" is also the first component in the pool, so it is suggested while already in the
  // draft.
  if (suggestions) {
    state.recipeQuery = "Ric";
    state.recipeSuggestions = Json::array({{{"item_type", "food"}, {"name", "Brown rice"}},
                                           {{"item_type", "recipe"}, {"name", "Rice pudding"}},
                                           {{"item_type", "collection"}, {"name", "Rice noodles"}},
                                           {{"item_type", "food"}, {"name", "Rice cakes"}},
                                           {{"item_type", "food"}, {"name", "Wild rice"}}});
  }
  return state;
}

// The states are built on the first call and kept in a static, so the returned reference stays
// valid for the whole run. Each name labels its state; a new scenario is added here and needs no
// test of its own.
const std::vector<std::pair<std::string, FoodsState>>& scenarios() {
  static const std::vector<std::pair<std::string, FoodsState>> all{
      {"list", list(false, false)}, {"list_ethanol_error", list(true, true)}, {"empty", empty(false)},
      {"loading", empty(true)},     {"recipe_view", view()},
      {"food_create", foodForm("create", false, false)},
      {"food_edit_barcode_refused", foodForm("edit", true, true)},
      {"recipe_water_only", recipeEditor(0, false, false)},
      {"recipe_suggestions", recipeEditor(2, true, false)},
      {"recipe_seven_failed", recipeEditor(7, false, true)},
  };
  return all;
}

struct FoodsPaintingTest : PaintingFixture {
  FoodsPaintingTest() : PaintingFixture("foods") {}

  // The height is measured before anything is built, because both the page group and the context
  // need it. Measuring and building must get the same state and width, or the content would not
  // match its page.
  double draw(const FoodsState& state, double width, const ui::design::theme::ThemePtr& theme) {
    const double height = screen::height(state, width);
    // The context holds a plain pointer to this group, so the local owner has to live until
    // screen::build returns.
    auto group = pageGroup(width, height);
    screen::BuildContext context;
    context.theme = theme;
    context.width = width;
    context.parent = group.get();
    context.contentHeight = height;
    context.add = adder();
    // The domain's pictures, else the shared ones.
    context.uiImage = [](const std::string& name) {
      // The existence check uses the full path under the resource folder, but the path handed back
      // is relative to it. The shared fallback is returned without a check.
      const std::string own = "assets/domains/nutrition/images/ui/" + name + ".png";
      return std::filesystem::exists(std::string(zem::build_paths::resourceDir()) + "/" + own)
                 ? own
                 : "assets/common/images/ui/" + name + ".png";
    };
    // The chicken component's image_url has no host of its own, so it needs a base address.
    context.baseUrl = "https://zembrik.example";
    context.onImage = [](const Json&) {};
    screen::build(context, state);
    return height;
  }
};

TEST_F(FoodsPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  framesForALook("foods_frames", scenarios(), [this](const auto& state, double width, const auto& theme) {
    return draw(state, width, theme);
  });
}

}  // namespace
}  // namespace zem::domains::nutrition::features::foods::testing
