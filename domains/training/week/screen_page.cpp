// The week page: the header panel (reserve, finish and apply-plan buttons, the workout selector,
// the two view switches, the guide bar and the guide) and one card per exercise of the selected
// workout with its set rows.
#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/week/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::screen {
namespace blocks {
namespace {

using util::record_fields::field;
using util::record_fields::list;
using util::record_fields::number;

// `legacyButton` takes this off the width when it shrinks the label, so a button 50 wide leaves 34
// for its text.
constexpr double legacyTextPadding = 16;  // what a fitting button keeps beside its text

// The first non-empty string wins, the caption before the name. `index` is one-based and is shown
// only in the fallback text.
std::string trainingText(const Json& training, std::size_t index) {
  for (const char* name : {"caption", "name"})
    if (const Json& value = field(training, name); value.is_string() && !value.get<std::string>().empty())
      return value.get<std::string>();
  return weekText("week.workout_fallback", "Занятие") + " " + std::to_string(index);
}

// The progress of the exercise is frozen by its progress window.
bool frozen(const controller::Controller& week, const Json& exercise) {
  // A name that is not a string counts as empty, and a missing group is passed on as no group, so
  // the policy is asked in any case.
  const Json& name = field(exercise, "name");
  const std::string exerciseName = name.is_string() ? name.get<std::string>() : std::string();
  std::optional<std::string> group;
  const Json& entry = field(week.planningExercises, exerciseName);
  if (const Json& value = field(entry, "group"); value.is_string()) group = value.get<std::string>();
  return variant_model::policy(week.config, exerciseName, group).frozen;
}

// A frozen exercise shows the frozen icon in place of its status, except where the status is
// progress, progress elsewhere or removed, which stay visible. If the icon cannot be created
// nothing is drawn; there is no return to the status picture.
void statusImage(engine::Group& group, int status, bool isFrozen, double x, double y, double size) {
  const bool keeps = status == model::status::progress || status == model::status::progressElsewhere ||
                     status == model::status::removed;
  if (isFrozen && !keeps) {
    if (auto image = engine::Image::create(&group, frozenIcon, engine::Dir::resource, size, size)) {
      image->x = x;
      image->y = y;
    }
    return;
  }
  drawStatusImage(group, status, x, y, size);
}

std::string setValueText(const Json& set, const std::string& name) { return formatAmount(field(set, name), 2); }

}  // namespace

// Adapts the plain options to the shared button control. `x` and `y` are the button's centre
// within `group`.
void legacyButton(const Add& add, const ui::design::theme::ThemePtr& theme, engine::Group& group,
                  const LegacyButtonOptions& options, double x, double y) {
  ui::controls::button::Options button;
  button.theme = theme;
  button.text = options.text;
  button.variant = options.variant;
  button.width = options.width;
  button.height = options.height;
  button.hitHeight = options.hitHeight;
  button.radius = options.radius;
  button.fontSize = options.fontSize;
  button.fitText = true;
  button.enabled = options.enabled;
  // The callback is copied into the closure because the options are usually a temporary of the
  // caller and are gone by the time of a press. An empty callback makes the press do nothing.
  button.onPress = [onPress = options.onPress](ui::controls::button::Button&) {
    if (onPress) onPress();
  };
  auto made = add(ui::controls::action_button::legacy(button, options.exceptionId), &group, x, y);
  // The button fits its text no smaller than the size these start at; a long translation gets
  // smaller still, as the reserve title beside them does.
  ui::primitives::text_fit::shrink(*made->label, options.width - legacyTextPadding, 7);
}

// Rows stand at fixed distances from `top`: buttons at 16, selector at 45, switches at 75 and
// guide bar at 105, with the guide under them. The title row is filled from the right, `edge`
// being the right limit of what is still free, so the order of its buttons decides their places.
void header(const Canvas& canvas, double top) {
  const auto& theme = *canvas.context.theme;
  const double W = canvas.context.width - 12;
  const double left = -W / 2, right = W / 2;
  const bool ready = canvas.week.state() == controller::State::ready;
  const double panelHeight = canvas.headerHeight();
  box(canvas.page, 0, top + panelHeight / 2, W, panelHeight, theme.tokens.radius.md, canvas.color("surface"),
      canvas.color("border"))
      ->name = "week.header";

  // Title row: the buttons from the right edge, the reserve label in what they leave.
  double edge = right - 9;
  // The apply-plan button exists only while the week has plan changes, and it takes 40 off the
  // row. That is what can leave the reserve button short of its full 164.
  if (model::hasChanges(canvas.week.week)) {
    addImageButton(canvas.context.add, canvas.context.theme, canvas.page, exchangeIcon, edge - 17, top + 16, 18,
                   canvas.actions.applyPlan, ready);
    edge -= 40;
  }
  legacyButton(canvas.context.add, canvas.context.theme, canvas.page,
               {.exceptionId = "training.week.finish", .text = weekText("week.finish", "Завершить неделю"),
                .variant = "success", .width = 113, .height = 24, .hitHeight = 29, .radius = 10, .fontSize = 9,
                .enabled = ready, .onPress = canvas.actions.finishWeek},
               edge - 113.0 / 2, top + 16);
  edge -= 113 + 6;
  const std::string titleText = "RIR " + formatAmount(field(canvas.week.week, "rir_shift"));
  // Where the three do not fit beside the title (a phone with pending plan changes), the reserve
  // button gives up what the title needs and its text gets smaller.
  const double reserveWidth = std::min(164.0, edge - (left + 9) - 6 - measure(titleText, 12, true).width);
  // On a page 390 wide with a title 40 wide, the free edge is at 61 without plan changes, and 61 +
  // 180 - 6 - 40 = 195 allows the full 164. With them the edge is at 21 and the button narrows to
  // 155.
  legacyButton(canvas.context.add, canvas.context.theme, canvas.page,
               {.exceptionId = "training.week.fix_rir",
                .text = weekText("week.fix_rir", "Исправить запас недели") + "(RIR)", .variant = "blue",
                .width = reserveWidth, .height = 24, .hitHeight = 29, .radius = 10, .fontSize = 9, .enabled = ready,
                .onPress = canvas.actions.rir},
               edge - reserveWidth / 2, top + 16);
  edge -= reserveWidth + 6;
  auto title = addText(canvas.page, titleText, left + 9, top + 16, 12, true, canvas.color("text"));
  // The room left for the title can come out negative on a very narrow page, hence the floor of 0.
  // The loop below then stops at size 7, even if the title is still too wide.
  const double titleWidth = std::max(0.0, edge - (left + 9));
  while (title->width() > titleWidth && title->fontSize() > 7) title->setFontSize(title->fontSize() - 1);

  // Workout selector.
  std::vector<Json> options;
  // Option values are one-based positions as strings, the form in which the selected workout is
  // given below; if the two differed, the selector would find no option for its value.
  const Json& trainings = list(canvas.week.week, "trainings");
  for (std::size_t i = 0; i < trainings.size(); ++i)
    options.push_back({{"value", std::to_string(i + 1)}, {"text", trainingText(trainings[i], i + 1)}});
  ui::controls::text_field::Options selector;
  selector.theme = canvas.context.theme;
  selector.width = W - 18;
  selector.height = 26;
  selector.fontSize = 12;
  selector.arrow = true;
  selector.options = std::move(options);
  selector.value = std::to_string(canvas.week.trainingIndex);
  selector.overlayParent = canvas.context.root;
  // The control hands back a JSON value, which is read leniently as a number; one that cannot be
  // read selects the first workout.
  selector.onChange = [select = canvas.actions.selectTraining](const Json& value, ui::controls::text_field::TextField&) {
    if (select) select(static_cast<std::int64_t>(util::lenient_number::readDouble(value).value_or(1)));
  };
  canvas.context.add(ui::controls::text_field::create(std::move(selector)), &canvas.page, 0, top + 45);

  // The two view switches, each with its label beside it.
  const double half = (W - 24) / 2;
  struct Toggle {
    const char* flag;
    bool value;
    double x;
    const char *key, *fallback;
  };
  // With a panel of 378 and a switch of 52, the first switch starts at -167 and its label runs
  // from -109 to 0, just before the second switch at 4. The second label then runs from 62 to 171,
  // inside the panel's edge at 189.
  for (const Toggle& toggle : {Toggle{"progress", canvas.view.progress, left + 22, "diary.progress_control", "Контроль прогресса"},
                               Toggle{"advanced", canvas.view.advanced, 4, "diary.advanced_fields", "Расширенные поля подходов"}}) {
    ui::controls::switch_control::Options options;
    options.theme = canvas.context.theme;
    options.value = toggle.value;
    options.onChange = [act = canvas.actions.toggleView, flag = std::string(toggle.flag)](bool value, auto&) {
      if (act) act(flag, value);
    };
    auto control = ui::controls::switch_control::standard(options);
    // A theme that does not define the switch control falls back to a width of 52, and both the
    // switch's centre and its label are placed by it.
    const double switchWidth = theme.tokens.switchControl ? theme.tokens.switchControl->width : 52;
    canvas.context.add(control, &canvas.page, toggle.x + switchWidth / 2, top + 75);
    const double labelWidth = half - switchWidth - 16;  // ends 4 before the next switch
    auto label = addText(canvas.page, ellipsize(weekText(toggle.key, toggle.fallback), labelWidth, 9, false, 24),
                         toggle.x + switchWidth + 6, top + 75, 9, false, canvas.color("text"), labelWidth);
    // A single long word does not wrap: it gets smaller instead.
    shrinkToFit(*label, labelWidth, 6);
  }

  // Guide bar.
  box(canvas.page, 0, top + 105, W - 18, 24, 6, canvas.color("surfaceRaised"));
  addText(canvas.page, weekText("info.guide_collapsed", "Как заполнять тренировку"), 6, top + 105, 9, true,
          canvas.color("text"), W - 64, engine::TextAlign::center);
  addText(canvas.page, canvas.view.guide ? "▴" : "▾", -82, top + 105, 20, true, canvas.color("textMuted"), 0,
          engine::TextAlign::center);
  // The tap area is 28 high over a bar of 24, so a tap just above or below the bar counts as well.
  tapArea(canvas.page, 0, top + 105, W - 18, 28, canvas.actions.toggleGuide, 12)->name = "week.guide_bar";
  // `build` fills the layout only while the guide is open, and measures it for this same panel
  // width.
  if (canvas.guide) guide(canvas, *canvas.guide, top, W);
}

// `index` is one-based, and the metrics must already be in `canvas.cards`: `at` throws when there
// is no entry for the exercise. Nothing is measured again for the card's size here; the drawing
// follows the mode and heights that `cardMetrics` chose.
void card(const Canvas& canvas, std::size_t index, const Json& exercise, double top) {
  const auto& theme = *canvas.context.theme;
  const double w = canvas.context.width - 12;
  const CardMetrics& metrics = canvas.cards.at(index - 1);
  const bool ready = canvas.week.state() == controller::State::ready;
  const bool isFrozen = frozen(canvas.week, exercise);
  auto group = engine::Group::create(&canvas.page);
  group->x = -w / 2;  // from here on x is from the card's left edge and y from its top
  group->y = top;
  group->name = "week.card." + std::to_string(index);
  auto& g = *group;
  box(g, w / 2, metrics.h / 2, w, metrics.h, theme.tokens.radius.md, canvas.color("surfaceRaised"), canvas.color("border"));
  // The plate behind the title and summary runs from 2 below the card's top down to `infoH`, and
  // the column heads begin under it.
  box(g, w / 2, 2 + (metrics.infoH - 2) / 2, w - 6, metrics.infoH - 2, 8, canvas.color("surface"));
  const std::size_t position = static_cast<std::size_t>(canvas.week.trainingIndex);
  // The exercise is looked up by its position in the week, one-based for both workout and
  // exercise. The names that have progressed are collected once in `build` and shared by all the
  // cards.
  statusImage(g, model::exerciseStatus(canvas.week.week, position, index, canvas.progressed), isFrozen, 16, 11, 17);
  // The text is placed by its middle, so half the extra height moves it down and the first line
  // stays level with the status icon.
  addText(g, metrics.title, 31, 11 + metrics.titleExtra / 2, 14, true, canvas.color("text"), w - 42);

  // Summary line, edit icon and the fill and clear buttons.
  const double line = 32 + metrics.titleExtra;
  // A target can be changed only before the exercise is started; after that the pencil stays in
  // its place but is disabled.
  const bool canEdit = ready && !variant_model::hasStarted(exercise);
  // The action and the index are captured by value because the button outlives this call, while
  // `canvas` does not.
  auto edit = [act = canvas.actions.editTarget, index] {
    if (act) act(index);
  };
  // In the compact form the buttons stay on the summary's own line. The other two forms move them
  // down by the 16 or 31 that `cardMetrics` added to the card's height.
  double buttonsY = line;
  if (metrics.summaryMode == "stacked") {
    addText(g, metrics.current, 8, line, 10, false, canvas.color("primary"), metrics.summaryW);
    addImageButton(canvas.context.add, canvas.context.theme, g, editIcon, 16, line + 15, 14, edit, canEdit);
    addText(g, metrics.plan, 27, line + 15, 10, false, canvas.color("tabLevel2"), metrics.summaryW - 19);
    buttonsY = line + 31;
  } else {
    addText(g, metrics.current, 8, line, 10, false, canvas.color("primary"), metrics.firstW);
    // The icon is centred at `firstW + 16` and the plan begins at `firstW + 27`; together they use
    // up the 19 reserved between the two texts.
    addImageButton(canvas.context.add, canvas.context.theme, g, editIcon, 8 + metrics.firstW + 8, line, 14, edit, canEdit);
    addText(g, metrics.plan, 8 + metrics.firstW + 19, line, 10, false, canvas.color("tabLevel2"),
            metrics.summaryW - metrics.firstW - 19);
    if (metrics.summaryMode == "wide") buttonsY = line + 16;
  }
  // Both buttons call the same action and differ only in the flag: false fills the sets, true
  // clears them.
  auto fill = [act = canvas.actions.fill, index](bool clear) {
    return [act, index, clear] {
      if (act) act(index, clear);
    };
  };
  // Filling copies nothing useful without a target, so the button also needs planned repetitions
  // above 0, while clearing needs only a ready week.
  legacyButton(canvas.context.add, canvas.context.theme, g,
               {.exceptionId = "training.week.exercise_fill", .text = "OK", .variant = "success", .width = 30,
                .height = 15, .hitHeight = 22, .radius = 6, .fontSize = 9,
                .enabled = ready && number(exercise, "target_rep") > 0, .onPress = fill(false)},
               w - 77, buttonsY);
  legacyButton(canvas.context.add, canvas.context.theme, g,
               {.exceptionId = "training.week.exercise_clear", .text = weekText("exercise.clear", "Очистить"),
                .variant = "gold", .width = 50, .height = 15, .hitHeight = 22, .radius = 6, .fontSize = 8,
                .enabled = ready, .onPress = fill(true)},
               w - 31, buttonsY);

  // Column heads and rows.
  const auto& m = ui::core::responsive::metrics();
  // The orientation test is the one `build` used for the column heads. The heads are read by the
  // same position `c`, so a different column list here would put them over the wrong cells or read
  // past their end.
  const auto cols = columns(canvas.view, m.height > m.width);
  const double rowWidth = w - 37;
  // The gaps of 4 are taken out before the percentages apply. For `w` = 378 and three columns, 341
  // - 8 = 333 is shared: 28% is 93.24, centred at 77.62, and the next column starts at 128.24.
  const double shared = rowWidth - 4 * static_cast<double>(cols.size() - 1);
  std::vector<double> centres, widths;
  double x = 31;
  for (std::size_t c = 0; c < cols.size(); ++c) {
    const double width = shared * cols[c].percent / 100;
    centres.push_back(x + width / 2);
    widths.push_back(width);
    x += width + 4;
    addText(g, canvas.columnHeads[c], centres.back(), metrics.infoH + 6, 8, true, canvas.color("textMuted"), 0,
            engine::TextAlign::center);
  }
  const Json& sets = list(exercise, "sets");
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const Json& set = sets[i];
    const std::size_t setIndex = i + 1;
    // The middle of the row, half a pitch below its top. `focusOffset` counts rows by the same
    // pitch from the same `headerH`.
    const double y = metrics.headerH + (static_cast<double>(i) + 0.5) * rowPitch;
    const auto& focus = canvas.view.focusSet;
    // The focused set is given in one-based signed numbers, so the loop's indexes are converted
    // before comparing. The highlight is drawn first and stays under the row's icon and cells.
    if (focus && focus->exerciseIndex == static_cast<std::int64_t>(index) &&
        focus->setIndex == static_cast<std::int64_t>(setIndex)) {
      auto highlight = box(g, w / 2, y, w - 8, 21, 5, canvas.color("primary"));
      highlight->alpha = 0.18;
    }
    statusImage(g, model::setStatus(canvas.week.week, exercise, set), isFrozen, 15, y, 15);
    for (std::size_t c = 0; c < cols.size(); ++c) {
      const std::string& name = cols[c].field;
      if (name == "metric") {
        // The metric is computed from the set and cannot be edited, so its box gets no callback. A
        // dash stands for a set that gives no one-rep maximum.
        const auto rm = model::setMetrics(canvas.week.week, exercise, set);
        const std::string text =
            rm.oneRm > 0 ? formatAmount(rm.oneRm, 1) + " (" + formatAmount(rm.percent) + ")" : std::string("—");
        addValueBox(theme, g, centres[c], y, widths[c], text, nullptr, true);
      } else if (name == "rir") {
        // The effective reserve is shown, not the set's raw field, so the cell can hold a number
        // even where the set stores none of its own.
        const std::int64_t effective = model::effectiveRir(canvas.week.week, exercise, set);
        // Outside the ready state the reserve is a plain box without a callback, so a choice
        // cannot be made while the week does not take edits.
        if (!ready) {
          addValueBox(theme, g, centres[c], y, widths[c], std::to_string(effective), nullptr);
          continue;
        }
        ui::controls::text_field::Options reserve;
        reserve.theme = canvas.context.theme;
        reserve.width = widths[c];
        reserve.height = 19;
        reserve.fontSize = 12;
        reserve.align = "center";
        reserve.arrow = true;
        reserve.showArrow = false;
        // The choices are 0 to 4. They are strings, as is the current value, so that the two can
        // be matched.
        for (int value = 0; value <= 4; ++value) reserve.options.push_back(std::to_string(value));
        reserve.value = std::to_string(effective);
        reserve.overlayParent = canvas.context.root;
        // The chosen value is read leniently, and one that cannot be read is passed on as a
        // reserve of 0.
        reserve.onChange = [act = canvas.actions.setRir, index, setIndex](const Json& value, auto&) {
          if (act) act(index, setIndex, static_cast<std::int64_t>(util::lenient_number::readDouble(value).value_or(0)));
        };
        canvas.context.add(ui::controls::text_field::create(std::move(reserve)), &g, centres[c], y);
      } else {
        // Stays empty unless the week is ready, which leaves the cell showing its value without
        // opening anything. The field's name is copied into the closure, as `cols` ends with this
        // call.
        std::function<void()> open;
        if (ready)
          open = [act = canvas.actions.openSet, index, setIndex, name] {
            if (act) act(index, setIndex, name);
          };
        addValueBox(theme, g, centres[c], y, widths[c], setValueText(set, name), std::move(open), false,
                    "week.cell." + name + "." + std::to_string(setIndex));
      }
    }
  }
}

}  // namespace blocks

// Draws the page into `context.parent`, and does nothing without one. The welcome page and a week
// with nothing to show leave early; otherwise the labels, metrics, guide and column heads are
// prepared first, because the header and the cards read them from the canvas. `cards` limits which
// cards are built, not where they stand.
void build(const BuildContext& context, const controller::Controller& week, const View& view, const Actions& actions,
           const std::optional<ui::core::scroll_window::Range>& cards) {
  if (!context.parent) return;
  auto page = engine::Group::create(context.parent);
  // The content is centred on its parent, so moving the group up by half the height makes 0 the
  // page's top and lets everything below count downwards.
  page->y = -context.contentHeight / 2;
  // The canvas lives only for this call. Closures that react to later presses must copy what they
  // need from it and not hold a reference to it.
  blocks::Canvas canvas{context, week, view, actions, *page, {}, {}, {}, {}, {}};
  if (isWelcome(week)) return blocks::welcome(canvas);
  if (!showsWeek(week)) return;
  canvas.labels = CardLabels::lookUp();
  canvas.progressed = week.progressedNames();
  canvas.cards = trainingCardMetrics(week, context.width - 12, canvas.labels);
  // The same width less 12 is used by `headerHeight` in the layout model; another width here would
  // wrap the texts differently and part the drawn header from the page height.
  if (view.guide) canvas.guide = guideLayout(view, context.width - 12);
  const auto& m = ui::core::responsive::metrics();
  for (const Column& column : columns(view, m.height > m.width))
    canvas.columnHeads.push_back(weekText(column.key, column.fallback));
  // Draws nothing when no sets are kept, and the space added on the next line is then 0 as well.
  blocks::earlierSets(canvas, pageTop);
  const double headerTop = pageTop + earlierSetsSpace(week, context.width);
  blocks::header(canvas, headerTop);
  double top = headerTop + canvas.headerHeight() + 6;
  std::size_t index = 0;
  const Json* training = week.training();
  for (const Json& exercise : training ? util::record_fields::list(*training, "exercises") : util::record_fields::none()) {
    // Tops only grow from here on, so once the window ends above this card no later one can be in
    // it.
    if (ui::core::scroll_window::endsAbove(cards, top)) break;
    // The index is still zero-based when it reads the metrics and is one-based afterwards, as
    // `card` expects. It also advances for cards that are not built, so the numbering does not
    // depend on the scroll position.
    const double height = canvas.cards.at(index++).h;
    // A card outside the window is skipped, but its height still moves `top`, so the cards that
    // are built stand where they would on a fully drawn page.
    if (ui::core::scroll_window::builds(cards, top, top + height)) blocks::card(canvas, index, exercise, top);
    top += height + cardGap;
  }
}

}  // namespace zem::domains::training::week::screen
