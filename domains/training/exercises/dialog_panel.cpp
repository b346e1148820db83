/*
 * Shared pieces for the exercise dialogs: a centred row of text buttons, an image button, a
 * one-button alert and tap handling for plain display objects. The row is measured first and then
 * built either at natural widths or squeezed into the given maximum, with both passes using the
 * same `buttonOptions`. Empty press handlers are accepted and do nothing.
 */
#include "domains/training/exercises/dialog_panel.hpp"

#include "engine/runtime.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/primitives/text_fit.hpp"

namespace zem::domains::training::exercises::dialog_panel {

namespace {

constexpr double buttonGap = 8;
constexpr double squeezedTextPadding = 16;  // what a fitting button keeps beside its text

ui::controls::button::Options buttonOptions(const DrawingContext& context, const RowButton& button) {
  ui::controls::button::Options options;
  options.theme = context.theme;
  options.text = button.text;
  options.variant = button.variant;
  options.enabled = button.enabled;
  options.onPress = [onPress = button.onPress](ui::controls::button::Button&) {
    if (onPress) onPress();
  };
  return options;
}

}  // namespace

void buttonRow(const DrawingContext& context, engine::Group& parent, double y, const std::vector<RowButton>& buttons,
               double maxWidth) {
  // Must come before the gap sums: `size() - 1` is unsigned and would wrap to a huge number for an
  // empty row.
  if (buttons.empty()) return;
  std::vector<double> widths;
  double total = buttonGap * static_cast<double>(buttons.size() - 1);
  for (const auto& button : buttons) {
    widths.push_back(ui::controls::action_button::measure(buttonOptions(context, button)));
    total += widths.back();
  }
  const bool squeezed = total > maxWidth;
  // Squeezed buttons keep the proportions of their texts, so a long text gets the room it needs.
  const double gaps = buttonGap * static_cast<double>(buttons.size() - 1);
  // Only the buttons shrink, not the gaps. Widths 100 and 200 with a maximum of 248 total 308, so
  // the scale is 240 / 300 = 0.8 and the buttons become 80 and 160 wide.
  const double scale = squeezed ? (maxWidth - gaps) / (total - gaps) : 1;
  // The row is centred on the parent's x = 0. In that example it starts at -124, and the buttons
  // are centred at -84 and 44.
  double x = -(squeezed ? maxWidth : total) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto options = buttonOptions(context, buttons[i]);
    const double width = widths[i] * scale;
    if (squeezed) {
      // The width is imposed here, so the plain button is used and the height has to be taken from
      // the theme's action button.
      const auto& geometry = *context.theme->tokens.actionButton;
      options.width = width;
      options.height = geometry.height;
      options.fitText = true;
      auto squeezedButton = context.add(ui::controls::button::create(options), &parent, x + width / 2, y);
      // The button fits no smaller than its own floor; a long translation gets smaller still.
      ui::primitives::text_fit::shrink(*squeezedButton->label, width - squeezedTextPadding, 7);
    } else {
      context.add(ui::controls::action_button::create(options), &parent, x + width / 2, y);
    }
    x += width + buttonGap;
  }
}

void iconButton(const DrawingContext& context, engine::Group& parent, const std::string& file, double x, double y,
                double imageSize, double touchSize, std::function<void()> onPress) {
  ui::controls::icon_button::Options options;
  options.theme = context.theme;
  options.image = "assets/domains/training/images/ui/" + file;
  options.imageSize = imageSize;
  options.size = touchSize;
  options.hitWidth = touchSize;
  options.hitHeight = touchSize;
  options.hitShape = "rect";
  options.background = false;
  options.imageTintColor = color(context, "text");
  options.onPress = [onPress = std::move(onPress)](ui::controls::icon_button::IconButton&) {
    if (onPress) onPress();
  };
  context.add(ui::controls::icon_button::create(options), &parent, x, y);
}

void alert(const std::string& title, const std::string& message, const std::string& button) {
  engine::runtime().native().showAlert(title, message, {button}, [](int) {});
}

// The listener holds the object weakly, since a strong pointer stored in the object's own listener
// would keep it alive for good. The tracker is shared because it must keep its state from one
// touch event to the next.
void onTap(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> onTap) {
  auto tracker = std::make_shared<ui::controls::tap_tracker::TapTracker>(12);
  std::weak_ptr<engine::DisplayObject> weak = object;
  object->addEventListener("touch", [tracker, weak, onTap = std::move(onTap)](const engine::Event& event) {
    if (auto hit = weak.lock(); hit && tracker->track(event, hit) && onTap) onTap();
    // Returned for every touch event, whether or not it completed a tap.
    return true;
  });
}

}  // namespace zem::domains::training::exercises::dialog_panel
