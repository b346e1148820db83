#pragma once
// A button with a vector glyph near its left edge; the text stays centred.
#include <memory>
#include <string>

#include "src/ui/controls/button.hpp"
#include "src/ui/primitives/icon.hpp"

namespace zem::ui::controls::icon_text_button {

struct Options {
  button::Options button;
  std::string icon = "menu";
  std::string iconColor = "primaryText";
};

class IconTextButton : public button::Button {
 public:
  explicit IconTextButton(const Options& options);
  void destroy() override;
  std::shared_ptr<primitives::icon::Icon> glyph;
};

// Raises "button theme is required".
std::shared_ptr<IconTextButton> create(const Options& options);

}  // namespace zem::ui::controls::icon_text_button
