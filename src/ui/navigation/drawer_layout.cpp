/*
 * Turns a height, an item count and an orientation into row positions and sizes, and caps the
 * avatar size, by pure arithmetic.
 */
#include "src/ui/navigation/drawer_layout.hpp"

#include <algorithm>
#include <cmath>

namespace zem::ui::navigation::drawer_layout {

namespace {

// Portrait, height 568, 6 items: firstY = -206, lastY = 264, step = min(40, 94) = 40, so the rows
// end at -6; lastY is a limit they need not reach. Fewer than two items give step 0, which also
// avoids dividing by zero.
ItemLayout laidOut(double h, double n, bool landscape, double topMargin) {
  const double bottomMargin = landscape ? 8 : 20;
  ItemLayout layout;
  layout.firstY = -h / 2 + topMargin;
  layout.lastY = std::max(layout.firstY, h / 2 - bottomMargin);
  layout.step = n > 1 ? std::min(40.0, (layout.lastY - layout.firstY) / (n - 1)) : 0;
  layout.compact = landscape && n > 1 && layout.step < 28;
  // Never taller than the step, so neighbouring areas cannot overlap: step 40 gives 38, step 10
  // gives 10.
  layout.hitH = layout.step > 0 ? std::min(layout.step, std::max(12.0, std::min(38.0, layout.step - 1))) : 38;
  if (layout.compact) {
    layout.iconSize = std::min(layout.step, std::max(10.0, std::min(22.0, layout.step - 2)));
    layout.fontSize = layout.step < 18 ? 10 : layout.step < 22 ? 11 : 12;
  }
  return layout;
}

}  // namespace

ItemLayout items(double height, double count, const std::string& orientation) {
  const bool landscape = orientation == "landscape";
  const double h = std::max(1.0, height);
  const double n = std::max(0.0, std::floor(count));
  const double topMargin = landscape ? 12 : 78;
  const ItemLayout layout = laidOut(h, n, landscape, topMargin);
  // The landscape margin suits compact rows; full-height rows would reach above the panel.
  if (landscape && !layout.compact && layout.hitH / 2 > topMargin) return laidOut(h, n, landscape, layout.hitH / 2);
  return layout;
}

double avatarSize(const std::string& /*orientation*/, std::optional<double> navigationHeight, double defaultSize) {
  const double fallback = std::max(1.0, std::isnan(defaultSize) ? 60.0 : defaultSize);
  if (!navigationHeight || std::isnan(*navigationHeight) || *navigationHeight <= 0) return fallback;
  return std::max(1.0, std::min(fallback, *navigationHeight));
}

}  // namespace zem::ui::navigation::drawer_layout
