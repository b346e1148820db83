/*
 * Draws the launch page in one pass: a square picture, the title below it and a progress bar whose
 * fill is a timed animation. The bar follows options.duration and no real progress, and nothing
 * here reports its end. Picture, track and bar are created straight in the parent, while the title
 * goes through options.add.
 */
#include "src/features/launch/screen.hpp"

#include <algorithm>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/design/hue_shift.hpp"
#include "src/ui/primitives/label.hpp"

namespace zem::features::launch::screen {

namespace {

constexpr double pictureWidthShare = 0.76, pictureHeightShare = 0.55, pictureMax = 430, pictureLift = 35;
constexpr double titleSize = 24, titleLift = 105;
constexpr double trackLift = 62, trackMaxWidth = 300, trackMargin = 60, trackHeight = 14, trackRadius = 7;
constexpr double barHeight = 10, barRadius = 5;
constexpr double darkPictureGrey = 0.72;
const engine::Color trackColor{0.2, 0.23, 0.27, 1};

}  // namespace

void build(const Options& options) {
  if (!options.parent || !options.theme || !options.metrics || !options.image || !options.title) {
    throw Error("launch screen requires parent, theme, metrics, image and title");
  }
  const auto& m = *options.metrics;
  const auto& theme = *options.theme;

  // The smallest limit wins: on 400 by 800 the choices are 304, 440 and 430, so the side is 304.
  const double side = std::min({m.width * pictureWidthShare, m.height * pictureHeightShare, pictureMax});
  auto picture = engine::Image::create(options.parent, *options.image, engine::Dir::resource, side, side);
  // A picture that could not be created is skipped; title and bar are still drawn.
  if (picture) {
    picture->x = m.centerX;
    picture->y = m.centerY - pictureLift;
    picture->alpha = options.alpha;
    // An equal grey on all three channels dims the picture without shifting its hue.
    if (theme.name == "dark") picture->tint = {darkPictureGrey, darkPictureGrey, darkPictureGrey, 1};
    if (options.hueAdaptive) ui::design::hue_shift::apply(picture.get(), options.sourceHue, theme.accentHue);
  }

  options.add(ui::primitives::label::create({.theme = options.theme,
                                             .text = *options.title,
                                             .font = engine::Font::bold(),
                                             .fontSize = titleSize,
                                             .align = engine::TextAlign::center,
                                             .anchorX = 0.5}),
              options.parent, m.centerX, m.bottom - titleLift);

  // A width of 320 gives a track of 260; from 360 upwards it stays at 300.
  const double trackWidth = std::min(trackMaxWidth, m.width - trackMargin);
  const double trackY = m.bottom - trackLift;
  auto track = engine::RoundedRect::create(options.parent, m.centerX, trackY, trackWidth, trackHeight, trackRadius);
  track->fill = engine::Paint::solid(trackColor);

  // The bar is drawn at the track's width and grows from its left edge by its scale.
  auto bar = engine::RoundedRect::create(options.parent, m.centerX - trackWidth / 2, trackY, trackWidth, barHeight,
                                         barRadius);
  bar->anchorX = 0;
  bar->fill = engine::Paint::solid(ui::design::theme::color(theme, "primary"));
  // Starts about one unit wide, 1/260 for a track of 260. The lower bound of 1 prevents a division
  // by zero or a negative scale on a very narrow screen.
  bar->xScale = 1 / std::max(1.0, trackWidth);
  engine::runtime().transitionTo(bar, {.xScale = 1, .time = options.duration, .easing = engine::Easing::inOutQuad});
}

}  // namespace zem::features::launch::screen
