/*
 * Draws a bar with a drop-down of the controller's subjects and, on request, a permissions button
 * beside it. `layout` works out the positions and `build` places the controls by them, inside a
 * surface that it adds first. Choices and presses go out through the two callbacks, and the
 * controller is only read.
 */
#include "domains/trainer/context_accessory.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/trainer/subject.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::domains::trainer::context_accessory {

namespace {

constexpr double permissionsImageSize = 18;

}  // namespace

// Positions are centres measured from the middle of the bar, so its left edge is at `-width / 2`.
// A width that is not finite counts as 1.
Layout layout(double width, bool withButton) {
  Layout bar;
  bar.width = std::isfinite(width) ? std::max(1.0, width) : 1;
  if (withButton) {
    // With the button, the field gives up the button's size, the gap and the left inset only, as
    // the button sits flush with the right edge. Without it, the inset is taken from both sides
    // and the field is centred.
    bar.fieldWidth = bar.width - buttonSize - fieldButtonGap - inset;
    bar.fieldX = -bar.width / 2 + inset + bar.fieldWidth / 2;
  } else {
    bar.fieldWidth = std::max(1.0, bar.width - 2 * inset);
    bar.fieldX = 0;
  }
  bar.permissionsX = bar.width / 2 - buttonSize / 2;
  return bar;
}

// Returns the height the bar takes up, 0 when nothing is drawn: before the controller is ready, or
// with `force` set and fewer than two subjects.
double build(const features::shell::domain::AccessoryContext& accessory,
             const context_controller::ContextController& controller, std::function<void(const Json& userId)> onSelect,
             std::function<void()> onPermissions, const Options& options) {
  if (controller.status() != context_controller::Status::ready) return 0;
  if (options.force && controller.subjects.size() < 2) return 0;
  const Layout bar = layout(accessory.width, options.showPermissions);

  auto surface = accessory.add(ui::primitives::surface::create({.theme = accessory.theme,
                                                                .width = bar.width,
                                                                .height = barHeight,
                                                                .color = "surface",
                                                                .strokeColor = "border"}),
                               accessory.parent, accessory.x, accessory.top + barHeight / 2);
  engine::Group* inside = surface->view.get();

  ui::controls::text_field::Options field;
  field.theme = accessory.theme;
  field.width = bar.fieldWidth;
  // The form row's height would overflow the bar; the field keeps its text size.
  field.height = buttonSize;
  field.fontSize = accessory.theme->tokens.formField.fontSize;
  // The field takes its value as text, so the numeric id is converted.
  field.value = std::to_string(controller.selectedUserId);
  field.options = controller.options();
  // The field sits inside the bar, but its overlay is given the accessory's root as parent.
  field.overlayParent = accessory.root;
  field.arrow = true;
  field.readOnly = true;
  field.enabled = accessory.enabled;
  field.onChange = [onSelect = std::move(onSelect)](const Json& chosen, auto&) {
    if (onSelect) onSelect(chosen);
  };
  accessory.add(ui::controls::text_field::create(std::move(field)), inside, bar.fieldX, 0);

  if (options.showPermissions) {
    const auto selected = controller.selected();
    // The button is shown but disabled when nobody is selected or the selected subject's kind is
    // "self".
    const bool athleteOrFriend = selected && subject::kind(*selected) != "self";
    accessory.add(ui::controls::icon_button::create({.theme = accessory.theme,
                                                     .size = buttonSize,
                                                     .background = false,
                                                     .image = permissionsImage,
                                                     .imageSize = permissionsImageSize,
                                                     .imageThemeAdaptive = false,
                                                     .enabled = accessory.enabled && athleteOrFriend,
                                                     .onPress = [onPermissions = std::move(onPermissions)](auto&) {
                                                       if (onPermissions) onPermissions();
                                                     }}),
                  inside, bar.permissionsX, 0);
  }
  return barHeight;
}

}  // namespace zem::domains::trainer::context_accessory
