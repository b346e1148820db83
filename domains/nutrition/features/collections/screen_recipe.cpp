// The recipe page: its components depth first, indented by level, then the totals panel with
// six tiles and the two donut charts.
#include <algorithm>
#include <vector>

#include "domains/nutrition/features/collections/screen_parts.hpp"
#include "domains/nutrition/features/recipe/totals_drawing.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::collections::screen::parts {

namespace {

using engine::TextAlign;

// Rows are placed by their top edge: pitch 72 less height 64 leaves a gap of 8. The third row
// starts at 72 + 2 * 72 = 216 below the page top.
constexpr double rowHeight = 64, rowPitch = 72, firstRowTop = 72, statusMiddle = 84;
constexpr double narrowPanelHeight = 430, widePanelHeight = 190;
constexpr double tilePitch = 68, firstTileTop = 46;

const Json& member(const Json& record, const char* key) { return util::json_member::member(record, key); }

double numberOr0(const Json& value) { return util::lenient_number::readDouble(value).value_or(0); }
// Null becomes an empty string, which is what lets componentRow test for a missing picture with
// empty().
std::string textOf(const Json& value) { return value.is_null() ? "" : util::text_form::of(value); }

// The result is a reference, so the fallback has to be static to outlive the call. A recipe whose
// "items" is no array counts as having no components.
const Json& componentsOf(const Json& recipe) {
  static const Json none = Json::array();
  const Json& items = member(recipe, "items");
  return items.is_array() ? items : none;
}

// Water with a mass of exactly 0 is not matched and keeps its row.
bool isNegativeWater(const Json& component) {
  return member(component, "source_code") == "water" && numberOr0(member(component, "mass_g")) < 0;
}

// The component is borrowed from the recipe passed to collectRows, so that recipe must stay alive
// and unchanged while the rows are in use.
struct Row {
  const Json* component;
  int depth;
};

// Appends a parent before its children. Items A, B (a recipe holding C) and D give A at 0, B at 0,
// C at 1, D at 0. Skipping negative water also skips anything nested in it.
void collectRows(const Json& recipe, int depth, std::vector<Row>& rows) {
  for (const auto& component : componentsOf(recipe)) {
    if (isNegativeWater(component)) continue;
    rows.push_back({&component, depth});
    if (const Json& nested = member(component, "recipe"); nested.is_object()) collectRows(nested, depth + 1, rows);
  }
}

// Counts a component and all beneath it: two items, one of them a recipe of three, make 5.
// Negative water is included, so the result is never below the number of rows collectRows yields.
std::size_t countComponents(const Json& recipe) {
  std::size_t count = 0;
  for (const auto& component : componentsOf(recipe)) {
    count += 1 + countComponents(member(component, "recipe"));
  }
  return count;
}

// Both recipeHeight and totalsPanel take the height from here, so the space reserved and the panel
// drawn change together.
double panelHeight(double width) { return width >= wideWidth ? widePanelHeight : narrowPanelHeight; }

void componentRow(const Page& page, const Row& row, double rowTop) {
  const auto& context = page.context;
  const Json& component = *row.component;
  // Each level moves the row 16 to the right, up to 64: depth 2 gives 32, while depth 5 gives 64
  // instead of 80, so deep rows keep room for their texts.
  const double indent = std::min(16.0 * row.depth, 64.0);
  // The indent shifts the left edge alone. The value columns are measured from rowRight, which
  // ignores depth, so they line up across all levels.
  const double rowLeft = page.left + 4 + indent, rowWidth = page.width - 8 - indent, rowRight = page.right - 4;
  const double middle = rowTop + rowHeight / 2;
  context.add(ui::primitives::surface::create({.theme = context.theme,
                                               .width = rowWidth,
                                               .height = rowHeight,
                                               .color = row.depth == 0 ? "surface" : "surfaceRaised",
                                               .strokeColor = "border"}),
              context.parent, rowLeft + rowWidth / 2, middle);
  const Json& nested = member(component, "recipe");
  std::string image = textOf(member(component, "image_url"));
  // A nested recipe's own picture stands in when the component has none.
  if (image.empty()) image = textOf(member(nested, "image_url"));
  const bool pictured = !image.empty();
  if (pictured) {
    context.add(ui::data::remote_image::create(
                    {.theme = context.theme, .size = 48, .url = image, .baseUrl = context.baseUrl}),
                context.parent, rowLeft + 28, middle);
  }
  // Water is recognised by its source code and shown under the translated name, whatever its
  // "name" says. For other components the sum sign marks one that holds a recipe.
  const bool water = member(component, "source_code") == "water";
  const std::string name = water ? webT("nutrition.recipes.water")
                                 : (nested.is_object() ? "Σ " : "") + textOf(member(component, "name"));
  auto title = page.text({.text = name, .x = rowLeft + (pictured ? 58 : 12), .y = middle - 10, .size = 13,
                          .bold = true, .color = page.color("text")});
  // Keeps the name clear of the value columns. The 46 is the shift a picture causes (58 - 12). A
  // row 352 wide with a picture leaves 352 - 200 - 46 = 106 for the name.
  today::text_block::shrinkToFit(*title, std::max(20.0, rowWidth - 200 - (pictured ? 46 : 0)), 9);

  labelledValue(page, webT("nutrition.recipes.mass"),
                numberText(member(component, "mass_g")) + " " + webT("nutrition.recipes.gram_unit"), rowRight - 180,
                middle, 68);
  // Distances from the right edge to the column middles. They are 36 apart and each column is 30
  // wide, which leaves 6 between them. The values are per 100 g and are not scaled by the
  // component's mass. The order must match the labels below, as both arrays share one index.
  const std::pair<const char*, double> macros[] = {
      {"protein_g_100", 106}, {"fat_g_100", 70}, {"carb_g_100", 34}};
  const char* labels[] = {"nutrition.foods.protein_short", "nutrition.foods.fat_short", "nutrition.foods.carb_short"};
  for (int i = 0; i < 3; ++i) {
    labelledValue(page, webT(labels[i]), member(component, macros[i].first), rowRight - macros[i].second, middle, 30);
  }
}

recipe::totals_drawing::Canvas canvasOf(const Page& page) {
  return {page.context.theme, page.context.parent, page.context.add, page.context.uiImage};
}

void totalsPanel(const Page& page, const Totals& totals, double panelTop) {
  const auto& context = page.context;
  const bool wide = page.width >= wideWidth;
  const double height = panelHeight(page.width), middle = panelTop + height / 2;
  // The panel is laid out around x = 0 with 18 free at each side: a page 360 wide gives inner 324,
  // from -162 to 162.
  const double inner = page.width - 36, innerLeft = -inner / 2, innerRight = inner / 2;
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = page.width - 8, .height = height, .strokeColor = "border"}),
              context.parent, 0, middle);
  page.text({.text = webT("nutrition.recipes.total"), .x = innerLeft, .y = panelTop + 24, .size = 16, .bold = true,
             .color = page.color("text")});

  const auto canvas = canvasOf(page);
  // The wide layout puts six tiles in one row and keeps 216 at the right for the charts. The
  // narrow one uses two columns, hence three rows.
  recipe::totals_drawing::tiles(canvas, totals,
                                {.left = innerLeft,
                                 .top = panelTop + firstTileTop,
                                 .width = wide ? inner - 216 : inner,
                                 .columns = wide ? 6 : 2,
                                 .pitch = tilePitch},
                                [](double value) { return numberText(value); });

  const double size = wide ? 82 : 92, apart = wide ? 92 : 112;
  // In the narrow layout the charts go below the tiles: middle + 85 is 300 below the panel top,
  // while three tile rows end by 46 + 3 * 68 = 250.
  const double chartsX = wide ? innerRight - 102 : 0, chartsY = wide ? middle - 18 : middle + 85;
  recipe::totals_drawing::donuts(canvas, totals, chartsX, chartsY, size, apart);

  const double line = panelTop + height - 37;
  auto label = page.text({.text = webT("nutrition.recipes.output_mass") + " *", .x = innerLeft, .y = line,
                          .size = 12, .color = page.color("text")});
  // Limits the label so that it stops short of the mass, whose middle is 126 from the inner right
  // edge.
  today::text_block::shrinkToFit(*label, wide ? 0.48 * inner : inner - 158, 8);
  page.text({.text = numberText(totals.output), .x = innerRight - 126, .y = line, .size = 14, .bold = true,
             .align = TextAlign::center, .color = page.color("text")});
}

}  // namespace

Totals totalsOf(const Json& recipe) {
  Totals totals;
  for (const auto& component : componentsOf(recipe)) {
    const double mass = numberOr0(member(component, "mass_g"));
    if (mass <= 0) continue;
    // Scales a value per 100 g to the component's mass: 12 g of protein per 100 g in 200 g adds
    // 24. A value that can't be read adds 0.
    auto share = [&](const char* key) { return numberOr0(member(component, key)) * mass / 100; };
    totals.inputMass += mass;
    totals.protein += share("protein_g_100");
    totals.fat += share("fat_g_100");
    totals.carb += share("carb_g_100");
    totals.ethanol += share("ethanol_g_100");
    totals.kcal += share("effective_kcal_100");
  }
  // The output mass is the recipe's own figure, not a sum. An input of 500 with an output of 420
  // loses 80; an output of 520 gives 0 instead of a negative loss. Without an output mass the
  // whole input counts as lost.
  totals.output = numberOr0(member(recipe, "output_mass_g"));
  totals.moistureLoss = std::max(0.0, totals.inputMass - totals.output);
  return totals;
}

// Must not fall below what buildRecipe draws, which is 72 + 72 per row + the panel. With no recipe
// one row is still reserved: a narrow page gets 150 + 74 + 430 + 28 = 682.
double recipeHeight(const CollectionsState& state, double width) {
  const std::size_t components = state.recipe ? countComponents(*state.recipe) : 0;
  return 150 + 74 * static_cast<double>(std::max<std::size_t>(1, components)) + panelHeight(width) + 28;
}

void buildRecipe(const Page& page, const CollectionsState& state) {
  header(page, webT("nutrition.recipes.details_title_named", {{"name", state.recipeName.value_or("")}}));
  // Both states end with a message under the header. Any other status goes on to draw, with an
  // empty recipe if there is none.
  if (state.recipeStatus == LoadStatus::loading || state.recipeStatus == LoadStatus::error) {
    const bool failed = state.recipeStatus == LoadStatus::error;
    page.text({.text = webT(failed ? "nutrition.recipes.details_error" : "nutrition.recipes.details_loading"),
               .y = page.top + statusMiddle, .width = page.width - 28, .size = 14, .align = TextAlign::center,
               .color = page.color(failed ? "danger" : "textMuted")});
    return;
  }
  // This local copy has to live to the end of the function, because the rows point into it.
  const Json recipe = state.recipe.value_or(Json::object());
  std::vector<Row> rows;
  collectRows(recipe, 0, rows);
  for (std::size_t index = 0; index < rows.size(); ++index) {
    componentRow(page, rows[index], page.top + firstRowTop + index * rowPitch);
  }
  // Without rows the panel still starts one pitch lower, matching the single row recipeHeight
  // reserves.
  totalsPanel(page, totalsOf(recipe), page.top + firstRowTop + std::max<std::size_t>(1, rows.size()) * rowPitch);
}

}  // namespace zem::domains::nutrition::features::collections::screen::parts
