// The target dialog (the load variants of an exercise that has not started) and the manual target
// dialog (repetitions or weight picked from a grid), for the week and for the planning alike.
#include <algorithm>
#include <cmath>

#include "domains/training/week/screen_blocks.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::screen {
namespace {

using variant_model::Variant;

// Lays out and draws two ways of choosing a target: a scrolling list of computed variants, and a
// grid of repetitions or weights. manualTarget turns the first dialog's state into the second's,
// and visibleItems, targetListOffset and manualGrid work out what is shown and where before the
// two modal functions place it. Drawing does not change the records; taps go out through the
// callbacks, and a changed record has to be drawn again.
constexpr double alternativeRow = 48;
constexpr double targetRow = 42;
// The pause between a tap on the target dialog's cancel button and the call that closes it.
constexpr double pressDelayMs = 90;

// Alternatives carry a second line of text. Scroll offset, content height and drawing all take
// heights from here, and the list would open at the wrong place if they disagreed.
double rowHeight(const Variant& item) { return item.alternative ? alternativeRow : targetRow; }

// The switch appears only when there is something for it to show. An alternative that is merely
// the current plan does not count.
bool hasSwitchRow(const TargetDialog& dialog) {
  return std::any_of(dialog.data.items.begin(), dialog.data.items.end(),
                     [](const Variant& item) { return item.alternative && !item.currentOnly; });
}

// The coloured tags are mostly transparent, so the panel shows through; an unknown tag gets the
// theme's raised surface.
engine::Color tagFill(const std::string& tag, const ui::design::theme::Theme& theme) {
  if (tag == variant_model::tag::green) return {0.08, 0.55, 0.28, 0.18};
  if (tag == variant_model::tag::frozen) return {0.18, 0.43, 0.76, 0.18};
  if (tag == variant_model::tag::violet) return {0.48, 0.28, 0.68, 0.18};
  if (tag == variant_model::tag::red) return {0.78, 0.16, 0.16, 0.15};
  return colorOf(theme, "surfaceRaised");
}

}  // namespace

// Needs the parent for the load data and body weight; without it the estimate is 0.
double ManualTargetDialog::estimateRm(double repetitions, double load) const {
  if (!parent) return 0;
  return variant_model::estimateOneRm(repetitions, load, parent->data.meta, parent->data.bodyWeight);
}

// Collects the offered repetitions and weights and picks the starting pair. `direct` only records
// how the dialog was reached, for its back button.
ManualTargetDialogPtr manualTarget(const TargetDialogPtr& parent, bool direct) {
  auto manual = std::make_shared<ManualTargetDialog>();
  manual->parent = parent;
  manual->direct = direct;
  const std::int64_t rir = std::max<std::int64_t>(0, parent->data.rir);
  // The offered repetitions include the reserve, so they begin one above it: a reserve of 2 gives
  // 3 to 40, leaving at least one repetition to perform.
  for (std::int64_t rep = rir + 1; rep <= 40; ++rep) manual->reps.push_back(static_cast<double>(rep));
  const Json& meta = parent->data.meta;
  std::vector<double> weights;
  // An exercise on own weight can be done without any load, so 0 joins the steps.
  if (util::record_fields::flag(meta, "own_weight")) weights.push_back(0);
  for (const Json& step : util::record_fields::list(meta, "steps"))
    if (auto value = util::lenient_number::readDouble(step)) weights.push_back(*value);
  // Sorted first because only neighbours are compared when near-equal weights are merged.
  std::sort(weights.begin(), weights.end());
  weights.erase(std::unique(weights.begin(), weights.end(),
                            [](double a, double b) { return std::abs(a - b) < model::tolerance; }),
                weights.end());
  // Kept non-empty, since the starting weight below may take the first entry.
  manual->weights = weights.empty() ? std::vector<double>{0} : weights;
  const Variant* selected = nullptr;
  for (const Variant& item : parent->data.items)
    if (item.key == parent->selectedKey) selected = &item;
  // A selected variant already includes the reserve in its repetitions and is taken as it is.
  if (selected) {
    manual->rep = selected->rep;
    manual->weight = selected->weight;
  } else {
    const Json& targetRep = util::record_fields::field(parent->exercise, "target_rep");
    // Without a planned target the start is 8. The reserve is then added: 8 planned with reserve 2
    // starts at 10, and the result is at least reserve plus one, the grid's first entry.
    const double planned = targetRep.is_null() ? 8 : util::record_fields::number(parent->exercise, "target_rep");
    manual->rep = std::max(static_cast<double>(rir + 1), planned + static_cast<double>(rir));
    const Json& targetWeight = util::record_fields::field(parent->exercise, "target_weight");
    manual->weight = targetWeight.is_null() ? manual->weights.front() : util::record_fields::number(parent->exercise, "target_weight");
  }
  return manual;
}

// A selected alternative stays visible even with the switch off, so the selection cannot vanish.
// The pointers lead into the dialog's items and last only as long as that list is unchanged.
std::vector<const Variant*> visibleItems(const TargetDialog& dialog) {
  std::vector<const Variant*> shown;
  for (const Variant& item : dialog.data.items)
    if (!item.alternative || dialog.showOther || item.key == dialog.selectedKey) shown.push_back(&item);
  return shown;
}

// Computes where the list opens by walking the visible rows with the same heights the drawing
// uses.
double targetListOffset(const TargetDialog& dialog, double listHeight) {
  const auto shown = visibleItems(dialog);
  std::optional<double> selectedCentre, middleCentre;
  double at = 0, nearest = 0;
  const double middle = (dialog.data.minRm + dialog.data.maxRm) / 2;
  for (const Variant* item : shown) {
    const double centre = at + rowHeight(*item) / 2;
    if (item->key == dialog.selectedKey) selectedCentre = centre;
    if (item->tag == variant_model::tag::green || item->tag == variant_model::tag::frozen) {
      const double distance = std::abs(item->rm - middle);
      // Looks for the green or frozen row whose 1RM is closest to the middle of the range. The
      // tolerance lets the earlier row win a tie.
      if (!middleCentre || distance < nearest - model::tolerance) {
        middleCentre = centre;
        nearest = distance;
      }
    }
    at += rowHeight(*item);
  }
  std::optional<double> centre = selectedCentre;
  // While the selection is still the current plan, the list opens at that middle row; once the
  // user picks another, the picked row is centred.
  if (dialog.selectedKey == dialog.data.currentKey && middleCentre) centre = middleCentre;
  // With rows of 42 the sixth has its centre at 231, so a list 300 high opens at 81. Near the top
  // the result would be negative and is held at 0.
  return centre ? std::max(0.0, *centre - listHeight / 2) : 0;
}

std::string resultText(double rep, double weight, double rm) {
  return formatAmount(rep) + "@" + formatAmount(weight, 2) + " · " + variant_model::formatOneRm(rm);
}

// The previous result's 1RM is estimated here, whereas the plan's is taken as given. A missing
// previous result or a plan without repetitions shows a dash.
std::string targetSummary(const TargetDialog& dialog) {
  const auto& data = dialog.data;
  std::string previous = "—";
  if (data.previous)
    previous = resultText(data.previous->rep, data.previous->weight,
                          variant_model::estimateOneRm(data.previous->rep, data.previous->weight, data.meta,
                                                       data.bodyWeight));
  const std::string target = data.planRep > 0 ? resultText(data.planRep, data.planWeight, data.planRm) : "—";
  return weekText("exercise.current", "Текущее") + " (RIR0): " + previous + "   |   " +
         weekText("exercise.plan", "План") + ": " + target;
}

// Decides columns and cell size together, so that a short list fits without scrolling and a long
// one keeps cells of usable size.
ManualGrid manualGrid(std::size_t entries, bool weights, bool portrait, double width, double height) {
  // A portrait screen takes up to 5 columns and aims at 8 rows; a landscape one swaps the two.
  const int allowed = portrait ? 5 : 8;
  const int aimed = portrait ? 8 : 5;
  // An empty list is counted as one entry, so no later division is by zero.
  const auto count = static_cast<int>(std::max<std::size_t>(1, entries));
  ManualGrid grid;
  const bool allAtOnce = !weights || entries <= 40;
  // Rounds up to as many columns as the aimed rows require: 38 repetitions in portrait give 5
  // columns and 8 rows, in landscape 8 and 5. More than 40 weights use the full width and scroll.
  grid.columns = allAtOnce ? std::clamp((count + aimed - 1) / aimed, 1, allowed) : allowed;
  grid.rows = (count + grid.columns - 1) / grid.columns;
  const int sizedRows = allAtOnce ? grid.rows : aimed;
  // Fits the rows into the height with gaps of 4: 300 over 8 rows gives 34. Below 26 a cell stops
  // shrinking and the content grows past the height instead.
  grid.cellHeight = std::max(26.0, (height - 4 * (sizedRows - 1)) / sizedRows);
  grid.cellWidth = (width - 4 * (grid.columns - 1)) / grid.columns;
  grid.contentHeight = grid.rows * grid.cellHeight + 4 * (grid.rows - 1);
  return grid;
}

// Builds the panel from the top down. `listTop` moves past each optional part, and the list takes
// what is left above the buttons.
void targetModal(const OverlayContext& context, const TargetDialogPtr& dialog, const TargetCallbacks& callbacks) {
  const auto& theme = *context.theme;
  const auto& m = context.metrics;
  const double pw = std::min(560.0, m.width - 16), ph = std::min(m.height - 16, 520.0);
  auto panel = blocks::dialogPanel(context, 0.68, pw, ph, true);
  auto& g = *panel;
  const double top = -ph / 2, bottom = ph / 2, left = -pw / 2;
  addText(g, weekText("variant_editor.title", "Изменить план — {name}", {{"name", dialog->name}}), 0, top + 25, 15, true,
          colorOf(theme, "text"), pw - 32, engine::TextAlign::center);
  addText(g, targetSummary(*dialog), 0, top + 58, 10, false, colorOf(theme, "textMuted"), pw - 24,
          engine::TextAlign::center);
  double listTop = top + 82;
  if (dialog->data.weightRangeExhausted) {
    // The message for both limits replaces the one for the weight range alone; the repetition
    // limit by itself is not shown here.
    addText(g, webT(dialog->data.repCeilingReached ? "preview.weight_and_rep_range_exhausted" : "preview.weight_range_exhausted"),
            0, top + 79, 8, false, colorOf(theme, "danger"), pw - 24, engine::TextAlign::center);
    listTop = top + 104;
  }
  if (hasSwitchRow(*dialog)) {
    ui::controls::switch_control::Options toggle;
    toggle.theme = context.theme;
    toggle.value = dialog->showOther;
    // The handler is copied into the closure because the control lives on after this call.
    toggle.onChange = [showOther = callbacks.showOther](bool value, auto&) {
      if (showOther) showOther(value);
    };
    auto control = ui::controls::switch_control::standard(toggle);
    const double switchWidth = theme.tokens.switchControl ? theme.tokens.switchControl->width : 52;
    context.add(control, &g, left + 28 + switchWidth / 2, listTop + 13);
    addText(g, weekText("variant_editor.other_variants", "Другие варианты"), left + 28 + switchWidth + 12, listTop + 13,
            11, false, colorOf(theme, "text"));
    listTop += 34;
  }

  // The list.
  const double listHeight = std::max(0.0, bottom - 58 - listTop);
  const auto shown = visibleItems(*dialog);
  double contentHeight = 0;
  for (const Variant* item : shown) contentHeight += rowHeight(*item);
  ui::core::scroll_container::Options scroll;
  scroll.width = pw - 24;
  scroll.height = listHeight;
  // At least as high as the window, so that a few rows still begin at its top edge.
  scroll.contentHeight = std::max(contentHeight, listHeight);
  scroll.alignTop = true;
  scroll.initialOffset = targetListOffset(*dialog, listHeight);
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, &g, 0, listTop + listHeight / 2);
  auto& content = *scroller->content;
  // Content is laid out around its centre, so the first row starts half its height above zero.
  double at = -scroll.contentHeight.value() / 2;
  for (const Variant* item : shown) {
    const double h = rowHeight(*item);
    const double centre = at + h / 2;
    const bool selected = item->key == dialog->selectedKey;
    // Drawn 6 lower than its slot, which leaves the gap between rows without changing the
    // positions.
    auto row = engine::RoundedRect::create(&content, 0, centre, pw - 34, h - 6, 7);
    row->fill = engine::Paint::solid(tagFill(item->tag, theme));
    row->stroke = engine::Paint::solid(colorOf(theme, selected ? "primary" : "border"));
    row->strokeWidth = selected ? 2 : 1;
    const std::string text = variant_model::describe(item->rep, item->weight, dialog->data.rir, item->rm);
    addText(content, text, 0, centre - (item->alternative ? 7 : 0), 12, true, colorOf(theme, "text"), 0,
            engine::TextAlign::center);
    if (item->alternative)
      addText(content,
              item->currentOnly ? weekText("variant_editor.current_plan", "Текущий план")
                                : weekText("variant_editor.other_variants", "Другие варианты"),
              0, centre + 10, 8, false, colorOf(theme, "textMuted"), 0, engine::TextAlign::center);
    // Takes a copy of the key, as the items can be replaced before the tap comes.
    blocks::tapArea(content, 0, centre, pw - 34, h - 6, [select = callbacks.select, key = item->key] {
      if (select) select(key);
    }, 12)->name = "week.target.row." + item->key;
    at += h;
  }

  if (!dialog->error.empty())
    addText(g, ellipsize(dialog->error, pw - 32, 9, false, 12), left + 16, bottom - 53, 9, false,
            colorOf(theme, "danger"), pw - 32);
  const double bw = std::min(132.0, (pw - 48) / 3);
  const double line = bottom - 29;
  // Shared by copies of the button's handler, so only the first tap on cancel counts and close is
  // not called twice during the delay.
  auto pressed = std::make_shared<bool>(false);
  context.add(blocks::dialogButton(context, weekText("variant_editor.cancel", "Отмена"), "secondary", bw, 38,
                     [pressed, close = callbacks.close] {
                       if (*pressed) return;
                       *pressed = true;
                       // Captures only the close handler, so nothing of this drawing needs to
                       // exist when the delay ends.
                       engine::runtime().performWithDelay(pressDelayMs, [close] {
                         if (close) close();
                       });
                     }),
              &g, -(bw + 7), line);
  context.add(blocks::dialogButton(context, weekText("variant_editor.manual", "Выбрать вручную"), "secondary", bw, 38, callbacks.manual,
                     true, 10),
              &g, 0, line);
  // Enabled only for a change: another row than the current plan, and no save under way.
  context.add(blocks::dialogButton(context, weekText("variant_editor.accept", "Принять"), "success", bw, 38, callbacks.accept,
                     dialog->selectedKey != dialog->data.currentKey && !dialog->saving),
              &g, bw + 7, line);
}

// Shows one grid at a time, for repetitions or for weights, under two buttons that carry both
// current values.
void manualTargetModal(const OverlayContext& context, const ManualTargetDialogPtr& dialog,
                       const ManualCallbacks& callbacks) {
  const auto& theme = *context.theme;
  const auto& m = context.metrics;
  const double pw = std::min(520.0, m.width - 16), ph = std::min(600.0, m.height - 16);
  auto panel = blocks::dialogPanel(context, 0.72, pw, ph, true);
  auto& g = *panel;
  const double top = -ph / 2, bottom = ph / 2;
  const std::string name = dialog->parent ? dialog->parent->name : std::string();
  const std::string title = weekText("variant_editor.manual", "Ручной выбор задания") + (name.empty() ? "" : " — " + name);
  addText(g, ellipsize(title, pw - 32, 17, true, measure("Ag", 17, true).height), 0, top + 27, 17, true,
          colorOf(theme, "text"), pw - 32, engine::TextAlign::center);
  const double modeWidth = (pw - 46) / 2;
  struct Mode {
    const char* field;
    std::string text;
    double x;
  };
  // A tap here sends the field without a value, which tells it apart from a tap on a grid cell: it
  // asks for the other grid and chooses nothing.
  for (const Mode& mode : {Mode{"rep", weekText("sets.reps", "Повторы") + "\n" + formatAmount(dialog->rep), -(modeWidth + 10) / 2},
                           Mode{"weight", weekText("sets.weight", "Вес") + "\n" + formatAmount(dialog->weight, 1),
                                (modeWidth + 10) / 2}}) {
    const std::string field = mode.field;
    context.add(blocks::dialogButton(context, mode.text, dialog->mode == field ? "primary" : "secondary", modeWidth, 48,
                       [change = callbacks.change, field] {
                         if (change) change(field, std::nullopt);
                       }),
                &g, mode.x, top + 78);
  }
  // The line below shows the pair as it stands, with its 1RM estimated afresh, so it follows each
  // choice at the next drawing.
  const std::int64_t rir = dialog->parent ? dialog->parent->data.rir : 0;
  addText(g, variant_model::describe(dialog->rep, dialog->weight, rir, dialog->estimateRm(dialog->rep, dialog->weight)), 0,
          top + 116, 11, true, colorOf(theme, "primary"), pw - 32, engine::TextAlign::center);
  if (dialog->parent)
    addText(g, targetSummary(*dialog->parent), 0, top + 142, 9, false, colorOf(theme, "textMuted"), pw - 24,
            engine::TextAlign::center);

  // The grid.
  const bool weights = dialog->mode == "weight";
  // Refers to the dialog's own list; the loop below must not lead to a change of it.
  const auto& values = weights ? dialog->weights : dialog->reps;
  const double gridTop = top + 164, gridHeight = std::max(26.0, bottom - 58 - gridTop);
  // The orientation comes from the screen, not the panel, and the width leaves a margin inside the
  // scroller.
  const ManualGrid grid = manualGrid(values.size(), weights, m.height > m.width, pw - 34, gridHeight);
  ui::core::scroll_container::Options scroll;
  scroll.width = pw - 24;
  scroll.height = gridHeight;
  scroll.contentHeight = std::max(grid.contentHeight, gridHeight);
  scroll.alignTop = true;
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, &g, 0, gridTop + gridHeight / 2);
  auto& content = *scroller->content;
  const double originX = -(pw - 34) / 2, originY = -scroll.contentHeight.value() / 2;
  const double size = std::clamp(0.32 * grid.cellHeight, 11.0, 16.0);
  // Fills row by row: with 5 columns, index 7 lands in the second row, third column.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double value = values[i];
    const auto column = static_cast<double>(i % static_cast<std::size_t>(grid.columns));
    const auto row = static_cast<double>(i / static_cast<std::size_t>(grid.columns));
    const double x = originX + column * (grid.cellWidth + 4) + grid.cellWidth / 2;
    const double y = originY + row * (grid.cellHeight + 4) + grid.cellHeight / 2;
    // Weights can differ by rounding, so they match within a thousandth; repetitions are whole and
    // compared exactly. A planned weight that is not among the steps marks no cell.
    const bool current = weights ? std::abs(value - dialog->weight) <= 0.001 : value == dialog->rep;
    auto cell = engine::RoundedRect::create(&content, x, y, grid.cellWidth, grid.cellHeight, 6);
    cell->fill = engine::Paint::solid(colorOf(theme, current ? "primary" : "surfaceRaised"));
    cell->stroke = engine::Paint::solid(colorOf(theme, "border"));
    cell->strokeWidth = 1;
    addText(content, formatAmount(value, 1), x, y, size, true, colorOf(theme, current ? "primaryText" : "text"), 0,
            engine::TextAlign::center);
    // The field is fixed when the cell is drawn, so a tap reports the grid that the cell belongs
    // to.
    blocks::tapArea(content, x, y, grid.cellWidth, grid.cellHeight,
                    [change = callbacks.change, field = dialog->mode, value] {
                      if (change) change(field, value);
                    },
                    8)
        ->name = "week.manual.cell." + formatAmount(value, 1);
  }

  const double bw = (pw - 40) / 2;
  context.add(blocks::dialogButton(context, weekText("variant_editor.back", "Назад"), "secondary", bw, 40, callbacks.back), &g,
              -(bw + 8) / 2, bottom - 32);
  // Always enabled, unlike in the target dialog, so the starting pair can be accepted unchanged.
  context.add(blocks::dialogButton(context, weekText("variant_editor.accept", "Принять"), "success", bw, 40, callbacks.accept), &g,
              (bw + 8) / 2, bottom - 32);
}

}  // namespace zem::domains::training::week::screen
