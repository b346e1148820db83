#include "src/ui/primitives/label.hpp"

#include "engine/error.hpp"

namespace zem::ui::primitives::label {

namespace {

const Options& checked(const Options& options) {
  if (!options.theme) throw Error("label theme is required");
  return options;
}

}  // namespace

Label::Label(const Options& options) : Component({checked(options).enabled, options.disabledOpacity}) {
  textObject = engine::Text::create(view.get(), {
                                                    .text = options.text,
                                                    .width = options.width > 0 ? options.width : 0,
                                                    .font = options.font,
                                                    .fontSize = options.fontSize.value_or(options.theme->tokens.fontSize.body),
                                                    .align = options.align,
                                                });
  textObject->anchorX = options.anchorX;
  textObject->anchorY = 0.5;
  textObject->color = design::theme::color(*options.theme, options.color);
}

void Label::setText(const std::string& text) { textObject->setText(text); }

std::shared_ptr<Label> create(const Options& options) { return std::make_shared<Label>(options); }

}  // namespace zem::ui::primitives::label
