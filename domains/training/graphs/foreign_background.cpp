/*
 * Fills the content area with a base colour and lays a rotated group of evenly spaced stripes over
 * it, both coloured by the theme's name.
 */
#include "domains/training/graphs/foreign_background.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display.hpp"

namespace zem::domains::training::graphs::foreign_background {

namespace {

// Splits a 0xRRGGBB value into channels from 0 to 1 with full alpha: 0xDBEAFE gives 219/255,
// 234/255 and 254/255.
constexpr engine::Color rgb(unsigned value) {
  return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1};
}

}  // namespace

Style spec(const std::string& themeName) {
  if (themeName == "light") return {.base = rgb(0xEDF5FF), .stripes = rgb(0xDBEAFE)};
  return {.base = rgb(0x06111D), .stripes = rgb(0x0D1F34)};
}

void build(const features::shell::domain::BuildContext& context) {
  const Style style = spec(context.theme ? context.theme->name : "");
  const double width = std::max(1.0, context.width);
  // Content without a height yet falls back to the viewport's, and the lower bound of 1 keeps the
  // shapes from having no size.
  const double height = std::max(1.0, context.contentHeight > 0 ? context.contentHeight : context.viewportHeight);
  auto area = engine::Container::create(context.parent, width, height);
  auto base = engine::Rect::create(area.get(), 0, 0, width, height);
  base->fill = engine::Paint::solid(style.base);

  // Upright stripes across the diagonal, turned as one: whatever the angle, they reach past
  // every edge of the area.
  const double reach = std::hypot(width, height) + 2 * style.stripeWidth;
  // With the default widths the period is 40. A 300 by 400 area has a reach of 500 + 40 = 540, so
  // x runs from -270 to 250 and 14 stripes are drawn.
  const double period = style.stripeWidth + style.gapWidth;
  auto stripes = engine::Group::create(area.get());
  stripes->rotation = style.angle;
  for (double x = -reach / 2; x < reach / 2; x += period) {
    auto stripe = engine::Rect::create(stripes.get(), x + style.stripeWidth / 2, 0, style.stripeWidth, reach);
    stripe->fill = engine::Paint::solid(style.stripes);
  }
}

}  // namespace zem::domains::training::graphs::foreign_background
