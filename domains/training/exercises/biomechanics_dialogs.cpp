/*
 * Builds the dialog that edits an exercise's values slot by slot: a filter checkbox, a scrolling
 * list of slider rows and a row of buttons. Sliders and reset buttons write straight into the
 * shared draft, and saving hands that same draft to the caller. A drag moves only its knob and
 * number; on release the unchanged filter flag is sent through `onOnlyNonzero`, and the caller is
 * expected to redraw, which recomputes colours, level texts and enabled buttons. The height is
 * measured before the rows are drawn, so both passes must walk the same slots and headings.
 */
#include "domains/training/exercises/biomechanics_dialogs.hpp"

#include <algorithm>

#include "domains/training/exercises/biomechanics_model.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::biomechanics_dialogs {

namespace {

using biomechanics_model::slotValue;
using dialog_panel::color;
using dialog_panel::label;
using dialog_panel::Panel;
using util::json_member::member;

// A pitch of 76 is the 68 high row plus a gap of 8. Measuring and drawing share these values.
constexpr double rowHeight = 68, rowPitch = 76, headingHeight = 36;
constexpr double trackInset = 18, trackRightInset = 150, shortestTrack = 90, sliderTouchHeight = 38;
constexpr double checkBox = 20;
constexpr double resetWidth = 72;
const engine::Color amberFill{1, 0.72, 0.12, 0.16}, amberBorder{1, 0.62, 0.05, 1};

// The group heading a muscles row stands under; none for a groups row.
std::optional<std::size_t> groupOf(const Json& data, const std::string& kind, std::size_t slot) {
  if (kind == "groups") return std::nullopt;
  auto index = util::lenient_number::readDouble(member(member(data, "muscles")[slot], "group_index"));
  // A negative index counts as no group, and a fraction is cut off, so 2.7 becomes 2.
  return index && *index >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(*index)) : std::nullopt;
}

std::string headingOf(const Json& data, std::optional<std::size_t> group) {
  const Json& groups = member(data, "groups");
  // The index comes from the data, so one past the end gives an empty caption instead of a bad
  // read.
  if (!group || !groups.is_array() || *group >= groups.size()) return "";
  return util::text_form::of(member(groups[*group], "caption"));
}

struct Slider {
  std::shared_ptr<engine::Circle> knob;
  std::shared_ptr<engine::Text> value;
  double trackLeft = 0, length = 0;
};

// Lays a nearly transparent touch area over the track, 12 wider at each end and taller than the
// knob, so that the ends are easy to reach. `finished` runs once the finger lifts or the touch is
// cancelled; either way the last value stays in the draft.
void slider(engine::Group& parent, const Slider& shown, const std::shared_ptr<Json>& draft, std::size_t slot,
            std::function<void()> finished) {
  auto touch = engine::Rect::create(&parent, shown.trackLeft + shown.length / 2, shown.knob->y, shown.length + 24,
                                    sliderTouchHeight);
  touch->alpha = 0.01;
  // The listener lives on the touch area itself, so a strong pointer in it would keep the area
  // alive forever.
  std::weak_ptr<engine::Rect> weakTouch = touch;
  auto follow = [shown, draft, slot](const engine::Event& event, engine::DisplayObject& area) {
    // Events carry content coordinates while the row sits inside a scrolling list, so the point is
    // first converted to the parent's space. Without a conversion the event is ignored.
    auto local = area.parent() ? area.parent()->contentToLocal({event.x, event.y}) : std::nullopt;
    if (!local) return;
    const double value = biomechanics_model::sliderValue(local->x - shown.trackLeft, shown.length);
    // Only an existing slot is written, so a drag cannot change the draft's length.
    if (draft->is_array() && slot < draft->size()) (*draft)[slot] = value;
    shown.knob->x = shown.trackLeft + value * shown.length;
    shown.value->setText(biomechanics_model::valueText(value));
  };
  touch->addEventListener("touch", [weakTouch, follow, finished = std::move(finished)](const engine::Event& event) {
    auto area = weakTouch.lock();
    if (!area) return true;
    auto& stage = engine::runtime().stage();
    // Focus is taken per touch id, so the drag goes on when the finger slides off the area.
    if (event.phase == "began") stage.setFocus(area, event.id);
    // Runs before the end check, so the release position is in the draft by the time `finished`
    // redraws.
    follow(event, *area);
    if (event.phase == "ended" || event.phase == "cancelled") {
      stage.setFocus(nullptr, event.id);
      if (finished) finished();
    }
    return true;
  });
}

void resetButton(const OverlayContext& context, engine::Group& parent, double x, double y, bool enabled,
                 std::function<void()> onPress) {
  ui::controls::button::Options options;
  options.theme = context.theme;
  options.text = webT("exercise_editor.reset_value");
  options.variant = "secondary";
  options.width = resetWidth;
  options.height = 26;
  options.fontSize = 11;
  options.fitText = true;
  options.enabled = enabled;
  options.onPress = [onPress = std::move(onPress)](ui::controls::button::Button&) { onPress(); };
  context.add(ui::controls::button::create(options), &parent, x, y);
}

// `y` is the row's centre, and `slot` indexes the caption list, the draft and the system values
// alike, so the three must keep the same order.
void row(const OverlayContext& context, engine::Group& parent, double y, double width, const Json& data,
         const std::string& kind, std::size_t slot, const std::shared_ptr<Json>& draft, bool onlyNonzero,
         const Actions& actions) {
  const Json& system = member(data, "system");
  // Decides both the amber face and whether the reset button can be pressed.
  const bool differs = biomechanics_model::differsFromSystem(*draft, system, slot);
  auto face = engine::RoundedRect::create(&parent, 0, y, width, rowHeight, 10);
  face->fill = engine::Paint::solid(differs ? amberFill : color(context, "surfaceRaised"));
  face->stroke = engine::Paint::solid(differs ? amberBorder : color(context, "border"));
  face->strokeWidth = 1;
  const double left = -width / 2, right = width / 2;
  const Json& rows = member(data, kind == "groups" ? "groups" : "muscles");
  // A long muscle name keeps clear of the reset button at the row's right.
  auto caption =
      label(context, parent, util::text_form::of(member(rows[slot], "caption")), left + 12, y - 18, 13, true, "text");
  // Stops the caption 6 short of the reset button. At width 326 the room is 226: the text runs
  // from -151 to 75 and the button starts at 81.
  const double captionRoom = width - 12 - (46 + resetWidth / 2) - 6;
  // Shrinking comes first, and only what is still too long at size 9 gets cut with an ellipsis.
  ui::primitives::text_fit::shrink(*caption, captionRoom, 9);
  ui::primitives::text_fit::ellipsize(*caption, captionRoom);

  const double value = slotValue(*draft, slot);
  Slider shown;
  shown.trackLeft = left + trackInset;
  // At width 326 the track is 326 - 18 - 150 = 158 long, from -145 to 13, and a value of 0.5 puts
  // the knob at -66.
  shown.length = std::max(shortestTrack, width - trackInset - trackRightInset);
  const double trackY = y + 12;
  auto track = engine::RoundedRect::create(&parent, shown.trackLeft + shown.length / 2, trackY, shown.length, 4, 2);
  track->fill = engine::Paint::solid(color(context, "border"));
  shown.knob = engine::Circle::create(&parent, shown.trackLeft + value * shown.length, trackY, 9);
  shown.knob->fill = engine::Paint::solid(color(context, "primary"));
  const double textX = shown.trackLeft + shown.length + 14;
  shown.value = label(context, parent, biomechanics_model::valueText(value), textX, y + 4, 13, true, "text");
  auto level = label(context, parent, webT(biomechanics_model::levelKey(value)), textX, y + 21, 9, false, "textMuted");
  ui::primitives::text_fit::shrink(*level, right - 8 - textX, 7);
  ui::primitives::text_fit::ellipsize(*level, right - 8 - textX);
  // Sends the current filter flag back unchanged, purely to make the caller redraw. The filter is
  // given `data` and not the draft, so a value dragged to zero does not drop its row.
  const auto redraw = [onOnlyNonzero = actions.onOnlyNonzero, onlyNonzero] {
    if (onOnlyNonzero) onOnlyNonzero(onlyNonzero);
  };
  slider(parent, shown, draft, slot, redraw);
  // `system` is a reference, but capturing it by value copies the Json, so the button does not
  // depend on `data` outliving the dialog's construction.
  resetButton(context, parent, right - 46, y - 14, differs, [draft, slot, system, redraw] {
    if (draft->is_array() && slot < draft->size()) (*draft)[slot] = slotValue(system, slot);
    redraw();
  });
}

// The box does not toggle itself: a tap reports the opposite of `on`, and the tick changes when
// the caller draws the dialog again.
void checkRow(const OverlayContext& context, engine::Group& parent, double left, double y, bool on,
              std::function<void(bool)> onChange) {
  auto box = engine::RoundedRect::create(&parent, left + checkBox / 2, y, checkBox, checkBox, 4);
  box->fill = engine::Paint::solid(color(context, "surface"));
  box->stroke = engine::Paint::solid(color(context, "border"));
  box->strokeWidth = 1;
  if (on) label(context, parent, "✓", left + checkBox / 2, y, 14, true, "primary", 0.5);
  label(context, parent, webT("exercise_editor.only_nonzero"), left + checkBox + 10, y, 13, false, "text");
  auto touch = engine::Rect::create(&parent, left + 100, y, 200, 36);
  touch->alpha = 0.01;
  dialog_panel::onTap(touch, [on, onChange = std::move(onChange)] {
    if (onChange) onChange(!on);
  });
}

void vectorsModal(const OverlayContext& context, const FrameMaker& frame, const std::string& kind, const Json& item,
                  const Json& data, const std::shared_ptr<Json>& draft, bool onlyNonzero, const Actions& actions) {
  const Panel panel =
      frame(webT(titleKey(kind)) + " — " + util::text_form::of(member(item, "caption")), actions.onClose);
  auto& group = *panel.group;
  const double w = panel.width;
  checkRow(context, group, panel.left() + 16, panel.top() + 58, onlyNonzero, actions.onOnlyNonzero);

  const double top = panel.top() + 80;
  ui::core::scroll_container::Options options;
  options.width = w - 20;
  // Leaves 58 at the bottom for the buttons. With a panel from -300 to 300 the list starts at -220
  // and is 462 high; a very low panel still gets 90.
  options.height = std::max(90.0, panel.bottom() - 58 - top);
  const double contentHeight = rowsHeight(data, kind, onlyNonzero);
  // Never less than the visible height, so that a short list starts at the top edge. Three group
  // rows need 228; in a view of 462 the content is 462 high and the first row begins at -231.
  options.contentHeight = std::max(options.height, contentHeight);
  options.alignTop = true;
  auto list = ui::core::scroll_container::create(options);
  context.add(list, &group, 0, top + options.height / 2);
  auto& content = *list->content;
  double y = -*options.contentHeight / 2;
  std::optional<std::optional<std::size_t>> heading;
  for (std::size_t slot : biomechanics_model::listedSlots(data, kind, onlyNonzero)) {
    const auto rowGroup = groupOf(data, kind, slot);
    // A heading is drawn when the group changes from the row before, so slots of one group must be
    // listed next to each other to share it.
    if (kind != "groups" && heading != rowGroup) {
      heading = rowGroup;
      label(context, content, headingOf(data, rowGroup), -(w - 34) / 2 + 4, y + headingHeight / 2 + 4, 13, true,
            "text");
      y += headingHeight;
    }
    // `y` tracks the top edge of the next row, while `row` wants the centre.
    row(context, content, y + rowHeight / 2, w - 34, data, kind, slot, draft, onlyNonzero, actions);
    y += rowPitch;
  }

  const bool overridden = member(data, "has_override") != false;
  // Worked out only while the dialog is built, so the save button follows an edit through the
  // redraw on release.
  const bool changed = biomechanics_model::draftChanged(*draft, member(data, "effective"));
  dialog_panel::buttonRow(context, group, panel.bottom() - 30,
                          {{webT("exercise_editor.restore_system"), "secondary", actions.onRestore, overridden},
                           {webT("exercise_editor.save_changes"), "primary",
                            [draft, onSave = actions.onSave] {
                              // Reads the draft at the moment of the press, not as it was when the
                              // dialog was built.
                              if (onSave) onSave(*draft);
                            },
                            changed},
                           {webT("exercise_editor.cancel"), "secondary", actions.onClose}},
                          w - 24);
}

}  // namespace

const char* titleKey(const std::string& kind) {
  return kind == "groups" ? "exercise_editor.muscle_groups" : "exercise_editor.individual_muscles";
}

// Must add a heading under the same condition as the drawing loop, or the last rows fall outside
// the scroll area. Three muscles in groups 0, 0 and 1 give 3 * 76 + 2 * 36 = 300.
double rowsHeight(const Json& data, const std::string& kind, bool onlyNonzero) {
  const auto slots = biomechanics_model::listedSlots(data, kind, onlyNonzero);
  double height = rowPitch * static_cast<double>(slots.size());
  if (kind == "groups") return height;
  std::optional<std::optional<std::size_t>> heading;
  for (std::size_t slot : slots) {
    const auto rowGroup = groupOf(data, kind, slot);
    if (heading != rowGroup) {
      heading = rowGroup;
      height += headingHeight;
    }
  }
  return height;
}

// Shares its signature with `musclesModal`, which lets a caller pick one of the two by kind and
// call it through a single pointer.
void groupsModal(const OverlayContext& context, const FrameMaker& frame, const Json& item, const Json& data,
                 const std::shared_ptr<Json>& draft, bool onlyNonzero, const Actions& actions) {
  vectorsModal(context, frame, "groups", item, data, draft, onlyNonzero, actions);
}

void musclesModal(const OverlayContext& context, const FrameMaker& frame, const Json& item, const Json& data,
                  const std::shared_ptr<Json>& draft, bool onlyNonzero, const Actions& actions) {
  vectorsModal(context, frame, "muscles", item, data, draft, onlyNonzero, actions);
}

}  // namespace zem::domains::training::exercises::biomechanics_dialogs
