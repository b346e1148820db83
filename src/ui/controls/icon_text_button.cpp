#include "src/ui/controls/icon_text_button.hpp"

namespace zem::ui::controls::icon_text_button {

namespace {

constexpr double glyphSize = 20;
constexpr double glyphInset = 28;

}  // namespace

IconTextButton::IconTextButton(const Options& options) : Button(options.button) {
  glyph = primitives::icon::create(
      {.theme = options.button.theme, .kind = options.icon, .size = glyphSize, .color = options.iconColor});
  // Measured from the width asked for, so a grown button keeps its glyph where a sibling has it.
  glyph->view->x = -options.button.width.value_or(220) / 2 + glyphInset;
  view->insert(glyph->view);
  hit->toFront();
}

void IconTextButton::destroy() {
  if (glyph) glyph->destroy();
  Button::destroy();
}

std::shared_ptr<IconTextButton> create(const Options& options) { return std::make_shared<IconTextButton>(options); }

}  // namespace zem::ui::controls::icon_text_button
