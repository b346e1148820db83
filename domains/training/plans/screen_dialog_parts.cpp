/*
 * Builds a plan dialog's frame in steps: open makes the panel group and a drawing context whose
 * parent is that group, and the title, cross and footer helpers then add to it, so open has to
 * come first. Theme, add, route and root come from the overlay, while width and height are the
 * panel's own, so the page's canvas helpers work in panel coordinates.
 */
#include "domains/training/plans/screen_dialog_parts.hpp"

#include "domains/training/week/screen_blocks.hpp"
#include "src/ui/controls/button.hpp"

namespace zem::domains::training::plans::screen::dialog_parts {

namespace {

constexpr double dim = 0.5, crossSize = 36, titleInset = 16, titleY = 24, footerInset = 12;

}  // namespace

Panel open(const OverlayContext& context, double width, double height) {
  Panel panel;
  panel.group = week::screen::blocks::dialogPanel(context, dim, width, height, true);
  panel.drawing.theme = context.theme;
  panel.drawing.add = context.add;
  panel.drawing.route = context.route;
  panel.drawing.parent = panel.group.get();
  panel.drawing.root = context.root;
  panel.drawing.width = width;
  panel.drawing.contentHeight = height;
  return panel;
}

void title(const Panel& panel, const std::string& text, bool centred) {
  const double x = centred ? 0 : panel.left() + titleInset;
  auto heading = parts::text(panel.canvas(), text, x, panel.top() + titleY, 16, true, "text", centred ? 0.5 : 0);
  // A left title gives up 32 for the insets and 36 for the cross, so a 520 wide panel leaves it
  // 452; a centred one gives up the insets alone.
  parts::fitWidth(*heading, panel.width() - 2 * titleInset - (centred ? 0 : crossSize));
}

void closeCross(const Panel& panel, std::function<void()> onClose) {
  ui::controls::button::Options options;
  options.theme = panel.drawing.theme;
  options.text = "×";
  options.variant = "flat";
  options.width = crossSize;
  options.height = crossSize;
  options.fontSize = 20;
  options.onPress = [onClose = std::move(onClose)](ui::controls::button::Button&) {
    if (onClose) onClose();
  };
  panel.drawing.add(ui::controls::button::create(options), panel.group.get(), panel.width() / 2 - crossSize / 2 - 6,
                    panel.top() + titleY);
}

void footer(const Panel& panel, double y, const std::vector<FooterButton>& buttons) {
  exercises::dialog_panel::buttonRow(panel.drawing, *panel.group, y, buttons, panel.width() - 2 * footerInset);
}

}  // namespace zem::domains::training::plans::screen::dialog_parts
