/*
 * Makes action buttons in two ways. create() refuses sizes set by the caller, takes them from the
 * theme tokens and works out the width from the text, while legacy() passes the options on
 * unchanged in exchange for an exception id. measure() gives the width create() asks for without
 * building anything.
 */
#include "src/ui/controls/action_button.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/design/tokens.hpp"

namespace zem::ui::controls::action_button {

namespace {

// The result refers into the theme, so it must not outlive it.
const design::tokens::ActionButton& geometryOf(const button::Options& options) {
  if (!options.theme) throw Error("action button theme is required");
  if (!options.theme->tokens.actionButton) throw Error("action button tokens are required");
  return *options.theme->tokens.actionButton;
}

void refuseFixed(const button::Options& options) {
  if (options.height) throw Error("ActionButton height is fixed by the UI contract");
  if (options.fontSize) throw Error("ActionButton fontSize is fixed by the UI contract");
  if (options.imageSize) throw Error("ActionButton imageSize is fixed by the UI contract");
  if (options.radius) throw Error("ActionButton radius is fixed by the UI contract");
  // As with the other checks, presence is what counts: even an explicit false is refused.
  if (options.fitText) throw Error("ActionButton never shrinks text to fit");
}

}  // namespace

ActionButton::ActionButton(const button::Options& options, std::string geometry, std::optional<std::string> exceptionId)
    : Button(options), geometry(std::move(geometry)), exceptionId(std::move(exceptionId)) {}

double measure(const button::Options& options) {
  const auto& geometry = geometryOf(options);
  if (options.text.empty()) throw Error("action button requires text; use IconButton for icon-only actions");
  // Uses the same bold font and size that create() hands to Button, so the measured text matches
  // the drawn label.
  double textWidth = engine::runtime().graphics().measureText(options.text, engine::Font::bold(), geometry.fontSize, 0).width;
  return design::tokens::actionButtonWidth(geometry, textWidth, options.image.has_value(), options.width);
}

std::shared_ptr<ActionButton> create(const button::Options& options) {
  const auto& geometry = geometryOf(options);
  refuseFixed(options);
  // The sizes go into a copy after refuseFixed() has seen the original; checking the filled copy
  // would always raise.
  button::Options fixed = options;
  fixed.width = measure(options);
  fixed.height = geometry.height;
  fixed.fontSize = geometry.fontSize;
  fixed.radius = geometry.radius;
  fixed.imageSize = geometry.iconSize;
  fixed.fitText = false;
  return std::make_shared<ActionButton>(fixed, "standard", std::nullopt);
}

std::shared_ptr<ActionButton> legacy(const button::Options& options, const std::string& exceptionId) {
  if (exceptionId.empty()) throw Error("legacy ActionButton requires exceptionId");
  // Only the theme is required here, not the action button tokens.
  if (!options.theme) throw Error("action button theme is required");
  return std::make_shared<ActionButton>(options, "legacy", exceptionId);
}

}  // namespace zem::ui::controls::action_button
