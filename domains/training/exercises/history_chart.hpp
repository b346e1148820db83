#pragma once
// The history's charts: a value per session (best estimate or volume) plotted over a box, as the
// list's mini charts and as the full chart with a tooltip on every point.
#include <functional>
#include <string>
#include <vector>

#include "domains/training/exercises/dialog_panel.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::exercises::history_chart {

inline constexpr engine::Color tonnageGreen{0.08, 0.72, 0.48, 1};

struct Point {
  double value = 0;
  double time = 0;  // 0: no date
  const Json* session = nullptr;
};
// One point per session in stored order; kind "rm" the best estimate, else the volume.
std::vector<Point> series(const Json& item, const Json& history, const std::string& kind);
engine::Color seriesColor(const dialog_panel::DrawingContext& context, const std::string& kind);

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};
// x of point i of n across the box (a single point in the middle) and y of a value.
double pointX(const Box& plot, std::size_t i, std::size_t n);
double pointY(const Box& plot, double value, double largest);

// The list's mini chart in a card; onView is the view icon.
void miniChart(const dialog_panel::DrawingContext& context, engine::Group& parent, const Box& card,
               const std::string& kind, const Json& item, const Json& history, std::function<void()> onView);

// The card's date text as the list shows it ("%d.%m.%Y %H:%M", or the missing-date text).
std::string dateText(double time);
// "Best set: 10@60 · Sets: 3".
std::string summaryLine(const Json& item, const Json& history, const Json& session);

}  // namespace zem::domains::training::exercises::history_chart
