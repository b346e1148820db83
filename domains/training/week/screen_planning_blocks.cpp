/*
 * Builds the shared controls of the planning dialogs and does the arithmetic behind their sliders.
 * A choice field looks up its options by field name, shrinks its text to the room beside the arrow
 * and reports the pick to a callback, through a press guard if one is given. The slider dialog
 * keeps one pair on the heap, which its touch listeners change and its OK button hands on.
 * Listeners and delayed presses run after the drawing call has returned, so they hold copies or
 * shared pointers, not references to the caller's arguments.
 */
#include "domains/training/week/screen_planning_blocks.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::week::screen {

// Clamping comes first, so a touch beyond the track gives exactly `low` or `high`. With the 1 to
// 40 scale on a track 390 wide from 0, x = 104 gives 1 + 104 / 390 * 39 = 11.4, which rounds to
// 11. `width` must not be zero.
double SliderScale::valueAt(double x, double left, double width) const {
  const double raw = low + (x - left) / width * (high - low);
  return util::decimal_rounding::halfUp(std::clamp(raw, low, high), decimals);
}

// The inverse of valueAt, but without its clamp: a value outside the scale puts the knob off the
// track.
double SliderScale::knobAt(double value, double left, double width) const {
  return left + (value - low) / (high - low) * width;
}

// From 8 and 12, a minimum of 15 gives 15 and 15, so minimum <= maximum holds after the call.
void SliderPair::setMinimum(double value) {
  minimum = value;
  maximum = std::max(maximum, value);
}

void SliderPair::setMaximum(double value) {
  maximum = value;
  minimum = std::min(minimum, value);
}

namespace planning_blocks {

// The flag is set at the press, not when `act` runs, so a second press during the delay is dropped
// too. Nothing resets it: a new drawing needs a new guard.
std::function<void()> PressGuard::wrap(std::function<void()> act) const {
  return [pressed = pressed_, act = std::move(act)] {
    if (*pressed) return;
    *pressed = true;
    engine::runtime().performWithDelay(planningPressDelayMs, act);
  };
}

// Values are numbers except for "mode", whose values are strings. An unknown field gives an empty
// list.
std::vector<Json> options(const std::string& field) {
  std::vector<Json> list;
  auto add = [&](const Json& value, const std::string& text) { list.push_back({{"value", value}, {"text", text}}); };
  if (field == "rir")
    for (int value = 0; value <= 4; ++value) add(value, webT("load.rir.rir" + std::to_string(value)));
  if (field == "mode")
    for (const char* mode : {"mid", "low", "high"}) add(mode, webT(std::string("load.mode.") + mode));
  // Only positive shifts need a sign added: -5 gives "-5", 0 gives "0" and 3 gives "+3".
  if (field == "delta")
    for (int value = -5; value <= 10; ++value) add(value, (value > 0 ? "+" : "") + std::to_string(value));
  if (field == "size")
    for (int value = 0; value <= 4; ++value) add(value, value == 0 ? "0" : "±" + std::to_string(value));
  if (field == "strength")
    for (int value = 50; value <= 110; value += 5)
      add(value, webT("load.strength_scale.option_" + std::to_string(value)));
  return list;
}

std::string fieldLabel(const std::string& field) {
  if (field == "strength") return webT("load.strength_scale.label");
  return webT("load." + field + ".label");
}

namespace {

// A dropdown's text starts this far in and keeps clear of the arrow at its right.
constexpr double dropdownChrome = 47, leastChoiceSize = 10;

double widestOption(const std::string& field, double size) {
  double widest = 0;
  for (const Json& option : options(field)) widest = std::max(widest, measure(option["text"].get<std::string>(), size, false).width);
  return widest;
}

}  // namespace

// Tests at the same least size at which choiceField stops shrinking. A field 120 wide leaves 120 -
// 47 = 73 for the widest option.
bool choicesFit(const std::string& field, double width) {
  return widestOption(field, leastChoiceSize) <= width - dropdownChrome;
}

void choiceField(const OverlayContext& context, engine::Group& group, const std::string& field, const Json& value,
                 double x, double y, double width, const Choice& change, std::optional<PressGuard> guard) {
  const auto& theme = *context.theme;
  // A long label gets smaller on its one line rather than run past its field or up into the row above.
  shrinkToFit(*addText(group, fieldLabel(field), x - width / 2, y - 30, 10, false, colorOf(theme, "textMuted")), width,
              7);
  ui::controls::text_field::Options input;
  input.theme = context.theme;
  input.width = width;
  input.value = value.is_string() ? value.get<std::string>() : value.dump();
  input.options = options(field);
  input.arrow = true;
  input.overlayParent = context.root;
  // The guard is captured by value, and its copy shares the flag, so fields given the same guard
  // block each other after the first choice.
  input.onChange = [field, change, guard](const Json& chosen, ui::controls::text_field::TextField&) {
    if (!change) return;
    // Choices arrive as texts: what reads as a number goes on as one.
    const Json picked = util::lenient_number::readDouble(chosen) && !chosen.is_null()
                            ? Json(static_cast<std::int64_t>(*util::lenient_number::readDouble(chosen)))
                            : chosen;
    // Holds its own copies because a guarded report runs only after the delay.
    auto report = [change, field, picked] { change(field, picked); };
    if (guard) guard->wrap(report)();
    else report();
  };
  // A long choice shrinks the field's text to fit beside the arrow.
  std::string shown = input.value.get<std::string>();
  // What must fit is the option's text, not its value: a delta of 3 is shown as the wider "+3". A
  // value matching no option is measured as it stands.
  for (const Json& option : input.options)
    if (util::text_form::of(option["value"]) == shown) shown = option["text"].get<std::string>();
  const auto& form = theme.tokens.formField;
  double size = form.fontSize;
  while (measure(shown, size, false).width > width - dropdownChrome && size > leastChoiceSize) size -= 0.5;
  // The exact comparison is sound: the size differs only if the loop above took a step. An
  // unshrunk field keeps the standard form.
  if (size == form.fontSize) {
    context.add(ui::controls::text_field::standard(std::move(input)), &group, x, y);
    return;
  }
  input.height = form.height;
  input.fontSize = size;
  context.add(ui::controls::text_field::create(std::move(input)), &group, x, y);
}

// Measured in bold, with 14 to spare on either side.
double textWidth(const std::string& text) { return measure(text, buttonFontSize, true).width + 28; }

void addButton(const OverlayContext& context, engine::Group& group, const std::string& text, const std::string& variant,
               double x, double y, double width, double height, std::function<void()> onPress, bool enabled) {
  auto button = blocks::dialogButton(context, text, variant, width, height, std::move(onPress), enabled, buttonFontSize);
  button->view->name = "week.planning.button." + text;
  context.add(button, &group, x, y);
}

void pairSliderDialog(const OverlayContext& context, const PairSliderDialog& dialog) {
  const auto& theme = *context.theme;
  const double pw = std::min(420.0, context.metrics.width - 24), ph = 310;
  auto panel = blocks::dialogPanel(context, 0.72, pw, ph, true);
  auto& g = *panel;
  const double top = -ph / 2, bottom = ph / 2;
  addText(g, dialog.title, 0, top + 24, 14, true, colorOf(theme, "text"), pw - 32, engine::TextAlign::center);
  // Shared by both sliders and the OK button; `dialog.start` itself stays as it was.
  auto pair = std::make_shared<SliderPair>(dialog.start);
  auto pairText = addText(g, dialog.pairText(*pair), 0, top + 60, 21, true, colorOf(theme, "text"), 0,
                          engine::TextAlign::center);
  const double trackWidth = pw - 82, left = -trackWidth / 2;
  const SliderScale scale = dialog.scale;
  auto knobs = std::make_shared<std::vector<std::shared_ptr<engine::Circle>>>();
  // Moves both knobs, since dragging one end can push the other. It indexes two knobs, so it must
  // not run before the loop below has added both.
  auto follow = [pair, knobs, pairText, text = dialog.pairText, scale, left, trackWidth] {
    (*knobs)[0]->x = scale.knobAt(pair->minimum, left, trackWidth);
    (*knobs)[1]->x = scale.knobAt(pair->maximum, left, trackWidth);
    pairText->setText(text(*pair));
  };
  for (int end = 0; end < 2; ++end) {
    const double y = top + 124 + end * 70;
    addText(g, end == 0 ? dialog.minimumLabel : dialog.maximumLabel, left, y - 26, 10, false, colorOf(theme, "textMuted"),
            trackWidth);
    auto track = engine::RoundedRect::create(&g, 0, y, trackWidth, 6, 3);
    track->fill = engine::Paint::solid(colorOf(theme, "border"));
    auto knob = engine::Circle::create(&g, scale.knobAt(end == 0 ? pair->minimum : pair->maximum, left, trackWidth), y, 12);
    knob->fill = engine::Paint::solid(colorOf(theme, "primary"));
    knobs->push_back(knob);
    // The nearly transparent strip takes the touches in place of the thin track. It reaches 15
    // past either end, and at 48 tall with centres 70 apart the two strips do not overlap.
    auto strip = engine::Rect::create(&g, 0, y, trackWidth + 30, 48);
    strip->fill = engine::Paint::solid(0, 0, 0, 1);
    strip->alpha = 0.01;
    strip->name = end == 0 ? "week.planning.slider.min" : "week.planning.slider.max";
    // The strip owns this listener, so a strong pointer here would keep the strip alive in a
    // cycle.
    std::weak_ptr<engine::Rect> weak = strip;
    strip->addEventListener("touch", [weak, end, scale, left, trackWidth, pair, follow](const engine::Event& event) {
      auto hit = weak.lock();
      if (!hit) return true;
      auto& stage = engine::runtime().stage();
      // Focus ties this touch to the strip, so the drag goes on when the finger leaves it.
      if (event.phase == "began") stage.setFocus(hit, event.id);
      if (event.phase == "began" || event.phase == "moved" || event.phase == "ended") {
        if (auto local = hit->contentToLocal({event.x, event.y})) {
          // Adding the strip's own x turns the strip's coordinates into the panel's, in which
          // `left` is given.
          const double picked = scale.valueAt(local->x + hit->x, left, trackWidth);
          if (end == 0) pair->setMinimum(picked);
          else pair->setMaximum(picked);
          follow();
        }
      }
      // A cancelled touch must release the focus as well; the pair keeps the last value dragged
      // to.
      if (event.phase == "ended" || event.phase == "cancelled") stage.setFocus(nullptr, event.id);
      return true;
    });
  }
  addButton(context, g, weekText("week.apply_plan_cancel", "Отмена"), "secondary", -60, bottom - 34, 104, 40, dialog.cancel);
  addButton(context, g, "OK", "success", 60, bottom - 34, 104, 40, [pair, accept = dialog.accept] {
    if (accept) accept(*pair);
  });
}

}  // namespace planning_blocks
}  // namespace zem::domains::training::week::screen
