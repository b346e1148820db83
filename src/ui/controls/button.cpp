/*
 * Builds a button from a text, an image or both, and turns touches into presses. The constructor
 * takes colours from the variant and sizes from the options or else the theme, then either shrinks
 * the text to the width or widens the button to the text. The touch area is made last, once the
 * final width is known. Its events pass through handleTouch() to the press tracker, and a
 * completed press calls onPress.
 */
#include "src/ui/controls/button.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/error.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/design/raster_tint.hpp"

namespace zem::ui::controls::button {

namespace {

constexpr double textPadding = 20;
constexpr double fitPadding = 16;
constexpr double minimumFitSize = 9;
constexpr double imageGap = 8;

struct Variant {
  std::string fill, text;
  bool outlined = false;
};

const Variant& variantOf(const std::string& name) {
  static const std::map<std::string, Variant> variants{
      {"secondary", {"surfaceRaised", "text", true}},
      {"ghost", {"transparent", "primary", true}},
      {"flat", {"transparent", "text"}},
      {"danger", {"danger", "primaryText"}},
      {"info", {"tabLevel2", "primaryText"}},
      {"blue", {"actionBlue", "actionBlueText"}},
      {"gold", {"gold", "goldText"}},
      {"success", {"success", "primaryText"}},
  };
  static const Variant primary{"primary", "primaryText"};
  auto it = variants.find(name);
  // Any unknown name gets the primary look; "primary" itself is not in the map and arrives by the
  // same way.
  return it == variants.end() ? primary : it->second;
}

// Must wrap the options in the base initialiser, because componentOptions() and the press
// tracker's setup read the theme without checking it.
const Options& checked(const Options& options) {
  if (!options.theme) throw Error("button theme is required");
  return options;
}

core::component::Options componentOptions(const Options& options) {
  return {options.enabled, options.theme->tokens.opacity.disabled};
}

}  // namespace

Button::Button(const Options& options)
    : Component(componentOptions(checked(options))),
      onPress_(options.onPress),
      // A sideways movement never cancels a button press.
      press_(options.theme->tokens.opacity.pressed, [tolerance = options.moveTolerance](const engine::Event& event) {
        // Only the vertical distance from the start counts: with a tolerance of 12, moving 100
        // sideways and 10 down keeps the press, while 13 down does not.
        return std::abs(event.y - event.yStart) <= tolerance;
      }) {
  const auto& theme = *options.theme;
  const auto& tokens = theme.tokens;
  const Variant& variant = variantOf(options.variant);
  double height = options.height.value_or(tokens.controlHeight.md);
  bool fitText = options.fitText.value_or(false);
  width = options.width.value_or(220);

  background = engine::RoundedRect::create(view.get(), 0, 0, width, height, options.radius.value_or(tokens.radius.md));
  design::theme::applyFill(*background, design::theme::color(theme, variant.fill));
  if (variant.outlined) {
    design::theme::applyStroke(*background, design::theme::color(theme, "border"));
    background->strokeWidth = tokens.stroke.thin;
  }

  label = engine::Text::create(view.get(), {.text = options.text,
                                            .font = engine::Font::bold(),
                                            .fontSize = options.fontSize.value_or(tokens.fontSize.button),
                                            .align = engine::TextAlign::center});
  engine::Color textColor = options.textColor.value_or(design::theme::color(theme, variant.text));
  label->color = textColor;
  double side = 0;
  if (options.image) {
    // The default leaves 16 of the height free and stops at 24: a height of 36 gives 20, a height
    // of 48 gives 24.
    side = options.imageSize.value_or(std::min(24.0, height - 16));
    image = engine::Image::create(view.get(), *options.image, engine::Dir::resource, side, side);
    if (image) {
      design::raster_tint::applyAsset(image.get(), options.image, options.imageTintColor.value_or(textColor),
                                      options.imageThemeAdaptive);
    }
  }
  // Tests the created image, not the option, so when none could be made the text is laid out alone
  // in the centre.
  const bool imageBeside = image && !options.text.empty();
  if (fitText) {
    // The image and its gap share the row with the text, so the text fits in what they leave.
    const double room = width - fitPadding - (imageBeside ? side + imageGap : 0);
    // A width of 220 with an image of 24 leaves 220 - 16 - 32 = 172 for the text. The loop stops
    // once the size is 9 or less, so a very long text can still be wider than the room.
    while (label->width() > room && label->fontSize() > minimumFitSize) {
      label->setFontSize(label->fontSize() - 1);
    }
  }
  double textWidth = options.text.empty() ? 0 : label->width();

  double needed = textWidth + textPadding;
  if (image) {
    needed = side + (options.text.empty() ? 0 : imageGap + textWidth) + textPadding;
    if (imageBeside) {
      // Image, gap and text are centred as one row. With an image of 24 and a text of 100 the row
      // is 132, which puts the image centre at -54 and the label centre at 16.
      double row = side + imageGap + textWidth;
      image->x = -row / 2 + side / 2;
      label->x = -row / 2 + side + imageGap + textWidth / 2;
    } else {
      image->x = 0;
    }
  }
  if (options.image && options.text.empty()) label->isVisible = false;
  // With fitText the given width stands; otherwise it is a minimum. A text of 100 without an image
  // needs 120.
  if (width < needed && !fitText) width = needed;
  background->width = width;

  // The touch height can differ from the drawn height through hitHeight, while the width follows
  // the final button.
  hit = engine::Rect::create(view.get(), 0, 0, width, options.hitHeight.value_or(height));
  hit->fill = engine::Paint::solid(0, 0, 0, 1);
  hit->alpha = 0.01;
  listen(hit.get(), "touch", [this](const engine::Event& event) { return handleTouch(event); });
}

// Changes the label only: the width, the image position and the touch area stay as the constructor
// set them.
void Button::setText(const std::string& text) { label->setText(text); }

bool Button::handleTouch(const engine::Event& event) {
  // onPress may redraw the screen, which destroys and drops this button.
  auto keepAlive = shared_from_this();
  // A disabled button still takes the touch, so it does not reach what lies behind.
  if (!enabled || destroyed) return true;
  if (press_.track(event, *view, hit)) {
    // Focus is closed before onPress runs, so focus that the handler sets is not closed again by
    // this press.
    core::focus_manager::close();
    if (onPress_) onPress_(*this);
  }
  // Never handed on: a drag that starts on a button scrolls nothing.
  return true;
}

std::shared_ptr<Button> create(const Options& options) { return std::make_shared<Button>(options); }

}  // namespace zem::ui::controls::button
