/*
 * Lays out a centred card with a title, a theme switch and a grid of sample controls. All sizes
 * come from the metrics and the theme's tokens passed in through the frame, and nothing is kept
 * between calls, because the frame runs draw again after a resize or a theme change. The grid
 * fills row by row from a running cell index.
 */
#include "src/ui/gallery/component_gallery.hpp"

#include <algorithm>
#include <cmath>

#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/gallery/gallery_frame.hpp"
#include "src/ui/primitives/divider.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::ui::gallery::component_gallery {

namespace {

// Must match the number of cells filled in draw (four variants, the switch, the disabled, generic
// and icon buttons), since the row count and the card's height are derived from it.
constexpr int cellCount = 8;
// Distance from the card's top to the first row; the divider is placed one small spacing above it.
constexpr double gridTop = 92;

void draw(gallery_frame::GalleryFrame& frame, const core::responsive::Metrics& m) {
  namespace button = controls::button;
  namespace action_button = controls::action_button;
  const auto theme = frame.theme();
  const auto& t = theme->tokens;
  const double sm = t.spacing.sm, lg = t.spacing.lg, rowHeight = t.controlHeight.md;

  const int columns = std::clamp(core::responsive::contentColumns(m, 1, 3), 1, 3);
  // Rounded up so that a partly filled last row counts: 8 cells in 3 columns need 3 rows, in 2
  // columns 4.
  const int rows = static_cast<int>(std::ceil(static_cast<double>(cellCount) / columns));
  const double cardWidth = std::min(m.width - 2 * lg, 760.0);
  // With the standard tokens and 3 columns this is 92 + 3 * 44 + 2 * 8 + 20 = 260, and 520 with a
  // single column, limited to the screen's height less a large spacing above and below.
  const double cardHeight = std::min(gridTop + rows * rowHeight + (rows - 1) * sm + lg, m.height - 2 * lg);
  const double top = m.centerY - cardHeight / 2;
  const double left = m.centerX - cardWidth / 2 + lg, right = m.centerX + cardWidth / 2 - lg;
  const double contentWidth = right - left;

  frame.add(primitives::surface::create({.theme = theme, .width = cardWidth, .height = cardHeight}), m.centerX, m.centerY);
  frame.add(primitives::label::create({.theme = theme, .text = "Component Gallery", .font = engine::Font::bold(),
                                       .fontSize = t.fontSize.title}),
            left, top + 28);
  frame.add(primitives::label::create(
                {.theme = theme, .text = frame.context().appId + " · " + theme->name, .color = "textMuted"}),
            left, top + 62);

  // The switch tokens are optional, so the layout falls back to the width 52. The switch is placed
  // by its centre, hence the half width below.
  const double switchWidth = t.switchControl ? t.switchControl->width : 52;
  frame.themeSwitch(right - switchWidth / 2, top + 62);
  frame.add(primitives::label::create({.theme = theme, .text = "Light theme", .font = engine::Font::bold(),
                                       .align = engine::TextAlign::right, .anchorX = 1}),
            right - switchWidth - sm, top + 62);
  frame.add(primitives::divider::create({.theme = theme, .width = contentWidth}), m.centerX, top + gridTop - sm);

  // The gaps between columns are taken off before dividing: a card of 760 has 720 of content, and
  // 3 columns get (720 - 16) / 3, about 234.7 each.
  const double cellWidth = (contentWidth - (columns - 1) * sm) / columns;
  // Centre of a cell, counted from 0 along the rows: with 3 columns, index 4 is row 1, column 1.
  auto cellCentre = [&](int index) {
    const int row = index / columns, column = index % columns;
    return engine::Point{left + column * (cellWidth + sm) + cellWidth / 2,
                         top + gridTop + rowHeight / 2 + row * (rowHeight + sm)};
  };
  int cell = 0;
  for (const char* variant : {"primary", "secondary", "ghost", "danger"}) {
    auto at = cellCentre(cell++);
    frame.add(action_button::create({.theme = theme, .text = variant, .width = cellWidth, .variant = variant}), at.x, at.y);
  }
  // The label and the switch share this cell, so the index advances once for both: the label goes
  // to the cell's left edge and the switch ends at its right edge.
  auto at = cellCentre(cell++);
  frame.add(primitives::label::create({.theme = theme, .text = "Regular switch", .font = engine::Font::bold()}),
            at.x - cellWidth / 2, at.y);
  frame.add(controls::switch_control::standard({.theme = theme, .value = true}), at.x + cellWidth / 2 - switchWidth / 2, at.y);
  at = cellCentre(cell++);
  frame.add(action_button::create({.theme = theme, .text = "disabled", .width = cellWidth, .enabled = false}), at.x, at.y);
  at = cellCentre(cell++);
  frame.add(button::create({.theme = theme, .text = "generic control", .width = cellWidth, .variant = "secondary"}), at.x,
            at.y);
  at = cellCentre(cell++);
  frame.add(action_button::create({.theme = theme, .text = "action + icon", .width = cellWidth,
                                   .image = std::string("assets/common/images/ui/pic_save.png")}),
            at.x, at.y);
}

}  // namespace

std::shared_ptr<engine::Group> create(zem::core::app_context::AppContext& context) {
  return gallery_frame::start(context, draw);
}

}  // namespace zem::ui::gallery::component_gallery
