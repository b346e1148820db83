/*
 * Makes two states for one screen, a nested recipe and a plain list of collections, and puts
 * either on the shell's route. The recipe is assembled by two small builders that feed each other:
 * rows go into a recipe, and a recipe can go into a row.
 */
#include "tools/screen_frames/nutrition/page_context.hpp"
#include "tools/screen_frames/nutrition/pages.hpp"
#include "domains/nutrition/features/collections/screen.hpp"

namespace zem::screen_frames::nutrition_pages {

using nutrition::collections::collections_state::CollectionsState;

// Eight rows at the top, two of which nest four each, one of each four nesting two more.
std::shared_ptr<CollectionsState> busyRecipe() {
  // The nested recipe decides the row's kind: with none the row is a plain "collection" without a
  // "recipe" key, with one it becomes "collection_recipe".
  auto component = [](const std::string& name, double mass, Json nested = nullptr) {
    Json c = {{"source_code", nested.is_null() ? "collection" : "collection_recipe"},
              {"name", name},
              {"mass_g", mass},
              {"protein_g_100", "6.4"},
              {"fat_g_100", 3.2},
              {"carb_g_100", 21.75},
              {"ethanol_g_100", 0},
              {"effective_kcal_100", 141.4}};
    if (!nested.is_null()) c["recipe"] = nested;
    return c;
  };
  // Only the first row receives `first`; the rest get a null and stay leaves. Masses grow by 20,
  // so four rows weigh 20, 40, 60 and 80.
  auto recipeOf = [&](const std::string& stem, int count, Json first = nullptr) {
    Json items = Json::array();
    for (int i = 1; i <= count; ++i) {
      items.push_back(component(stem + " " + std::to_string(i), 20.0 * i, i == 1 ? first : Json()));
    }
    return Json{{"output_mass_g", 180}, {"items", items}};
  };
  Json top = recipeOf("Component", 8);
  // Two generated rows give way to water: this one has a negative mass and no name or nutrients,
  // the next keeps the full set of nutrients.
  top["items"][0] = {{"source_code", "water"}, {"mass_g", -30}};
  top["items"][1] = component("Water", 120);
  top["items"][1]["source_code"] = "water";
  for (int at : {2, 5}) {
    // Positions are 0-based, so the third and sixth rows are replaced. The total is 8 + 2 × 4 + 2
    // × 2 = 20 rows.
    top["items"][at] = component("Compote " + std::to_string(at), 80, recipeOf("Berry", 4, recipeOf("Syrup", 2)));
  }
  auto state = std::make_shared<CollectionsState>();
  state->mode = nutrition::collections::collections_state::Mode::recipe;
  state->recipeName = "Overnight oats";
  state->recipeStatus = domains::nutrition::LoadStatus::ready;
  state->richTotals = true;
  state->recipe = top;
  return state;
}

std::shared_ptr<CollectionsState> demoCollections() {
  auto state = std::make_shared<CollectionsState>();
  state->status = domains::nutrition::LoadStatus::ready;
  state->collections = {
      std::make_shared<Json>(Json{{"id", 1}, {"title", "Breakfast basics"},
                                  {"description", "Oats, milk and fruit for a quick start into the day"},
                                  {"item_count", 2}, {"subscribed", false}}),
      std::make_shared<Json>(Json{{"id", 2}, {"title", "Everyday staples"},
                                  {"description", "Bread, eggs, yogurt and a fruit compote"}, {"item_count", 3},
                                  {"subscribed", true}})};
  return state;
}

void drawCollections(domain::Domain& d, std::shared_ptr<CollectionsState> shown) {
  namespace screen = nutrition::collections::screen;
  drawPage(d, std::move(shown), screen::height, screen::build);
}

}  // namespace zem::screen_frames::nutrition_pages
