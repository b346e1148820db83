/*
 * Picks a glyph by its kind string and builds it from strokes and filled shapes in one theme
 * colour, all inside the component's view.
 */
#include "src/ui/primitives/icon.hpp"

#include <vector>

#include "engine/display.hpp"
#include "engine/error.hpp"

namespace zem::ui::primitives::icon {

namespace {

// Checked before the base class is built, so the constructor body can use the theme freely.
const Options& checked(const Options& options) {
  if (!options.theme) throw Error("icon theme is required");
  return options;
}

// Points are joined in order as one open line, in fixed units that ignore the icon's size.
void stroke(engine::Group* view, std::vector<engine::Point> points, const engine::Color& color, double width = 2.5) {
  auto line = engine::Line::create(view, std::move(points));
  line->strokeColor = color;
  line->strokeWidth = width;
}

void filledCircle(engine::Group* view, double x, double y, double radius, const engine::Color& color) {
  engine::Circle::create(view, x, y, radius)->fill = engine::Paint::solid(color);
}

}  // namespace

Icon::Icon(const Options& options) : Component({checked(options).enabled, options.disabledOpacity}) {
  engine::Color color = design::theme::color(*options.theme, options.color);
  double s = options.size;
  engine::Group* g = view.get();
  const std::string& kind = options.kind;
  if (kind == "menu") {
    for (double y : {-7.0, 0.0, 7.0}) stroke(g, {{-10, y}, {10, y}}, color);
  } else if (kind == "chevron" || kind == "double_chevron") {
    stroke(g, {{-4, -8}, {4, 0}, {-4, 8}}, color);
    // The second chevron is the first one moved 6 to the left.
    if (kind == "double_chevron") stroke(g, {{-10, -8}, {-2, 0}, {-10, 8}}, color);
  } else if (kind == "user") {
    // At size 24 the head has radius 4.8 and the body is 15.6 by 8.4; their y positions stay fixed
    // at any size.
    filledCircle(g, 0, -5, 0.2 * s, color);
    engine::RoundedRect::create(g, 0, 7, 0.65 * s, 0.35 * s, 0.18 * s)->fill = engine::Paint::solid(color);
  } else if (kind == "plus") {
    stroke(g, {{-8, 0}, {8, 0}}, color);
    stroke(g, {{0, -8}, {0, 8}}, color);
  } else if (kind == "chart") {
    auto ring = engine::Circle::create(g, 0, 0, 0.38 * s);
    ring->fill = engine::Paint::none();
    ring->stroke = engine::Paint::solid(color);
    ring->strokeWidth = 2;
    // A hand from the centre up to the ring, using the same 0.38 factor so that they meet.
    stroke(g, {{0, 0}, {0, -0.38 * s}}, color, 2);
  } else {
    // Unknown kinds land here instead of raising an error.
    filledCircle(g, 0, 0, 0.15 * s, color);
  }
}

std::shared_ptr<Icon> create(const Options& options) { return std::make_shared<Icon>(options); }

}  // namespace zem::ui::primitives::icon
