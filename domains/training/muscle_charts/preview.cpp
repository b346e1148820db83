/*
 * Stacks the group card and the muscle card downwards from a given y, with x = 0 as their middle.
 * Card heights depend on the width alone, and each chart gets what its card has left after the
 * title, the legend and the totals. That is why card draws first and answers the legend's height,
 * from which the chart's size and place follow.
 */
#include "domains/training/muscle_charts/preview.hpp"

namespace zem::domains::training::muscle_charts::preview {

namespace {

inline constexpr double cardGap = 8;

// A card of the given height from `top`, with its title; answers the legend's height.
double card(const BuildContext& context, double top, double height, const std::string& title,
            const std::optional<Captions>& captions) {
  auto& parent = *context.parent;
  const double width = context.width - 16;
  // Shapes are placed by their centre, hence half the height is added to `top`; the heading below
  // starts from the left edge at -width / 2.
  auto face = engine::RoundedRect::create(&parent, 0, top + height / 2, width, height,
                                          context.theme->tokens.radius.md);
  face->fill = engine::Paint::solid(ui::design::theme::color(*context.theme, "surface"));
  face->stroke = engine::Paint::solid(ui::design::theme::color(*context.theme, "border"));
  face->strokeWidth = 1;
  auto heading = engine::Text::create(&parent, {.text = title, .x = -width / 2 + 12, .y = top + 22,
                                                .font = engine::Font::bold(), .fontSize = 15});
  heading->anchorX = 0;
  heading->color = ui::design::theme::color(*context.theme, "text");
  return renderer::drawLegend(context, parent, top + 62, captions);
}

}  // namespace

double groupHeight(double width) { return renderer::isWide(width) ? 420 : 470; }

double muscleHeight(double width) { return renderer::isWide(width) ? 470 : 830; }

double height(const PlanChart* chart, double width) {
  if (!chart || chart->rowCount == 0) return 0;
  return groupHeight(width) + cardGap + muscleHeight(width);
}

double build(const BuildContext& context, double top, const PlanChart* chart, const std::optional<Captions>& captions) {
  const double total = height(chart, context.width);
  if (total == 0) return 0;
  // resolved fills in missing captions, so the titles can be dereferenced below.
  const auto texts = renderer::resolved(captions);
  auto& parent = *context.parent;
  const double chartWidth = context.width - 30;

  const double groupCard = groupHeight(context.width);
  double legend = card(context, top, groupCard, *texts.groupTitle, captions);
  // On a wide screen this is 420 - 40 - 18 - 78 - 24 = 260, so the chart spans top + 74 to top +
  // 334 and the totals follow at top + 382.
  double chartHeight = groupCard - 40 - legend - 78 - 24;
  renderer::drawGroupChart(context, parent, chart->group, 0, top + 56 + legend + chartHeight / 2, chartWidth,
                           chartHeight);
  renderer::drawGroupMeta(context, parent, chart->group, top + groupCard - 38, captions);

  const double muscleTop = top + groupCard + cardGap;
  const double muscleCard = muscleHeight(context.width);
  legend = card(context, muscleTop, muscleCard, *texts.muscleTitle, captions);
  const double chartTop = muscleTop + 56 + legend;
  if (renderer::isWide(context.width)) {
    chartHeight = muscleCard - 40 - legend - 72 - 28;
    renderer::drawMuscleChart(context, parent, chart->muscle, 0, chartTop + chartHeight / 2, chartWidth, chartHeight);
  } else {
    // With the narrow legend of 36 the room is 830 - 40 - 36 - 72 - 36 = 646. Two parts get (646 -
    // 12) / 2 = 317 each, the second starting 329 below the first; a model that was not cut takes
    // the whole room.
    const double room = muscleCard - 40 - legend - 72 - 36;
    const auto parts = muscle_model::portraitParts(chart->muscle);
    const double partHeight = parts.size() > 1 ? (room - 12) / 2 : room;
    for (std::size_t i = 0; i < parts.size(); ++i)
      renderer::drawMuscleChart(context, parent, parts[i], 0,
                                chartTop + static_cast<double>(i) * (partHeight + 12) + partHeight / 2, chartWidth,
                                partHeight);
  }
  renderer::drawMuscleMeta(context, parent, chart->muscle, muscleTop + muscleCard - 32, captions);
  return total;
}

}  // namespace zem::domains::training::muscle_charts::preview
