/*
 * Turns session positions and values into the shapes of one chart. `plotBox` takes the insets off
 * the chart, `scale` fixes the ranges for that box, and the drawing functions map through that one
 * `Scale`, so grid, boundaries, levels and labels line up. `polyline` and `dots` take points that
 * are already mapped, in the parent's coordinates. Nothing is kept between calls except the dots'
 * shared outline; what a tap needs lives in the listener that `dots` attaches. Lists of positions
 * must ascend, since only their ends are read for the range.
 */
#include "domains/training/graphs/series_plot.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "domains/training/exercises/screen_parts.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::graphs::series_plot {

namespace {

using exercises::screen::parts::color;
using exercises::screen::parts::label;

constexpr double smallestPlot = 80;
constexpr double dotRadius = 3.8, tapRadius = 15;
constexpr double labelSize = 9, labelPitch = 65;
constexpr int fewestLabels = 5;

// Replaces the colour's own alpha instead of scaling it.
engine::Color faint(engine::Color color) { return {color.r, color.g, color.b, 0.55}; }

// A straight dashed line as one filled outline, so that a line of many dashes is one object to
// build and paint: down one side of each dash and back along the other, the dashes joined by
// slivers of no width on one side, which the even-odd fill leaves empty.
void dashed(engine::Group& parent, engine::Point from, engine::Point to, engine::Color color, double strokeWidth,
            double dash, double gap) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  // A line of no length has no direction to divide by; written this way the test also stops NaN.
  if (!(length > 0)) return;
  const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
  // The normal to the line, half a stroke long, so sides -1 and 1 are the two edges of the dash.
  const double nx = -uy * strokeWidth / 2, ny = ux * strokeWidth / 2;
  auto along = [&](double at, double side) { return engine::Point{from.x + ux * at + nx * side, from.y + uy * at + ny * side}; };
  std::vector<engine::Point> outline;
  outline.reserve(4 * static_cast<std::size_t>(std::ceil(length / (dash + gap))));
  // `dash + gap` must be positive or the loop never ends. A length of 100 with 8 and 4 gives nine
  // dashes, the last cut to 96..100.
  for (double at = 0; at < length; at += dash + gap) {
    const double end = std::min(length, at + dash);
    // The order matters: each dash starts and ends on side -1, so the join to the next runs along
    // that edge. Ending on side 1 would draw the join across the gap.
    outline.insert(outline.end(), {along(at, -1), along(at, 1), along(end, 1), along(end, -1)});
  }
  // The polygon takes its vertices around the centre of their box, which it is placed at.
  const auto [left, right] = std::minmax_element(outline.begin(), outline.end(),
                                                 [](engine::Point a, engine::Point b) { return a.x < b.x; });
  const auto [top, bottom] = std::minmax_element(outline.begin(), outline.end(),
                                                 [](engine::Point a, engine::Point b) { return a.y < b.y; });
  // `left`, `right`, `top` and `bottom` point into `outline`, so the centre must be worked out
  // before the vector is moved away.
  const engine::Point centre{(left->x + right->x) / 2, (top->y + bottom->y) / 2};
  auto shape = engine::Polygon::create(&parent, centre.x, centre.y, std::move(outline));
  shape->fill = engine::Paint::solid(color);
}

}  // namespace

// Divides by the range, which `scale` keeps above zero. A single session at 7 has the range 6.5 to
// 7.5 and so lands in the middle of the plot.
double Scale::x(double position) const {
  return plot.left + (position - xMin) / (xMax - xMin) * plot.width;
}

// Screen y grows downwards, so the value is measured up from the bottom edge. Values outside the
// range aren't clamped and land outside the plot; `holds` tells a caller beforehand.
double Scale::y(double value) const {
  return plot.top + plot.height - (value - yMin) / (yMax - yMin) * plot.height;
}

// The minimum wins over the chart's own size: a chart 100 wide with the default insets leaves 42,
// gets 80, and so its plot runs past the right inset.
Box plotBox(const Box& chart, const Insets& insets) {
  return {chart.left + insets.left, chart.top + insets.top,
          std::max(smallestPlot, chart.width - insets.left - insets.right),
          std::max(smallestPlot, chart.height - insets.top - insets.bottom)};
}

Scale scale(const Box& plot, const std::vector<int>& xs, double yMin, double yMax) {
  Scale s;
  s.plot = plot;
  // Without positions the default range 0 to 1 stays, so mapping still divides by a nonzero width.
  if (!xs.empty()) {
    s.xMin = xs.front() - 0.5;
    s.xMax = xs.back() + 0.5;
  }
  s.yMin = yMin;
  // A flat series would give an empty range and a division by zero; 100 to 100 becomes 100 to 101.
  s.yMax = yMax > yMin ? yMax : yMin + 1;
  return s;
}

void gridLines(const BuildContext& context, engine::Group& parent, const Scale& scale,
               const std::function<std::string(double value)>& labelOf) {
  const engine::Color ink = faint(color(context, "border"));
  // Both ends are included, so a range of 60 to 100 is labelled 60, 70, 80, 90 and 100.
  for (int quarter = 0; quarter <= 4; ++quarter) {
    const double value = scale.yMin + (scale.yMax - scale.yMin) * quarter / 4;
    const double y = scale.y(value);
    auto line = engine::Line::create(&parent, {{scale.plot.left, y}, {scale.plot.left + scale.plot.width, y}});
    line->strokeColor = ink;
    label(context, parent, labelOf(value), scale.plot.left - 6, y, labelSize, false, "textMuted", 1);
  }
}

std::vector<double> microcycleBoundaries(const std::vector<int>& xs, const std::string& micro) {
  const double read = std::floor(util::lenient_number::readDouble(Json(micro)).value_or(1));
  const double length = std::isfinite(read) ? read : 1;
  // Lengths of 1 or less must leave here: the loop below would never end with zero or a negative
  // step.
  if (xs.empty() || length <= 1 || length > static_cast<double>(xs.size())) return {};
  std::vector<double> at;
  // Counts from the newest session, so a short group falls at the old end. Positions 1 to 10 with
  // a length of 4 give 10.5, 6.5 and 2.5; the next, -1.5, lies before the first session.
  for (double x = xs.back() + 0.5; x > xs.front() - 0.5; x -= length) at.push_back(x);
  return at;
}

void microcycles(engine::Group& parent, const Scale& scale, const std::vector<int>& xs, const std::string& micro,
                 double strokeWidth) {
  for (double position : microcycleBoundaries(xs, micro)) {
    const double x = scale.x(position);
    dashed(parent, {x, scale.plot.top}, {x, scale.plot.top + scale.plot.height}, microcycleColor, strokeWidth, 8, 4);
  }
}

void level(engine::Group& parent, const Scale& scale, double value, engine::Color color, double strokeWidth,
           double dash, double gap) {
  // The value isn't checked against the range, so one outside it draws its line outside the plot.
  const double y = scale.y(value);
  dashed(parent, {scale.plot.left, y}, {scale.plot.left + scale.plot.width, y}, color, strokeWidth, dash, gap);
}

void polyline(engine::Group& parent, const std::vector<engine::Point>& points, engine::Color color, double strokeWidth) {
  // A single session has no line and shows only as its dot.
  if (points.size() < 2) return;
  auto line = engine::Line::create(&parent, points);
  line->strokeColor = color;
  line->strokeWidth = strokeWidth;
}

std::optional<std::size_t> nearest(const std::vector<engine::Point>& points, engine::Point at, double radius) {
  std::optional<std::size_t> found;
  double best = radius;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double distance = std::hypot(points[i].x - at.x, points[i].y - at.y);
    // A point exactly at the radius still counts, and of two equally near points the later one
    // wins. That is also the one drawn later by `dots`.
    if (distance <= best) {
      best = distance;
      found = i;
    }
  }
  return found;
}

void dots(engine::Group& parent, const Scale& scale, const std::vector<engine::Point>& points,
          const std::function<engine::Color(std::size_t)>& colorOf, std::function<void(std::size_t)> onTap) {
  // At this size an octagon reads as a disc and paints at a fraction of a curve's cost. Its
  // vertices are worked out once: a chart page places hundreds of dots on every redraw.
  static const std::vector<engine::Point> octagon = [] {
    // Made without a parent, only to read its vertices, which lie around 0, 0 and so fit any dot's
    // centre.
    auto model = engine::Polygon::regular(nullptr, 0, 0, 8, dotRadius);
    return model->vertices;
  }();
  for (std::size_t i = 0; i < points.size(); ++i)
    engine::Polygon::create(&parent, points[i].x, points[i].y, octagon)->fill = engine::Paint::solid(colorOf(i));
  // One target over the plot and a dot's reach past it stands for a target around every dot.
  auto hit = engine::Rect::create(&parent, scale.plot.left + scale.plot.width / 2, scale.plot.top + scale.plot.height / 2,
                                  scale.plot.width + 2 * tapRadius, scale.plot.height + 2 * tapRadius);
  // Not painted, but still receives touches.
  hit->isVisible = false;
  hit->isHitTestable = true;
  hit->name = "graphs.points";
  // The rectangle holds its listener, so a strong pointer to it in there would be a cycle that
  // never frees either.
  std::weak_ptr<engine::Rect> weak = hit;
  // The listener keeps its own copy of the points, as the caller's list may be gone by the time of
  // a tap. The tracker is shared so that its state lasts from one touch event to the next.
  hit->addEventListener("touch", [weak, points, tracker = std::make_shared<ui::controls::tap_tracker::TapTracker>(12),
                                  onTap = std::move(onTap)](const engine::Event& event) {
    auto area = weak.lock();
    if (!area) return true;
    // Comes before the tap test so that the scroll container gets every touch event, including
    // those of a drag that never becomes a tap.
    ui::core::scroll_container::forwardTouch(*area, event);
    if (!tracker->track(event, area) || !onTap) return true;
    const auto local = area->contentToLocal({event.x, event.y});
    if (!local) return true;
    // `local` counts from the target's centre, the points from the parent's origin. With the
    // centre at x 194, a local x of -50 is 144 in the parent. A tap too far from any dot is
    // consumed without a call.
    if (const auto index = nearest(points, {local->x + area->x, local->y + area->y}, tapRadius)) onTap(*index);
    return true;
  });
}

std::vector<std::size_t> labelledPoints(std::size_t n, double plotWidth) {
  if (n == 0) return {};
  // Narrow plots still count on five labels: a width of 200 has room for 3, yet 5 is used.
  const double slots = std::max<double>(fewestLabels, std::floor(plotWidth / labelPitch));
  // For 20 points on a width of 390: 6 slots, step ceil(20 / 6) = 4, labels at 1, 5, 9, 13, 17 and
  // 20. The last point is added even off the step, so its gap can be shorter and the count can
  // exceed the slots by one.
  const auto step = static_cast<std::size_t>(std::max(1.0, std::ceil(static_cast<double>(n) / slots)));
  std::vector<std::size_t> shown;
  for (std::size_t i = 1; i <= n; ++i)
    if ((i - 1) % step == 0 || i == n) shown.push_back(i);
  return shown;
}

void axisLabels(const BuildContext& context, engine::Group& parent, const Scale& scale, const std::vector<int>& xs) {
  const double y = scale.plot.top + scale.plot.height + 12;
  // The indexes are 1-based, hence `i - 1`. The text is the session's position, which differs from
  // the index when the chart starts later in the history.
  for (std::size_t i : labelledPoints(xs.size(), scale.plot.width))
    label(context, parent, std::to_string(xs[i - 1]), scale.x(xs[i - 1]), y, labelSize, false, "textMuted", 0.5);
}

void noData(const BuildContext& context, engine::Group& parent, const Box& chart, const std::string& text) {
  // Centred on the whole chart and not on the plot box, as there are no axes to leave room for.
  auto shown = label(context, parent, text, chart.left + chart.width / 2, chart.top + chart.height / 2, 12, false,
                     "textMuted", 0.5);
  exercises::screen::parts::fitOneLine(*shown, chart.width - 8);
}

}  // namespace zem::domains::training::graphs::series_plot
