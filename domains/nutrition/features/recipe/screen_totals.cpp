// The totals of the finished dish: six tiles (macros and energy per 100 g, input mass, moisture
// loss), the two donut charts of grams and of energy under the tilting lens, the output mass with
// its sync button, and the line of a failed save.
#include <cmath>

#include "domains/nutrition/features/recipe/screen_parts.hpp"
#include "domains/nutrition/features/recipe/totals_drawing.hpp"
#include "domains/nutrition/input_rules.hpp"
#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::nutrition::features::recipe::screen::parts {

namespace {

namespace text_field = ui::controls::text_field;

constexpr double firstTileTop = 40;
// Narrow rows stand a little further apart than a tile is high, so the outlines never touch.
constexpr double narrowTilePitch = 64, chartRoomWide = 216;
constexpr double syncSize = 36, syncImage = 24, outputWidth = 126, outputGap = 6;

totals_drawing::Canvas canvasOf(const Editor& e) {
  return {e.context.theme, e.context.parent, e.context.add, e.context.uiImage};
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
  output.identity = {nullptr, "recipe_editor.output_mass_g"};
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

  const auto canvas = canvasOf(e);
  totals_drawing::tiles(canvas, totals,
                        {.left = e.innerLeft,
                         .top = top + firstTileTop,
                         .width = e.wide ? e.inner - chartRoomWide : e.inner,
                         .columns = e.wide ? 6 : 2,
                         .pitch = narrowTilePitch},
                        [](double value) { return number(value); });

  const double size = e.wide ? 82 : 86, apart = e.wide ? 92 : 112;
  const double chartsX = e.wide ? e.innerRight - chartRoomWide / 2 : 0;
  const double chartsY = e.wide ? top + 72 : top + firstTileTop + 3 * narrowTilePitch + 4 + size / 2;
  totals_drawing::donuts(canvas, totals, chartsX, chartsY, size, apart);

  outputRow(e, totals, top + height - (e.wide ? 41 : 44));
  if (e.state.recipeError) {
    e.text({.text = webT("nutrition.recipes.invalid_data"), .x = e.innerLeft, .y = top + height - 9, .width = e.inner,
            .size = 11, .color = e.color("danger")});
  }
}

}  // namespace zem::domains::nutrition::features::recipe::screen::parts
