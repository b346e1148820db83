/*
 * Draws the individual muscle chart and its totals into the frame that load_page provides. A wide
 * page gets one chart, while a narrow one stacks the parts the controller splits the data into.
 * height() and build() pass the same sizes to load_page::layout, so both rest on one calculation.
 */
#include "domains/training/graphs/muscle/screen.hpp"

#include "domains/training/graphs/load_page.hpp"
#include "domains/training/graphs/muscle/model.hpp"
#include "domains/training/muscle_charts/renderer.hpp"

namespace zem::domains::training::graphs::muscle::screen {

namespace {

namespace renderer = muscle_charts::renderer;

// The narrow card is much the taller, 778 against 424, because it may have to hold two charts.
constexpr load_page::Sizes sizes{"muscle_charts.muscle.heading", "muscle_charts.muscle.hint", 424, 778};
constexpr double metaFromBottom = 32;
constexpr double wideRoom = 72 + 28, narrowRoom = 72 + 36, partGap = 12;

}  // namespace

double height(page_callbacks::Controller& controller, double width) {
  return load_page::layout(controller, width, sizes).height;
}

void build(const page_callbacks::BuildContext& context, page_callbacks::Controller& controller,
           const page_callbacks::Callbacks& callbacks) {
  const auto layout = load_page::layout(controller, context.width, sizes);
  const auto card = load_page::build(context, controller, callbacks, layout);
  const double chartWidth = context.width - 30;
  const model::MuscleModel data = controller.muscleData();
  if (layout.wide) {
    const double chartHeight = layout.chartHeight - card.legend - wideRoom;
    renderer::drawMuscleChart(context, card.group, data, 0, card.areaTop + chartHeight / 2, chartWidth, chartHeight);
  } else {
    // A long muscle list splits into two charts, one above the other.
    const double available = layout.chartHeight - card.legend - narrowRoom;
    // Any count above one halves the room, so the stack fits only while there are at most two
    // parts. With a legend of 20, 778 - 20 - 108 = 650 is available, and two parts get (650 - 12)
    // / 2 = 319 each.
    const auto parts = controller.musclePortraitParts(data);
    const double partHeight = parts.size() > 1 ? (available - partGap) / 2 : available;
    // Tracks the top edge of the next part; the chart is placed by its centre, so half the part's
    // height is added when drawing.
    double y = card.areaTop;
    for (const auto& part : parts) {
      renderer::drawMuscleChart(context, card.group, part, 0, y + partHeight / 2, chartWidth, partHeight);
      y += partHeight + partGap;
    }
  }
  // The totals are the whole plan's, also under a split chart.
  renderer::drawMuscleMeta(context, card.group, data, layout.chartHeight / 2 - metaFromBottom, std::nullopt);
}

}  // namespace zem::domains::training::graphs::muscle::screen
