// The small drawing blocks of the week screens. Value boxes and tap areas are plain display
// objects, not components: a full week draws a few hundred of them on every redraw.
#include "domains/training/week/screen_blocks.hpp"
#include "src/ui/primitives/blocker.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/scroll_container.hpp"

namespace zem::domains::training::week::screen {

// A name the theme lacks gives an opaque mid grey, so a missing colour shows up as grey instead of
// stopping the drawing.
engine::Color colorOf(const ui::design::theme::Theme& theme, const std::string& name) {
  auto it = theme.colors.find(name);
  return it != theme.colors.end() ? it->second : engine::Color{0.5, 0.5, 0.5, 1};
}

std::shared_ptr<engine::Text> addText(engine::Group& group, const std::string& text, double x, double y, double size,
                                      bool bold, engine::Color color, double wrapWidth, engine::TextAlign align) {
  auto object = engine::Text::create(&group, {.text = text, .x = x, .y = y, .width = wrapWidth,
                                              .font = bold ? engine::Font::bold() : engine::Font::system(),
                                              .fontSize = size, .align = align});
  // Only the horizontal anchor depends on the alignment. Right-aligned text also gets 0.5, so its
  // x is the middle of the block and not its right edge.
  object->anchorX = align == engine::TextAlign::left ? 0 : 0.5;
  object->color = color;
  return object;
}

void shrinkToFit(engine::Text& text, double width, double smallest) {
  ui::primitives::text_fit::shrink(text, width, smallest);
}

void drawStatusImage(engine::Group& group, int number, double x, double y, double size) {
  const std::string path = std::string(statusFolder) + "st_" + std::to_string(number) + ".png";
  // When no image object comes back for the path, nothing is drawn and the spot stays empty;
  // callers get no signal.
  if (auto image = engine::Image::create(&group, path, engine::Dir::resource, size, size)) {
    image->x = x;
    image->y = y;
  }
}

void addTapArea(engine::Group& group, double x, double y, double w, double h, std::function<void()> onTap) {
  blocks::tapArea(group, x, y, w, h, std::move(onTap), 12);
}

namespace blocks {

std::shared_ptr<engine::RoundedRect> box(engine::Group& group, double x, double y, double w, double h, double radius,
                                         engine::Color fill, std::optional<engine::Color> stroke) {
  auto shape = engine::RoundedRect::create(&group, x, y, w, h, radius);
  shape->fill = engine::Paint::solid(fill);
  if (stroke) {
    shape->stroke = engine::Paint::solid(*stroke);
    shape->strokeWidth = 1;
  }
  return shape;
}

// Builds a nearly transparent rectangle that turns touches into taps. Each area has its own
// tracker, kept alive by the listener, so a touch begun on one cell never mixes its state with
// another's. An empty `onTap` is allowed: the area still takes touches and passes them on.
std::shared_ptr<engine::Rect> tapArea(engine::Group& group, double x, double y, double w, double h, std::function<void()> onTap,
             double tolerance) {
  auto area = engine::Rect::create(&group, x, y, w, h);
  area->fill = engine::Paint::solid(0, 0, 0, 1);
  area->alpha = 0.01;
  // The listener is stored on the area itself, so capturing a strong pointer would form a cycle
  // and the area would never be freed after its group is gone.
  std::weak_ptr<engine::Rect> weak = area;
  area->addEventListener("touch", [weak, tracker = std::make_shared<ui::controls::tap_tracker::TapTracker>(tolerance),
                                   onTap = std::move(onTap)](const engine::Event& event) {
    auto hit = weak.lock();
    if (!hit) return true;
    // The scroller hears of the event before the tap is judged. `onTap` comes last because it may
    // redraw the page and drop this area; `hit` keeps the rectangle alive until the listener
    // returns.
    ui::core::scroll_container::forwardTouch(*hit, event);
    if (tracker->track(event, hit) && onTap) onTap();
    return true;
  });
  return area;
}

std::shared_ptr<engine::Group> dialogPanel(const OverlayContext& context, double dim, double width, double height,
                                           bool stroke) {
  const auto& m = context.metrics;
  // Added before the panel so that it lies behind it, covering the screen from its centre.
  ui::primitives::blocker::add(*context.root, "week.dialog.dimmer", m.centerX, m.centerY, m.width, m.height,
                               {0, 0, 0, dim});
  auto panel = engine::Group::create(context.root);
  panel->x = m.centerX;
  panel->y = m.centerY;
  // An unpainted blocker under the panel's content: it is hidden but still hit-testable, so
  // touches between the controls end here. It has to be created before the controls, which then
  // lie above it and get their touches first.
  auto face = ui::primitives::blocker::add(*panel, "week.dialog.panel", 0, 0, width, height, {0, 0, 0, 0});
  face->isVisible = false;
  face->isHitTestable = true;
  auto shape = engine::RoundedRect::create(panel.get(), 0, 0, width, height, 13);
  shape->fill = engine::Paint::solid(colorOf(*context.theme, "surface"));
  if (stroke) {
    shape->stroke = engine::Paint::solid(colorOf(*context.theme, "border"));
    shape->strokeWidth = 1;
  }
  return panel;
}

// Returns the button without placing it: the caller adds it to a group and positions it. With no
// `fontSize` the choice is left to the button.
std::shared_ptr<ui::controls::button::Button> dialogButton(const OverlayContext& context, const std::string& text,
                                                           const std::string& variant, double width, double height,
                                                           std::function<void()> onPress, bool enabled,
                                                           std::optional<double> fontSize) {
  ui::controls::button::Options options;
  options.theme = context.theme;
  options.text = text;
  options.variant = variant;
  options.width = width;
  options.height = height;
  options.fontSize = fontSize;
  options.fitText = true;
  options.enabled = enabled;
  // Adapts the plain callback to the button's signature, and a missing callback makes the press do
  // nothing.
  options.onPress = [onPress = std::move(onPress)](ui::controls::button::Button&) {
    if (onPress) onPress();
  };
  return ui::controls::button::create(options);
}

}  // namespace blocks

void addImageButton(const Add& add, const ui::design::theme::ThemePtr& theme, engine::Group& group,
                    const std::string& image, double x, double y, double size, std::function<void()> onPress,
                    bool enabled, std::optional<engine::Color> tint, const std::string& name) {
  ui::controls::icon_button::Options options;
  options.theme = theme;
  options.image = image;
  options.imageSize = size;
  // The button and its touch area reach 5 units past the image on each side: an image of 24 gets a
  // 34 by 34 button.
  options.size = size + 10;
  options.hitSize = size + 10;
  options.background = false;
  options.enabled = enabled;
  options.imageTintColor = tint.value_or(colorOf(*theme, "text"));
  options.onPress = [onPress = std::move(onPress)](ui::controls::icon_button::IconButton&) {
    if (onPress) onPress();
  };
  auto button = ui::controls::icon_button::create(options);
  // The name goes on the part that receives touches, and only when one exists; an empty name
  // leaves whatever name it already has.
  if (!name.empty() && button->hit) button->hit->name = name;
  add(button, &group, x, y);
}

// Draws one cell centred on (x, y). `muted` drops the frame and greys the text but does not
// disable the tap; only an empty `onTap` does that. An empty value reads "0".
void addValueBox(const ui::design::theme::Theme& theme, engine::Group& group, double x, double y, double width,
                 const std::string& value, std::function<void()> onTap, bool muted, const std::string& name) {
  if (!muted) {
    auto box = engine::RoundedRect::create(&group, x, y, width, 19, 4);
    box->fill = engine::Paint::solid(colorOf(theme, "surface"));
    box->stroke = engine::Paint::solid(colorOf(theme, "border"));
    box->strokeWidth = 1;
  }
  // One line: a wrapped layout costs more and a value never wraps.
  addText(group, value.empty() ? "0" : value, x, y, 12, false, colorOf(theme, muted ? "textMuted" : "text"), 0,
          engine::TextAlign::center);
  // The area is 25 tall against the box's 19, so it reaches 3 units above and below; at the
  // `rowPitch` of 23, areas in adjacent rows overlap by 2. Without `onTap` no area exists, and the
  // name is then attached to nothing.
  if (onTap) blocks::tapArea(group, x, y, width, 25, std::move(onTap), 12)->name = name;
}

}  // namespace zem::domains::training::week::screen
