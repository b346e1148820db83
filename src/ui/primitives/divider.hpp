#pragma once
// A horizontal line centred on the view's origin.
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::primitives::divider {

struct Options {
  design::theme::ThemePtr theme;  // required
  double width = 100;
  std::optional<double> strokeWidth;  // default: stroke.thin
  std::string color = "border";
  bool enabled = true;
  std::optional<double> disabledOpacity;
};

class Divider : public core::component::Component {
 public:
  explicit Divider(const Options& options);
  std::shared_ptr<engine::Line> line;
};

// Raises "divider theme is required".
std::shared_ptr<Divider> create(const Options& options);

}  // namespace zem::ui::primitives::divider
