/*
 * Fills a content area with a background, an optional picture and a caption, in a loading or a
 * failed form chosen once at construction. Only the loading form with a picture starts a timer,
 * which turns that picture until destroy cancels it.
 */
#include "src/ui/feedback/route_loading.hpp"

#include <algorithm>

#include "engine/error.hpp"
#include "engine/runtime.hpp"

namespace zem::ui::feedback::route_loading {

namespace {

// 40 degrees every 200 ms is a full turn in 9 steps, or 1.8 seconds.
constexpr double spinStepMs = 200;
constexpr double spinStepDegrees = 40;

// Runs in the initializer list, before the base class is built, so a missing option raises before
// there is a view; the constructor body can then dereference all three.
core::component::Options baseOptions(const Options& options) {
  if (!options.theme || !options.width || !options.height) throw Error("");
  return {};
}

}  // namespace

RouteLoading::RouteLoading(const Options& options) : Component(baseOptions(options)) {
  const auto& theme = *options.theme;
  double width = *options.width, height = *options.height;
  const bool failed = options.failed;
  auto background = engine::Rect::create(view.get(), 0, 0, width, height);
  background->fill = engine::Paint::solid(design::theme::color(theme, "background"));

  // A quarter of the shorter side, at least 28: an area of 400 x 600 gives 100, and one of 80 x 80
  // gives 28.
  double side = std::max(28.0, 0.25 * std::min(width, height));
  double pictureY = -std::min(28.0, 0.06 * height);
  const auto& image = failed ? options.warningImage : options.loadingImage;
  if (image) picture = engine::Image::create(view.get(), *image, engine::Dir::resource, side, side);
  if (picture) picture->y = pictureY;

  const auto& caption = failed ? options.errorText : options.loadingText;
  // The caption sits 24 below the picture's lower edge: for 400 x 600 that is -28 + 50 + 24 = 46,
  // or 74 without a picture.
  text = engine::Text::create(view.get(), {.text = caption.value_or(""),
                                           .y = (picture ? pictureY : 0) + side / 2 + 24,
                                           .width = std::max(80.0, width - 32),
                                           .font = engine::Font::bold(),
                                           .fontSize = 15,
                                           .align = engine::TextAlign::center});
  if (failed) {
    // A palette may lack "danger", and looking up an unknown colour raises, hence the check first.
    text->color = design::theme::color(theme, theme.colors.count("danger") ? "danger" : "text");
  } else {
    text->color = design::theme::color(theme, "textMuted");
  }

  if (!failed && picture) {
    // The timer holds the picture weakly, so it does not keep it alive, and a tick after its
    // removal does nothing.
    std::weak_ptr<engine::Image> turning = picture;
    spinner = engine::runtime().performWithDelay(
        spinStepMs,
        [turning] {
          if (auto image = turning.lock(); image && !image->isRemoved()) image->rotation += spinStepDegrees;
        },
        0);
  }
}

void RouteLoading::destroy() {
  if (destroyed) return;
  // The timer is cancelled before the base class tears the component down; the guard above makes a
  // repeated call harmless.
  engine::runtime().cancelTimer(spinner);
  spinner = 0;
  Component::destroy();
}

std::shared_ptr<RouteLoading> create(const Options& options) { return std::make_shared<RouteLoading>(options); }

}  // namespace zem::ui::feedback::route_loading
