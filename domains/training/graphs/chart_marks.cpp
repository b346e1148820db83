#include "domains/training/graphs/chart_marks.hpp"

#include <algorithm>
#include <cmath>

#include "src/ui/primitives/surface.hpp"

namespace zem::domains::training::graphs::chart_marks {

engine::Color themed(const features::shell::domain::BuildContext& context, const std::string& name, double alpha) {
  return withAlpha(ui::design::theme::color(*context.theme, name), alpha);
}

bool isDark(const features::shell::domain::BuildContext& context) { return context.theme->name == "dark"; }

void card(const features::shell::domain::BuildContext& context, double x, double top, double width, double height,
          const std::string& color) {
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

void box(engine::Group& parent, double left, double top, double width, double height, engine::Color color) {
  engine::Rect::create(&parent, left + width / 2, top + height / 2, width, height)->fill = engine::Paint::solid(color);
}

void swatch(engine::Group& parent, double x, double y, engine::Color color) {
  engine::RoundedRect::create(&parent, x, y, swatchSize, swatchSize, 2)->fill = engine::Paint::solid(color);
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
    if (!(length > 0)) continue;
    const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    for (double start = 0; start < length; start += on + off) {
      const double end = std::min(length, start + on);
      polyline(parent, {{from.x + ux * start, from.y + uy * start}, {from.x + ux * end, from.y + uy * end}}, width,
               color);
    }
  }
}

void tapCircle(engine::Group& parent, double x, double y, double radius, std::function<void()> onTap) {
  auto target = engine::Circle::create(&parent, x, y, radius);
  target->fill = engine::Paint::none();
  target->isHitTestable = true;
  target->addEventListener("tap", [onTap = std::move(onTap)](const engine::Event&) {
    if (onTap) onTap();
    return true;
  });
}

}  // namespace zem::domains::training::graphs::chart_marks
