/*
 * Draws a recipe's totals from a finished Totals value and keeps nothing between calls. The tiles
 * function lays six captioned values out on the caller's grid and writes them with the caller's
 * number function, while donuts places two charts side by side from the same totals. Shapes and
 * texts are created directly on the canvas's parent, but charts go through its add callback, so
 * theme, parent and add must all be set before either call.
 */
#include "domains/nutrition/features/recipe/totals_drawing.hpp"

#include <vector>

#include "domains/nutrition/features/today/text_block.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/data/donut_chart.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::domains::nutrition::features::recipe::totals_drawing {

namespace {

using engine::TextAlign;

constexpr const char* lensPicture = "assets/common/images/ui/lens.png";
constexpr double valueHeight = 32;
// Colours pair with values by position: protein, fat, carbohydrate, ethanol. Both lists in donuts
// must keep this order.
const std::vector<engine::Color> macroColors{
    {0.29, 0.53, 0.88, 1}, {0.94, 0.66, 0.27, 1}, {0.35, 0.72, 0.47, 1}, {0.65, 0.42, 0.85, 1}};

engine::Color color(const Canvas& canvas, const char* name) { return ui::design::theme::color(*canvas.theme, name); }

// Shapes are placed by their centre. The value box is centred 43 below the tile's top and 32 high,
// so it spans 27 to 59 and leaves 3 above the lower edge of the 62 high tile.
void tile(const Canvas& canvas, const char* caption, const char* captionColor, const std::string& value, double left,
          double top, double width) {
  const double x = left + width / 2;
  const double stroke = canvas.theme->tokens.stroke.thin;
  auto box = engine::RoundedRect::create(canvas.parent, x, top + tileHeight / 2, width, tileHeight, 8);
  box->fill = engine::Paint::none();
  box->stroke = engine::Paint::solid(color(canvas, "border"));
  box->strokeWidth = stroke;
  auto label = today::text_block::place(*canvas.parent, {.text = webT(caption), .x = x, .y = top + 14, .size = 9,
                                                         .bold = true, .align = TextAlign::center,
                                                         .color = color(canvas, captionColor)});
  today::text_block::shrinkToFit(*label, width - 6, 6);
  auto inner = engine::RoundedRect::create(canvas.parent, x, top + 43, width - 12, valueHeight, 6);
  inner->fill = engine::Paint::solid(color(canvas, "surfaceRaised"));
  inner->stroke = engine::Paint::solid(color(canvas, "border"));
  inner->strokeWidth = stroke;
  auto shown = today::text_block::place(*canvas.parent, {.text = value, .x = x, .y = top + 43, .size = 15,
                                                         .bold = true, .align = TextAlign::center,
                                                         .color = color(canvas, "text")});
  today::text_block::shrinkToFit(*shown, width - 16, 9);
}

void donut(const Canvas& canvas, std::vector<double> values, const char* center, double x, double y, double size) {
  ui::data::donut_chart::Options options;
  options.theme = canvas.theme;
  options.size = size;
  options.values = std::move(values);
  options.colors = macroColors;
  // The picture lookup is optional; without it the chart gets an empty path for its centre.
  options.centerImage = canvas.uiImage ? canvas.uiImage(center) : "";
  options.overlayImage = lensPicture;
  options.overlayScale = 1.02;
  options.overlayAlpha = 0.8;
  options.overlayTilt = true;
  canvas.add(ui::data::donut_chart::create(options), canvas.parent, x, y);
}

}  // namespace

void tiles(const Canvas& canvas, const screen::Totals& totals, const TileGrid& grid,
           const std::function<std::string(double)>& number) {
  // The array order is the reading order on the grid. The input mass and moisture loss are shown
  // as whole amounts, the other four per 100 g of output.
  const struct {
    const char* caption;
    const char* color;
    double value;
  } shown[] = {
      {"nutrition.recipes.protein_100", "primary", totals.per100(totals.protein)},
      {"nutrition.recipes.fat_100", "gold", totals.per100(totals.fat)},
      {"nutrition.recipes.carb_100", "text", totals.per100(totals.carb)},
      {"nutrition.recipes.input_mass", "text", totals.inputMass},
      {"nutrition.recipes.moisture_loss", "text", totals.moistureLoss},
      {"nutrition.recipes.kcal_short", "text", totals.per100(totals.kcal)},
  };
  // There is one gap fewer than there are columns: a width of 300 in 2 columns gives (300 - 7) / 2
  // = 146.5 per tile. The column count is a divisor here and must be at least 1.
  const double tileWidth = (grid.width - tileGap * (grid.columns - 1)) / grid.columns;
  for (int i = 0; i < 6; ++i) {
    // The remainder picks the column and the integer quotient the row: with 2 columns, i = 3 is
    // column 1 of row 1. With 6 columns every tile falls in row 0 and the pitch has no effect.
    tile(canvas, shown[i].caption, shown[i].color, number(shown[i].value),
         grid.left + (i % grid.columns) * (tileWidth + tileGap), grid.top + (i / grid.columns) * grid.pitch,
         tileWidth);
  }
}

void donuts(const Canvas& canvas, const screen::Totals& totals, double x, double y, double size, double apart) {
  // Whole-recipe grams are enough here, since scaling all four to 100 g would leave their
  // proportions unchanged.
  donut(canvas, {totals.protein, totals.fat, totals.carb, totals.ethanol}, "pic_mass", x - apart / 2, y, size);
  // The factors are kcal per gram. 10 g of protein and 10 g of fat are equal in the grams chart
  // but weigh 40 to 90 in this one.
  donut(canvas, {4 * totals.protein, 9 * totals.fat, 4 * totals.carb, 7 * totals.ethanol}, "pic_kcal", x + apart / 2,
        y, size);
}

}  // namespace zem::domains::nutrition::features::recipe::totals_drawing
