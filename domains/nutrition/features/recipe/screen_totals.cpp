// The totals of the finished dish: six tiles (macros and energy per 100 g, input mass, moisture
// loss), the two donut charts of grams and of energy under the tilting lens, the output mass with
// its sync button, and the line of a failed save.
#include <cmath>
#include <vector>

#include "domains/nutrition/features/recipe/screen_parts.hpp"
#include "domains/nutrition/input_rules.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/data/donut_chart.hpp"

namespace zem::domains::nutrition::features::recipe::screen::parts {

namespace {

namespace text_field = ui::controls::text_field;
using engine::TextAlign;

constexpr const char* lensPicture = "assets/common/images/ui/lens.png";
constexpr double tileHeight = 62, valueHeight = 32, tileGap = 7, firstTileTop = 40;
// Narrow rows stand a little further apart than a tile is high, so the outlines never touch.
constexpr double narrowTilePitch = 64, chartRoomWide = 216;
constexpr double syncSize = 36, syncImage = 24, outputWidth = 126, outputGap = 6;
const std::vector<engine::Color> macroColors{
    {0.29, 0.53, 0.88, 1}, {0.94, 0.66, 0.27, 1}, {0.35, 0.72, 0.47, 1}, {0.65, 0.42, 0.85, 1}};

void tile(const Editor& e, const char* caption, const char* captionColor, double value, double left, double top,
          double width) {
  const auto& context = e.context;
  const double x = left + width / 2;
  const double stroke = context.theme->tokens.stroke.thin;
  auto box = engine::RoundedRect::create(context.parent, x, top + tileHeight / 2, width, tileHeight, 8);
  box->fill = engine::Paint::none();
  box->stroke = engine::Paint::solid(e.color("border"));
  box->strokeWidth = stroke;
  auto label = e.text({.text = webT(caption), .x = x, .y = top + 14, .size = 9, .bold = true,
                       .align = TextAlign::center, .color = e.color(captionColor)});
  today::text_block::shrinkToFit(*label, width - 6, 6);
  auto inner = engine::RoundedRect::create(context.parent, x, top + 43, width - 12, valueHeight, 6);
  inner->fill = engine::Paint::solid(e.color("surfaceRaised"));
  inner->stroke = engine::Paint::solid(e.color("border"));
  inner->strokeWidth = stroke;
  auto shown = e.text({.text = number(value), .x = x, .y = top + 43, .size = 15, .bold = true,
                       .align = TextAlign::center, .color = e.color("text")});
  today::text_block::shrinkToFit(*shown, width - 16, 9);
}

void donut(const Editor& e, std::vector<double> values, const char* center, double x, double y, double size) {
  ui::data::donut_chart::Options options;
  options.theme = e.context.theme;
  options.size = size;
  options.values = std::move(values);
  options.colors = macroColors;
  options.centerImage = e.picture(center);
  options.overlayImage = lensPicture;
  options.overlayScale = 1.02;
  options.overlayAlpha = 0.8;
  options.overlayTilt = true;
  e.context.add(ui::data::donut_chart::create(options), e.context.parent, x, y);
}

void outputRow(const Editor& e, const Totals& totals, double middle) {
  const auto& context = e.context;
  auto label = e.text({.text = webT("nutrition.recipes.output_mass") + " *", .x = e.innerLeft, .y = middle, .size = 12,
                       .color = e.color("text")});
  today::text_block::shrinkToFit(*label, e.wide ? 0.48 * e.inner : e.inner - 158, 8);

  e.squareButton("btn_exchange", syncSize, syncImage, std::abs(totals.output - totals.inputMass) > 0.001,
                 [onSync = context.onRecipeOutputSync] {
                   if (onSync) onSync();
                 },
                 e.innerRight - outputWidth - outputGap - syncSize / 2, middle);

  text_field::Options output;
  output.width = outputWidth;
  output.value = number(totals.output);
  output.inputType = "decimal";
  output.modal = input_rules::forField("output_mass_g");
  output.onChange = [onChange = context.onRecipeChange](const Json& text, text_field::TextField&) {
    if (onChange) onChange("output_mass_g", input_rules::readNumber(text).value_or(0));
  };
  e.captionedField(output, "", e.innerRight - outputWidth, middle);
}

}  // namespace

void totalsPanel(const Editor& e, const Totals& totals, double top) {
  const double height = heightsOf(e.wide).totals;
  e.panel(top, height);
  e.text({.text = webT("nutrition.recipes.total"), .x = e.innerLeft, .y = top + 20, .size = 16, .bold = true,
          .color = e.color("text")});

  const struct {
    const char* caption;
    const char* color;
    double value;
  } tiles[] = {
      {"nutrition.recipes.protein_100", "primary", totals.per100(totals.protein)},
      {"nutrition.recipes.fat_100", "gold", totals.per100(totals.fat)},
      {"nutrition.recipes.carb_100", "text", totals.per100(totals.carb)},
      {"nutrition.recipes.input_mass", "text", totals.inputMass},
      {"nutrition.recipes.moisture_loss", "text", totals.moistureLoss},
      {"nutrition.recipes.kcal_short", "text", totals.per100(totals.kcal)},
  };
  const int columns = e.wide ? 6 : 2;
  const double area = e.wide ? e.inner - chartRoomWide : e.inner;
  const double tileWidth = (area - tileGap * (columns - 1)) / columns;
  for (int i = 0; i < 6; ++i) {
    tile(e, tiles[i].caption, tiles[i].color, tiles[i].value, e.innerLeft + (i % columns) * (tileWidth + tileGap),
         top + firstTileTop + (i / columns) * narrowTilePitch, tileWidth);
  }

  const double size = e.wide ? 82 : 86, apart = e.wide ? 92 : 112;
  const double chartsX = e.wide ? e.innerRight - chartRoomWide / 2 : 0;
  const double chartsY = e.wide ? top + 72 : top + firstTileTop + 3 * narrowTilePitch + 4 + size / 2;
  donut(e, {totals.protein, totals.fat, totals.carb, totals.ethanol}, "pic_mass", chartsX - apart / 2, chartsY, size);
  donut(e, {4 * totals.protein, 9 * totals.fat, 4 * totals.carb, 7 * totals.ethanol}, "pic_kcal", chartsX + apart / 2,
        chartsY, size);

  outputRow(e, totals, top + height - (e.wide ? 41 : 44));
  if (e.state.recipeError) {
    e.text({.text = webT("nutrition.recipes.invalid_data"), .x = e.innerLeft, .y = top + height - 9, .width = e.inner,
            .size = 11, .color = e.color("danger")});
  }
}

}  // namespace zem::domains::nutrition::features::recipe::screen::parts
