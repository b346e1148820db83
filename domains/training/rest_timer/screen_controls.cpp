/*
 * Builds the two touch controls the timer faces use, an icon button and a round key, and the
 * drawing helpers behind them. Both builders make a group inside the parent, put an unfilled hit
 * area in it first, add the art on top and end with attach, which wires the touch listener. That
 * listener holds the control strongly while the control holds its hit area weakly, so the drawing
 * keeps the control alive and removing the drawing lets it go. Art comes from the tinted image,
 * with plain shapes in its place when no image could be made.
 */
#include "domains/training/rest_timer/screen_controls.hpp"

#include <cmath>

#include "domains/training/rest_timer/screen.hpp"
#include "src/ui/design/raster_tint.hpp"

namespace zem::domains::training::rest_timer::screen_controls {
namespace {

using namespace screen;

constexpr double moveTolerance = 12;

// Each axis is judged alone, so a finger that moved 12 across and 12 down still presses, though it
// is about 17 away.
bool withinTolerance(const engine::Event& event) {
  return std::abs(event.x - event.xStart) <= moveTolerance && std::abs(event.y - event.yStart) <= moveTolerance;
}

void fill(engine::Shape& shape, engine::Color tint) { shape.fill = engine::Paint::solid(tint); }

// The vector stand-in for a missing icon.
void drawShape(engine::Group* parent, const std::string& icon, double size, engine::Color tint) {
  // All shapes are sized from half the icon size: a 54 icon gives s = 27, and the stop square is
  // then 24.3 wide.
  double s = size * 0.5;
  if (icon == pauseIcon) {
    for (double x : {-s * 0.3, s * 0.3}) fill(*engine::RoundedRect::create(parent, x, 0, s * 0.26, s, s * 0.06), tint);
  } else if (icon == playIcon) {
    fill(*engine::Polygon::create(parent, s * 0.08, 0, {{-s * 0.4, -s * 0.5}, {s * 0.5, 0}, {-s * 0.4, s * 0.5}}), tint);
  } else if (icon == stopIcon) {
    fill(*engine::RoundedRect::create(parent, 0, 0, s * 0.9, s * 0.9, s * 0.1), tint);
  } else if (icon == closeIcon) {
    for (double angle : {45.0, -45.0}) {
      auto bar = engine::RoundedRect::create(parent, 0, 0, s * 0.16, s * 1.1, s * 0.08);
      bar->rotation = angle;
      fill(*bar, tint);
    }
  } else {  // the timer: a dial with one hand
    auto dial = engine::Circle::create(parent, 0, s * 0.08, s * 0.78);
    dial->fill = engine::Paint::none();
    dial->stroke = engine::Paint::solid(tint);
    // The floor of 2 keeps the ring visible on small icons; at s = 27 the stroke is 3.78, and the
    // floor takes over once s drops below about 14.3.
    dial->strokeWidth = std::max(2.0, s * 0.14);
    fill(*engine::RoundedRect::create(parent, 0, -s * 0.84, s * 0.4, s * 0.16, s * 0.06), tint);
    fill(*engine::RoundedRect::create(parent, 0, -s * 0.18, s * 0.12, s * 0.56, s * 0.06), tint);
  }
}

}  // namespace

void Control::setEnabled(bool flag) {
  enabled = flag;
  view->alpha = flag ? 1 : disabledAlpha;
}

std::shared_ptr<engine::Image> silhouette(engine::Group* parent, const std::string& path, double size,
                                          engine::Color tint) {
  auto image = engine::Image::create(parent, path, engine::Dir::resource, size, size);
  if (image) ui::design::raster_tint::apply(image.get(), tint);
  return image;
}

void IconButton::setIcon(const std::string& path) {
  if (path == icon) return;
  icon = path;
  // Child 0 is the hit area and child 1 the art, so the hit area has to be created before the
  // first setIcon call. The art sits in a group of its own so that one removal clears it, however
  // many shapes it consists of.
  auto art = view->numChildren() > 1 ? view->child(1) : nullptr;
  if (art) art->removeSelf();
  auto holder = engine::Group::create(view);
  if (!silhouette(holder.get(), icon, size, tint)) drawShape(holder.get(), icon, size, tint);
}

void fitText(engine::Text& text, double size, double width, double leastSize) {
  text.setFontSize(size);
  while (text.fontSize() > leastSize && text.width() > width) text.setFontSize(text.fontSize() - 1);
}

void attach(const std::shared_ptr<Control>& control) {
  control->press = ui::controls::press_tracker::PressTracker(0.72, withinTolerance);
  // The hit area must be set before this call, as the locked pointer is used without a check.
  auto hit = control->hit.lock();
  hit->addEventListener("touch", [control](const engine::Event& event) {
    if (!control->enabled) return true;  // a disabled control swallows touches
    auto area = control->hit.lock();
    // The action may redraw, which removes this control's drawing.
    if (area && control->press.track(event, *control->view, area) && control->action) control->action();
    return true;
  });
}

std::shared_ptr<IconButton> iconButton(engine::Group* parent, const std::string& icon, double size,
                                       engine::Color tint, double disabledAlpha, std::function<void()> action) {
  auto button = std::make_shared<IconButton>();
  // The parent group owns the view; the control keeps a bare pointer that is good only while the
  // drawing stands.
  button->view = engine::Group::create(parent).get();
  auto hit = engine::Rect::create(button->view, 0, 0, size * 1.08, size * 1.08);
  // The area has no fill to be touched by, so it has to be marked hit-testable explicitly.
  hit->fill = engine::Paint::none();
  hit->isHitTestable = true;
  button->hit = hit;
  button->size = size;
  button->tint = tint;
  button->disabledAlpha = disabledAlpha;
  button->action = std::move(action);
  // Comes after the hit area, size and tint are set, since setIcon draws with them and counts on
  // the child order.
  button->setIcon(icon);
  attach(button);
  return button;
}

std::shared_ptr<Key> key(engine::Group* parent, const KeyOptions& options, engine::Color tint, double disabledAlpha,
                         std::function<void()> action) {
  auto made = std::make_shared<Key>();
  made->view = engine::Group::create(parent).get();
  // The touch circle reaches a little past the face: a key of 70 has a radius of 39.2 for touches
  // and 35 for the drawn ring.
  auto hit = engine::Circle::create(made->view, 0, 0, 0.56 * options.size);
  hit->fill = engine::Paint::none();
  hit->isHitTestable = true;
  made->hit = hit;
  if (!silhouette(made->view, screen::keyFace, options.size, tint)) {
    auto face = engine::Circle::create(made->view, 0, 0, options.size / 2);
    face->fill = engine::Paint::none();
    face->stroke = engine::Paint::solid(tint);
    face->strokeWidth = std::max(2.0, options.size * 0.04);
  }
  engine::Text::Options text;
  text.text = options.label;
  text.font = engine::Font::file(digitalFont);
  text.align = engine::TextAlign::center;
  made->label = engine::Text::create(made->view, text);
  made->label->color = tint;
  // With the default options a key of 70 starts its label at 30.1 and shrinks it toward 14 until
  // it is at most 43.4 wide.
  fitText(*made->label, options.size * options.fontScale, options.size * options.maxTextWidth, options.minFontSize);
  made->disabledAlpha = disabledAlpha;
  made->action = std::move(action);
  attach(made);
  return made;
}

}  // namespace zem::domains::training::rest_timer::screen_controls
