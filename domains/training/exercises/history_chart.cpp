/*
 * Turns an exercise's stored sessions into chart points and draws the small chart card, along with
 * the date and summary texts that the dialogs share. Drawing runs one way: `series` makes the
 * points, their largest value sets the scale, and `pointX` and `pointY` place them in a plot box.
 * The full chart goes through the same steps, so a change to the scaling here moves both charts.
 * Nothing is kept between calls.
 */
#include "domains/training/exercises/history_chart.hpp"

#include <algorithm>
#include <cmath>

#include "domains/training/exercises/history_model.hpp"
#include "engine/local_time.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/json_member.hpp"

namespace zem::domains::training::exercises::history_chart {

namespace {

using dialog_panel::color;
using dialog_panel::label;
using util::json_member::member;

// The inset serves as the left and the top margin alike: on the left it leaves room for the
// scale's numbers, on top for the icon and title centred 18 below the card's edge.
constexpr double miniPlotInset = 38, miniPlotRight = 10, miniPlotBottom = 15;
constexpr double viewIconSize = 19, viewTouchSize = 36;

}  // namespace

std::vector<Point> series(const Json& item, const Json& history, const std::string& kind) {
  std::vector<Point> points;
  const Json& sessions = member(history, "sessions");
  if (!sessions.is_array()) return points;
  const double body = history_model::bodyWeightOf(history);
  for (const Json& session : sessions) {
    const auto summary = history_model::summarise(session, item, body);
    // Each point keeps the address of its session inside `history`, so the points may be used only
    // while that document lives unchanged.
    points.push_back({kind == "rm" ? summary.estimate : summary.volume, history_model::sessionTime(session), &session});
  }
  return points;
}

engine::Color seriesColor(const dialog_panel::DrawingContext& context, const std::string& kind) {
  return kind == "rm" ? color(context, "primary") : tonnageGreen;
}

double pointX(const Box& plot, std::size_t i, std::size_t n) {
  // With one point the division below would be by zero. Otherwise the ends sit on the box's edges:
  // 4 points over 40 to 340 land on 40, 140, 240 and 340.
  if (n <= 1) return (plot.left + plot.right) / 2;
  return plot.left + (plot.right - plot.left) * static_cast<double>(i) / static_cast<double>(n - 1);
}

double pointY(const Box& plot, double value, double largest) {
  // Zero lies on the box's bottom and the largest value on its top, as y grows downwards: in a box
  // from 100 to 200, 60 of 80 gives 200 - 100 * 0.75 = 125.
  return plot.bottom - (plot.bottom - plot.top) * (largest > 0 ? value / largest : 0);
}

void miniChart(const dialog_panel::DrawingContext& context, engine::Group& parent, const Box& card,
               const std::string& kind, const Json& item, const Json& history, std::function<void()> onView) {
  const double width = card.right - card.left, height = card.bottom - card.top;
  auto face = engine::RoundedRect::create(&parent, card.left + width / 2, card.top + height / 2, width, height, 10);
  face->fill = engine::Paint::solid(color(context, "surfaceRaised"));
  face->stroke = engine::Paint::solid(color(context, "border"));
  face->strokeWidth = 1;
  const double headY = card.top + 18;
  dialog_panel::iconButton(context, parent, "btn_view.png", card.left + 18, headY, viewIconSize, viewTouchSize,
                           std::move(onView));
  label(context, parent, webT(kind == "rm" ? "progress_editor.chart_rm" : "progress_editor.chart_tonnage"),
        card.left + 34, headY, 12, true, "text");

  const auto points = series(item, history, kind);
  double largest = 0;
  for (const auto& point : points) largest = std::max(largest, point.value);
  const Box plot{card.left + miniPlotInset, card.top + miniPlotInset, card.right - miniPlotRight,
                 card.bottom - miniPlotBottom};
  // Sessions that all come to zero count as no data too, since there is nothing to scale by. The
  // card and its view icon are already drawn, so the full chart can still be opened.
  if (points.empty() || !(largest > 0)) {
    label(context, parent, webT("progress_editor.no_data"), card.left + width / 2, (plot.top + plot.bottom) / 2, 12,
          false, "textMuted", 0.5);
    return;
  }
  for (double share : {1.0, 0.5, 0.0}) {
    const double y = pointY(plot, largest * share, largest);
    auto grid = engine::Line::create(&parent, {{plot.left, y}, {plot.right, y}});
    grid->strokeColor = color(context, "border");
    label(context, parent, history_model::compactNumber(largest * share), plot.left - 4, y, 9, false, "textMuted", 1);
  }
  const engine::Color ink = seriesColor(context, kind);
  std::vector<engine::Point> line;
  for (std::size_t i = 0; i < points.size(); ++i)
    line.push_back({pointX(plot, i, points.size()), pointY(plot, points[i].value, largest)});
  if (line.size() > 1) {
    auto path = engine::Line::create(&parent, line);
    path->strokeColor = ink;
    path->strokeWidth = 2;
  }
  for (const auto& point : line) engine::Circle::create(&parent, point.x, point.y, 3)->fill = engine::Paint::solid(ink);
}

std::string dateText(double time) {
  // Written as a negation so that zero, negative times and NaN all give the missing-date text and
  // none reaches the cast.
  if (!(time > 0)) return webT("progress_editor.date_missing");
  return engine::local_time::format(static_cast<std::int64_t>(time), history_model::cardDatePattern);
}

std::string summaryLine(const Json& item, const Json& history, const Json& session) {
  const auto summary = history_model::summarise(session, item, history_model::bodyWeightOf(history));
  return webT("progress_editor.best_set", {{"value", summary.bestSet}}) + " · " +
         webT("progress_editor.sets_count", {{"count", history_model::numberText(summary.sets)}});
}

}  // namespace zem::domains::training::exercises::history_chart
