// The frame every exercise dialog stands in, its check row, and the reps sliders' scale.
#include <algorithm>
#include <cmath>

#include "domains/training/exercises/screen.hpp"
#include "domains/training/exercises/screen_parts.hpp"
#include "engine/runtime.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/primitives/blocker.hpp"

namespace zem::domains::training::exercises::screen {

namespace {

// Puts up the centred panel the dialogs fill, and supplies a tickable row and the conversion
// between finger position and repetitions. dialogFrame sets the dimmer first and then a group at
// the screen's centre, so callers place their content from the panel's middle through the frame's
// edges. A check row keeps its state in the visibility of its tick and reports each change to its
// callback. valueAt and thumbX are each other's inverse and have to share one scale.
constexpr double maximumPanelWidth = 680, screenMargin = 12, defaultPanelHeight = 620, panelRadius = 13;
constexpr double checkBox = 20, checkRowHeight = 36, checkTolerance = 12;

}  // namespace

Frame dialogFrame(const OverlayContext& context, const std::string& title, std::optional<double> requestedHeight,
                  std::function<void()> onClose) {
  const auto& m = context.metrics;
  parts::dimmer(context, "exercises.dialog.dimmer", std::move(onClose));
  Frame frame;
  frame.width = std::min(maximumPanelWidth, m.width - screenMargin);
  // The screen has the last word: with no request and a screen 568 high, the default 620 becomes
  // 556.
  frame.height = std::min(requestedHeight.value_or(defaultPanelHeight), m.height - screenMargin);
  frame.panel = engine::Group::create(context.root);
  frame.panel->x = m.centerX;
  frame.panel->y = m.centerY;
  ui::primitives::blocker::add(*frame.panel, "exercises.dialog.panel", 0, 0, frame.width, frame.height,
                               {0, 0, 0, 0})
      ->isVisible = false;
  auto shape = engine::RoundedRect::create(frame.panel.get(), 0, 0, frame.width, frame.height, panelRadius);
  shape->fill = engine::Paint::solid(parts::color(context, "surface"));
  shape->stroke = engine::Paint::solid(parts::color(context, "border"));
  shape->strokeWidth = 1;
  auto heading = parts::label(context, *frame.panel, title, frame.left() + 16, frame.top() + 24, 16, true, "text");
  parts::fitOneLine(*heading, frame.width - 32);
  return frame;
}

// The maker keeps a reference to the context, so it must not be called after the context is gone.
// It asks for the full screen height, which dialogFrame lowers by its margin.
dialog_panel::FrameMaker fullHeightFrame(const OverlayContext& context) {
  return [&context](const std::string& title, std::function<void()> onClose) {
    auto frame = dialogFrame(context, title, context.metrics.height, std::move(onClose));
    return dialog_panel::Panel{frame.panel, frame.width, frame.height};
  };
}

void checkRow(const DrawingContext& context, engine::Group& parent, double left, double y, double width,
              const std::string& label, bool on, std::function<void(bool on)> onChange) {
  auto box = engine::RoundedRect::create(&parent, left + checkBox / 2, y, checkBox, checkBox, 4);
  box->fill = engine::Paint::solid(parts::color(context, "surface"));
  box->stroke = engine::Paint::solid(parts::color(context, "border"));
  box->strokeWidth = 1;
  // Created even when off, because the handler below flips its visibility and reads the new state
  // from it.
  auto tick = parts::label(context, parent, "✓", left + checkBox / 2, y, 14, true, "primary", 0.5);
  tick->isVisible = on;
  auto caption = parts::label(context, parent, label, left + checkBox + 10, y, 13, false, "text");
  parts::fitOneLine(*caption, width - checkBox - 10);

  auto area = engine::Rect::create(&parent, left + width / 2, y, width, checkRowHeight);
  area->fill = engine::Paint::solid(0, 0, 0, 1);
  area->alpha = 0.01;
  std::weak_ptr<engine::Rect> weakArea = area;
  std::weak_ptr<engine::Text> weakTick = tick;
  auto tracker = std::make_shared<ui::controls::tap_tracker::TapTracker>(checkTolerance);
  area->addEventListener("touch", [weakArea, weakTick, tracker, onChange = std::move(onChange)](
                                      const engine::Event& event) {
    auto hit = weakArea.lock();
    if (!hit) return true;
    // Forwarded before the tracker decides, so an enclosing scroll area also gets the events that
    // don't end in a tap.
    ui::core::scroll_container::forwardTouch(*hit, event);
    if (!tracker->track(event, hit)) return true;
    auto shown = weakTick.lock();
    if (!shown) return true;
    shown->isVisible = !shown->isVisible;
    if (onChange) onChange(shown->isVisible);
    return true;
  });
}

namespace reps_slider {

// Rounds to the nearest step and holds touches beyond the track to its ends. For a track from -100
// with a width of 390, a touch at -50 gives 1 + 50 / 390 * 39 = 6, and one at 300 gives 41, cut to
// 40. touchX and trackLeft must be in the same coordinates.
int valueAt(double touchX, double trackLeft, double trackWidth) {
  if (trackWidth <= 0) return lowest;
  const double raw = lowest + (touchX - trackLeft) / trackWidth * (highest - lowest);
  return std::clamp(static_cast<int>(std::floor(raw + 0.5)), lowest, highest);
}

// The cast comes before the division, which in integers would put each value below 40 at the left
// end.
double thumbX(int value, double trackLeft, double trackWidth) {
  return trackLeft + static_cast<double>(value - lowest) / (highest - lowest) * trackWidth;
}

}  // namespace reps_slider

}  // namespace zem::domains::training::exercises::screen
