/*
 * Draws the bar with a caption and a drop-down of users, and passes a choice on to the caller.
 * `height` alone decides whether there is a bar, and `build` asks it first, so the room reserved
 * and the room drawn agree. The options and the current choice are read from the controller at
 * build time; nothing here changes them, so showing the new user is up to `onChange`. The width
 * then selects one of two arrangements.
 */
#include "domains/training/graphs/user_selector.hpp"

#include <algorithm>
#include <utility>

#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::domains::training::graphs::user_selector {

namespace {

// From this bar width on, the label stands beside the field; below it, above the field.
constexpr double wideFrom = 680;
constexpr double labelSize = 10;
// The field leaves 280 for the label and margins until it reaches its cap: 400 wide in a bar of
// 680, 420 from 700 on.
constexpr double wideLabelWidth = 210, wideFieldCap = 420, wideFieldRoom = 280;
constexpr double inset = 12;
// Short enough for the narrow layout's label and field to share the bar.
constexpr double fieldHeight = 32, fieldFontSize = 13;

}  // namespace

double height(const controller::Controller& controller) { return controller.users.size() > 1 ? barHeight : 0; }

double build(const features::shell::domain::AccessoryContext& context, const controller::Controller& controller,
             std::function<void(const Json& userId)> onChange) {
  // With no choice to offer nothing is added and `onChange` is dropped.
  if (height(controller) == 0) return 0;
  const double width = context.width;
  auto bar = context.add(ui::primitives::surface::create({.theme = context.theme,
                                                          .width = width,
                                                          .height = barHeight,
                                                          .radius = 0,
                                                          .strokeColor = "border"}),
                         context.parent, context.x, context.top + barHeight / 2);
  engine::Group& inside = *bar->view;

  std::vector<Json> options;
  for (const auto& user : controller.users) options.push_back({{"value", user.value}, {"text", user.text}});
  ui::controls::text_field::Options field;
  field.theme = context.theme;
  // The field's value is text, so the numeric id is written out in decimal.
  field.value = std::to_string(controller.selectedUserId);
  field.options = std::move(options);
  field.height = fieldHeight;
  field.fontSize = fieldFontSize;
  field.arrow = true;
  field.readOnly = true;
  field.overlayParent = context.root;
  field.enabled = context.enabled;
  field.onChange = [onChange = std::move(onChange)](const Json& value, ui::controls::text_field::TextField&) {
    // An empty `std::function` throws when called, so a caller may pass none.
    if (onChange) onChange(value);
  };

  const bool wide = width >= wideFrom;
  const double left = -width / 2 + inset;
  ui::primitives::label::Options label{.theme = context.theme,
                                       .text = webT("graphs.user.whose_progress"),
                                       .font = engine::Font::bold(),
                                       .fontSize = labelSize,
                                       .width = wide ? wideLabelWidth : width - 40,
                                       .color = "textMuted"};
  if (wide) {
    field.width = std::min(wideFieldCap, width - wideFieldRoom);
    ui::primitives::label::place(inside, left, 0, label);
    // The field is placed by its centre, its right edge 12 from the bar's. In a bar of 700 the
    // centre is 350 - 12 - 210 = 128. This has to be worked out before `field` is moved away in
    // the next line.
    const double x = width / 2 - inset - *field.width / 2;
    context.add(ui::controls::text_field::create(std::move(field)), &inside, x, 0);
  } else {
    // 24 is the inset on both sides, so the field is centred at x 0. At y 9 and 32 high it spans
    // -7 to 25 in a bar reaching from -29 to 29, which leaves the upper part to the label.
    field.width = width - 24;
    ui::primitives::label::place(inside, left, -barHeight / 2 + 10, label);
    context.add(ui::controls::text_field::create(std::move(field)), &inside, 0, 9);
  }
  return barHeight;
}

}  // namespace zem::domains::training::graphs::user_selector
