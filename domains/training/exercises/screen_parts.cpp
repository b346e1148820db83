/*
 * Builds the small pieces the exercise screens are drawn from: themed colours and texts, text
 * fitting, touch areas and buttons. The functions keep no state of their own; what a touch needs
 * between events lives in the listener attached to the display object. Those listeners hold their
 * object weakly, since a strong pointer inside an object's own listener would keep that object
 * alive. The callbacks passed in may be empty and are checked before they are called.
 */
#include "domains/training/exercises/screen_parts.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/primitives/blocker.hpp"
#include "src/ui/primitives/label.hpp"

namespace zem::domains::training::exercises::screen::parts {

namespace {

constexpr double smallestFont = 9;

double measured(const engine::Text& text) {
  return engine::runtime().graphics().measureText(text.text(), text.font(), text.fontSize(), 0).width;
}

}  // namespace

engine::Color color(const DrawingContext& context, const char* name) {
  return ui::design::theme::color(*context.theme, name);
}

std::shared_ptr<engine::Text> label(const DrawingContext& context, engine::Group& parent, const std::string& value,
                                    double x, double y, double size, bool bold, const char* colorName,
                                    double anchorX) {
  return ui::primitives::label::place(parent, x, y,
                                      {.theme = context.theme,
                                       .text = value,
                                       .font = bold ? engine::Font::bold() : engine::Font::system(),
                                       .fontSize = size,
                                       .anchorX = anchorX,
                                       .color = colorName});
}

// Tries scaling first, with the font size multiplied by width / full and rounded down to a half
// size: size 20 measuring 300 against a width of 200 gives 13.33 and so 13. Size 12 would give 8
// there, is held at 9 and may still be too wide, which leads on to the shortening.
void fitOneLine(engine::Text& text, double width) {
  const double full = measured(text);
  if (full <= width) return;
  // A line's width grows with its font size, so one step finds the size that fits.
  text.setFontSize(std::max(smallestFont, std::floor(text.fontSize() * width / full * 2) / 2));
  if (measured(text) <= width) return;
  // The cut falls between entries of this list, not between bytes, so a multi-byte character stays
  // whole.
  const auto characters = ui::controls::utf8_text::characters(text.text());
  auto prefix = [&](std::size_t count) {
    std::string shortened;
    for (std::size_t i = 0; i < count; ++i) shortened += characters[i];
    return shortened + "…";
  };
  // The longest beginning that fits with the ellipsis.
  std::size_t fits = 0, fitsNot = characters.size();
  // Keeps fits at a count that fits, or 0, and fitsNot at one that does not. With 10 characters of
  // which 6 fit, it tries 5, 7 and 6, then stops. If no count fits, "…" stands alone.
  while (fitsNot - fits > 1) {
    const std::size_t middle = (fits + fitsNot) / 2;
    text.setText(prefix(middle));
    (measured(text) <= width ? fits : fitsNot) = middle;
  }
  // The last count tried may have been too wide, so the text is set once more.
  text.setText(prefix(fits));
}

void tapArea(engine::Group& parent, double x, double y, double width, double height, std::function<void()> onTap) {
  auto area = engine::Rect::create(&parent, x, y, width, height);
  area->fill = engine::Paint::solid(0, 0, 0, 1);
  area->alpha = 0.01;
  std::weak_ptr<engine::Rect> weak = area;
  area->addEventListener("touch", [weak, tracker = std::make_shared<ui::controls::tap_tracker::TapTracker>(12),
                                   onTap = std::move(onTap)](const engine::Event& event) {
    auto hit = weak.lock();
    if (!hit) return true;
    // The scroll container gets each event before the tap is judged, which lets a drag move the
    // list.
    ui::core::scroll_container::forwardTouch(*hit, event);
    if (tracker->track(event, hit) && onTap) onTap();
    return true;
  });
}

void dimmer(const features::shell::domain::OverlayContext& context, const std::string& name,
            std::function<void()> onClose) {
  const auto& m = context.metrics;
  auto cover = ui::primitives::blocker::add(*context.root, name, m.centerX, m.centerY, m.width, m.height,
                                            {0, 0, 0, 0.62});
  auto tap = std::make_shared<ui::controls::tap_tracker::TapTracker>(12);
  std::weak_ptr<engine::Rect> weak = cover;
  cover->addEventListener("touch", [tap, weak, onClose = std::move(onClose)](const engine::Event& event) {
    // Unlike tapArea, nothing is forwarded here, so a drag on the dimmer does not reach a scroll
    // container through it.
    if (auto hit = weak.lock(); hit && tap->track(event, hit) && onClose) onClose();
    return true;
  });
}

void actionButton(const DrawingContext& context, engine::Group& parent, const std::string& text,
                  const std::string& variant, double x, double y, double width, double height,
                  std::function<void()> onPress, bool fitText) {
  ui::controls::button::Options options;
  options.theme = context.theme;
  options.text = text;
  options.variant = variant;
  options.width = width;
  options.height = height;
  options.fitText = fitText;
  options.onPress = [onPress = std::move(onPress)](ui::controls::button::Button&) {
    if (onPress) onPress();
  };
  context.add(ui::controls::button::create(options), &parent, x, y);
}

}  // namespace zem::domains::training::exercises::screen::parts
