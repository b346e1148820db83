/*
 * Draws the day's totals: a table of protein, fat, carbohydrate and calories with plan bars, a
 * pill with the total mass, and two rings showing the split by mass and by energy. The sums come
 * from `screen::totals` and the goals from the day's `target` object; each pair goes through
 * `planPercent` to size and colour its bar. Wide screens set the rings beside the table, narrow
 * ones below a divider. The offsets are fixed to fit `totalsHeight`, so the two must change
 * together.
 */
#include <algorithm>
#include <cmath>

#include "domains/nutrition/features/today/screen_blocks.hpp"
#include "domains/nutrition/number_text.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/data/donut_chart.hpp"

namespace zem::domains::nutrition::features::today::screen {

int planPercent(double total, double goal) {
  // Also keeps the division below from meeting a zero goal. There is no upper cap: 150 of 100
  // gives 150, and `planBar` limits only the fill.
  if (goal <= 0) return 0;
  return std::max(0, static_cast<int>(std::floor(total * 100 / goal + 0.5)));
}

namespace blocks {

namespace {

using engine::Color;
using engine::TextAlign;

// The rings use these in the order of their values: protein, fat, carbohydrate, ethanol. `planBar`
// reuses three of them as signals for under, on and over plan.
const Color proteinBlue{0.18, 0.47, 0.85, 1}, fatOrange{0.95, 0.55, 0.15, 1}, carbGreen{0.2, 0.68, 0.38, 1},
    ethanolPurple{0.58, 0.36, 0.8, 1};
const char* const dash = "\xE2\x80\x94";

// No day, no `target` object: both answer 0, which the table shows as a dash and a bar at 0%. The
// checks run in this order so that the key is looked up only when present.
double target(const DiaryState& state, const char* key) {
  const auto& day = state.day();
  if (!day || !day->fields.contains("target") || !day->fields["target"].is_object()) return 0;
  return diary_state::numberField(day->fields["target"], key);
}

// One table line. `label` is a message key, not display text, and `perKg` is false for calories,
// which get a dash in that column.
struct Row {
  const char* label;
  double total;
  double target;
  bool perKg;
};

void planBar(const Canvas& canvas, double x, double y, double width, int percent) {
  auto track = engine::RoundedRect::create(&canvas.parent(), x, y, width, 16, 8);
  track->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
  // The fill stops at the track's full width while the label keeps the true figure, and it is at
  // least 1 wide so that 0% still leaves a mark. On a track of 100, 40% is a fill of 40 centred at
  // x - 30, flush with the left end.
  const double fill = std::max(1.0, width * std::min(percent, 100) / 100.0);
  // The corner radius shrinks with the fill, as 8 would be more than half of a narrow bar: a fill
  // of 5 gets 2.5.
  auto bar = engine::RoundedRect::create(&canvas.parent(), x - width / 2 + fill / 2, y, fill, 16, std::min(8.0, fill / 2));
  // 94 is still blue, 95 to 105 are green and 106 turns orange.
  bar->fill = engine::Paint::solid(percent < 95 ? proteinBlue : percent <= 105 ? carbGreen : fatOrange);
  canvas.text({.text = std::to_string(percent) + "%", .x = x, .y = y, .size = 10, .bold = true,
               .align = TextAlign::center, .color = canvas.color("text")});
}

void rings(const Canvas& canvas, const DayTotals& sum, double size, double x1, double x2, double y) {
  const double grams = sum.protein + sum.fat + sum.carb + sum.ethanol;
  std::vector<double> mass{sum.protein, sum.fat, sum.carb, sum.ethanol};
  // Energy is worked out from the grams at 4, 9, 4 and 7 kcal each, so 20 g of fat count 180. The
  // table's calories come from the items' own energy values, so the two need not agree.
  std::vector<double> energy{sum.protein * 4, sum.fat * 9, sum.carb * 4, sum.ethanol * 7};
  // With nothing logged, both rings show three equal parts, since four zeros have no proportions
  // to draw.
  if (grams <= 0) mass = energy = {1, 1, 1, 0};
  for (const auto& [values, icon, x] : {std::tuple{mass, "pic_mass", x1}, std::tuple{energy, "pic_kcal", x2}}) {
    ui::data::donut_chart::Options chart;
    chart.theme = canvas.context.theme;
    chart.size = size;
    chart.values = values;
    chart.colors = {proteinBlue, fatOrange, carbGreen, ethanolPurple};
    chart.centerImage = canvas.icon(icon);
    chart.overlayImage = "assets/common/images/ui/lens.png";
    chart.overlayAlpha = 0.8;
    chart.overlayScale = 1.02;
    chart.overlayTilt = true;
    canvas.context.add(ui::data::donut_chart::create(chart), canvas.context.parent, x, y);
  }
}

}  // namespace

void totals(const Canvas& canvas, double top) {
  const DiaryState& state = canvas.state;
  const double width = canvas.width;
  const bool wide = width >= wideWidth;
  const double height = totalsHeight(width);
  // Without a day every sum is zero and the block is still drawn in full.
  const DayTotals sum = state.day() ? screen::totals(*state.day()) : DayTotals{};
  canvas.panel(top, height);
  canvas.title(mobileT("prototype.today_total"), top);

  const double tableWidth = wide ? width * 0.58 : width - 40;
  const double tableLeft = -width / 2 + 20;
  // The shares add up to 1, so the columns fill the table exactly. A table 400 wide has columns of
  // 112, 88, 72 and 128.
  const double columnShare[] = {0.28, 0.22, 0.18, 0.32};
  double columnX[4];
  double at = tableLeft;
  for (int i = 0; i < 4; ++i) {
    columnX[i] = at;
    at += tableWidth * columnShare[i];
  }
  auto cellCentre = [&](int i) { return columnX[i] + tableWidth * columnShare[i] / 2; };
  const char* heads[] = {"prototype.today_component", "prototype.today_value", "prototype.today_per_kg",
                         "prototype.today_plan"};
  for (int i = 0; i < 4; ++i) {
    // Only the first column is placed by its left edge, matching the row names below; the others
    // are centred in their cells.
    auto head = canvas.text({.text = mobileT(heads[i]), .x = i == 0 ? columnX[0] : cellCentre(i), .y = top + 44,
                             .size = 10, .align = i == 0 ? TextAlign::left : TextAlign::center,
                             .color = canvas.color("textMuted")});
    text_block::shrinkToFit(*head, tableWidth * columnShare[i] - 4, 7);
  }
  // An absent weight becomes 0, which turns the per-kilogram cells into dashes and avoids a
  // division by zero.
  const double bodyWeight = state.payload.fields.contains("body_weight_kg")
                                ? diary_state::numberField(state.payload.fields, "body_weight_kg")
                                : 0;
  const Row rows[] = {{"prototype.protein", sum.protein, target(state, "target_protein_g"), true},
                      {"prototype.fat", sum.fat, target(state, "target_fat_g"), true},
                      {"prototype.carbs", sum.carb, target(state, "target_carb_g"), true},
                      {"prototype.calories", sum.energy, target(state, "target_kcal"), false}};
  const double pitch = wide ? 34 : 36;
  for (int r = 0; r < 4; ++r) {
    const Row& row = rows[r];
    const double y = top + (wide ? 66 : 68) + pitch * r;
    // One line, shrunk as the column heads are: a long name ("Carbohydrates") is one word.
    auto name = canvas.text({.text = mobileT(row.label), .x = columnX[0], .y = y + 4, .size = 12,
                             .color = canvas.color("text")});
    text_block::shrinkToFit(*name, tableWidth * columnShare[0] - 4, 8);
    canvas.text({.text = number_text::format(row.total, 1), .x = cellCentre(1), .y = y, .size = 13, .bold = true,
                 .align = TextAlign::center, .color = canvas.color("text")});
    canvas.text({.text = row.target > 0 ? number_text::format(row.target, 0) : dash, .x = cellCentre(1), .y = y + 14,
                 .size = 9, .align = TextAlign::center, .color = canvas.color("textMuted")});
    const std::string perKg = row.perKg && bodyWeight > 0 ? number_text::format(row.total / bodyWeight, 2) : dash;
    canvas.text({.text = perKg, .x = cellCentre(2), .y = y + 4, .size = 12, .align = TextAlign::center,
                 .color = canvas.color("text")});
    planBar(canvas, cellCentre(3), y + 4, tableWidth * columnShare[3] - 8, planPercent(row.total, row.target));
  }

  // In the wide layout the pill's centre is at 66 + 136 + 8 = 210 and its lower edge at 223, just
  // inside the block's 224. In the narrow one it ends at 229, above the divider at 238.
  const double pillY = top + (wide ? 66 + 4 * pitch + 8 : 216);
  const std::string massText = mobileT("prototype.today_mass_total") + " " + number_text::format(sum.mass, 1);
  auto pill = engine::RoundedRect::create(&canvas.parent(), tableLeft + 70, pillY, 140, 26, 13);
  pill->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
  auto pillText = canvas.text({.text = massText, .x = tableLeft + 70, .y = pillY, .size = 12, .bold = true,
                               .align = TextAlign::center, .color = canvas.color("text")});
  text_block::shrinkToFit(*pillText, 132, 8);

  // Narrow rings shrink only below a width of 322: 360 gives the full 126, 300 gives 115.
  const double size = std::min(126.0, wide ? width * 0.16 : (width - 70) / 2);
  if (wide) {
    const double areaLeft = tableLeft + tableWidth + 12, areaRight = width / 2 - 20;
    // The first term leaves 24 between the rings; the second limits the spread by the free area.
    // At width 1000 the area runs from 112 to 480, so the centres stand 75 either side of 296.
    const double centre = (areaLeft + areaRight) / 2, spread = std::min(size / 2 + 12, (areaRight - areaLeft) / 4 + size / 4);
    rings(canvas, sum, size, centre - spread, centre + spread, top + height / 2 + 8);
    return;
  }
  const double dividerY = top + 238;
  auto divider = engine::Line::create(&canvas.parent(), {{tableLeft, dividerY}, {tableLeft + tableWidth, dividerY}});
  divider->strokeColor = canvas.color("border");
  // The rings stand 20 apart. At full size they end at 238 + 8 + 126 = 372, which leaves 8 of the
  // narrow block's 380.
  rings(canvas, sum, size, -size / 2 - 10, size / 2 + 10, dividerY + 8 + size / 2);
}

}  // namespace blocks
}  // namespace zem::domains::nutrition::features::today::screen
