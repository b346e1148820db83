#pragma once
// The frame the plan dialogs share: the dimmed screen and a panel on it, a drawing canvas over the
// panel (origin at its centre), the flat "×" at its top right and the footer buttons.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domains/training/exercises/dialog_panel.hpp"
#include "domains/training/plans/screen_parts.hpp"

namespace zem::domains::training::plans::screen::dialog_parts {

struct Panel {
  std::shared_ptr<engine::Group> group;
  BuildContext drawing;  // width and contentHeight are the panel's
  double width() const { return drawing.width; }
  double height() const { return drawing.contentHeight; }
  double left() const { return -width() / 2; }
  double top() const { return -height() / 2; }
  double bottom() const { return height() / 2; }
  parts::Canvas canvas() const { return {drawing}; }
};

// Touches on the dimmed screen and the panel go nowhere else.
Panel open(const OverlayContext& context, double width, double height);
void title(const Panel& panel, const std::string& text, bool centred = false);
void closeCross(const Panel& panel, std::function<void()> onClose);

using FooterButton = exercises::dialog_panel::RowButton;
// The exercise dialogs' button row on the panel: centred together 8 apart on y, sharing the
// panel's width when they would be wider.
void footer(const Panel& panel, double y, const std::vector<FooterButton>& buttons);

}  // namespace zem::domains::training::plans::screen::dialog_parts
