/*
 * Computes the height of the placeholder card and draws it, either as a plain surface with two
 * labels or with a picture, an outline and shadowed labels. Drawing takes its height from the same
 * function that callers use to reserve space, so the two must keep sharing it. Coordinates are
 * relative to the card's centre, which is why left and top positions are negative.
 */
#include "src/features/shell/placeholder_screen.hpp"

#include <algorithm>
#include <cmath>

#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::features::shell::placeholder_screen {

namespace {

constexpr double plainHeight = 116;
// From this width on the banner is the landscape picture, 1200 x 270; below it the portrait
// one, 600 x 400, never higher than 400.
constexpr double landscapeFrom = 720;
// Takes effect for portrait banners wider than 604, where the scaled height would pass 400.
constexpr double bannerCap = 400;
constexpr double textInset = 22;
constexpr double titleSize = 22, lineSize = 14;

void addLabel(const Context& context, engine::Group* parent, const std::string& text, bool title,
              const std::string& color, double x, double y) {
  context.add(ui::primitives::label::create({.theme = context.theme,
                                             .text = text,
                                             .font = title ? engine::Font::bold() : engine::Font::system(),
                                             .fontSize = title ? titleSize : lineSize,
                                             // Wrapped within the card's insets, as long as a language's text runs.
                                             .width = context.width - 2 * textInset,
                                             .color = color}),
              parent, x, y);
}

}  // namespace

// The 4 taken off matches the card width in build, so the picture keeps its proportions until the
// cap applies. Width 364 gives 360 * 400 / 600 = 240, and 719 gives 476, capped to 400. Width 720
// switches to landscape and gives 716 * 270 / 1200 = 161.1, floored to 161. A card without a
// banner is 116 high at any width.
double height(double width, double, const std::optional<Banner>& banner) {
  if (!banner) return plainHeight;
  if (width >= landscapeFrom) return std::floor((width - 4) * 270 / 1200);
  return std::min(bannerCap, std::floor((width - 4) * 400 / 600));
}

void build(const Context& context) {
  const double cardHeight = height(context.width, context.viewportHeight, context.banner);
  const double cardWidth = context.width - 4;
  auto card = context.add(ui::primitives::surface::create(
                              {.theme = context.theme, .width = cardWidth, .height = cardHeight, .radius = 0}),
                          context.parent, 0, 0);
  engine::Group* parent = card->view.get();
  const std::string underConstruction = mobileT("common.section_under_construction");
  // For width 364 this is -182 + 22 = -160. The labels' wrap width of 364 - 44 = 320 then spans to
  // the mirrored point, 160.
  const double x0 = -context.width / 2 + textInset;
  if (!context.banner) {
    addLabel(context, parent, context.title, true, "text", x0, -22);
    addLabel(context, parent, underConstruction, false, "textMuted", x0, 22);
    return;
  }

  const bool landscape = context.width >= landscapeFrom;
  // Uses the same threshold as height, so the chosen picture fits the computed shape.
  engine::Image::create(parent, landscape ? context.banner->landscape : context.banner->portrait,
                        engine::Dir::resource, cardWidth, cardHeight);
  auto outline = engine::Rect::create(parent, 0, 0, cardWidth, cardHeight);
  // Without a fill the rectangle leaves the picture beneath it visible.
  outline->fill = engine::Paint::none();
  outline->stroke = engine::Paint::solid(ui::design::theme::color(*context.theme, "border"));
  outline->strokeWidth = 1;

  // The shadow keeps the texts readable over any picture.
  const std::string shadow = context.theme->name == "dark" ? "primaryText" : "text";
  // Measured from the top edge: a card 240 high puts the title at -92 and the second line at -54.
  const double y0 = -cardHeight / 2 + 28;
  // Each shadow is added before its text, so that the text comes on top. The title's is offset by
  // 2, the smaller line's by 1.
  addLabel(context, parent, context.title, true, shadow, x0 + 2, y0 + 2);
  addLabel(context, parent, context.title, true, "text", x0, y0);
  addLabel(context, parent, underConstruction, false, shadow, x0 + 1, y0 + 39);
  addLabel(context, parent, underConstruction, false, "text", x0, y0 + 38);
}

}  // namespace zem::features::shell::placeholder_screen
