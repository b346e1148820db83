// The full chart of the history: five grid lines, a point per session with a touch circle, the
// session dates under the points and a tooltip for the point last tapped.
#include <algorithm>
#include <memory>

#include "domains/training/exercises/history_chart.hpp"
#include "domains/training/exercises/history_dialogs.hpp"
#include "domains/training/exercises/history_model.hpp"
#include "engine/local_time.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::history_dialogs {

namespace {

using dialog_panel::color;
using dialog_panel::label;
using dialog_panel::Panel;
using history_chart::Box;

// The touch circle is three times as wide as the dot, so a small point can still be hit with a
// finger.
constexpr double dotRadius = 6, touchRadius = 18;
// The lift and the lowest top refer to the tooltip's centre. With half a height of 34, a lift of
// 54 leaves 20 between the box and the point's centre, and 38 keeps the box 4 below the plot's
// top.
constexpr double tooltipWidest = 260, tooltipHeight = 68, tooltipLift = 54, tooltipLowestTop = 38;
constexpr std::size_t everyDateUpTo = 8;

// One holder is shared by the tap handlers of all points in a drawing; that is how a tap on one
// point can remove the tooltip opened by another.
struct Tooltip {
  std::shared_ptr<engine::Group> shown;  // removed by the next tap on a point
};

// What a tap on a point shows, copied out of the drawing that made the point.
struct PointTip {
  double value = 0, time = 0;
  std::string summary;
  engine::Point at;
};

void showTooltip(const dialog_panel::DrawingContext& context, const Panel& panel, const Box& plot,
                 const PointTip& point, Tooltip& tooltip) {
  // The old box must go before the holder is overwritten, or it would stay on the panel with
  // nothing left here to remove it by.
  if (tooltip.shown) tooltip.shown->removeSelf();
  auto box = engine::Group::create(panel.group.get());
  tooltip.shown = box;
  const double width = std::min(tooltipWidest, panel.width - 30);
  // Keeps the box 8 inside both panel edges: on a panel 400 wide it is 260 wide and its centre
  // stays between -62 and 62. As the width is at most the panel's less 30, the lower bound stays
  // below the upper one, which `std::clamp` requires.
  const double x = std::clamp(point.at.x, panel.left() + 8 + width / 2, -panel.left() - 8 - width / 2);
  // Near the top of the plot the box stops rising with the point and may cover it.
  const double y = std::max(point.at.y - tooltipLift, plot.top + tooltipLowestTop);
  auto face = engine::RoundedRect::create(box.get(), x, y, width, tooltipHeight, 8);
  face->fill = engine::Paint::solid(color(context, "surfaceRaised"));
  face->stroke = engine::Paint::solid(color(context, "border"));
  face->strokeWidth = 1;
  const double left = x - width / 2 + 10;
  label(context, *box, history_model::compactNumber(point.value), left, y - 20, 13, true, "text");
  label(context, *box, history_chart::dateText(point.time), left, y, 12, false, "text");
  label(context, *box, point.summary, left, y + 20, 12, false, "textMuted");
}

}  // namespace

void progressChartModal(const OverlayContext& context, const FrameMaker& frame, const Json& item,
                        const Json& history, const std::string& kind, std::function<void()> onClose) {
  const std::string title = webT(kind == "rm" ? "progress_editor.chart_rm" : "progress_editor.chart_tonnage") +
                            " — " + util::text_form::of(util::json_member::member(item, "caption"));
  const Panel panel = frame(title, onClose);
  auto& group = *panel.group;
  // The panel's origin is its centre, so `-panel.left()` is its right edge. The margins hold the
  // scale on the left and the dates and the button below.
  const Box plot{panel.left() + 58, panel.top() + 72, -panel.left() - 24, panel.bottom() - 58};
  // Placed before the check for data, so that the chart without data has its close button as well.
  dialog_panel::buttonRow(context, group, panel.bottom() - 27, {{webT("progress_editor.close"), "secondary", onClose}},
                          panel.width - 24);

  const auto points = history_chart::series(item, history, kind);
  double largest = 0;
  for (const auto& point : points) largest = std::max(largest, point.value);
  if (points.empty() || !(largest > 0)) {
    label(context, group, webT("progress_editor.no_data"), (plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2,
          14, false, "textMuted", 0.5);
    return;
  }
  for (double share : {1.0, 0.75, 0.5, 0.25, 0.0}) {
    const double y = history_chart::pointY(plot, largest * share, largest);
    auto grid = engine::Line::create(&group, {{plot.left, y}, {plot.right, y}});
    grid->strokeColor = color(context, "border");
    label(context, group, history_model::compactNumber(largest * share), plot.left - 6, y, 11, false, "textMuted", 1);
  }
  const engine::Color ink = history_chart::seriesColor(context, kind);
  std::vector<engine::Point> line;
  for (std::size_t i = 0; i < points.size(); ++i)
    line.push_back({history_chart::pointX(plot, i, points.size()), history_chart::pointY(plot, points[i].value, largest)});
  if (line.size() > 1) {
    auto path = engine::Line::create(&group, line);
    path->strokeColor = ink;
    path->strokeWidth = 3;
  }
  // Kept alive by the handlers below, which outlast this call.
  auto tooltip = std::make_shared<Tooltip>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    engine::Circle::create(&group, line[i].x, line[i].y, dotRadius)->fill = engine::Paint::solid(ink);
    // Up to 8 points all get a date; from 9 on just the first and the last do, to keep the texts
    // from running into each other.
    if (points.size() <= everyDateUpTo || i == 0 || i + 1 == points.size()) {
      const std::string date = points[i].time > 0 ? engine::local_time::format(static_cast<std::int64_t>(points[i].time),
                                                                               history_model::axisDatePattern)
                                                  : "—";
      label(context, group, date, line[i].x, plot.bottom + 14, 10, false, "textMuted", 0.5);
    }
    // Nearly transparent: it is there to take the tap, while the dot drawn above shows the point.
    auto touch = engine::Circle::create(&group, line[i].x, line[i].y, touchRadius);
    touch->alpha = 0.01;
    const dialog_panel::DrawingContext drawing = context;
    // The summary is worked out now, while `history` is at hand; `session` points into that
    // document, which may be gone or changed by the time of a tap.
    const PointTip tip{points[i].value, points[i].time, history_chart::summaryLine(item, history, *points[i].session),
                       line[i]};
    // A shared pointer in the handler would close a ring from group to circle to handler and back
    // to the group, and the panel would never be freed.
    std::weak_ptr<engine::Group> shownOn = panel.group;  // the panel owns the touch circle
    dialog_panel::onTap(touch, [drawing, shownOn, width = panel.width, height = panel.height, plot, tip,
                                tooltip] {
      // If the panel is already gone, the tap does nothing. Otherwise the panel is put together
      // again from the locked group and the copied size.
      if (auto group = shownOn.lock()) showTooltip(drawing, {group, width, height}, plot, tip, *tooltip);
    });
  }
}

}  // namespace zem::domains::training::exercises::history_dialogs
