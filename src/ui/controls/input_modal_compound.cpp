// The compound dialog's grid of parts with its summary row, and moving between parts.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"
#include "src/ui/controls/input_modal_dialog.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/util/text_form.hpp"

namespace zem::ui::controls::input_modal {

namespace {

// Builds the grid of parts and the summary row from the stored values, and moves editing from one
// part to another. The text being edited lives apart from those values: it reaches them through
// the validator in takePart, which runs on each keypad edit and again before a different part is
// opened. Changes to the grid are drawn by a short timer that rebuilds the panel instead of
// updating cells. The panel goes before the keypad in that redraw, because the compact keypad
// takes its top edge from the panel's bottom.
constexpr double cellHeight = 62, cellGapX = 10, cellGapY = 7, sideMargin = 16, gridOffset = 48;
constexpr double partBoxHeight = 36, summaryHeight = 34, summaryGap = 6;
const char* const missingValue = "—";

// Null becomes a dash. With oneDecimal a number is rounded to one place, so 12.34 gives "12.3" and
// 12 gives "12.0"; other values fall through to the general text form.
std::string summaryText(const Json& value, bool oneDecimal) {
  if (value.is_null()) return missingValue;
  if (oneDecimal && value.is_number()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value.get<double>());
    return buffer;
  }
  return util::text_form::of(value);
}

engine::Text& addText(engine::Group& parent, const std::string& text, double size, bool bold, engine::Color color) {
  auto object = engine::Text::create(&parent, {.text = text,
                                               .font = bold ? engine::Font::bold() : engine::Font::system(),
                                               .fontSize = size,
                                               .align = engine::TextAlign::center});
  // The reference outlives the local pointer only because the parent group holds the object, so it
  // must not be used after that group is removed.
  object->color = color;
  return *object;
}

}  // namespace

void Dialog::drawCompoundPanel() {
  if (compoundPanel) compoundPanel->removeSelf();
  const auto& theme = *options.theme;
  auto colorOf = [&](const std::string& name) { return design::theme::color(theme, name); };
  compoundPanel = engine::Group::create(group.get());
  compoundPanel->name = "input_modal.compound";

  // Beside the keypad the panel takes 54% of the width, which ends before the keypad's left edge
  // at 58%. Four columns are used only in landscape with the native field, where the full width is
  // free.
  bool sideBySide = landscape && customKeypad;
  int columns = landscape && !customKeypad ? 4 : 2;
  double panelWidth = sideBySide ? 0.54 * width : width;
  // In portrait with a width of 360 this gives (360 - 32 - 10) / 2 = 159 for each of two columns.
  double cellWidth = (panelWidth - 2 * sideMargin - (columns - 1) * cellGapX) / columns;
  double gridTop = safeTop + gridOffset;
  std::weak_ptr<Dialog> weak = weak_from_this();

  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string key = order[i];
    double cellLeft = left + sideMargin + static_cast<double>(i % columns) * (cellWidth + cellGapX);
    double cellTop = gridTop + static_cast<double>(i / columns) * (cellHeight + cellGapY);
    auto cell = engine::Group::create(compoundPanel.get());
    cell->x = cellLeft + cellWidth / 2;
    cell->y = cellTop + cellHeight / 2;
    cell->name = "input_modal.part." + key;
    auto hit = engine::Rect::create(cell.get(), 0, 0, cellWidth, cellHeight);
    // An almost transparent rectangle takes the touches for the whole cell, so a tap on the label
    // counts as well as one on the value box.
    hit->fill = engine::Paint::solid(0, 0, 0, 1);
    hit->alpha = 0.01;
    auto& label = addText(*cell, partLabel(key), 12, false, colorOf("textMuted"));
    label.y = -cellHeight / 2 + 10;
    bool active = key == activeKey;
    auto box = engine::RoundedRect::create(cell.get(), 0, cellHeight / 2 - partBoxHeight / 2, cellWidth, partBoxHeight,
                                           theme.tokens.radius.sm);
    design::theme::applyFill(*box, colorOf(active ? "primary" : "surfaceRaised"));
    // The cell shows the stored value, not the text being typed, so after a refused edit it still
    // shows the last accepted one.
    std::string shown = values.contains(key) ? util::text_form::of(values[key]) : "0";
    auto& value = addText(*cell, shown, 17, true, colorOf(active ? "primaryText" : "text"));
    value.y = box->y;
    auto tracker = std::make_shared<tap_tracker::TapTracker>();
    // The listener holds weak pointers: the dialog owns these objects, and a strong pointer back
    // would keep both alive.
    hit->addEventListener("touch", [weak, key, tracker, hitPtr = std::weak_ptr<engine::Rect>(hit)](const engine::Event& event) {
      auto dialog = weak.lock();
      auto target = hitPtr.lock();
      if (dialog && target && tracker->track(event, target)) dialog->selectPart(key);
      return true;
    });
  }

  // Rounds up, so five parts in two columns make three rows. The row top below is then 3 * 62 + 2
  // * 7 + 2 = 202 under the grid top; the test for zero rows there keeps the unsigned subtraction
  // from wrapping.
  std::size_t rows = (order.size() + columns - 1) / columns;
  double rowTop = gridTop + static_cast<double>(rows) * cellHeight + static_cast<double>(rows > 0 ? rows - 1 : 0) * cellGapY + 2;
  struct Cell {
    std::string label, value;
  };
  // The main summary is put in first, so there is at least one cell and the width division below
  // cannot divide by zero.
  std::vector<Cell> cells{{options.summaryLabel, summaryText(options.summaryValue(values), true)}};
  for (const auto& extra : options.summaryExtras) {
    cells.push_back({extra.label, summaryText(extra.compute ? extra.compute(values) : extra.value, false)});
  }
  double rowWidth = panelWidth - 2 * sideMargin;
  double summaryCellWidth = (rowWidth - static_cast<double>(cells.size() - 1) * summaryGap) / static_cast<double>(cells.size());
  bool several = cells.size() > 1;
  engine::Color fill = theme.name == "dark" ? engine::Color{0.18, 0.2, 0.23, 1} : engine::Color{0.87, 0.89, 0.92, 1};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    auto cell = engine::Group::create(compoundPanel.get());
    cell->x = left + sideMargin + summaryCellWidth / 2 + static_cast<double>(i) * (summaryCellWidth + summaryGap);
    cell->y = rowTop + summaryHeight / 2;
    cell->name = "input_modal.summary." + std::to_string(i);
    auto background = engine::RoundedRect::create(cell.get(), 0, 0, summaryCellWidth, summaryHeight, theme.tokens.radius.sm);
    background->fill = engine::Paint::solid(fill);
    auto& label = addText(*cell, cells[i].label, several ? 9 : 11, false, colorOf("textMuted"));
    label.y = -8;
    auto& value = addText(*cell, cells[i].value, several ? 12 : 15, true, colorOf("textMuted"));
    value.y = 7;
  }
  // The summary is 34 high, so this leaves 20 units under it; the compact keypad adds 8 more.
  macroBottom = rowTop + 54;
}

bool Dialog::takePart(const std::string& text) {
  // The validator sees the values with the old entry for this part still in place. What gets
  // stored is its answer, not the text, so it decides the stored type.
  PartVerdict verdict = options.macroValidator(activeKey, text, values);
  showError(verdict.code);
  if (verdict.accepted) values[activeKey] = verdict.value;
  return verdict.accepted;
}

bool Dialog::commitActive() { return takePart(field ? field->text() : rawValue); }

void Dialog::selectPart(const std::string& key) {
  if (closing || !isCurrent(*this)) return;
  // The commit must precede the key change, because takePart stores under activeKey. A refusal
  // keeps the user on the old part. Choosing the active part again skips the commit and reloads
  // its stored value.
  if (key != activeKey && !commitActive()) return;
  activeKey = key;
  refreshActiveFlags();
  rawValue = partText(key);
  accepted = rawValue;
  cursor = utf8_text::length(rawValue);
  allSelected = false;
  if (!options.macroKeepTitle && title) title->setText(partLabel(key));
  showError(std::nullopt);
  scheduleRedraw(true);
  if (field) {
    field->setText(rawValue);
    field->setFocus(true);
  }
}

void Dialog::nextPart() {
  auto it = std::find(order.begin(), order.end(), activeKey);
  // Past the last part the index wraps: with three parts, index 3 becomes 0. An active key missing
  // from the order leads to the first part. The order must not be empty.
  std::size_t index = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin()) + 1;
  selectPart(order[index % order.size()]);
}

void Dialog::expand() {
  // A refused value leaves the short grid as it is. Once expanded is set, the redrawn keypad no
  // longer has the expand button.
  if (expanded || !options.macroExpandedOrder || !commitActive()) return;
  order = *options.macroExpandedOrder;
  expanded = true;
  scheduleRedraw(true);
}

void Dialog::scheduleRedraw(bool withKeypad) {
  auto& rt = engine::runtime();
  rt.cancelTimer(pendingRedraw);
  // Requests add up: a call with true followed by one with false before the timer fires still
  // redraws the keypad, once.
  pendingKeypad = pendingKeypad || withKeypad;
  std::weak_ptr<Dialog> weak = weak_from_this();
  // The delay lets a touch listener that asked for the redraw return before its own display object
  // is removed.
  pendingRedraw = rt.performWithDelay(1, [weak] {
    auto dialog = weak.lock();
    if (!dialog || !isCurrent(*dialog)) return;
    dialog->pendingRedraw = 0;
    bool keypadToo = dialog->pendingKeypad;
    dialog->pendingKeypad = false;
    if (dialog->options.macro) dialog->drawCompoundPanel();
    if (keypadToo && dialog->customKeypad) dialog->drawKeypad();
  });
}

}  // namespace zem::ui::controls::input_modal
