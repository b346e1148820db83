// The collections page drawn by the Qt painter in its three modes, portrait (360) and landscape
// (780), light and dark, written whole to collections_frames/ in the pictures folder for a look,
// and checked for texts the catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include "domains/nutrition/features/collections/screen.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"

namespace zem::domains::nutrition::features::collections::testing {
namespace {

using nutrition::testing::PaintingFixture;
using collections_state::CollectionsState;

// The three collections carry the subscription in the three forms a reply may have, the number 0,
// the string "1" and the boolean true. The third has no description and no item_count, so each
// list frame also shows a card with those fields absent. The rows are filled whatever the status,
// so the error frame is drawn from a state that still holds collections.
CollectionsState list(LoadStatus status) {
  CollectionsState state;
  state.status = status;
  for (const Json& c : {Json{{"id", 1}, {"title", "Breakfast basics"},
                             {"description", "Oats, yogurt and fruit for a quick start into the day"},
                             {"subscribed", 0}, {"item_count", 2}},
                        Json{{"id", 2}, {"title", "Everyday staples"}, {"description", "Bread, eggs, rice and more"},
                             {"subscribed", "1"}, {"item_count", 3}},
                        Json{{"id", 3}, {"title", "Snacks"}, {"subscribed", true}}}) {
    state.collections.push_back(std::make_shared<Json>(c));
  }
  return state;
}

// Builds on the ready list because the selected collection has to be one of the list's own:
// selected shares the object at index 0 and is not a copy. Only detailStatus varies between
// callers. The items stay filled for loading and error too.
CollectionsState preview(LoadStatus detailStatus) {
  CollectionsState state = list(LoadStatus::ready);
  state.mode = collections_state::Mode::preview;
  state.selected = state.collections[0];
  state.detailStatus = detailStatus;
  // The rows differ on purpose: macros as numbers and as the string "6.5", a recipe with its
  // version_id, and a row without any macros. Values such as 13.15 and 20.04 have more decimals
  // than the page's one-decimal number format shows.
  state.items = Json::array(
      {{{"item_type", "collection"}, {"name", "Rolled oats"}, {"protein_g_100", 13.15}, {"fat_g_100", "6.5"},
        {"carb_g_100", 58.7}, {"effective_kcal_100", 367}},
       {{"item_type", "collection_recipe"}, {"name", "Overnight oats"}, {"version_id", 2}, {"protein_g_100", 5.2},
        {"fat_g_100", 3.1}, {"carb_g_100", 20.04}, {"effective_kcal_100", 129.96}},
       {{"item_type", "collection"}, {"name", "Plain item without macros"}}});
  return state;
}

// A component with a nested recipe becomes a "collection_recipe" and carries it under "recipe";
// without one it is a plain "collection". The energy follows from the macros at 4, 9 and 4 kcal
// per gram: rolled oats with 13.15, 6.5 and 58.7 give 52.6 + 58.5 + 234.8 = 345.9. Ethanol is 0
// and so needs no term.
Json component(const std::string& name, double mass, double protein, double fat, double carb, Json nested = nullptr) {
  Json c = {{"source_code", nested.is_null() ? "collection" : "collection_recipe"}, {"name", name}, {"mass_g", mass},
            {"protein_g_100", protein}, {"fat_g_100", fat}, {"carb_g_100", carb}, {"ethanol_g_100", 0},
            {"effective_kcal_100", 4 * protein + 9 * fat + 4 * carb}};
  if (!nested.is_null()) c["recipe"] = nested;
  return c;
}

CollectionsState recipe(LoadStatus status) {
  CollectionsState state = preview(LoadStatus::ready);
  state.mode = collections_state::Mode::recipe;
  state.recipeName = "Overnight oats";
  state.recipeStatus = status;
  state.richTotals = true;
  // Syrup sits in the compote and the compote in the recipe, which gives the page three levels to
  // indent. The syrup's output of 80 g is above its 60 g of components.
  const Json syrup = {{"output_mass_g", 80}, {"items", {component("Sugar", 40, 0, 0, 100), component("Lemon", 20, 1, 0, 9)}}};
  const Json compote = {{"output_mass_g", 220},
                        {"items",
                         {component("Mixed berries", 200, 0.9, 0.3, 9.6),
                          component("Berry syrup", 60, 0.4, 0, 70, syrup),
                          {{"source_code", "water"}, {"mass_g", -30}}}}};
  // The positive top-level masses make 60 + 150 + 50 + 40 = 300 g against an output of 280 g, so
  // the totals have a moisture loss of 20 g to show. The first water row is negative and adds
  // nothing to them.
  state.recipe = Json{{"output_mass_g", 280},
                      {"items",
                       {{{"source_code", "water"}, {"mass_g", -20}},
                        component("Rolled oats", 60, 13.15, 6.5, 58.7),
                        component("Milk 1.5 %", 150, 3.4, 1.5, 4.8),
                        component("Berry compote", 50, 0.6, 0.2, 28.5, compote),
                        {{"source_code", "water"}, {"mass_g", 40}, {"name", "Water"}}}}};
  return state;
}

const std::vector<std::pair<std::string, CollectionsState>>& scenarios() {
  // Built once on the first call, so the returned reference stays valid for the rest of the run.
  static const std::vector<std::pair<std::string, CollectionsState>> all{
      {"list", list(LoadStatus::ready)},
      {"list_error", list(LoadStatus::error)},
      {"preview", preview(LoadStatus::ready)},
      {"preview_loading", preview(LoadStatus::loading)},
      {"preview_error", preview(LoadStatus::error)},
      {"recipe", recipe(LoadStatus::ready)},
      {"recipe_loading", recipe(LoadStatus::loading)},
  };
  return all;
}

struct CollectionsPaintingTest : PaintingFixture {
  CollectionsPaintingTest() : PaintingFixture("collections") {}

  // Draws the whole page; answers its height.
  double draw(const CollectionsState& state, double width, const ui::design::theme::ThemePtr& theme) {
    // The height has to be known first, since the group the page is built into is made to that
    // size.
    const double height = screen::height(state, width);
    auto group = pageGroup(width, height);
    // The callbacks of the context stay unset: the frames are only looked at and nothing presses a
    // button.
    screen::BuildContext context;
    context.theme = theme;
    context.width = width;
    context.parent = group.get();
    context.add = adder();
    context.uiImage = [](const std::string& name) {
      return "assets/domains/nutrition/images/ui/" + name + ".png";
    };
    context.baseUrl = "https://zembrik.example";
    screen::build(context, state);
    return height;
  }
};

TEST_F(CollectionsPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  framesForALook("collections_frames", scenarios(), [this](const auto& state, double width, const auto& theme) {
    return draw(state, width, theme);
  });
}

}  // namespace
}  // namespace zem::domains::nutrition::features::collections::testing
