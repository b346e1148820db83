/*
 * Lists the nutrition looks once and registers them as screens on the navigations' shells. An
 * entry pairs a frame name and a benchmark name with a function that installs the page's
 * callbacks; registering wraps that function so the shell is redrawn afterwards.
 */
#include "tools/screen_frames/nutrition/pages.hpp"
#include "tools/screen_frames/screen_lists.hpp"

namespace zem::screen_frames {

namespace nutrition_pages {

const std::vector<BusyPage>& busyPages() {
  // The states are made inside the functions, so a run starts from a fresh one and what a drawing
  // writes into it, such as the diary's orientation, does not carry over.
  static const std::vector<BusyPage> pages = {
      {"diary", "DiaryRedraw", [](domain::Domain& d) { drawDiary(d, busyDiary()); }},
      {"diary_image_sheet", "DiaryUnderImageSheet", drawDiaryUnderImageSheet},
      {"collections", "CollectionsRecipeRedraw", [](domain::Domain& d) { drawCollections(d, busyRecipe()); }},
      {"collections_list", "CollectionsListRedraw", [](domain::Domain& d) { drawCollections(d, demoCollections()); }},
      {"food_library", "FoodLibraryRedraw", [](domain::Domain& d) { drawLibrary(d, busyLibrary()); }},
      {"recipe_editor", "RecipeEditorRedraw", [](domain::Domain& d) { drawLibrary(d, busyRecipeEditor()); }},
      {"recipe_new", "RecipeNewRedraw", [](domain::Domain& d) { drawLibrary(d, newRecipe()); }},
      {"nutrition_chart", "NutritionChartRedraw", [](domain::Domain& d) { drawChart(d, busyChart()); }},
      {"settings", "SettingsRedraw", [](domain::Domain& d) { drawSettings(d, busySettings()); }},
  };
  return pages;
}

}  // namespace nutrition_pages

// Each nutrition page on the route of every navigation's shell.
void addNutritionScreens(std::vector<Screen>& screens) {
  for (const auto& page : nutrition_pages::busyPages()) {
    // The shell has already started when this runs, so it is redrawn once the callbacks are
    // replaced.
    addOnEveryNavigation(screens, page.look, [draw = page.draw](Scene& scene) {
      draw(scene.domain());
      scene.shell.redraw();
    });
  }
}

}  // namespace zem::screen_frames
