/*
 * Draws a strip of coloured segments with a round thumb and turns the horizontal position of a
 * finger into a whole hue. A touch is claimed on "began", each followed position is mapped to a
 * hue, and setHue keeps the stored hue, the thumb's place and its colour in step. Both callbacks
 * run after that update, so they read the current hue.
 */
#include "src/ui/controls/hue_slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/core/scroll_container.hpp"

namespace zem::ui::controls::hue_slider {

namespace {

constexpr int segments = 36;

// Runs inside the base-class initialiser, so a missing theme raises before any display object is
// made.
const Options& checked(const Options& options) {
  if (!options.theme) throw Error("hue slider theme is required");
  return options;
}

engine::Color pureColor(double hue) {
  auto rgb = design::theme::accentWithHue(Json::array({255, 0, 0}), hue);
  return {rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, 1};
}

}  // namespace

// Floors before the modulo: -0.5 becomes -1 and then 359, 725.9 becomes 725 and then 5. fmod keeps
// the sign of its dividend, hence the added 360.
int normalHue(double value) {
  if (!std::isfinite(value)) return 0;
  double wrapped = std::fmod(std::floor(value), 360.0);
  return static_cast<int>(wrapped < 0 ? wrapped + 360 : wrapped);
}

HueSlider::HueSlider(const Options& options)
    : Component({checked(options).enabled}),
      trackWidth_(options.width - 28),
      hue_(normalHue(options.value)),
      onInput_(options.onInput),
      onChange_(options.onChange) {
  const auto& theme = *options.theme;
  double w = trackWidth_;
  double step = w / segments;
  for (int i = 1; i <= segments; ++i) {
    // With the default width of 280 the track is 252 and a step 7, so the first centre lies at
    // -122.5. The extra unit of width makes neighbours overlap and leaves no gaps.
    auto segment = engine::Rect::create(view.get(), -w / 2 + (i - 0.5) * step, 0, step + 1, 8);
    segment->fill = engine::Paint::solid(pureColor((i - 1) * 10));
  }
  auto frame = engine::RoundedRect::create(view.get(), 0, 0, w + 2, 10, 5);
  frame->fill = engine::Paint::none();
  design::theme::applyStroke(*frame, design::theme::color(theme, "border"));
  frame->strokeWidth = 1;
  thumb = engine::Circle::create(view.get(), 0, 0, 8);
  design::theme::applyStroke(*thumb, design::theme::color(theme, "surface"));
  thumb->strokeWidth = 2;
  hit = engine::Rect::create(view.get(), 0, 0, options.width, options.height);
  hit->fill = engine::Paint::solid(0, 0, 0, 1);
  hit->alpha = 0.01;
  setHue(hue_);
  listen(hit.get(), "touch", [this](const engine::Event& event) { return handleTouch(event); });
}

void HueSlider::setHue(int hue) {
  hue_ = hue;
  // Dividing by 359 rather than 360 puts the highest hue exactly on the right end.
  thumb->x = -trackWidth_ / 2 + hue / 359.0 * trackWidth_;
  thumb->fill = engine::Paint::solid(pureColor(hue));
}

void HueSlider::followFinger(const engine::Event& event) {
  auto local = view->contentToLocal({event.x, event.y});
  if (!local) return;
  // Inverse of the mapping in setHue, rounded to the nearest hue: the middle of the track gives
  // 179.5 + 0.5 = 180. The clamp below holds the thumb on the track when the finger runs past an
  // end.
  double hue = std::floor((local->x + trackWidth_ / 2) / trackWidth_ * 359 + 0.5);
  setHue(static_cast<int>(std::clamp(hue, 0.0, 359.0)));
  if (onInput_) onInput_(hue_, *this);
}

bool HueSlider::handleTouch(const engine::Event& event) {
  // The callbacks may redraw the screen, which destroys this slider.
  auto keepAlive = shared_from_this();
  if (destroyed) return true;
  core::scroll_container::forwardTouch(*this, event);
  // A pull-to-refresh that ends on this touch may have redrawn the screen already.
  if (destroyed) return true;
  auto& stage = engine::runtime().stage();
  if (event.phase == "began") {
    stage.setFocus(hit, event.id);
    // Focus and dragging_ are taken even while disabled, so the touch is still followed to its end
    // and the focus released.
    dragging_ = true;
    if (enabled) followFinger(event);
  } else if (dragging_ && event.phase == "moved") {
    if (enabled) followFinger(event);
  } else if (dragging_ && (event.phase == "ended" || event.phase == "cancelled")) {
    stage.setFocus(nullptr, event.id);
    dragging_ = false;
    // A cancelled touch ends the drag without onChange; the thumb keeps the last hue followed.
    if (enabled && event.phase == "ended" && onChange_) onChange_(hue_, *this);
  }
  return true;
}

std::shared_ptr<HueSlider> create(const Options& options) { return std::make_shared<HueSlider>(options); }

}  // namespace zem::ui::controls::hue_slider
