/*
 * Draws the today screen from DiaryState, top to bottom, into the parent the context gives. build
 * asks plan which blocks appear and how high they are, then walks y down the page, each block
 * function drawing from the top it receives. Coordinates are centred: x 0 is the middle of the
 * width and y starts at minus half the content height, so elements are placed by their centres.
 * Canvas carries the context, state, width and lock to the blocks. Presses go to the context's
 * actions; the state itself is changed here only in its timer labels.
 */
#include "domains/nutrition/features/today/screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "domains/nutrition/features/today/card.hpp"
#include "domains/nutrition/features/today/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"

namespace zem::domains::nutrition::features::today::screen {

namespace blocks {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;

// Rows of the add zone and the upper close/reopen row stand 31 apart, closer than the tokens'
// button height; their buttons are as wide as the standard ones but lower.
constexpr double compactHeight = 28;
// The history bar's three buttons stand at least this far apart.
constexpr double historyBarGap = 4;

engine::Color Canvas::color(const std::string& name) const { return ui::design::theme::color(*context.theme, name); }

// The rectangle is placed by its centre, hence top plus half the height: top -300 and height 220
// give y -190. Its width leaves 12 free on each side.
void Canvas::panel(double top, double height) const {
  auto rect = engine::RoundedRect::create(&parent(), 0, top + height / 2, width - 24, height,
                                          context.theme->tokens.radius.md);
  rect->fill = engine::Paint::solid(color("surface"));
  rect->stroke = engine::Paint::solid(color("border"));
  rect->strokeWidth = context.theme->tokens.stroke.thin;
  rect->name = "block";
}

// Takes the same place and name as a panel but is invisible, for rows whose buttons stand without
// a background.
void Canvas::extent(double top, double height) const {
  auto rect = engine::Rect::create(&parent(), 0, top + height / 2, width - 24, height);
  rect->isVisible = false;
  rect->name = "block";
}

std::shared_ptr<engine::Text> Canvas::title(const std::string& text, double top) const {
  return this->text({.text = text, .x = left() + 12, .y = top + 20, .width = width - 48, .size = 14, .bold = true,
                     .color = color("text")});
}

std::shared_ptr<engine::Text> Canvas::text(const text_block::Options& options) const {
  return text_block::place(parent(), options);
}

// Without an image resolver in the context, the plain name is used as the image.
std::string Canvas::icon(const std::string& name) const { return context.uiImage ? context.uiImage(name) : name; }

button::Options actionOptions(const Canvas& canvas, const Action& action) {
  button::Options options;
  options.theme = canvas.context.theme;
  options.text = action.text;
  options.variant = action.variant;
  if (action.icon) options.image = canvas.icon(*action.icon);
  options.enabled = action.enabled;
  // The callback is copied into the button, because the Action is often a temporary that is gone
  // before any press. An empty callback makes the press do nothing.
  options.onPress = [press = action.press](button::Button&) {
    if (press) press();
  };
  return options;
}

// x and y are the button's centre; the returned width lets a caller place its neighbours. The
// width is measured from the standard options before the compact sizes are set, so both kinds are
// equally wide for the same text.
double addAction(const Canvas& canvas, const Action& action, double x, double y) {
  auto options = actionOptions(canvas, action);
  const double width = action_button::measure(options);
  if (!action.compact) {
    canvas.context.add(action_button::create(options), canvas.context.parent, x, y);
    return width;
  }
  // The theme must have its actionButton tokens here, since they are dereferenced without a check.
  const auto& geometry = *canvas.context.theme->tokens.actionButton;
  options.width = width;
  options.height = compactHeight;
  options.radius = geometry.radius;
  options.fontSize = geometry.fontSize;
  options.imageSize = 18;
  canvas.context.add(action_button::legacy(options, "nutrition.today.compact_row"), canvas.context.parent, x, y);
  return width;
}

// Has two forms: save, cancel and a countdown while editing, otherwise exit, edit and delete.
// build calls it twice when the plan has history bars, above and below the day, so one drawing can
// add two timer labels.
void historyBar(const Canvas& canvas, double top) {
  const auto& actions = canvas.context.actions;
  DiaryState& state = canvas.state;
  const double y = top + historyBarHeight / 2;
  canvas.extent(top, historyBarHeight);
  // Buttons are placed by their centres, so half the measured width is added to the left edge;
  // atRight mirrors this from the right edge, which is minus left().
  auto atLeft = [&](const Action& action) {
    const double w = action_button::measure(actionOptions(canvas, action));
    addAction(canvas, action, canvas.left() + w / 2, y);
  };
  auto atRight = [&](const Action& action) {
    const double w = action_button::measure(actionOptions(canvas, action));
    addAction(canvas, action, -canvas.left() - w / 2, y);
  };
  if (state.editing) {
    atLeft({.text = webT("nutrition.today.edit_save"), .variant = "info", .enabled = !state.saving,
            .press = actions.onHistorySave});
    atRight({.text = webT("nutrition.today.edit_cancel"), .variant = "ghost", .press = actions.onHistoryCancel});
    // Rounds down and stops at zero, so a session past its end shows 00:00. For example, 125.7
    // seconds gives 125 and shows 02:05.
    const int seconds = static_cast<int>(std::max(0.0, std::floor(state.editRemaining)));
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
    // The label is kept so that the history's tick can rewrite this text without drawing the
    // screen again.
    state.timerLabels.push_back(canvas.text({.text = clock, .x = 0, .y = y, .size = 16, .bold = true,
                                             .align = engine::TextAlign::center, .color = canvas.color("text")}));
    return;
  }
  // Revision 0 also stands for a day without one; such a day, or none at all, leaves edit and
  // delete disabled.
  const bool saved = state.day() && state.day()->revision() > 0;
  const Action exit{.text = mobileT("prototype.history_exit"), .variant = "ghost", .press = actions.onHistoryExit};
  const Action edit{.text = webT("nutrition.today.edit_day"), .variant = "info", .enabled = saved,
                    .press = actions.onHistoryEdit};
  const Action remove{.text = webT("nutrition.today.delete_day"), .variant = "danger", .enabled = saved,
                      .press = actions.onHistoryDelete};
  const double exitWidth = action_button::measure(actionOptions(canvas, exit));
  const double editWidth = action_button::measure(actionOptions(canvas, edit));
  const double removeWidth = action_button::measure(actionOptions(canvas, remove));
  const double span = -2 * canvas.left();
  // Passing this test also keeps the clamp below valid: its lower bound cannot exceed its upper
  // one once all three widths and both gaps fit.
  if (exitWidth + editWidth + removeWidth + 2 * historyBarGap <= span) {
    // Edit stands centred on the bar where the room between the other two allows.
    atLeft(exit);
    atRight(remove);
    const double roomLeft = canvas.left() + exitWidth + historyBarGap;
    const double roomRight = -canvas.left() - removeWidth - historyBarGap;
    // 0 is the middle of the bar. With a span of 336 and widths 150, 80 and 60, roomLeft is -14,
    // so the lowest allowed centre is 26 and edit moves there, just clear of exit. With an exit of
    // 120 the bound is -4 and edit stays at 0.
    addAction(canvas, edit, std::clamp(0.0, roomLeft + editWidth / 2, roomRight - editWidth / 2), y);
    return;
  }
  // Too long side by side (longer languages): each gets its share of the bar and its text shrinks.
  const double share = (span - 2 * historyBarGap) / (exitWidth + editWidth + removeWidth);
  const auto& geometry = *canvas.context.theme->tokens.actionButton;
  double x = canvas.left();
  for (const auto& [action, width] : {std::pair{exit, exitWidth}, {edit, editWidth}, {remove, removeWidth}}) {
    auto options = actionOptions(canvas, action);
    options.width = width * share;
    options.height = geometry.height;
    options.radius = geometry.radius;
    options.fontSize = geometry.fontSize;
    // The width is now below the measured one, so the text must be allowed to shrink or it would
    // not fit its button.
    options.fitText = true;
    canvas.context.add(action_button::legacy(options, "nutrition.today.history_bar"), canvas.context.parent,
                       x + *options.width / 2, y);
    // x holds the left edge of the next button, while the call above needs the centre.
    x += *options.width + historyBarGap;
  }
}

}  // namespace blocks

namespace {

using blocks::Action;
using blocks::Canvas;
using engine::TextAlign;

// During an edit of a past day only a running save locks the items; read-only and closed are
// passed over, so that a closed day can be corrected. Elsewhere any one of the three locks them.
bool lockedFor(const DiaryState& state) {
  if (state.historyMode && state.editing) return state.saving;
  return state.readOnly || (state.day() && state.day()->isClosed()) || state.saving;
}

void errorState(const Canvas& canvas, double top) {
  const DiaryState& state = canvas.state;
  const double h = 220;
  canvas.panel(top, h);
  canvas.title(webT("nutrition.tabs.today"), top);
  std::string message = mobileT("prototype.today_load_error");
  // The failure code and status go on a second line, such as "some_code (503)"; without a code the
  // general text stands alone.
  if (!state.code.empty()) message += "\n" + state.code + " (" + std::to_string(state.statusCode) + ")";
  canvas.text({.text = message, .x = 0, .y = top + 95, .width = canvas.width - 64, .size = 13,
               .align = TextAlign::center, .color = canvas.color("danger")});
  blocks::addAction(canvas, {.text = mobileT("prototype.retry"), .press = canvas.context.actions.onRetry}, 0,
                    top + h - 40);
}

void banner(const Canvas& canvas, double top) {
  canvas.panel(top, bannerHeight);
  // One line where it fits at a smaller size; two lines only on the narrowest screens.
  auto text = canvas.text({.text = webT("nutrition.trainer.readonly_title"), .x = 0, .y = top + bannerHeight / 2,
                           .size = 14, .bold = true, .align = TextAlign::center, .color = canvas.color("primary")});
  text_block::shrinkToFit(*text, canvas.width - 48, 11);
  // Tested only after the shrink, and the text is created without a width, so that width()
  // measures the single line.
  if (text->width() > canvas.width - 48) text->setWrapWidth(canvas.width - 48);
}

void displayOptions(const Canvas& canvas, double top, double height) {
  const DiaryState& state = canvas.state;
  const auto& actions = canvas.context.actions;
  canvas.panel(top, height);
  canvas.title(mobileT("prototype.today_display") + "  " + (state.displayOpen ? "\xE2\x96\xB2" : "\xE2\x96\xBC"), top);
  ui::controls::button::Options strip;
  strip.theme = canvas.context.theme;
  strip.variant = "flat";
  strip.width = canvas.width - 24;
  strip.height = 42;
  strip.onPress = [toggle = actions.onToggleDisplay](ui::controls::button::Button&) {
    if (toggle) toggle();
  };
  // The flat button lies over the title strip and is as wide as the panel, so a press anywhere on
  // the strip opens or closes the options.
  canvas.context.add(ui::controls::button::create(strip), canvas.context.parent, 0, top + 21);
  // Closed, only the strip is drawn. The height comes from the plan, so the plan and these rows
  // must agree on what an open panel needs.
  if (!state.displayOpen) return;
  struct Row {
    const char* key;
    const char* label;
    bool value;
  };
  // The keys are what onDisplayChange receives, so they must match the names its handler knows.
  const Row rows[] = {{"showSavedMacros", "prototype.today_show_macros", state.showSavedMacros},
                      {"showMacroMass", "prototype.today_macro_mass", state.showMacroMass},
                      {"showEthanol", "prototype.today_show_ethanol", state.showEthanol}};
  const double switchX = -canvas.left() - 12 - 26;
  for (int i = 0; i < 3; ++i) {
    // Rows start below the 42 high strip and stand 32 apart, with centres at 58, 90 and 122 below
    // the top.
    const double y = top + 42 + 16 + 32 * i;
    canvas.text({.text = mobileT(rows[i].label), .x = canvas.left() + 12, .y = y, .width = canvas.width - 120,
                 .size = 12, .color = canvas.color("text")});
    ui::controls::switch_control::Options toggle;
    toggle.theme = canvas.context.theme;
    toggle.value = rows[i].value;
    toggle.onChange = [change = actions.onDisplayChange, key = std::string(rows[i].key)](
                          bool on, ui::controls::switch_control::Switch&) {
      if (change) change(key, on);
    };
    canvas.context.add(ui::controls::switch_control::standard(toggle), canvas.context.parent, switchX, y);
  }
}

void closeButton(const Canvas& canvas, double top, double height) {
  const DiaryState& state = canvas.state;
  const auto& day = state.day();
  const bool closed = day && day->isClosed();
  Action action{.text = mobileT(closed ? "prototype.today_reopen" : "prototype.today_close"),
                .variant = closed ? "secondary" : "primary",
                .icon = closed ? "btn_edit" : "pic_save",
                .enabled = !state.saving && day && (!day->items.empty() || closed),
                .compact = true,
                .press = canvas.context.actions.onToggleClosed};
  canvas.extent(top, height);
  blocks::addAction(canvas, action, 0, top + height / 2);
}

// Draws the panel and its title, then the cards from firstCardOffset down. A missing day and a day
// without items share the short form, where the date is empty if there is no day.
void items(const Canvas& canvas, double top, double height) {
  const DiaryState& state = canvas.state;
  const auto& day = state.day();
  canvas.panel(top, height);
  const std::string date = day ? day->logDate() : "";
  if (!day || day->items.empty()) {
    canvas.text({.text = date, .x = canvas.left() + 12, .y = top + 16, .size = 13, .bold = true,
                 .color = canvas.color("text")});
    canvas.text({.text = mobileT("prototype.today_empty"), .x = canvas.left() + 12, .y = top + 35,
                 .width = canvas.width - 48, .size = 12, .color = canvas.color("textMuted")});
    return;
  }
  canvas.title(day->isClosed() ? date + " \xC2\xB7 " + mobileT("prototype.today_closed") : date, top);
  // Made once for the whole list and passed to each card by pointer, so it must outlive the loop.
  const card::Shared shared = card::shared();
  double y = top + firstCardOffset;
  // Cards far from the viewport keep their place but are not built; past the range none is.
  const double pageTop = canvas.context.contentHeight / 2;
  for (const auto& item : day->items) {
    if (canvas.context.cards) {
      if (ui::core::scroll_window::endsAbove(canvas.context.cards, pageTop + y)) break;
      // A skipped card moves y by its computed height and gap, a built one by what card::build
      // returns. The two must agree, or cards would shift as they enter and leave the built range.
      const double height = card::height(state, *item, canvas.width) + cardGap;
      if (!ui::core::scroll_window::builds(canvas.context.cards, pageTop + y, pageTop + y + height)) {
        y += height;
        continue;
      }
    }
    // Without a scroll window in the context the checks above are passed over and each card is
    // built.
    y += card::build({.theme = canvas.context.theme, .width = canvas.width, .parent = canvas.context.parent,
                      .item = item, .state = &state, .env = &canvas.context, .add = canvas.context.add, .top = y,
                      .locked = canvas.locked, .shared = &shared});
  }
}

// The service's words on what failed, on the error line's one line, else the general text.
std::string errorLine(const DiaryState& state, double width) {
  if (state.actionMessage.empty()) return mobileT("prototype.today_save_error");
  // Wrapped 12 narrower than the line, which leaves room for the ellipsis put after the first
  // line. A message that fits on one line is returned whole.
  auto lines = text_block::wrap(state.actionMessage, width - 12, 12, false);
  return lines.size() > 1 ? lines.front() + "…" : state.actionMessage;
}

}  // namespace

void build(const DiaryBuildContext& context, DiaryState& state) {
  // Emptied before the early returns, so that the countdown tick cannot go on writing to texts of
  // an earlier drawing when this one draws nothing.
  state.timerLabels.clear();
  if (state.status == LoadStatus::loading || state.status == LoadStatus::idle || !context.parent) return;
  const double width = context.width;
  // The lock is worked out once here, so all cards of one drawing agree on it.
  const Canvas canvas{context, state, width, lockedFor(state)};
  double y = -context.contentHeight / 2 + topMargin;
  if (state.status != LoadStatus::ready) {
    errorState(canvas, y);
    return;
  }
  // A height stored in the state goes before the context's; 0 means none was stored.
  const double viewport = state.viewportHeight > 0 ? state.viewportHeight : context.viewportHeight;
  // The plan decides which blocks appear; the order is fixed by the steps below. Each step must
  // move y by the height its block was given, or the blocks after it overlap or leave a hole.
  const Plan p = plan(state, width, viewport);
  if (p.historyBars) {
    blocks::historyBar(canvas, y);
    y += historyBarHeight + blockGap;
  }
  if (p.banner) {
    banner(canvas, y);
    y += bannerHeight + blockGap;
  }
  if (p.welcome > 0) {
    blocks::welcome(canvas, y, p.welcome);
    y += p.welcome + blockGap;
  }
  if (p.displayOptions) {
    displayOptions(canvas, y, p.displayHeight);
    y += p.displayHeight + blockGap;
  }
  if (p.upperClose) {
    closeButton(canvas, y, upperCloseRow);
    // No blockGap is added here, unlike after the other blocks: the row's own height holds its
    // spacing.
    y += upperCloseRow;
  }
  if (p.addZone) {
    blocks::addZone(canvas, y);
    y += p.addZoneHeight + blockGap;
  }
  items(canvas, y, p.itemsHeight);
  y += p.itemsHeight + blockGap;
  // The second add zone below the items has the same height as the first, so one planned height
  // serves both.
  if (p.secondAddZone) {
    blocks::addZone(canvas, y);
    y += p.addZoneHeight + blockGap;
  }
  if (p.totals) {
    blocks::totals(canvas, y);
    y += totalsHeight(width) + blockGap;
    // With history bars the second bar takes the place of the lower close button; the two are
    // never drawn together. Both depend on the totals being shown.
    if (p.historyBars) {
      blocks::historyBar(canvas, y);
      y += historyBarHeight + blockGap;
    } else if (p.lowerClose) {
      closeButton(canvas, y, lowerCloseRow);
    }
  }
  if (p.errorLine) {
    // y is not moved past a lower close row, so errorLineOffset then counts from that row's top.
    canvas.text({.text = errorLine(state, width - 48), .x = 0, .y = y + errorLineOffset,
                 .width = width - 48, .size = 12, .align = TextAlign::center, .color = canvas.color("danger")});
  }
}

}  // namespace zem::domains::nutrition::features::today::screen
