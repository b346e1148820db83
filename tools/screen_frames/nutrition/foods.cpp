/*
 * Prepares three states of the food screen, a library page, a recipe being edited and a new
 * recipe, and has one function that puts any of them on the shell's route. The state's mode and
 * editor mode tell the looks apart, so the drawing function needs no cases of its own.
 */
#include "tools/screen_frames/nutrition/page_context.hpp"
#include "tools/screen_frames/nutrition/pages.hpp"
#include "domains/nutrition/features/foods/screen.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::screen_frames::nutrition_pages {

using nutrition::foods::foods_state::FoodsState;

std::shared_ptr<FoodsState> busyLibrary() {
  auto state = std::make_shared<FoodsState>();
  const char* types[] = {"food", "recipe", "collection", "collection_recipe"};
  state->status = domains::nutrition::LoadStatus::ready;
  state->showEthanol = true;
  state->pageSize = 100;
  for (int i = 1; i <= 100; ++i) {
    const std::string type = types[i % 4];
    // The flags follow from the type: row 1 is a recipe, 2 a collection, 3 a collection_recipe and
    // 4 a food. Row 3 is thus both recipe and collection but not personal, while row 4 is personal
    // alone.
    Json row = {{"item_type", type}, {"id", i}, {"name", "Library item " + std::to_string(i)},
                {"protein_g_100", 12.6}, {"fat_g_100", 3.3}, {"carb_g_100", 62.04}, {"ethanol_g_100", i % 7 ? 0 : 4.5},
                {"effective_kcal_100", 343}, {"archived", i % 5 == 0}, {"recipe", type.find("recipe") != std::string::npos},
                {"personal", type == "food" || type == "recipe"}, {"collection", type.rfind("collection", 0) == 0}};
    // Adding 10 keeps the ending at two digits (10 to 99), so the codes are 13 characters long.
    // Rows 3 and 93 both end in 13, so a code does not identify a row.
    if (i % 3 == 0) row["barcode"] = "40063813339" + std::to_string(10 + i % 90);
    state->rows.push_back(std::move(row));
  }
  for (int i = 1; i <= 4; ++i) {
    state->sources.push_back({{"id", i}, {"title", "Collection " + std::to_string(i)}, {"display_enabled", i % 2}});
  }
  // 347 items at 100 a page make 4 pages, and the second is a full one, in line with the 100 rows.
  state->meta = Json{{"page", 2}, {"page_count", 4}, {"total", 347}};
  return state;
}

std::shared_ptr<FoodsState> busyRecipeEditor() {
  auto state = std::make_shared<FoodsState>();
  const char* kinds[] = {"food", "recipe", "collection", "collection_recipe", "manual"};
  state->status = domains::nutrition::LoadStatus::ready;
  state->mode = nutrition::foods::foods_state::Mode::recipe;
  state->editorMode = nutrition::foods::foods_state::EditorMode::edit;
  // The inner braces make one object inside the array; without them the three pairs would become
  // three elements.
  Json items = Json::array({{{"source_code", "water"}, {"name", "Water"}, {"mass_g", 200}}});
  for (int i = 1; i <= 12; ++i) {
    // Kinds start at recipe for component 1 and come round to food at 5 and 10.
    Json component = {{"source_code", kinds[i % 5]}, {"name", "Component " + std::to_string(i)},
                      {"mass_g", 40 + 10 * i},        {"protein_g_100", 12.6},
                      {"fat_g_100", 3.3},            {"carb_g_100", 62.04},
                      {"ethanol_g_100", i % 6 ? 0 : 4.5}};
    if (i % 4 == 0) component["image_url"] = "/media/nutrition/component_" + std::to_string(i) + ".png";
    items.push_back(std::move(component));
  }
  state->recipeDraft = Json{{"id", 4}, {"version_no", 3}, {"name", "Lentil pilaf"}, {"output_mass_g", 900},
                            {"items", std::move(items)}};
  state->recipeDirty = true;
  state->recipeError = true;
  state->recipeQuery = "Ric";
  for (int i = 1; i <= 5; ++i) {
    state->recipeSuggestions.push_back(
        {{"item_type", i == 2 ? "recipe" : "food"}, {"id", i}, {"name", "Rice " + std::to_string(i)}});
  }
  return state;
}

std::shared_ptr<FoodsState> newRecipe() {
  auto state = std::make_shared<FoodsState>();
  state->status = domains::nutrition::LoadStatus::ready;
  state->mode = nutrition::foods::foods_state::Mode::recipe;
  state->editorMode = nutrition::foods::foods_state::EditorMode::create;
  // The draft has no id or version_no, unlike the one being edited.
  state->recipeDraft = Json{{"name", ""}, {"output_mass_g", 0},
                            {"items", Json::array({{{"source_code", "water"}, {"name", "Water"}, {"mass_g", 0}}})}};
  return state;
}

void drawLibrary(domain::Domain& d, std::shared_ptr<FoodsState> shown) {
  namespace screen = nutrition::foods::screen;
  // drawPage does not fit here, as build also has to hand over the rows and the overlay's parent.
  d.height = [shown](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return screen::height(*shown, width);
  };
  // The list's rows near the viewport at the top of the page, as the nutrition domain builds them.
  auto rows = std::make_shared<ui::core::scroll_window::Window>();
  d.build = [shown, rows](const domain::BuildContext& context) {
    auto page = pageContext<screen::BuildContext>(context);
    // Placed for this redraw's viewport first, then asked for the rows to build.
    rows->place(0, context.viewportHeight, context.contentHeight);
    page.rows = rows->built();
    page.overlayParent = context.root;
    screen::build(page, *shown);
  };
}

}  // namespace zem::screen_frames::nutrition_pages
