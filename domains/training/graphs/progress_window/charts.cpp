/*
 * Draws two kinds of percent chart over steps: a corridor with its mean, and the values of a
 * single exercise. Both follow the same path: they stop with a text if there are no steps, fit one
 * Axes to the data and the limits, then paint grid, lines, dots and step labels through it. The
 * emptiness check has to come first, since the axes and labels read the first and last step. Data
 * needed by a tap is copied or shared into the dots' callbacks, because taps come after the
 * drawing has returned.
 */
#include "domains/training/graphs/progress_window/charts.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "i18n/runtime/message_lookup.hpp"
#include "src/util/fixed_decimals.hpp"

namespace zem::domains::training::graphs::progress_window::charts {

namespace {

using chart_marks::withAlpha;

// The left margin holds the percent labels and the bottom one the step numbers, both of which are
// drawn outside the plot box.
constexpr double marginLeft = 44, marginRight = 14, marginTop = 14, marginBottom = 28;
constexpr double dotRadius = 3.8, dotTapRadius = 15;

engine::Color muted(const BuildContext& context, double alpha = 1) {
  return withAlpha(ui::design::theme::color(*context.theme, "textMuted"), alpha);
}

// The plot box and its two scales.
struct Axes {
  // The members up to height are filled by position in axesOver, so their order must not change.
  double left = 0, top = 0, width = 0, height = 0;
  double first = 1, last = 1;  // steps
  double low = 0, high = 1;    // percent

  // Gives each step a slot of equal width and returns its centre. Steps 1 to 4 make four slots,
  // with step 1 at an eighth of the width; a single step lands in the middle, and the divisor
  // never falls to 0 while last is at least first.
  double x(double step) const { return left + (step - first + 0.5) / (last - first + 1) * width; }
  // Flipped because y grows downwards. It relies on high being greater than low, which the padding
  // in axesOver provides.
  double y(double value) const { return top + height - (value - low) / (high - low) * height; }
  double right() const { return left + width; }
  double bottom() const { return top + height; }
  bool inside(double value) const { return value >= low && value <= high; }
};

// Needs at least one step. The range covers the finite values of the given lists and the limits
// that are set, so a limit far from the data widens the scale rather than falling outside it.
Axes axesOver(const Area& area, const std::vector<int>& xs, std::initializer_list<const std::vector<double>*> values,
              const Limits& limits) {
  Axes axes{area.left + marginLeft, area.top + marginTop, std::max(80.0, area.width - marginLeft - marginRight),
            std::max(80.0, area.height - marginTop - marginBottom)};
  axes.first = xs.front();
  axes.last = xs.back();
  std::optional<double> low, high;
  auto take = [&](double value) {
    // A single NaN or infinity would otherwise spoil the scale for the whole chart.
    if (!std::isfinite(value)) return;
    low = std::min(low.value_or(value), value);
    high = std::max(high.value_or(value), value);
  };
  // for_each works on a copy of the lambda, but its captures are references, so low and high are
  // still updated.
  for (const auto* list : values) std::for_each(list->begin(), list->end(), take);
  for (const auto& limit : {limits.min, limits.max}) {
    if (limit) take(*limit);
  }
  // With no finite value at all the range falls back to 0 to 1.
  const double lo = low.value_or(0), hi = high.value_or(1);
  // A tenth of the range is added at both ends, and at least 0.1. Values from 0 to 5 give -0.5 to
  // 5.5, and a lone value of 2 gives 1.9 to 2.1, so the range never collapses to zero height.
  const double pad = 0.1 * std::max(1.0, hi - lo);
  axes.low = lo - pad;
  axes.high = hi + pad;
  return axes;
}

// The grid with its labels, the current limits and the zero line.
void drawAxes(const BuildContext& context, const Axes& axes, const Limits& limits) {
  engine::Group& parent = *context.parent;
  const engine::Color grid = muted(context, context.theme->name == "dark" ? 0.22 : 0.16);
  for (int i = 0; i <= 4; ++i) {
    const double value = axes.low + (axes.high - axes.low) * i / 4, y = axes.y(value);
    chart_marks::polyline(parent, {{axes.left, y}, {axes.right(), y}}, 1, grid);
    chart_marks::text(parent, {.text = util::fixed_decimals::of(value, 1) + "%",
                               .x = axes.left - 6,
                               .y = y,
                               .size = 9,
                               .color = muted(context),
                               .anchorX = 1});
  }
  for (const auto& [limit, color] : {std::pair{limits.min, minColor}, std::pair{limits.max, maxColor}}) {
    // The range already includes finite limits, so the check in practice drops a limit that is not
    // a finite number.
    if (!limit || !axes.inside(*limit)) continue;
    chart_marks::horizontalDashes(parent, axes.left, axes.right(), axes.y(*limit), 5, 4, 1.1, color);
  }
  // The zero line is drawn only when the range reaches it; the scale is not stretched to include
  // zero.
  if (axes.inside(0)) {
    chart_marks::polyline(parent, {{axes.left, axes.y(0)}, {axes.right(), axes.y(0)}}, 1, muted(context, 0.45));
  }
}

void drawStepLabels(const BuildContext& context, const Axes& axes, const std::vector<int>& xs) {
  // The span runs between the centres of the first and last step, not over the plot's width. The
  // results are positions in xs, not step numbers.
  for (std::size_t i : labelledSteps(xs.size(), axes.x(xs.back()) - axes.x(xs.front()))) {
    chart_marks::text(*context.parent, {.text = std::to_string(xs[i]),
                                        .x = axes.x(xs[i]),
                                        .y = axes.bottom() + 11,
                                        .size = 9,
                                        .color = muted(context),
                                        .anchorX = 0.5});
  }
}

// Answers whether the chart has steps; without, it shows the empty-chart text.
bool hasSteps(const BuildContext& context, const Area& area, const std::vector<int>& xs) {
  // Callers must return on false, because axesOver and drawStepLabels take the front and back of
  // the list.
  if (!xs.empty()) return true;
  chart_marks::text(*context.parent, {.text = webT("gwndprg.no_chart_data"),
                                      .x = area.left + area.width / 2,
                                      .y = area.top + area.height / 2,
                                      .size = 12,
                                      .color = muted(context),
                                      .width = area.width - 30,
                                      .anchorX = 0.5,
                                      .align = engine::TextAlign::center});
  return false;
}

std::vector<engine::Point> pointsOf(const Axes& axes, const std::vector<int>& xs, const std::vector<double>& values) {
  std::vector<engine::Point> points;
  for (std::size_t i = 0; i < std::min(xs.size(), values.size()); ++i) points.push_back({axes.x(xs[i]), axes.y(values[i])});
  return points;
}

// A dot per point; a tap hands onPoint the point that `pointAt` makes of the dot's index.
void dots(const BuildContext& context, const std::vector<engine::Point>& points, const char* kind, const Json& record,
          const OnPoint& onPoint, std::function<Json(std::size_t)> pointAt) {
  // All dots share one copy of the record and of pointAt, kept alive by their callbacks. kind is
  // captured as a bare pointer, so it has to outlive the dots; the callers here pass string
  // literals.
  auto shared = std::make_shared<const std::pair<Json, std::function<Json(std::size_t)>>>(record, std::move(pointAt));
  for (std::size_t i = 0; i < points.size(); ++i) {
    chart_marks::tappableDot(*context.parent, points[i].x, points[i].y, dotRadius, dotTapRadius, valueColor,
                             [shared, i, kind, onPoint] {
                               if (onPoint) onPoint(kind, shared->first, shared->second(i));
                             });
  }
}

// The corridor as one shape: along the high edge and back along the low one, at least 1 high at
// every step, so a corridor of one value still shows as a thin band.
void drawBand(const BuildContext& context, const Axes& axes, const Corridor& corridor) {
  const std::size_t n = std::min({corridor.xs.size(), corridor.ylo.size(), corridor.yhi.size()});
  // One step has no width to fill, so a corridor needs two.
  if (n < 2) return;
  std::vector<engine::Point> outline(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    const double x = axes.x(corridor.xs[i]), low = axes.y(corridor.ylo[i]), high = axes.y(corridor.yhi[i]);
    const double middle = (low + high) / 2, half = std::max(1.0, std::fabs(low - high)) / 2;
    outline[i] = {x, middle - half};
    // Fills the low edge from the end of the list so that the outline runs round the shape without
    // crossing itself. With three steps the high edge takes 0, 1, 2 and the low edge 5, 4, 3.
    outline[2 * n - 1 - i] = {x, middle + half};
  }
  chart_marks::area(*context.parent, outline, withAlpha(bandColor, bandOpacity));
}

}  // namespace

// Chooses which steps get a label: at least 65 of span is reckoned for each, but never fewer than
// five are planned for. With 24 steps over 650 there is room for 10, so every third is taken, 0 to
// 21, and the last, 23, is added. That final label can therefore stand closer to its neighbour
// than the rest.
std::vector<std::size_t> labelledSteps(std::size_t count, double span) {
  std::vector<std::size_t> steps;
  if (count == 0) return steps;
  const double room = std::max(5.0, std::floor(span / 65));
  const std::size_t every = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(static_cast<double>(count) / room)));
  for (std::size_t i = 0; i < count; i += every) steps.push_back(i);
  if (steps.back() != count - 1) steps.push_back(count - 1);
  return steps;
}

void windowChart(const BuildContext& page, const Area& area, const Corridor& corridor, const Limits& limits,
                 bool smoothed, const Json& record, const OnPoint& onPoint) {
  const BuildContext context = chart_marks::layer(page);
  if (!hasSteps(context, area, corridor.xs)) return;
  // The scale is fitted to the unsmoothed mean in both modes, so toggling the smoothing does not
  // rescale the chart.
  const Axes axes = axesOver(area, corridor.xs, {&corridor.ylo, &corridor.yhi, &corridor.ymean}, limits);
  drawAxes(context, axes, limits);
  drawBand(context, axes, corridor);
  chart_marks::polyline(*context.parent, pointsOf(axes, corridor.xs, corridor.yhi), 1, trendColor);
  chart_marks::polyline(*context.parent, pointsOf(axes, corridor.xs, corridor.ylo), 1, trendColor);
  // Shared with the dots' callback, so the value reported on a tap is the one drawn, smoothed or
  // not.
  auto mean = std::make_shared<const std::vector<double>>(smoothed ? model::sma(corridor.ymean, 3) : corridor.ymean);
  const auto meanPoints = pointsOf(axes, corridor.xs, *mean);
  chart_marks::polyline(*context.parent, meanPoints, smoothed ? 1.9 : 1.4, valueColor);
  // Reports 0 for an edge list that is shorter than the mean.
  auto at = [](const std::vector<double>& values, std::size_t i) { return i < values.size() ? values[i] : 0; };
  // step can be indexed directly, since pointsOf makes no more points than there are steps.
  dots(context, meanPoints, "window", record, onPoint,
       [step = corridor.xs, low = corridor.ylo, high = corridor.yhi, mean, smoothed, at](std::size_t i) {
         Json point{{"step", step[i]}, {"low", at(low, i)}, {"high", at(high, i)}, {"mean", at(*mean, i)}};
         // The tooltip names a smoothed mean by the value it reads from `smooth`.
         if (smoothed) point["smooth"] = at(*mean, i);
         return point;
       });
  drawStepLabels(context, axes, corridor.xs);
}

void exerciseChart(const BuildContext& page, const Area& area, const model::ExerciseChart& exercise,
                   const Limits& limits, const Json& record, const OnPoint& onPoint) {
  const BuildContext context = chart_marks::layer(page);
  if (!hasSteps(context, area, exercise.xs)) return;
  const Axes axes = axesOver(area, exercise.xs, {&exercise.ys}, limits);
  drawAxes(context, axes, limits);
  // The smoothed trend needs two values to form a line, and is drawn first so that the exercise's
  // own line and dots lie over it.
  if (exercise.ys.size() >= 2) {
    chart_marks::polyline(*context.parent, pointsOf(axes, exercise.xs, model::sma(exercise.ys, 3)), 1.2, trendColor);
  }
  const auto points = pointsOf(axes, exercise.xs, exercise.ys);
  chart_marks::polyline(*context.parent, points, 1.8, valueColor);
  // Both lists are copied into the callback. There is a dot only where both have an entry, so
  // neither index can run past the end.
  dots(context, points, "single", record, onPoint, [step = exercise.xs, values = exercise.ys](std::size_t i) {
    return Json{{"session", step[i]}, {"value", values[i]}};
  });
  drawStepLabels(context, axes, exercise.xs);
}

}  // namespace zem::domains::training::graphs::progress_window::charts
