// The number dialog of the smart settings: 48 numbers in a grid of six columns (eight on a
// screen wider than high), the current one primary.
#include <cmath>

#include "domains/training/plans/smart_screen.hpp"
#include "domains/training/week/screen_blocks.hpp"
#include "src/ui/primitives/label.hpp"

namespace zem::domains::training::plans::smart_screen {

namespace {

// These repeat the literals numberDialogSize works with (76 above the grid, 36 per cell, 5 between
// cells, 28 for both insets), so a change here needs the same change there, or the grid no longer
// fits its panel.
constexpr double dim = 0.66, gridTop = 76, inset = 14, cellHeight = 36, rowGap = 5, columnGap = 5;
constexpr double numberHeight = 34, closeSize = 36;

}  // namespace

// The dialog closes nothing itself: a press only reports, and whoever holds the request has to
// drop it and redraw. The request is read during this call alone; the handlers keep copies of the
// callbacks and of their number.
void numberModal(const OverlayContext& context, const NumberRequest& request, std::function<void(std::int64_t)> onPick,
                 std::function<void()> onClose) {
  const auto size = numberDialogSize(context.metrics.width, context.metrics.height);
  auto panel = week::screen::blocks::dialogPanel(context, dim, size.width, size.height, true);
  // Positions inside the panel count from its centre, so a 374 by 417 panel has its corner at
  // -187, -208.5.
  const double top = -size.height / 2, left = -size.width / 2;
  auto title = ui::primitives::label::place(*panel, left + inset, top + 30,
                                            {.theme = context.theme,
                                             .text = request.title,
                                             .font = engine::Font::bold(),
                                             .fontSize = 16,
                                             .anchorX = 0,
                                             .color = "text"});
  while (title->width() > size.width - 2 * inset - closeSize && title->fontSize() > 9) title->setFontSize(title->fontSize() - 0.5);
  auto close = week::screen::blocks::dialogButton(context, "×", "ghost", closeSize, closeSize,
                                                  [onClose] {
                                                    if (onClose) onClose();
                                                  },
                                                  true, 22);
  context.add(close, panel.get(), size.width / 2 - inset - closeSize / 2 + 6, top + 30);
  for (int n = 1; n <= numberCount; ++n) {
    // With six columns and 53-wide buttons, n = 14 gives row 2, column 1: x is left + 14 + 58 +
    // 26.5 and y is top + 76 + 82 + 18.
    const int row = (n - 1) / size.columns, column = (n - 1) % size.columns;
    const double x = left + inset + column * (size.buttonWidth + columnGap) + size.buttonWidth / 2;
    const double y = top + gridTop + row * (cellHeight + rowGap) + cellHeight / 2;
    // A current value outside the offered numbers leaves the whole grid secondary.
    auto pick = week::screen::blocks::dialogButton(context, std::to_string(n), n == request.value ? "primary" : "secondary",
                                                   size.buttonWidth, numberHeight, [onPick, n] {
                                                     if (onPick) onPick(n);
                                                   });
    context.add(pick, panel.get(), x, y);
  }
}

}  // namespace zem::domains::training::plans::smart_screen
