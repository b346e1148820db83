/*
 * Builds the reminder dialog for one kind from fixed offsets inside a centred panel. The dimmer
 * and the panel come first, then the texts, the switch, the period buttons and the two actions.
 * Nothing is kept between calls: the current settings are read through the actions at each build,
 * and the controls report back through the same set of callbacks.
 */
#include "src/features/reminders/modal.hpp"

#include <algorithm>

#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/primitives/blocker.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::features::reminders::modal {

namespace {

namespace button = ui::controls::button;
namespace label = ui::primitives::label;

// The vertical offsets count from the panel's top edge. The panel's height is fixed, so a change
// to one offset has to fit within 300 together with the others.
constexpr double maxPanelWidth = 390, panelMargin = 24, panelHeight = 300, dimAlpha = 0.72;
constexpr double sidePadding = 22;
constexpr double titleY = 34, messageY = 84, trackY = 150, periodY = 200, actionsY = 262;
constexpr double periodButtonWidth = 58, periodButtonHeight = 32, periodGap = 8, actionGap = 10;

}  // namespace

void build(const DrawingContext& context, const std::optional<std::string>& kind, const Actions& actions) {
  if (!kind) return;
  const auto& m = context.metrics;
  const auto& theme = context.theme;
  auto& root = *context.root;
  // Added before the panel, so that the panel and its controls come after it in the same root.
  ui::primitives::blocker::add(root, "reminders.dimmer", m.centerX, m.centerY, m.width, m.height, {0, 0, 0, dimAlpha});

  // A screen 320 wide gives a panel of 296; from 414 upwards it stays at 390.
  const double width = std::min(maxPanelWidth, m.width - panelMargin);
  const double top = m.centerY - panelHeight / 2, left = m.centerX - width / 2;
  context.add(ui::primitives::surface::create(
                  {.theme = theme, .width = width, .height = panelHeight, .color = "surface", .strokeColor = "primary", .strokeWidth = 1}),
              &root, m.centerX, m.centerY);

  // The kind is part of the text key: "weight" gives "reminders.weight_title" and
  // "reminders.weight_modal".
  const std::string prefix = "reminders." + *kind;
  context.add(label::create({.theme = theme, .text = mobileT(prefix + "_title"), .font = engine::Font::bold(),
                             .fontSize = 20, .align = engine::TextAlign::center, .width = width - 2 * sidePadding,
                             .anchorX = 0.5}),
              &root, m.centerX, top + titleY);
  context.add(label::create({.theme = theme, .text = mobileT(prefix + "_modal"), .fontSize = 12,
                             .align = engine::TextAlign::center, .width = width - 2 * sidePadding, .anchorX = 0.5,
                             .color = "textMuted"}),
              &root, m.centerX, top + messageY);

  // Without a settings callback the dialog shows the defaults: switched on, 7 days.
  const auto settings = actions.settings ? actions.settings() : model::defaults();
  // A record may lack the kind; it then shows the same defaults.
  const auto found = settings.find(*kind);
  const model::KindSettings current = found == settings.end() ? model::KindSettings{} : found->second;

  // The handler takes copies of the callback and the kind, because both parameters are references
  // that may end before the user touches the switch.
  auto toggle = ui::controls::switch_control::standard(
      {.theme = theme, .value = current.enabled, .onChange = [setEnabled = actions.setEnabled, kind = *kind](bool on, auto&) {
         if (setEnabled) setEnabled(kind, on);
       }});
  // The real track width, when there is a track, sets where the label beside it begins.
  const double switchWidth = toggle->track ? toggle->track->width : 52;
  // Controls are placed by their centre, hence the half width.
  context.add(toggle, &root, left + sidePadding + switchWidth / 2, top + trackY);
  // On a panel of 390 with a switch of 52, the label starts at 88, which is 14 after the switch,
  // and may run to 360.
  context.add(label::create({.theme = theme, .text = mobileT("reminders.track"), .fontSize = 12,
                             .width = width - 3 * sidePadding - switchWidth}),
              &root, left + 2 * sidePadding + switchWidth - 8, top + trackY);

  // Three buttons and two gaps, 190 in all; the 3 and the 2 must follow the size of PERIODS.
  const double periodsWidth = 3 * periodButtonWidth + 2 * periodGap;
  context.add(label::create({.theme = theme, .text = mobileT("reminders.period"), .fontSize = 12,
                             .width = width - 2 * sidePadding - periodsWidth - periodGap}),
              &root, left + sidePadding, top + periodY);
  // Centre of the first button, so that the row ends at the right padding. On a panel of 390 the
  // centres fall at 207, 273 and 339, and the last button ends at 368.
  double x = left + width - sidePadding - periodsWidth + periodButtonWidth / 2;
  for (int period : model::PERIODS) {
    context.add(button::create({.theme = theme,
                                .text = std::to_string(period),
                                .width = periodButtonWidth,
                                .height = periodButtonHeight,
                                .variant = period == current.periodDays ? "primary" : "secondary",
                                .onPress = [setPeriod = actions.setPeriod, kind = *kind, period](auto&) {
                                  if (setPeriod) setPeriod(kind, period);
                                }}),
                &root, x, top + periodY);
    x += periodButtonWidth + periodGap;
  }

  // Each action button grows to the width its text needs; together they are centred.
  auto later = button::create({.theme = theme, .text = mobileT("reminders.later"), .width = 1, .variant = "secondary",
                               .onPress = [close = actions.close](auto&) {
                                 if (close) close();
                               }});
  auto solve = button::create({.theme = theme, .text = mobileT("reminders.solve"), .width = 1, .variant = "primary",
                               .onPress = [solveAction = actions.solve](auto&) {
                                 if (solveAction) solveAction();
                               }});
  // The widths are known once both buttons exist, so placing follows creation. With widths of 100
  // and 140 the row takes 250: it starts 125 left of the centre, with the button centres at -75
  // and +55.
  const double start = m.centerX - (later->width + actionGap + solve->width) / 2;
  context.add(later, &root, start + later->width / 2, top + actionsY);
  context.add(solve, &root, start + later->width + actionGap + solve->width / 2, top + actionsY);
}

}  // namespace zem::features::reminders::modal
