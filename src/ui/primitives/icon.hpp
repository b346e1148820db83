#pragma once
// A small vector glyph centred on the view's origin: "menu", "chevron", "double_chevron",
// "user", "plus", "chart", and a dot for any other kind.
#include <memory>
#include <optional>
#include <string>

#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::primitives::icon {

struct Options {
  design::theme::ThemePtr theme;  // required
  std::string kind = "menu";
  double size = 24;  // only "user", "chart" and the dot scale with it
  std::string color = "text";
  bool enabled = true;
  std::optional<double> disabledOpacity;
};

class Icon : public core::component::Component {
 public:
  explicit Icon(const Options& options);
};

// Raises "icon theme is required".
std::shared_ptr<Icon> create(const Options& options);

}  // namespace zem::ui::primitives::icon
