#pragma once
// A rounded rectangle centred on the view's origin, with an optional outline.
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::primitives::surface {

struct Options {
  design::theme::ThemePtr theme;  // required
  double width = 100, height = 100;
  std::optional<double> radius;  // default: radius.md
  std::string color = "surface";
  std::optional<std::string> strokeColor;  // no outline when absent
  std::optional<double> strokeWidth;       // default: stroke.thin
  bool enabled = true;
  std::optional<double> disabledOpacity;
};

class Surface : public core::component::Component {
 public:
  explicit Surface(const Options& options);
  // Resizes the rectangle in place.
  void setSize(double width, double height);
  std::shared_ptr<engine::RoundedRect> background;
};

// Raises "surface theme is required".
std::shared_ptr<Surface> create(const Options& options);

}  // namespace zem::ui::primitives::surface
