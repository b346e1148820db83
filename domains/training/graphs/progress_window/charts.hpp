#pragma once
// The two charts of the progress window page. The window chart draws a corridor (a low and a
// high percentile and the mean per step) as a band between its edges with the mean line; the
// exercise chart draws one exercise's percent changes with their trailing mean. Both share the
// axes: a scale over every charted value and the current limits, a labelled grid, the limits as
// dashed lines, the zero line and thinned step labels. Every dot takes taps.
#include <functional>
#include <optional>
#include <vector>

#include "domains/training/graphs/chart_marks.hpp"
#include "domains/training/graphs/progress_window/model.hpp"
#include "engine/json.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::graphs::progress_window::charts {

using features::shell::domain::BuildContext;

// The same in both themes; the legend shows them too.
inline constexpr engine::Color valueColor = chart_marks::rgb(0x60A5FA);  // changes and means
inline constexpr engine::Color trendColor = chart_marks::rgb(0x9CA3AF);  // smoothed trend, corridor edges
inline constexpr engine::Color minColor = chart_marks::rgb(0xEF4444);    // current minimum
inline constexpr engine::Color maxColor = chart_marks::rgb(0x22C55E);    // current maximum
inline constexpr engine::Color bandColor = chart_marks::rgb(0xA855F7);   // the corridor, at bandOpacity
inline constexpr double bandOpacity = 0.16;

// In the build context's parent.
struct Area {
  double left = 0, top = 0, width = 0, height = 0;
};

struct Corridor {
  const std::vector<int>& xs;
  const std::vector<double>&ylo, &yhi, &ymean;
};

// The cluster's current limits in percent; none on the overall chart.
struct Limits {
  std::optional<double> min, max;
};

// kind "window" or "single", the charted record, the tapped point.
using OnPoint = std::function<void(const std::string& kind, const Json& series, const Json& point)>;

// `record` goes to onPoint with every tapped dot ({step, low, high, mean}, and the drawn mean
// again as `smooth` when the mean is smoothed).
void windowChart(const BuildContext& context, const Area& area, const Corridor& corridor, const Limits& limits,
                 bool smoothed, const Json& record, const OnPoint& onPoint);
// A tapped dot gives {session, value}.
void exerciseChart(const BuildContext& context, const Area& area, const model::ExerciseChart& exercise,
                   const Limits& limits, const Json& record, const OnPoint& onPoint);

// The 0-based steps that carry a label: every m-th from the first and the last, with
// m = max(1, ⌈n / max(5, ⌊span / 65⌋)⌉) for n steps spread over `span` units.
std::vector<std::size_t> labelledSteps(std::size_t count, double span);

}  // namespace zem::domains::training::graphs::progress_window::charts
