/*
 * Holds the toolkit's token values in one immutable table, built on the first call and shared by
 * reference afterwards, and works out action button widths from a geometry passed in.
 */
#include "src/ui/design/tokens.hpp"

#include <algorithm>
#include <cmath>

namespace zem::ui::design::tokens {

const Tokens& table() {
  static const Tokens instance{
      .radius = {.sm = 8, .md = 12, .lg = 18},
      .spacing = {.sm = 8, .md = 12, .lg = 20},
      .stroke = {.thin = 1},
      .opacity = {.disabled = 0.45, .pressed = 0.72},
      .fontSize = {.body = 14, .button = 15, .title = 20},
      .controlHeight = {.md = 44},
      .formField = {.height = 44, .fontSize = 16},
      .switchControl = Switch{.width = 52, .height = 30, .thumbRadiusRatio = 0.38, .thumbSegments = 32},
      .actionButton = ActionButton{.height = 40, .radius = 10, .fontSize = 14, .iconSize = 20,
                                   .iconGap = 8, .paddingX = 16, .minWidth = 96},
  };
  return instance;
}

double actionButtonWidth(const ActionButton& geometry, double textWidth, bool withImage,
                         std::optional<double> requestedWidth, std::optional<double> minimumWidth) {
  // The icon and its gap count only with an image: text 60 gives 60 + 20 + 8 + 2 * 16 = 120, while
  // text 40.2 without one gives 72.2, rounded to 73 and raised to the minimum 96.
  double content = textWidth + (withImage ? geometry.iconSize + geometry.iconGap : 0) + 2 * geometry.paddingX;
  double width = std::max(std::ceil(content), minimumWidth.value_or(geometry.minWidth));
  // A request can widen the button but not cut into its content; an infinite or NaN one is
  // ignored.
  if (requestedWidth && std::isfinite(*requestedWidth)) width = std::max(width, *requestedWidth);
  return width;
}

}  // namespace zem::ui::design::tokens
