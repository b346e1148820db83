/*
 * Draws a themed rounded rectangle as a component's background, filling unset radius and stroke
 * width from the theme's tokens.
 */
#include "src/ui/primitives/surface.hpp"

#include "engine/error.hpp"

namespace zem::ui::primitives::surface {

namespace {

// Raises before the base class is built and before the tokens are read.
const Options& checked(const Options& options) {
  if (!options.theme) throw Error("surface theme is required");
  return options;
}

}  // namespace

Surface::Surface(const Options& options) : Component({checked(options).enabled, options.disabledOpacity}) {
  const auto& tokens = options.theme->tokens;
  background = engine::RoundedRect::create(view.get(), 0, 0, options.width, options.height,
                                           options.radius.value_or(tokens.radius.md));
  design::theme::applyFill(*background, design::theme::color(*options.theme, options.color));
  // Without a stroke colour the outline is skipped entirely, and a given strokeWidth has no
  // effect.
  if (options.strokeColor) {
    design::theme::applyStroke(*background, design::theme::color(*options.theme, *options.strokeColor));
    background->strokeWidth = options.strokeWidth.value_or(tokens.stroke.thin);
  }
}

// Changes only the two dimensions; the corner radius chosen at construction is kept.
void Surface::setSize(double width, double height) {
  background->width = width;
  background->height = height;
}

std::shared_ptr<Surface> create(const Options& options) { return std::make_shared<Surface>(options); }

}  // namespace zem::ui::primitives::surface
