// The current-plan editor: the plan card with its dropdown and action bar, one card per lesson
// with its rows, the add-workout button and the preview of the selected plan.
#include <algorithm>
#include <cmath>

#include "domains/training/muscle_charts/preview.hpp"
#include "domains/training/plans/screen_parts.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::screen {

namespace {

using parts::Canvas;
using util::record_fields::field;

constexpr double sectionTop = 6, gap = 6, cardInset = 10, buttonGap = 5, minimumButton = 58;
constexpr double noLessonsLine = 30;
constexpr double lessonTitle = 34, lessonHeader = 21, lessonRow = 30, lessonFooter = 31;

// The empty array is static so that a reference to it can be returned when no plan is selected or
// its lessons are not a list.
const Json& lessonsOf(const controller::Controller& plans) {
  static const Json none = Json::array();
  const Json* plan = plans.selected();
  const Json& lessons = plan ? field(*plan, "lessons") : none;
  return lessons.is_array() ? lessons : none;
}

// A lesson that is not an array counts as having no rows, which also keeps the row loop in
// `lessonCard` from indexing it.
std::size_t rowCount(const Json& lesson) { return lesson.is_array() ? lesson.size() : 0; }

// Three rows give 34 + 21 + 90 + 31 = 176. `lessonCard` places its parts by the same constants.
double lessonHeight(const Json& lesson) {
  return lessonTitle + lessonHeader + lessonRow * static_cast<double>(rowCount(lesson)) + lessonFooter;
}

// Used both to place the buttons and to draw them; the two must agree or buttons would overlap.
double actionWidth(const PlanAction& action) {
  return std::max(minimumButton, parts::buttonWidth(webT(action.key)));
}

// The left edge (from the card's left inset) and row of each button.
struct Placed {
  double x;
  std::size_t row;
};

std::vector<Placed> placeActions(const std::vector<PlanAction>& actions, double width) {
  // The card is 16 narrower than the content and has an inset of 10 on both sides, which makes 36.
  const double room = width - 36;
  std::vector<Placed> placed;
  double x = 0;
  std::size_t row = 0;
  for (const auto& action : actions) {
    const double w = actionWidth(action);
    // At width 400 the room is 364: buttons 100 wide start at 0, 105 and 210, and a fourth would
    // end at 415, so it starts the next row. The test for `x > 0` keeps a button wider than the
    // room from leaving an empty row before it.
    if (x > 0 && x + w > room) {
      x = 0;
      ++row;
    }
    placed.push_back({x, row});
    x += w + buttonGap;
  }
  return placed;
}

// The buttons start 54 below the card's top. The other 5, with the gap counted after the last row,
// leave 10 under the buttons.
double planCardHeight(double width) {
  return 59 + static_cast<double>(actionRows(width)) * (parts::buttonHeight() + buttonGap);
}

std::string captionOf(const Json& plan) { return util::text_form::of(field(plan, "caption")); }

// Dropdown values arrive as text, so "3" gives 3. Text that does not start with a number, or one
// too large, makes `stoll` throw and ends in 1, as does any other kind of value.
std::int64_t numberOr1(const Json& value) {
  if (value.is_number()) return value.get<std::int64_t>();
  if (value.is_string()) {
    try {
      return std::stoll(value.get<std::string>());
    } catch (const std::exception&) {
    }
  }
  return 1;
}

// The dropdown's callback keeps a pointer to `plans`, so the controller must outlive the drawn
// controls.
void planCard(const Canvas& canvas, controller::Controller& plans, const CurrentActions& actions, double top) {
  const double width = canvas.context.width;
  const double cardWidth = width - 16, cardLeft = canvas.left() + 8;
  parts::card(canvas, 0, canvas.top() + top, cardWidth, planCardHeight(width));
  const double lineY = canvas.top() + top + 28;
  auto label = parts::text(canvas, webT("plans.common.plan"), cardLeft + cardInset, lineY, 14, true, "text");
  std::vector<Json> choices;
  std::string shown;
  for (std::size_t i = 0; i < plans.plans.size(); ++i) {
    // Plans are numbered from 1, matching `currentPlan` and `selectedPlan`. If no number matches
    // the selected plan, the field shows an empty text.
    const auto number = static_cast<std::int64_t>(i + 1);
    std::string text = captionOf(plans.plans[i]) + (number == plans.currentPlan ? " ✓" : "");
    if (number == plans.selectedPlan) shown = text;
    choices.push_back({{"value", std::to_string(number)}, {"text", text}});
  }
  // The field takes what the translated label leaves. With a content width of 360 and a label 40
  // wide, the card is 344 and the field 344 - 10 - 60 = 274.
  const double fieldLeft = cardLeft + cardInset + label->width() + 10;
  const double fieldWidth = cardLeft + cardWidth - cardInset - fieldLeft;
  auto* controller = &plans;
  parts::dropdown(canvas, fieldLeft + fieldWidth / 2, lineY, fieldWidth, shown, std::move(choices),
                  [controller, redraw = actions.redraw](const Json& value) {
                    // The selection must change before the redraw, which reads the selected plan
                    // from the controller.
                    controller->select(numberOr1(value));
                    if (redraw) redraw();
                  });
  const auto bar = planActions(plans);
  // `placed` is parallel to `bar`, one place for each button.
  const auto placed = placeActions(bar, width);
  const double H = parts::buttonHeight();
  for (std::size_t i = 0; i < bar.size(); ++i) {
    const double w = actionWidth(bar[i]);
    const double y = canvas.top() + top + 54 + static_cast<double>(placed[i].row) * (H + buttonGap) + H / 2;
    // `press` names a member of `CurrentActions`, and `actions.*` picks that callback from this
    // record. It must not be null here, which holds for the list `planActions` returns.
    parts::actionButton(canvas, webT(bar[i].key), bar[i].variant, bar[i].image,
                        cardLeft + cardInset + placed[i].x + w / 2, y, bar[i].enabled, actions.*(bar[i].press),
                        minimumButton);
  }
}

// The actions are shared by every control of the section: a hundred rows' icons each holding a
// copy of the whole record made the redraw slow.
using SharedActions = std::shared_ptr<const CurrentActions>;

// Built once and shared by the dropdowns of all rows. A row whose sets lie outside 1 to 6 still
// shows its own number, because the shown text is passed separately.
const std::vector<Json>& setChoices() {
  static const std::vector<Json> choices = [] {
    std::vector<Json> made;
    for (int n = 1; n <= 6; ++n) made.push_back({{"value", std::to_string(n)}, {"text", std::to_string(n)}});
    return made;
  }();
  return choices;
}

// The callbacks hold the shared actions and the lesson and row numbers, never `lesson` itself, so
// they do not depend on the plan's data staying in place.
void lessonCard(const Canvas& canvas, const Json& lesson, std::int64_t number, std::size_t lessonCount,
                const SharedActions& actions, double top) {
  const double width = canvas.context.width - 20, left = canvas.left() + 10;
  const double y0 = canvas.top() + top;
  parts::card(canvas, 0, y0, width, lessonHeight(lesson));
  parts::text(canvas, webT("plans.dynamic.workout_number", {{"n", number}}), left + 12, y0 + lessonTitle / 2, 15,
              true, "text");
  const double right = left + width;
  parts::iconButton(canvas, "btn_delete.png", right - 22, y0 + lessonTitle / 2, 30, 18, 30, true,
                    [actions, number] { actions->deleteLesson(number); });
  // Swapping needs a second lesson.
  parts::iconButton(canvas, "btn_exchange.png", right - 56, y0 + lessonTitle / 2, 30, 18, 30, lessonCount > 1,
                    [actions, number] { actions->swapLesson(number); });

  const double inner = width - 12;
  // The shares add up to 1. At a content width of 360, `inner` is 328 and the columns are about
  // 128, 52, 33 and 115.
  const double columns[] = {inner * 0.39, inner * 0.16, inner * 0.10, inner * 0.35};
  const double exerciseX = left + 6, currentX = exerciseX + columns[0], setsX = currentX + columns[1],
               actionsX = setsX + columns[2];
  const double headerY = y0 + lessonTitle + lessonHeader / 2;
  const char* headers[] = {"plans.dynamic.exercise", "plans.dynamic.current", "plans.dynamic.sets",
                           "plans.dynamic.actions"};
  const double headerX[] = {exerciseX, currentX, setsX, actionsX};
  // A heading still too wide for its narrow column at the least size pushes the next one right.
  double free = headerX[0];
  for (int i = 0; i < 4; ++i) {
    // `free` is where the previous heading ended plus 4; a heading starts there when that lies
    // right of its own column.
    const double x = std::max(headerX[i], free);
    auto heading = parts::text(canvas, webT(headers[i]), x, headerY, 11, true, "textMuted");
    // The distance a heading was pushed is taken off its room: pushed by 6 in a column of 50, it
    // gets 50 - 4 - 6 = 40.
    parts::fitWidth(*heading, columns[i] - 4 - (x - headerX[i]));
    free = x + heading->width() + 4;
  }

  const std::size_t rows = rowCount(lesson);
  // Five icons with four gaps of 2 need 5s + 8, within the 12 set aside. A column of 115 gives 20
  // for each icon, with the image at its minimum of 14; the limits are 19 and 24.
  const double s = std::min(24.0, std::max(19.0, std::floor((columns[3] - 12) / 5)));
  const double imageSize = std::max(14.0, s - 7);
  for (std::size_t r = 0; r < rows; ++r) {
    const Json& row = lesson[r];
    const auto position = static_cast<std::int64_t>(r + 1);
    const double rowTop = y0 + lessonTitle + lessonHeader + lessonRow * static_cast<double>(r);
    const double lineY = rowTop + lessonRow / 2;
    // `r` counts from 0, so the second, fourth and later even rows get the band. It is created
    // before the row's texts and controls.
    if (r % 2 == 1) {
      auto band = engine::Rect::create(canvas.context.parent, 0, lineY, width - 2, lessonRow);
      band->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
    }
    const Json& caption = field(row, "caption");
    // A long name (a translation, a word without a break) gets smaller to stay within its cell.
    auto name = parts::text(canvas, util::text_form::of(caption.is_null() ? field(row, "key") : caption), exerciseX,
                            lineY, 11, false, "text", 0, columns[0] - 6);
    parts::fitBox(*name, columns[0] - 6, lessonRow - 2);
    const Json& current = field(row, "current");
    // Only a missing value shows the dash; a current value of 0 is shown as it is.
    parts::text(canvas, current.is_null() ? "—" : util::text_form::of(current), currentX, lineY, 12, false,
                "textMuted", 0, columns[1] - 4);
    // The width never goes under 30, even where the column is narrower: a column of 33 would leave
    // 29. The field stays centred on the same point.
    parts::dropdown(canvas, setsX + (columns[2] - 4) / 2, lineY, std::max(30.0, columns[2] - 4),
                    util::text_form::of(field(row, "sets")), setChoices(),
                    [actions, number, position](const Json& value) {
                      actions->setSets(number, position, numberOr1(value));
                    },
                    parts::DropdownSize::tableRow);
    // The first row cannot go up and the last cannot go down, so a lesson with one row has both
    // off. The step is -1 or 1 from the row's position counted from 1.
    struct Icon {
      const char* image;
      bool enabled;
      std::function<void()> press;
    } icons[] = {
        {"cb_up.png", r > 0, [actions, number, position] { actions->moveExercise(number, position, -1); }},
        {"cb_down.png", r + 1 < rows, [actions, number, position] { actions->moveExercise(number, position, 1); }},
        {"cb_move.png", true, [actions, number, position] { actions->moveExerciseTo(number, position); }},
        {"btn_exchange.png", true, [actions, number, position] { actions->replaceExercise(number, position); }},
        {"btn_delete.png", true, [actions, number, position] { actions->deleteExercise(number, position); }},
    };
    for (int i = 0; i < 5; ++i)
      parts::iconButton(canvas, icons[i].image, actionsX + s / 2 + i * (s + 2), lineY, s, imageSize, 26,
                        icons[i].enabled, icons[i].press);
  }
  // Measured up from the card's bottom, so the footer follows the number of rows.
  const double footerY = y0 + lessonHeight(lesson) - lessonFooter / 2;
  const std::string add = webT("plans.dynamic.add_exercise");
  // The same minimum of 108 goes to the button, and the centre is set from this width to keep the
  // right edge 8 inside the card.
  const double addWidth = std::max(108.0, parts::buttonWidth(add));
  parts::actionButton(canvas, add, "primary", "btn_add.png", right - 8 - addWidth / 2, footerY, true,
                      [actions, number] { actions->addExercise(number); }, 108, lessonFooter - 5);
}

}  // namespace

// `buildCurrent` draws these in this order, and `actionRows` must list the same keys in the same
// order. Deleting needs a second plan and a selection other than the current plan, so neither the
// last plan nor the current one can be deleted from here. Cancel, unlike save, stays on during a
// write.
std::vector<PlanAction> planActions(const controller::Controller& plans) {
  const auto count = static_cast<std::int64_t>(plans.plans.size());
  const bool other = plans.selectedPlan != plans.currentPlan;
  return {
      {"plans.action.create_plan", "primary", "btn_add.png", true, &CurrentActions::create},
      {"plans.action.delete_plan", "danger", "btn_delete.png", count > 1 && other, &CurrentActions::deletePlan},
      {"plans.common.set_active", "gold", "tab_plancur.png", count > 0 && other, &CurrentActions::setCurrent},
      {"plans.common.save", "primary", "pic_save.png", plans.dirty && !plans.writing, &CurrentActions::save},
      {"plans.action.save_as", "primary", "pic_save.png", count > 0, &CurrentActions::saveAs},
      {"plans.common.cancel", "secondary", "tm_cancel.png", plans.dirty, &CurrentActions::cancel},
  };
}

// Only the keys are kept between calls. `placeActions` looks up and measures the translated texts
// each time, so the row count follows the texts in use.
std::size_t actionRows(double width) {
  static const std::vector<PlanAction> texts = [] {
    std::vector<PlanAction> list;
    for (const char* key : {"plans.action.create_plan", "plans.action.delete_plan", "plans.common.set_active",
                            "plans.common.save", "plans.action.save_as", "plans.common.cancel"})
      list.push_back({key, {}, {}, true, nullptr});
    return list;
  }();
  const auto placed = placeActions(texts, width);
  // Buttons are placed in order, so the last one is on the bottom row.
  return placed.empty() ? 1 : placed.back().row + 1;
}

muscle_charts::renderer::Captions chartCaptions() {
  return {webT("plans.graph.groups"),         webT("plans.graph.muscles"),       webT("plans.graph.effective"),
          webT("plans.graph.fatigue"),        webT("plans.graph.effective_short"), webT("plans.graph.fatigue_short"),
          webT("plans.graph.systematicity"),  webT("plans.graph.efficiency")};
}

// Must add up the same steps as `buildCurrent`. Two lessons with three rows and none add 176 + 6 +
// 86 + 6 = 274 between the plan card and the add-workout button. The result is at least 230.
double currentHeight(const controller::Controller& plans, double width) {
  double total = sectionTop + planCardHeight(width) + gap;
  const Json& lessons = lessonsOf(plans);
  if (lessons.empty()) total += noLessonsLine;  // the no-data line above the add-workout button
  for (const auto& lesson : lessons) total += lessonHeight(lesson) + gap;
  total += parts::buttonHeight() + 10;
  // The preview's height asks only whether the plan has chart rows; the models are built to draw.
  chart_adapter::PlanChart counted;
  counted.rowCount = chart_adapter::hasChartRows(lessons) ? 1 : 0;
  const double preview = muscle_charts::preview::height(&counted, width);
  // The gap of 8 above the preview counts only when there is a preview.
  if (preview > 0) total += 8 + preview;
  return std::max(230.0, total + 14);
}

void buildCurrent(const BuildContext& context, controller::Controller& plans, const CurrentActions& actions) {
  const Canvas canvas{context};
  // Drawn before the test for a selected plan, so that a plan can be created even when there is
  // none.
  planCard(canvas, plans, actions, sectionTop);
  double y = sectionTop + planCardHeight(context.width) + gap;
  if (plans.plans.empty() || !plans.selected()) {
    parts::text(canvas, webT("plans.preview.no_data"), 0, canvas.top() + y + 14, 13, false, "textMuted", 0.5);
    return;
  }
  const Json& lessons = lessonsOf(plans);
  // One copy serves all lesson cards and keeps the callbacks alive after `actions`, a reference
  // from the caller, is gone.
  const auto shared = std::make_shared<const CurrentActions>(actions);
  if (lessons.empty()) {
    parts::text(canvas, webT("plans.preview.no_data"), 0, canvas.top() + y + 14, 13, false, "textMuted", 0.5);
    y += noLessonsLine;
  }
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    lessonCard(canvas, lessons[i], static_cast<std::int64_t>(i + 1), lessons.size(), shared, y);
    // The same advance as in `currentHeight`; a change to one needs the same change in the other.
    y += lessonHeight(lessons[i]) + gap;
  }
  const std::string add = webT("plans.dynamic.add_workout");
  const double addWidth = std::max(104.0, parts::buttonWidth(add));
  const double H = parts::buttonHeight();
  // The button is placed by its centre, so half its width is added to keep the left edge in line
  // with the lesson cards.
  parts::actionButton(canvas, add, "primary", "btn_add.png", canvas.left() + 10 + addWidth / 2,
                      canvas.top() + y + H / 2, true, actions.addLesson, 104);
  const auto& chart = plans.currentChartData();
  muscle_charts::preview::build(context, canvas.top() + y + H + 8, &chart, chartCaptions());
}

}  // namespace zem::domains::training::plans::screen
