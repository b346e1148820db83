// The four dialogs of the exercise list: the filter (groups, muscles or the other filters), the
// repetition range, the card menu and the workouts of the current plan.
#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/exercises/screen.hpp"
#include "domains/training/exercises/screen_parts.hpp"
#include "domains/training/muscle_icons.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/primitives/blocker.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::screen {

namespace {

using util::json_member::member;

// Builds each dialog from JSON or draft values, then lets its handlers edit shared working data
// until OK hands the result to onApply. The filter dialog works on the caller's draft itself, so a
// switch changes it at once and Cancel undoes nothing here. The repetition and plan dialogs keep
// their own copy, which Cancel leaves unused. filterModal settles the height before the frame is
// made, since the rows are laid out from the frame's edges. Neither OK nor a menu pick calls
// onClose, so taking the dialog down after them is up to the callbacks.
constexpr double pairGap = 8, footerButtonWidth = 120, footerButtonHeight = 40, footerInset = 32;
constexpr double groupPitch = 48, muscleRowHeight = 38, muscleHeadingHeight = 34, otherPitch = 78;
constexpr double menuWidth = 310, menuHeight = 252, menuMargin = 28, menuPitch = 44;

std::string text(const Json& value) { return util::text_form::of(value); }

// Refuses a number with a fraction: 3.0 gives 3, 3.5 gives nothing, and callers skip nothing as an
// entry they can't place. The finite test is needed as well, because infinity equals its own floor
// and would reach the cast.
std::optional<std::int64_t> wholeNumber(const Json& value) {
  auto number = util::lenient_number::readDouble(value);
  if (!number || !std::isfinite(*number) || std::floor(*number) != *number) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

// OK (primary) right of Cancel (secondary), centred as a pair near the panel's bottom; a long
// translation shrinks to its button rather than push into the other.
void footerPair(const OverlayContext& context, const Frame& frame, const std::string& okText,
                std::function<void()> onOk, std::function<void()> onCancel, double width = footerButtonWidth) {
  const double y = frame.bottom() - footerInset;
  // Half a button plus half the gap: at a width of 120 the offset is 64, so Cancel spans -124 to
  // -4 and OK 4 to 124.
  const double offset = (width + pairGap) / 2;
  parts::actionButton(context, *frame.panel, webT("exercise_editor.cancel"), "secondary", -offset, y, width,
                      footerButtonHeight, std::move(onCancel), true);
  parts::actionButton(context, *frame.panel, okText, "primary", offset, y, width, footerButtonHeight, std::move(onOk),
                      true);
}

// Returns the switch so that musclesFilter can set it later. onChange must hold a function, as it
// is called without a check.
std::shared_ptr<ui::controls::switch_control::Switch> addSwitch(const OverlayContext& context, engine::Group& parent,
                                                                double x, double y, bool on,
                                                                std::function<void(bool)> onChange) {
  ui::controls::switch_control::Options options;
  options.theme = context.theme;
  options.value = on;
  options.onChange = [onChange = std::move(onChange)](bool value, auto&) { onChange(value); };
  auto control = ui::controls::switch_control::standard(options);
  context.add(control, &parent, x, y);
  return control;
}

// Draws nothing when there is no path or the picture can't be created; the switch and caption
// beside it don't depend on it.
void icon(engine::Group& parent, const std::optional<std::string>& path, double x, double y, double size,
          engine::Color tint) {
  if (!path) return;
  if (auto image = engine::Image::create(&parent, *path, engine::Dir::resource, size, size)) {
    image->x = x;
    image->y = y;
    image->tint = tint;
  }
}

void groupsFilter(const OverlayContext& context, const Frame& frame, const Json& groups,
                  const std::shared_ptr<Draft>& draft) {
  // The same limit of 520 as in filterModal, which reckons the panel's height from the row count;
  // different limits would leave the rows and the height out of step.
  const int columns = frame.width >= 520 ? 3 : 2;
  const double cell = (frame.width - 32) / columns;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string key = text(member(groups[i], "key"));
    // The remainder gives the column, the quotient the row. With three columns on a panel 680 wide
    // a cell is (680 - 32) / 3 = 216, so i = 4 lands in column 1 of row 1, 232 from the left edge
    // and 124 from the top.
    const double left = frame.left() + 16 + static_cast<double>(i % static_cast<std::size_t>(columns)) * cell;
    const double y = frame.top() + 76 + static_cast<double>(i / static_cast<std::size_t>(columns)) * groupPitch;
    icon(*frame.panel, muscle_icons::groupPath(key), left + 12, y, 24, parts::color(context, "textMuted"));
    addSwitch(context, *frame.panel, left + 56, y, draft->groups.count(key) > 0, [draft, key](bool on) {
      if (on) draft->groups.insert(key);
      else draft->groups.erase(key);
    });
    auto caption = parts::label(context, *frame.panel, text(member(groups[i], "caption")), left + 90, y, 13, false,
                                "text");
    parts::fitOneLine(*caption, cell - 96);
  }
}

void musclesFilter(const OverlayContext& context, const Frame& frame, const Json& muscleGroups, const Json& muscles,
                   const std::shared_ptr<Draft>& draft) {
  using Switches = std::vector<std::pair<std::int64_t, std::shared_ptr<ui::controls::switch_control::Switch>>>;
  // Shared because the buttons below are made before the switches exist: their handlers hold this
  // list and find in it what the loop adds later.
  auto switches = std::make_shared<Switches>();
  const double buttonsY = frame.top() + 64;
  parts::actionButton(context, *frame.panel, webT("exercise_editor.select_all"), "primary", -62, buttonsY, 112, 34,
                      [draft, switches, muscles] {
                        // Fills the draft from the data itself rather than through the switches,
                        // so the result does not hang on whether setValue reports a change.
                        for (const Json& muscle : muscles) {
                          if (auto index = wholeNumber(member(muscle, "index"))) draft->muscles.insert(*index);
                        }
                        for (auto& [index, control] : *switches) control->setValue(true);
                      }, true);
  parts::actionButton(context, *frame.panel, webT("exercise_editor.clear_all"), "secondary", 62, buttonsY, 112, 34,
                      [draft, switches] {
                        draft->muscles.clear();
                        for (auto& [index, control] : *switches) control->setValue(false);
                      }, true);

  // The 146 is 88 above the area and 58 below it. The footer buttons begin 52 above the panel's
  // bottom, which leaves 6 between them and the list.
  const double areaHeight = frame.height - 146;
  // Counts one heading per group, so the muscles must come sorted by group: a group that returns
  // later draws its heading again and needs more room than reckoned. 20 muscles in 6 groups take
  // 20 * 38 + 6 * 34 = 964. A shorter list is raised to the area's height.
  const double contentHeight =
      std::max(areaHeight, static_cast<double>(muscles.size()) * muscleRowHeight +
                               static_cast<double>(muscleGroups.size()) * muscleHeadingHeight);
  ui::core::scroll_container::Options scroll;
  scroll.width = frame.width - 16;
  scroll.height = areaHeight;
  scroll.contentHeight = contentHeight;
  scroll.alignTop = true;
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, frame.panel.get(), 0, buttonsY + 24 + areaHeight / 2);
  auto& content = *scroller->content;
  const double left = -scroll.width / 2 + 8;
  double y = -contentHeight / 2;
  // Empty at first, so the first muscle gets a heading even if its group is null.
  std::optional<Json> previousGroup;
  for (const Json& muscle : muscles) {
    const Json& group = member(muscle, "group_index");
    if (!previousGroup || *previousGroup != group) {
      previousGroup = group;
      const double middle = y + muscleHeadingHeight / 2;
      icon(content, muscle_icons::smallPath(group), left + 10, middle, 20, {1, 1, 1, 1});
      // The group number is a position in muscleGroups. If it is not whole, is negative or lies
      // past the end, the heading is a null value instead of an access outside the array.
      const auto at = wholeNumber(group);
      const Json& heading = at && *at >= 0 && static_cast<std::size_t>(*at) < muscleGroups.size()
                                ? member(muscleGroups[static_cast<std::size_t>(*at)], "caption")
                                : Json();
      parts::label(context, content, text(heading), left + 28, middle, 13, true, "text");
      y += muscleHeadingHeight;
    }
    const double middle = y + muscleRowHeight / 2;
    const auto index = wholeNumber(member(muscle, "index"));
    auto control = addSwitch(context, content, left + 34, middle, index && draft->muscles.count(*index) > 0,
                             [draft, index](bool on) {
                               if (!index) return;
                               if (on) draft->muscles.insert(*index);
                               else draft->muscles.erase(*index);
                             });
    // A muscle without a whole index keeps its row but stays out of this list, so Select all
    // doesn't turn on a switch that changes nothing in the draft.
    if (index) switches->emplace_back(*index, control);
    auto caption = parts::label(context, content, text(member(muscle, "caption")), left + 68, middle, 12, false, "text");
    parts::fitOneLine(*caption, scroll.width - 84);
    y += muscleRowHeight;
  }
}

void otherFilters(const OverlayContext& context, const Frame& frame, const std::shared_ptr<Draft>& draft) {
  // Pairs a label with a pointer to the draft field it edits, so one loop serves all three
  // filters. In the field no value means any, true yes and false no.
  struct Row {
    std::string label;
    std::optional<bool> Draft::*entry;
  } rows[] = {{webT("exercise_editor.favorite"), &Draft::favorite},
              {webT("exercise_editor.in_plan"), &Draft::used},
              {webT("progress_editor.history"), &Draft::progress}};
  const std::vector<Json> choices = {{{"value", "any"}, {"text", webT("exercise_editor.any")}},
                                     {{"value", "yes"}, {"text", webT("exercise_editor.yes")}},
                                     {{"value", "no"}, {"text", webT("exercise_editor.no")}}};
  for (std::size_t i = 0; i < 3; ++i) {
    const double top = frame.top() + 56 + static_cast<double>(i) * otherPitch;
    parts::label(context, *frame.panel, rows[i].label, frame.left() + 16, top, 12, false, "textMuted");
    const std::optional<bool>& value = (*draft).*rows[i].entry;
    ui::controls::text_field::Options field;
    field.theme = context.theme;
    field.width = frame.width - 32;
    field.value = !value ? "any" : (*value ? "yes" : "no");
    field.options = choices;
    field.overlayParent = context.root;
    field.arrow = true;
    field.readOnly = true;
    // Copies the member pointer, because rows is a local array and is gone by the time a choice is
    // made.
    field.onChange = [draft, entry = rows[i].entry](const Json& chosen, auto&) {
      const std::string picked = text(chosen);
      if (picked == "any") ((*draft).*entry).reset();
      else (*draft).*entry = picked == "yes";
    };
    context.add(ui::controls::text_field::standard(std::move(field)), frame.panel.get(), 0, top + 34);
  }
}

}  // namespace

void filterModal(const OverlayContext& context, const std::string& kind, const Json& groups, const Json& muscleGroups,
                 const Json& muscles, const std::shared_ptr<Draft>& draft, std::function<void(const Draft&)> onApply,
                 std::function<void()> onClose) {
  // A value that is not an array counts as an empty list. Json::array() makes each conditional a
  // temporary, and the reference keeps it alive until this function returns, so a handler that
  // needs the data later must copy it, as Select all does.
  const Json& groupList = groups.is_array() ? groups : Json::array();
  const Json& muscleList = muscles.is_array() ? muscles : Json::array();
  const Json& headingList = muscleGroups.is_array() ? muscleGroups : Json::array();
  std::string title = webT("exercise_editor.other_filters");
  std::optional<double> requested = 350;
  if (kind == "groups") {
    title = webT("exercise_editor.muscle_groups");
    // Must come to the same width as in dialogFrame, which caps at 680 and leaves 12 of the screen
    // free, because the column count hangs on it.
    const double panelWidth = std::min(680.0, context.metrics.width - 12);
    const double columns = panelWidth >= 520 ? 3 : 2;
    // columns is a double so that a part row counts in full: 7 groups in 3 columns make 3 rows,
    // and 132 + 3 * 48 = 276. Integer division would give 2 rows.
    requested = 132 + std::ceil(static_cast<double>(groupList.size()) / columns) * groupPitch;
  } else if (kind == "muscles") {
    title = webT("exercise_editor.individual_muscles");
    requested.reset();
  }
  // onClose is copied here because the footer below still needs it for Cancel, and moves it there
  // as its last use.
  Frame frame = dialogFrame(context, title, requested, onClose);
  if (kind == "groups") groupsFilter(context, frame, groupList, draft);
  else if (kind == "muscles") musclesFilter(context, frame, headingList, muscleList, draft);
  else otherFilters(context, frame, draft);
  footerPair(context, frame, "OK", [draft, onApply = std::move(onApply)] {
    if (onApply) onApply(*draft);
  }, std::move(onClose));
}

void repsModal(const OverlayContext& context, const ItemPtr& item, std::function<void(int, int)> onApply,
               std::function<void()> onClose) {
  struct Numbers {
    // Each default stands when the item has no readable number for that end.
    int minimum = 8, maximum = 12;
    std::shared_ptr<engine::Text> shown;
    std::shared_ptr<engine::Circle> thumbs[2];
  };
  auto numbers = std::make_shared<Numbers>();
  const auto minimum = util::lenient_number::readDouble(member(*item, "reps_min"));
  const auto maximum = util::lenient_number::readDouble(member(*item, "reps_max"));
  if (minimum) numbers->minimum = static_cast<int>(*minimum);
  if (maximum) numbers->maximum = static_cast<int>(*maximum);

  Frame frame = dialogFrame(context, webT("exercise_editor.reps_min_max") + " — " + text(member(*item, "caption")), 320,
                            onClose);
  auto shownText = [](const Numbers& n) { return std::to_string(n.minimum) + " — " + std::to_string(n.maximum); };
  numbers->shown = parts::label(context, *frame.panel, shownText(*numbers), 0, frame.top() + 70, 22, true, "text", 0.5);

  const double trackWidth = frame.width - 86, trackLeft = frame.left() + 43;
  // Touches come in screen coordinates, while the track is measured from the panel's centre.
  // dialogFrame puts the panel at this same centerX.
  const double panelScreenX = context.metrics.centerX;
  auto show = [numbers, shownText, trackLeft, trackWidth] {
    numbers->shown->setText(shownText(*numbers));
    numbers->thumbs[0]->x = reps_slider::thumbX(numbers->minimum, trackLeft, trackWidth);
    numbers->thumbs[1]->x = reps_slider::thumbX(numbers->maximum, trackLeft, trackWidth);
  };
  const char* labels[] = {"progress_editor.reps_min", "progress_editor.reps_max"};
  for (int i = 0; i < 2; ++i) {
    const double y = frame.top() + 140 + i * 70;
    parts::label(context, *frame.panel, webT(labels[i]), trackLeft, y - 24, 12, false, "textMuted");
    auto track = engine::RoundedRect::create(frame.panel.get(), trackLeft + trackWidth / 2, y, trackWidth, 6, 3);
    track->fill = engine::Paint::solid(parts::color(context, "border"));
    const int value = i == 0 ? numbers->minimum : numbers->maximum;
    numbers->thumbs[i] = engine::Circle::create(frame.panel.get(), reps_slider::thumbX(value, trackLeft, trackWidth), y, 11);
    numbers->thumbs[i]->fill = engine::Paint::solid(parts::color(context, "primary"));
    auto area = engine::Rect::create(frame.panel.get(), trackLeft + trackWidth / 2, y, trackWidth + 30, 46);
    area->fill = engine::Paint::solid(0, 0, 0, 1);
    area->alpha = 0.01;
    // The listener belongs to the area, so a strong pointer inside it would make the area keep
    // itself alive.
    std::weak_ptr<engine::Rect> weakArea = area;
    area->addEventListener("touch", [weakArea, numbers, show, i, trackLeft, trackWidth, panelScreenX](
                                        const engine::Event& event) {
      auto hit = weakArea.lock();
      if (!hit) return true;
      auto& stage = engine::runtime().stage();
      // Focus ties this touch to the area, so the drag goes on when the finger leaves it. Both
      // ends of a drag, cancelled and ended, release it under the same id.
      if (event.phase == "began") stage.setFocus(hit, event.id);
      if (event.phase == "cancelled") {
        stage.setFocus(nullptr, event.id);
        return true;
      }
      const int value = reps_slider::valueAt(event.x - panelScreenX, trackLeft, trackWidth);
      // The thumb being dragged pushes the other along to keep minimum <= maximum. From 8 and 12,
      // a minimum dragged to 15 gives 15 and 15; dragged back to 9 it gives 9 and 15, for the
      // maximum is not restored.
      if (i == 0) {
        numbers->minimum = value;
        numbers->maximum = std::max(numbers->maximum, value);
      } else {
        numbers->maximum = value;
        numbers->minimum = std::min(numbers->minimum, value);
      }
      show();
      // Comes after the update, so the place where the finger lifts still counts.
      if (event.phase == "ended") stage.setFocus(nullptr, event.id);
      return true;
    });
  }
  footerPair(context, frame, "OK", [numbers, onApply = std::move(onApply)] {
    if (onApply) onApply(numbers->minimum, numbers->maximum);
  }, std::move(onClose), 90);
}

// Lessons are stored from 0 and shown in their stored order: [0, 2] gives "1, 3". Entries that are
// not whole numbers are skipped; if none is left, or the field holds no array, the invitation is
// returned.
std::string planEntryText(const Json& item) {
  std::string numbers;
  const Json& lessons = member(item, "plan_lessons");
  for (const Json& lesson : lessons.is_array() ? lessons : Json::array()) {
    const auto index = wholeNumber(lesson);
    if (!index) continue;
    if (!numbers.empty()) numbers += ", ";
    numbers += std::to_string(*index + 1);
  }
  if (numbers.empty()) return webT("exercise_editor.add_to_plan");
  return webT("exercise_editor.plan_lessons_count", {{"n", numbers}});
}

// Has its own small panel instead of dialogFrame and no footer, so the dimmer is what leads to
// onClose here.
void cardMenu(const OverlayContext& context, const ItemPtr& item, std::function<void(const std::string&)> onPick,
              std::function<void()> onClose) {
  const auto& m = context.metrics;
  parts::dimmer(context, "exercises.menu.dimmer", onClose);
  const double width = std::min(menuWidth, m.width - menuMargin);
  auto panel = engine::Group::create(context.root);
  panel->x = m.centerX;
  panel->y = m.centerY;
  // Covers the whole panel beneath the buttons, to keep a tap between them from reaching the
  // dimmer and closing the menu.
  ui::primitives::blocker::add(*panel, "exercises.menu.panel", 0, 0, width, menuHeight, {0, 0, 0, 0})->isVisible =
      false;
  auto shape = engine::RoundedRect::create(panel.get(), 0, 0, width, menuHeight, 12);
  shape->fill = engine::Paint::solid(parts::color(context, "surface"));
  shape->stroke = engine::Paint::solid(parts::color(context, "border"));
  shape->strokeWidth = 1;
  auto caption = parts::label(context, *panel, text(member(*item, "caption")), 0, -menuHeight / 2 + 24, 15, true, "text",
                              0.5);
  parts::fitOneLine(*caption, width - 24);
  const std::pair<const char*, std::string> entries[] = {{"plan", planEntryText(*item)},
                                                         {"progress", webT("progress_editor.history")},
                                                         {"groups", webT("exercise_editor.muscle_groups")},
                                                         {"muscles", webT("exercise_editor.individual_muscles")}};
  double y = -menuHeight / 2 + 64;
  for (const auto& [kind, label] : entries) {
    parts::actionButton(context, *panel, label, "secondary", 0, y, width - 24, 38, [onPick, kind = std::string(kind)] {
      if (onPick) onPick(kind);
    }, true);
    y += menuPitch;
  }
}

// Adds a row of 42 for each workout to 150 for the head and footer: 3 workouts ask for 276. A
// count that is absent, negative or infinite is taken as 0, which still gets one row, 192. On a
// screen 600 high, 12 workouts ask for 654 and get 588.
double planModalHeight(const Json& currentPlan, double screenHeight) {
  const auto count = util::lenient_number::readDouble(member(currentPlan, "lesson_count"));
  const double lessons = count && std::isfinite(*count) ? std::max(0.0, std::floor(*count)) : 0;
  return std::min(screenHeight - 12, 150 + std::max(1.0, lessons) * 42);
}

void planModal(const OverlayContext& context, const ItemPtr& item, const Json& currentPlan,
               std::function<void(const std::vector<std::int64_t>&)> onApply, std::function<void()> onClose) {
  const auto count = util::lenient_number::readDouble(member(currentPlan, "lesson_count"));
  // Reads the count just as planModalHeight does; the two must agree for the rows to match the
  // height.
  const auto lessons = static_cast<std::int64_t>(count && std::isfinite(*count) ? std::max(0.0, std::floor(*count)) : 0);
  Frame frame = dialogFrame(context, webT("exercise_editor.plan_lessons") + " — " + text(member(*item, "caption")),
                            planModalHeight(currentPlan, context.metrics.height), onClose);
  const Json& caption = member(currentPlan, "caption");
  const std::string name = caption.is_string() && !caption.get_ref<const std::string&>().empty() ? text(caption) : "—";
  parts::label(context, *frame.panel, webT("exercise_editor.plan_name", {{"name", name}}), frame.left() + 16,
               frame.top() + 48, 12, false, "textMuted");
  auto chosen = std::make_shared<std::set<std::int64_t>>();
  const Json& held = member(*item, "plan_lessons");
  for (const Json& lesson : held.is_array() ? held : Json::array()) {
    // Takes in lessons past the plan's count too. They have no row to untick and are dropped on
    // OK.
    if (auto index = wholeNumber(lesson)) chosen->insert(*index);
  }
  for (std::int64_t lesson = 0; lesson < lessons; ++lesson) {
    checkRow(context, *frame.panel, frame.left() + 20, frame.top() + 84 + static_cast<double>(lesson) * 42,
             frame.width - 40, webT("exercise_editor.lesson_number", {{"n", lesson + 1}}), chosen->count(lesson) > 0,
             [chosen, lesson](bool on) {
               if (on) chosen->insert(lesson);
               else chosen->erase(lesson);
             });
  }
  // With 3 workouts and lessons 1 and 5 in the set, onApply gets just 1. The set yields ascending
  // order, and with nothing ticked onApply still runs, with an empty list.
  footerPair(context, frame, "OK", [chosen, lessons, onApply = std::move(onApply)] {
    std::vector<std::int64_t> picked;
    for (std::int64_t lesson : *chosen) {
      if (lesson >= 0 && lesson < lessons) picked.push_back(lesson);
    }
    if (onApply) onApply(picked);
  }, std::move(onClose));
}

}  // namespace zem::domains::training::exercises::screen
