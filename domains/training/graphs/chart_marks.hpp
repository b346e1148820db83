#pragma once
// The marks the progress chart pages draw their plots with: texts placed by an anchor, boxes,
// legend swatches, filled outlines, solid and dashed lines, and dots that take taps around them. Everything goes straight into a group, without components: a page draws hundreds
// of them anew on every redraw and never changes one afterwards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::graphs::chart_marks {

// A colour written as 0xRRGGBB.
constexpr engine::Color rgb(unsigned hex, double alpha = 1) {
  return {static_cast<double>((hex >> 16) & 0xFF) / 255, static_cast<double>((hex >> 8) & 0xFF) / 255,
          static_cast<double>(hex & 0xFF) / 255, alpha};
}

constexpr engine::Color withAlpha(engine::Color color, double alpha) {
  color.a = alpha;
  return color;
}

// A colour of the context's theme.
engine::Color themed(const features::shell::domain::BuildContext& context, const std::string& name, double alpha = 1);
bool isDark(const features::shell::domain::BuildContext& context);

// The same context drawing into a new group of its own at the same place: a chart's hundreds of
// marks kept out of the page's own list of children, which the next redraw takes apart.
features::shell::domain::BuildContext layer(const features::shell::domain::BuildContext& context);

// A card of a page (a surface with the border colour as outline) whose top is `top` below the
// content's top, centred on `x`.
void card(const features::shell::domain::BuildContext& context, double x, double top, double width, double height,
          const std::string& color = "surface");

struct TextMark {
  std::string text;
  double x = 0, y = 0;
  double size = 10;
  engine::Color color;
  bool bold = false;
  double width = 0;  // wrap width; 0: one line per "\n"
  double anchorX = 0, anchorY = 0.5;
  engine::TextAlign align = engine::TextAlign::left;
};

std::shared_ptr<engine::Text> text(engine::Group& parent, const TextMark& mark);

// A box by its left and top edges.
void box(engine::Group& parent, double left, double top, double width, double height, engine::Color color);

// The 11 x 11 rounded square of a legend entry, centred on (x, y).
void swatch(engine::Group& parent, double x, double y, engine::Color color);
inline constexpr double swatchSize = 11;

// A filled outline through the points, in the parent's coordinates; nothing for fewer than three.
void area(engine::Group& parent, const std::vector<engine::Point>& outline, engine::Color color);

// Nothing for fewer than two points.
void polyline(engine::Group& parent, const std::vector<engine::Point>& points, double width, engine::Color color);

// Dashes of `on` separated by gaps of `off`, the pattern starting anew at every point.
void dashed(engine::Group& parent, const std::vector<engine::Point>& points, double on, double off, double width,
            engine::Color color);

// A horizontal dashed line from left to right drawn as one shape: the dashes joined along their
// top edge, which adds no area.
void horizontalDashes(engine::Group& parent, double left, double right, double y, double on, double off,
                      double width, engine::Color color);

// A dot that takes the taps within `tapRadius` of its centre (past its own edge) and stops them
// there.
std::shared_ptr<engine::Circle> tappableDot(engine::Group& parent, double x, double y, double radius, double tapRadius,
                                            engine::Color color, std::function<void()> onTap);

}  // namespace zem::domains::training::graphs::chart_marks
