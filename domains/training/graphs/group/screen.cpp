/*
 * Draws the muscle-group chart and its totals into the frame that load_page provides. height() and
 * build() pass the same sizes to load_page::layout, so the height a page asks for and its drawing
 * rest on one calculation.
 */
#include "domains/training/graphs/group/screen.hpp"

#include "domains/training/graphs/group/model.hpp"
#include "domains/training/graphs/load_page.hpp"
#include "domains/training/muscle_charts/renderer.hpp"

namespace zem::domains::training::graphs::group::screen {

namespace {

namespace renderer = muscle_charts::renderer;

constexpr load_page::Sizes sizes{"muscle_charts.group.heading", "muscle_charts.group.hint", 374, 418};
constexpr double chartRoom = 78 + 24, metaFromBottom = 38;

}  // namespace

double height(page_callbacks::Controller& controller, double width) {
  return load_page::layout(controller, width, sizes).height;
}

void build(const page_callbacks::BuildContext& context, page_callbacks::Controller& controller,
           const page_callbacks::Callbacks& callbacks) {
  const auto layout = load_page::layout(controller, context.width, sizes);
  const auto card = load_page::build(context, controller, callbacks, layout);
  // What the legend and the fixed room leave over: a wide card with a legend of 20 gives 374 - 20
  // - 102 = 252.
  const double chartHeight = layout.chartHeight - card.legend - chartRoom;
  const model::GroupModel data = controller.groupData();
  renderer::drawGroupChart(context, card.group, data, 0, card.areaTop + chartHeight / 2, context.width - 30, chartHeight);
  // The card's origin is its centre, so half its height is the bottom edge; in a wide card the
  // totals sit at 187 - 38 = 149.
  renderer::drawGroupMeta(context, card.group, data, layout.chartHeight / 2 - metaFromBottom, std::nullopt);
}

}  // namespace zem::domains::training::graphs::group::screen
