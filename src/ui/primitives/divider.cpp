/*
 * Draws one themed line inside a component, after checking that a theme was given.
 */
#include "src/ui/primitives/divider.hpp"

#include "engine/error.hpp"

namespace zem::ui::primitives::divider {

namespace {

// Runs while the base class is being initialized, before the theme is read.
const Options& checked(const Options& options) {
  if (!options.theme) throw Error("divider theme is required");
  return options;
}

}  // namespace

Divider::Divider(const Options& options)
    : Component({checked(options).enabled, options.disabledOpacity}) {
  // Half the width on each side of the origin: 100 runs from -50 to 50.
  line = engine::Line::create(view.get(), {{-options.width / 2, 0}, {options.width / 2, 0}});
  line->strokeWidth = options.strokeWidth.value_or(options.theme->tokens.stroke.thin);
  line->strokeColor = design::theme::color(*options.theme, options.color);
}

std::shared_ptr<Divider> create(const Options& options) { return std::make_shared<Divider>(options); }

}  // namespace zem::ui::primitives::divider
