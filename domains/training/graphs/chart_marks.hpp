#pragma once
// The marks the progress chart pages draw their plots with: texts placed by an anchor, boxes,
// legend swatches, solid and dashed lines, and the invisible circles around a chart's dots that
// take taps. Everything goes straight into a group, without components: a page draws hundreds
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

// Nothing for fewer than two points.
void polyline(engine::Group& parent, const std::vector<engine::Point>& points, double width, engine::Color color);

// Dashes of `on` separated by gaps of `off`, the pattern starting anew at every point.
void dashed(engine::Group& parent, const std::vector<engine::Point>& points, double on, double off, double width,
            engine::Color color);

// An invisible circle that takes the taps within the radius and stops them there.
void tapCircle(engine::Group& parent, double x, double y, double radius, std::function<void()> onTap);

}  // namespace zem::domains::training::graphs::chart_marks
