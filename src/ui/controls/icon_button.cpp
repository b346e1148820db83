/*
 * Builds a pressable control from an optional circle, a tinted image or a vector glyph, and a
 * nearly transparent hit shape that receives the touches. Touches go through handleTouch to the
 * press tracker, whose answer decides when onPress_ runs. The picture can be swapped later with
 * the size, tint and adaptive setting stored at construction.
 */
#include "src/ui/controls/icon_button.hpp"

#include <cmath>

#include "engine/error.hpp"
#include "src/ui/design/raster_tint.hpp"

namespace zem::ui::controls::icon_button {

namespace {

const Options& checked(const Options& options) {
  if (!options.theme) throw Error("icon button theme is required");
  return options;
}

// Reads the theme for the default opacity, so it may only be given options that checked has
// passed.
core::component::Options componentOptions(const Options& options) {
  return {options.enabled, options.disabledOpacity ? options.disabledOpacity : options.theme->tokens.opacity.disabled};
}

}  // namespace

IconButton::IconButton(const Options& options)
    : Component(componentOptions(checked(options))),
      imageSize_(options.imageSize.value_or(0.55 * options.size)),
      tint_(options.imageTintColor.value_or(design::theme::color(*options.theme, options.iconColor))),
      adaptive_(options.imageThemeAdaptive),
      onPress_(options.onPress),
      press_(options.theme->tokens.opacity.pressed, [tolerance = options.moveTolerance](const engine::Event& event) {
        // Each axis is tested on its own, so the allowed area is a square: with 12, a move of 12
        // across and 12 down still counts, 13 across does not.
        return std::abs(event.x - event.xStart) <= tolerance && std::abs(event.y - event.yStart) <= tolerance;
      }) {
  const auto& theme = *options.theme;
  if (options.background) {
    background = engine::Circle::create(view.get(), 0, 0, options.size / 2);
    design::theme::applyFill(*background, design::theme::color(theme, options.color));
    if (options.strokeColor) {
      design::theme::applyStroke(*background, design::theme::color(theme, *options.strokeColor));
      background->strokeWidth = options.strokeWidth.value_or(theme.tokens.stroke.thin);
    }
  }
  // A given image path rules out the glyph, even when the image cannot be loaded.
  if (options.image) {
    drawImage(*options.image);
  } else {
    glyph = primitives::icon::create({.theme = options.theme,
                                      .kind = options.icon,
                                      .size = options.iconSize.value_or(0.55 * options.size),
                                      .color = options.iconColor});
    view->insert(glyph->view);
  }

  double hitSize = options.hitSize.value_or(options.size);
  double hitWidth = options.hitWidth.value_or(hitSize), hitHeight = options.hitHeight.value_or(hitSize);
  // Sides that differ by less than 0.01 count as equal and give a circle; hitWidth 60 with a
  // hitSize of 44 gives a 60 by 44 rectangle.
  if (std::abs(hitWidth - hitHeight) < 0.01 && options.hitShape != "rect") {
    hit = engine::Circle::create(view.get(), 0, 0, hitWidth / 2);
  } else {
    hit = engine::Rect::create(view.get(), 0, 0, hitWidth, hitHeight);
  }
  hit->alpha = 0.01;
  listen(hit.get(), "touch", [this](const engine::Event& event) { return handleTouch(event); });
}

void IconButton::drawImage(const std::string& path) {
  image = engine::Image::create(view.get(), path, engine::Dir::resource, imageSize_, imageSize_);
  if (image) design::raster_tint::applyAsset(image.get(), path, tint_, adaptive_);
}

void IconButton::setImage(const std::optional<std::string>& path) {
  if (destroyed) return;
  if (glyph) {
    glyph->destroy();
    glyph.reset();
  }
  if (image) {
    image->removeSelf();
    image.reset();
  }
  if (path) drawImage(*path);
  // The new image was created in front of the hit shape, which has to be on top again.
  hit->toFront();
}

void IconButton::destroy() {
  if (glyph) glyph->destroy();
  Component::destroy();
}

bool IconButton::handleTouch(const engine::Event& event) {
  // onPress_ may drop the last other owner of this button, so it is held until the handler
  // returns.
  auto keepAlive = shared_from_this();
  if (!enabled || destroyed) return true;
  // Unlike the button, an open popup is left to the focus manager's outside-touch rule.
  if (press_.track(event, *view, hit) && onPress_) onPress_(*this);
  return true;
}

std::shared_ptr<IconButton> create(const Options& options) { return std::make_shared<IconButton>(options); }

}  // namespace zem::ui::controls::icon_button
