/*
 * Builds themed text in two ways, as a component or straight into a parent, through one shared
 * helper so that both look the same.
 */
#include "src/ui/primitives/label.hpp"

#include "engine/error.hpp"

namespace zem::ui::primitives::label {

namespace {

const Options& checked(const Options& options) {
  if (!options.theme) throw Error("label theme is required");
  return options;
}

// Reads the theme without a check, so both callers must pass their options through checked first.
std::shared_ptr<engine::Text> text(engine::Group& parent, double x, double y, const Options& options) {
  auto object = engine::Text::create(&parent, {
                                                  .text = options.text,
                                                  .x = x,
                                                  .y = y,
                                                  .width = options.width > 0 ? options.width : 0,
                                                  .font = options.font,
                                                  .fontSize = options.fontSize.value_or(options.theme->tokens.fontSize.body),
                                                  .align = options.align,
                                              });
  object->anchorX = options.anchorX;
  object->anchorY = 0.5;
  object->color = design::theme::color(*options.theme, options.color);
  return object;
}

}  // namespace

Label::Label(const Options& options) : Component({checked(options).enabled, options.disabledOpacity}) {
  // Placed at the view's origin; the label is moved through its view.
  textObject = text(*view, 0, 0, options);
}

// Replaces only the string; font, size, colour and anchors stay as built.
void Label::setText(const std::string& text) { textObject->setText(text); }

std::shared_ptr<Label> create(const Options& options) { return std::make_shared<Label>(options); }

// The caller gets the bare text object, with no component behind it.
std::shared_ptr<engine::Text> place(engine::Group& parent, double x, double y, const Options& options) {
  return text(parent, x, y, checked(options));
}

}  // namespace zem::ui::primitives::label
