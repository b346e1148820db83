/*
 * Draws the welcome panel: a rounded backdrop, a hero picture, a title, a lead text and three
 * icons with captions. `welcome` builds one container centred in the strip given by `top` and
 * `height`, and places everything in it relative to that centre. Orientation picks the picture and
 * the offsets; the theme picks the ink and how strongly the picture shows. Text goes through
 * `contrastText`, which wraps it and stacks the lines around one middle.
 */
#include <cmath>

#include "domains/nutrition/features/today/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::nutrition::features::today::screen::blocks {

namespace {

constexpr const char* folder = "assets/domains/nutrition/images/welcome/";

// Every line twice, a shadow first, so the text reads over any part of the picture.
void contrastText(const Canvas& canvas, engine::Group& group, const std::string& text, double x, double y,
                  double wrapWidth, double size, bool bold) {
  const bool dark = canvas.context.theme->name == "dark";
  const engine::Color ink = dark ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
  const engine::Color shade = dark ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
  const double shift = size >= 18 ? 2 : 1;
  const double lineHeight = std::ceil(size * 1.2);
  const auto lines = text_block::wrap(text, wrapWidth, size, bold);
  // Shifts the first line up so the whole block is centred on `y`. Three lines at size 12 have a
  // line height of 15 and stand at y - 15, y and y + 15; a single line stays at `y`.
  double lineY = y - lineHeight * (static_cast<double>(lines.size()) - 1) / 2;
  for (const auto& line : lines) {
    text_block::place(group, {.text = line, .x = x + shift, .y = lineY + shift, .size = size, .bold = bold,
                              .color = shade});
    text_block::place(group, {.text = line, .x = x, .y = lineY, .size = size, .bold = bold, .color = ink});
    lineY += lineHeight;
  }
}

}  // namespace

void welcome(const Canvas& canvas, double top, double height) {
  const bool portrait = !canvas.state.isLandscape;
  const bool dark = canvas.context.theme->name == "dark";
  const double width = canvas.width - 24;
  auto frame = engine::Container::create(&canvas.parent(), width, height);
  frame->y = top + height / 2;
  auto backdrop = engine::RoundedRect::create(frame.get(), 0, 0, width, height, canvas.context.theme->tokens.radius.md);
  backdrop->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
  const std::string hero = std::string(folder) + (portrait ? "nutrition_hero_portrait.png" : "nutrition_hero_landscape.png");
  if (auto picture = engine::Image::create(frame.get(), hero, engine::Dir::resource, width, height)) {
    // Lets the dark backdrop show through, so the white ink of the dark theme keeps its contrast.
    if (dark) picture->alpha = 0.58;
  }

  auto& group = *frame;
  // The frame's origin is its centre, so the left edge is at -width / 2; 16 is the inner padding.
  const double left = -width / 2 + 16;
  // In landscape the texts keep to the left two thirds: a width of 662 leaves 630 inside the
  // padding and 420 for text.
  const double textWidth = portrait ? width - 32 : (width - 32) * 2 / 3;
  const double titleSize = portrait ? 20 : 21;
  const double top0 = -height / 2;
  contrastText(canvas, group, webT("nutrition.today.welcome_title"), left, top0 + (portrait ? 40 : 28), textWidth,
               titleSize, true);
  contrastText(canvas, group, webT("nutrition.today.welcome_lead"), left, top0 + (portrait ? 100 : 72), textWidth,
               12, false);
  for (int n = 1; n <= 3; ++n) {
    const std::string icon = std::string(folder) + "nutrition_feature_" + std::to_string(n) + ".png";
    const std::string text = webT("nutrition.today.welcome_feature_" + std::to_string(n));
    double x, y, wrap;
    if (portrait) {
      x = left;
      // Rows are counted from the bottom edge: the third sits 30 above it, the second 73 and the
      // first 116.
      y = height / 2 - 30 - 43 * (3 - n);
      wrap = textWidth - 44;
    } else {
      const double column = textWidth / 3;
      // Three equal columns: a text width of 420 puts them at left, left + 140 and left + 280,
      // each caption wrapping at 92.
      x = left + column * (n - 1);
      y = height / 2 - 32;
      wrap = column - 48;
    }
    // An icon that cannot be created is skipped, and its caption keeps its place.
    if (auto image = engine::Image::create(&group, icon, engine::Dir::resource, 34, 34)) {
      image->x = x + 17;
      image->y = y;
    }
    contrastText(canvas, group, text, x + 42, y, wrap, portrait ? 11 : 10, true);
  }
}

}  // namespace zem::domains::nutrition::features::today::screen::blocks
