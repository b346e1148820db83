#include "domains/training/exercises/screen_parts.hpp"

#include "engine/runtime.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/primitives/blocker.hpp"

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
  auto object = engine::Text::create(
      &parent, {.text = value, .x = x, .y = y, .font = bold ? engine::Font::bold() : engine::Font::system(), .fontSize = size});
  object->anchorX = anchorX;
  object->color = color(context, colorName);
  return object;
}

void fitOneLine(engine::Text& text, double width) {
  while (measured(text) > width && text.fontSize() > smallestFont) text.setFontSize(text.fontSize() - 0.5);
  if (measured(text) <= width) return;
  auto characters = ui::controls::utf8_text::characters(text.text());
  while (!characters.empty()) {
    characters.pop_back();
    std::string shortened;
    for (const auto& character : characters) shortened += character;
    text.setText(shortened + "…");
    if (measured(text) <= width) return;
  }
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
