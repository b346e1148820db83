#pragma once
// Drawing helpers the profile page and the badge dialog share.
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::profile::screen_drawing {

struct TextStyle {
  double size = 14;
  bool bold = false;
  std::string color = "text";
  engine::TextAlign align = engine::TextAlign::center;
  double width = 0;  // wrap width, used only when above 0
  std::optional<engine::Color> rgb;  // instead of the theme colour
};

// A text whose vertical centre is y; centred on x, or starting at x when left-aligned.
std::shared_ptr<engine::Text> text(const ui::design::theme::Theme& theme, engine::Group* parent, const std::string& content,
                                   double x, double y, const TextStyle& style);
// Height of the text wrapped to the width, at least size + 4.
double measuredHeight(const std::string& content, double width, double size, bool bold);
// Width of the text on one line.
double lineWidth(const std::string& content, double size, bool bold);
// A rounded rectangle centred at (x, y) in a theme colour, outlined when strokeWidth > 0.
std::shared_ptr<engine::RoundedRect> box(const ui::design::theme::Theme& theme, engine::Group* parent, double x, double y,
                                         double width, double height, double radius, const engine::Color& fill,
                                         double strokeWidth = 0, std::optional<engine::Color> stroke = std::nullopt);
// Answers every touch so that nothing below it reacts; a tap calls onTap when given.
void swallowTouches(engine::DisplayObject& object, std::function<void()> onTap = {});

}  // namespace zem::features::profile::screen_drawing
