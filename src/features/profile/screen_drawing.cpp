/*
 * Creates the texts, boxes and touch blockers from which the profile drawings are composed. The
 * drawing helpers make a display object under the given parent, set its anchor or paint and hand
 * back the shared pointer, so a caller can adjust it further. The measuring helpers build a text
 * without a parent and read its size, using the same font choice as the drawn text so that layout
 * and drawing agree.
 */
#include "src/features/profile/screen_drawing.hpp"

#include <algorithm>
#include <cmath>

namespace zem::features::profile::screen_drawing {

namespace {

engine::Font fontFor(bool bold) { return bold ? engine::Font::bold() : engine::Font::system(); }

}  // namespace

std::shared_ptr<engine::Text> text(const ui::design::theme::Theme& theme, engine::Group* parent, const std::string& content,
                                   double x, double y, const TextStyle& style) {
  auto object = engine::Text::create(parent, {.text = content,
                                              .x = x,
                                              .y = y,
                                              .width = std::max(0.0, style.width),
                                              .font = fontFor(style.bold),
                                              .fontSize = style.size,
                                              .align = style.align});
  // Every alignment but left gets the middle anchor, so x means the left edge only for
  // left-aligned text.
  object->anchorX = style.align == engine::TextAlign::left ? 0 : 0.5;
  object->anchorY = 0.5;
  // value_or evaluates its argument first, so the theme colour is looked up even when rgb replaces
  // it.
  object->color = style.rgb.value_or(ui::design::theme::color(theme, style.color));
  return object;
}

double measuredHeight(const std::string& content, double width, double size, bool bold) {
  auto probe = engine::Text::create(nullptr, {.text = content, .width = std::max(1.0, width), .font = fontFor(bold), .fontSize = size});
  // The floor keeps a line's height for empty content: at size 14 the answer is at least 18.
  return std::max(probe->height(), size + 4);
}

double lineWidth(const std::string& content, double size, bool bold) {
  return engine::Text::create(nullptr, {.text = content, .font = fontFor(bold), .fontSize = size})->width();
}

std::shared_ptr<engine::RoundedRect> box(const ui::design::theme::Theme&, engine::Group* parent, double x, double y,
                                         double width, double height, double radius, const engine::Color& fill,
                                         double strokeWidth, std::optional<engine::Color> stroke) {
  auto shape = engine::RoundedRect::create(parent, x, y, width, height, radius);
  shape->fill = engine::Paint::solid(fill);
  // A width without a colour draws no outline; both must be given.
  if (strokeWidth > 0 && stroke) {
    shape->stroke = engine::Paint::solid(*stroke);
    shape->strokeWidth = strokeWidth;
  }
  return shape;
}

void swallowTouches(engine::DisplayObject& object, std::function<void()> onTap) {
  object.addEventListener("touch", [](const engine::Event&) { return true; });
  object.addEventListener("tap", [onTap](const engine::Event&) {
    if (onTap) onTap();
    return true;
  });
}

}  // namespace zem::features::profile::screen_drawing
