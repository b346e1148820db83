/*
 * Draws the plain shapes of a chart straight into an engine group. Callers give edges, outlines or
 * a distance from the content's top, and the functions convert these to the centre-based
 * coordinates the shapes are created with. `dashed` builds on `polyline` and `horizontalDashes` on
 * `area`, so the minimum point counts of those two apply to them as well. No state is kept between
 * calls; the group passed in receives the shapes.
 */
#include "domains/training/graphs/chart_marks.hpp"

#include <algorithm>
#include <cmath>

#include "src/ui/primitives/surface.hpp"

namespace zem::domains::training::graphs::chart_marks {

// The given alpha replaces the theme colour's own instead of scaling it, so the default of 1 makes
// a translucent theme colour opaque.
engine::Color themed(const features::shell::domain::BuildContext& context, const std::string& name, double alpha) {
  return withAlpha(ui::design::theme::color(*context.theme, name), alpha);
}

bool isDark(const features::shell::domain::BuildContext& context) { return context.theme->name == "dark"; }

features::shell::domain::BuildContext layer(const features::shell::domain::BuildContext& context) {
  features::shell::domain::BuildContext inner = context;
  // `parent` is a raw pointer and the returned shared pointer ends with this statement, so the new
  // group lives on through the group it was created in.
  inner.parent = engine::Group::create(context.parent).get();
  return inner;
}

void card(const features::shell::domain::BuildContext& context, double x, double top, double width, double height,
          const std::string& color) {
  // Converts a distance from the top into a centre measured from the content's middle: with a
  // content height of 400, top 20 and height 100 the centre is 20 - 200 + 50 = -130, which puts
  // the upper edge at -180, 20 below the content's top at -200.
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width, .height = height, .color = color, .strokeColor = "border"}),
              context.parent, x, top - context.contentHeight / 2 + height / 2);
}

std::shared_ptr<engine::Text> text(engine::Group& parent, const TextMark& mark) {
  auto object = engine::Text::create(&parent, {.text = mark.text,
                                               .x = mark.x,
                                               .y = mark.y,
                                               .width = mark.width > 0 ? mark.width : 0,
                                               .font = mark.bold ? engine::Font::bold() : engine::Font::system(),
                                               .fontSize = mark.size,
                                               .align = mark.align});
  object->anchorX = mark.anchorX;
  object->anchorY = mark.anchorY;
  object->color = mark.color;
  return object;
}

// The rectangle is created by its centre: left 10 and width 4 give x = 12.
void box(engine::Group& parent, double left, double top, double width, double height, engine::Color color) {
  engine::Rect::create(&parent, left + width / 2, top + height / 2, width, height)->fill = engine::Paint::solid(color);
}

void swatch(engine::Group& parent, double x, double y, engine::Color color) {
  engine::RoundedRect::create(&parent, x, y, swatchSize, swatchSize, 2)->fill = engine::Paint::solid(color);
}

void area(engine::Group& parent, const std::vector<engine::Point>& outline, engine::Color color) {
  if (outline.size() < 3) return;
  engine::Bounds box{outline[0].x, outline[0].y, outline[0].x, outline[0].y};
  for (const auto& p : outline) box = {std::min(box.xMin, p.x), std::min(box.yMin, p.y), std::max(box.xMax, p.x), std::max(box.yMax, p.y)};
  // The polygon is placed at the middle of its bounding box, so the vertices must be relative to
  // that point; absolute ones would be shifted a second time. An outline from x = 10 to 30 gets
  // centre 20 and vertices from -10 to 10.
  const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
  std::vector<engine::Point> vertices;
  vertices.reserve(outline.size());
  for (const auto& p : outline) vertices.push_back({p.x - cx, p.y - cy});
  engine::Polygon::create(&parent, cx, cy, std::move(vertices))->fill = engine::Paint::solid(color);
}

void polyline(engine::Group& parent, const std::vector<engine::Point>& points, double width, engine::Color color) {
  if (points.size() < 2) return;
  auto line = engine::Line::create(&parent, points);
  line->strokeColor = color;
  line->strokeWidth = width;
}

void dashed(engine::Group& parent, const std::vector<engine::Point>& points, double on, double off, double width,
            engine::Color color) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Point from = points[i - 1], to = points[i];
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Coinciding points have no direction and would divide by zero below; the negated test also
    // skips a NaN length.
    if (!(length > 0)) continue;
    const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    // `on + off` must be positive or the loop never advances. A segment of length 10 with on 4 and
    // off 3 gets dashes at 0 to 4 and 7 to 10, the last one cut at the end point.
    for (double start = 0; start < length; start += on + off) {
      const double end = std::min(length, start + on);
      polyline(parent, {{from.x + ux * start, from.y + uy * start}, {from.x + ux * end, from.y + uy * end}}, width,
               color);
    }
  }
}

void horizontalDashes(engine::Group& parent, double left, double right, double y, double on, double off,
                      double width, engine::Color color) {
  const double top = y - width / 2, bottom = y + width / 2;
  std::vector<engine::Point> outline;
  for (double start = left; start < right; start += on + off) {
    const double end = std::min(right, start + on);
    // Five points per dash bring the outline back to the dash's upper left corner, so the link to
    // the next dash, and the closing edge, run along `top`. From 0 to 10 with on 4 and off 3 this
    // gives two dashes, ten points and one polygon.
    outline.insert(outline.end(), {{start, top}, {end, top}, {end, bottom}, {start, bottom}, {start, top}});
  }
  // When `right` is not beyond `left` the outline is empty and `area` draws nothing.
  area(parent, outline, color);
}

std::shared_ptr<engine::Circle> tappableDot(engine::Group& parent, double x, double y, double radius, double tapRadius,
                                            engine::Color color, std::function<void()> onTap) {
  auto dot = engine::Circle::create(&parent, x, y, radius);
  dot->fill = engine::Paint::solid(color);
  // Widens the touch target without changing the drawn radius.
  dot->hitRadius = tapRadius;
  // Returns true even when `onTap` is empty, so a dot without an action still takes the tap.
  dot->addEventListener("tap", [onTap = std::move(onTap)](const engine::Event&) {
    if (onTap) onTap();
    return true;
  });
  return dot;
}

}  // namespace zem::domains::training::graphs::chart_marks
