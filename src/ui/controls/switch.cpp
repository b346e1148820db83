/*
 * Shows a boolean as a thumb at one end of a track. Taps and setValue share one path: the value is
 * stored, show recolours the track and slides the thumb, and onChange is called last, so a
 * callback sees the new state.
 */
#include "src/ui/controls/switch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/core/scroll_container.hpp"

namespace zem::ui::controls::switch_control {

namespace {

constexpr int minimumThumbSides = 24;
constexpr double defaultThumbRatio = 0.38;
constexpr double slideMs = 120;

const Options& checked(const Options& options) {
  if (!options.theme) throw Error("switch theme is required");
  return options;
}

}  // namespace

// checked runs in the first initialiser, before theme_ is read. At 52 by 30 the thumb rests 11
// either side of the centre, with a radius of 11.4 by the default ratio.
Switch::Switch(const Options& options)
    : Component({checked(options).enabled}),
      value(options.value),
      theme_(options.theme),
      travel_((options.width - options.height) / 2),
      onChange_(options.onChange),
      tap_(options.moveTolerance) {
  const auto& switchTokens = theme_->tokens.switchControl;
  double ratio = defaultThumbRatio;
  int sides = minimumThumbSides;
  if (switchTokens) {
    ratio = switchTokens->thumbRadiusRatio.value_or(defaultThumbRatio);
    // The tokens can raise the number of sides but not take it below 24.
    sides = std::max(minimumThumbSides, switchTokens->thumbSegments.value_or(minimumThumbSides));
  }
  track = engine::RoundedRect::create(view.get(), 0, 0, options.width, options.height, options.height / 2);
  thumb = engine::Polygon::regular(view.get(), 0, 0, sides, options.height * ratio);
  design::theme::applyFill(*thumb, design::theme::color(*theme_, "surface"));
  show(false);
  listen(track.get(), "touch", [this](const engine::Event& event) { return handleTouch(event); });
}

void Switch::setValue(bool newValue, bool notify) {
  bool changed = newValue != value;
  value = newValue;
  show(true);
  if (changed && notify && onChange_) onChange_(value, *this);
}

void Switch::show(bool animate) {
  design::theme::applyFill(*track, design::theme::color(*theme_, value ? "primary" : "border"));
  double x = value ? travel_ : -travel_;
  // A slide still running would go on moving the thumb, so it is stopped before the new place is
  // set.
  engine::runtime().cancelTransitions(thumb.get());
  if (!animate) {
    thumb->x = x;
    return;
  }
  engine::TransitionParams params;
  params.x = x;
  params.time = slideMs;
  params.easing = engine::Easing::outQuad;
  engine::runtime().transitionTo(thumb, std::move(params));
}

bool Switch::handleTouch(const engine::Event& event) {
  // onChange may redraw the screen, which destroys this switch.
  auto keepAlive = shared_from_this();
  if (destroyed) return true;
  core::scroll_container::forwardTouch(*this, event);
  // A disabled switch still lets drags that start on it scroll.
  if (tap_.track(event, track) && enabled) setValue(!value, true);
  return true;
}

void Switch::destroy() {
  if (destroyed) return;
  // Stops the slide before the base class takes the component down; the test above makes a second
  // call do nothing.
  if (thumb) engine::runtime().cancelTransitions(thumb.get());
  Component::destroy();
}

std::shared_ptr<Switch> create(const Options& options) { return std::make_shared<Switch>(options); }

std::shared_ptr<Switch> standard(Options options) {
  // Tested here because the theme is read before create makes the same test.
  checked(options);
  const auto& tokens = options.theme->tokens.switchControl;
  if (!tokens) throw Error("switch tokens are required");
  options.width = tokens->width;
  options.height = tokens->height;
  return create(options);
}

}  // namespace zem::ui::controls::switch_control
