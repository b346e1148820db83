// The week reserve dialog: five keys 0 to 4 and a closing button. Only the first press of a
// drawing counts and acts a moment later, so a quick second press sends nothing more.
#include <algorithm>

#include "domains/training/week/screen_blocks.hpp"
#include "engine/runtime.hpp"
#include "src/ui/controls/button.hpp"

namespace zem::domains::training::week::screen {

// The handlers copy the two callbacks, since the reference may be gone by the time a delayed press
// acts. A null callback makes the press do nothing.
void rirModal(const OverlayContext& context, std::int64_t current, const RirCallbacks& callbacks) {
  const auto& m = context.metrics;
  const double pw = std::min(430.0, m.width - 20), ph = 210;
  auto panel = blocks::dialogPanel(context, 0.68, pw, ph, false);
  auto& g = *panel;
  addText(g, weekText("week.fix_rir_title", "Выбрать запас недели (RIR)"), 0, -75, 17, true,
          colorOf(*context.theme, "text"), pw - 32, engine::TextAlign::center);
  // One flag for the five keys and the closing button, so pressing 3 also blocks the cancel that
  // follows. Each drawing makes a new flag.
  auto pressed = std::make_shared<bool>(false);
  auto once = [pressed](std::function<void()> act) {
    return [pressed, act = std::move(act)](ui::controls::button::Button&) {
      if (*pressed) return;
      *pressed = true;
      engine::runtime().performWithDelay(90, act);
    };
  };
  // The 60 is two margins of 18 and four gaps of 6. On a 430 panel a key is 74 wide and the
  // centres run from -160 to 160.
  const double keyWidth = (pw - 60) / 5;
  for (std::int64_t value = 0; value <= 4; ++value) {
    ui::controls::button::Options key;
    key.theme = context.theme;
    key.text = std::to_string(value);
    // A current value outside 0 to 4 highlights no key.
    key.variant = value == current ? "primary" : "secondary";
    key.width = keyWidth;
    key.height = 38;
    key.onPress = once([pick = callbacks.pick, value] {
      if (pick) pick(value);
    });
    context.add(ui::controls::button::create(key), &g, -pw / 2 + 18 + keyWidth / 2 + static_cast<double>(value) * (keyWidth + 6),
                -10);
  }
  ui::controls::button::Options close;
  close.theme = context.theme;
  close.text = weekText("week.apply_plan_cancel", "Отмена");
  close.variant = "secondary";
  close.width = 110;
  close.height = 34;
  close.onPress = once([close = callbacks.close] {
    if (close) close();
  });
  context.add(ui::controls::button::create(close), &g, 0, 60);
}

}  // namespace zem::domains::training::week::screen
