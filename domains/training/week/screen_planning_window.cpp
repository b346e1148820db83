// The progress window dialog: one window for all exercises or one each for push, pull and legs,
// each with its freeze switch and its range, which the range slider dialog over it edits.
#include <algorithm>

#include "domains/training/week/screen_planning_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::screen {
namespace {

using planning_blocks::addButton;
using planning_blocks::textWidth;
using util::record_fields::field;

// The suffix is appended to the record keys, so "_push" leads to freeze_progress_push,
// min_progress_push and max_progress_push. The name is only the label shown.
struct Group {
  std::string suffix, name;
};

// The order of the list is the drawing order: left to right in landscape, top to bottom in
// portrait. Unsplit, one group stands for all exercises.
std::vector<Group> groupsOf(bool split) {
  if (!split) return {{"", weekText("user.profile.common", "Общий")}};
  return {{"_push", weekText("user.profile.push", "Жим")},
          {"_pull", weekText("user.profile.pull", "Тяги")},
          {"_legs", weekText("user.profile.legs", "Ноги")}};
}

// Progress is stored as a fraction, so 0.025 means 2.5 %, and callers multiply by 100 to show it.
// Any value that is not a JSON number gives the fallback.
double fraction(const Json& values, const std::string& key, double fallback) {
  const Json& value = field(values, key);
  return value.is_number() ? value.get<double>() : fallback;
}

std::string percentText(double value) { return formatAmount(value, 1); }

// Requires window->rangeSuffix to be set, since it is read here without a test;
// progressWindowModal checks it before calling. The suffix is copied into the two keys, so the
// handlers still know their group after the suffix has been cleared.
void rangeSlider(const OverlayContext& context, const ProgressWindowDialogPtr& window,
                 const ProgressWindowCallbacks& callbacks) {
  const std::string suffix = *window->rangeSuffix;
  const std::string minimumKey = "min_progress" + suffix, maximumKey = "max_progress" + suffix;
  SliderPair start;
  // The fallbacks are fractions too: without stored numbers the slider starts at 1 and 2.5 %. The
  // clamp keeps a stored value outside the scale from starting the slider beyond its ends.
  start.minimum = std::clamp(fraction(window->values, minimumKey, 0.01) * 100, percentScale.low, percentScale.high);
  start.maximum = std::clamp(fraction(window->values, maximumKey, 0.025) * 100, percentScale.low, percentScale.high);
  // The handlers hold the window weakly, so an open slider does not keep a closed window alive.
  std::weak_ptr<ProgressWindowDialog> weak = window;
  planning_blocks::pairSliderDialog(
      context,
      {.title = weekText("user.profile.progress_window", "Окно прогресса"),
       .minimumLabel = weekText("user.profile.min_percent", "Минимум, %"),
       .maximumLabel = weekText("user.profile.max_percent", "Максимум, %"),
       .scale = percentScale,
       .start = start,
       .pairText = [](const SliderPair& p) { return percentText(p.minimum) + " — " + percentText(p.maximum) + " %"; },
       .cancel =
           [weak, change = callbacks.change] {
             if (auto open = weak.lock()) open->rangeSuffix.reset();
             // No key and a null value mark a call that changes nothing in the record. The suffix
             // is cleared by then, so a drawing it leads to leaves the slider out.
             if (change) change(std::nullopt, Json());
           },
       .accept =
           [weak, minimumKey, maximumKey, change = callbacks.change](const SliderPair& p) {
             if (auto open = weak.lock()) open->rangeSuffix.reset();
             if (!change) return;
             using util::decimal_rounding::halfUp;
             // Percent goes back to a fraction, rounded to six places so that the division leaves
             // no binary noise: 2.5 becomes 0.025. The bounds go out as two separate calls,
             // minimum first, so after the first call the receiver holds the new minimum beside
             // the old maximum.
             change(minimumKey, util::decimal_rounding::jsonNumber(halfUp(p.minimum / 100, 6)));
             change(maximumKey, util::decimal_rounding::jsonNumber(halfUp(p.maximum / 100, 6)));
           }});
}

}  // namespace

// Draws everything from window->values and changes none of it: each control reports through a
// callback, and its effect shows once the values have changed and the dialog is drawn again.
// Positions count from the panel's centre, so the top edge is -ph / 2.
void progressWindowModal(const OverlayContext& context, const ProgressWindowDialogPtr& window,
                         const ProgressWindowCallbacks& callbacks) {
  const auto& theme = *context.theme;
  const auto& m = context.metrics;
  const bool landscape = m.width > m.height;
  const bool split = field(window->values, "custom_type_progress") == Json(true);
  // The panel keeps 8 free on each side of a narrow screen: at a width of 400 in portrait it is
  // 384 wide. Splitting adds 115 to the portrait height, where groups stack, but only 42 in
  // landscape, where they stand side by side.
  const double pw = std::min(landscape ? 760.0 : 520.0, m.width - 16);
  const double ph = std::min(landscape ? (split ? 292.0 : 250.0) : (split ? 390.0 : 275.0), m.height - 16);
  auto panel = blocks::dialogPanel(context, 0.72, pw, ph, true);
  auto& g = *panel;
  const double top = -ph / 2, bottom = ph / 2, left = -pw / 2;
  addText(g, weekText("user.profile.progress_window", "Окно прогресса"), 0, top + 22, 15, true, colorOf(theme, "text"),
          pw - 32, engine::TextAlign::center);
  auto hint = addText(g,
                      weekText("user.profile.progress_hint", "Задаёт желаемый диапазон прироста расчётного 1ПМ при "
                                                             "автоматическом планировании нагрузки."),
                      0, top + 40, landscape ? 9 : 10, false, colorOf(theme, "textMuted"), pw - 32,
                      engine::TextAlign::center);
  // Anchored at its top edge, the hint grows downwards as it wraps. The measurement below must use
  // the same font size and width, or the switch would run into the text.
  hint->anchorY = 0;
  const double hintBottom = top + 40 + measure(hint->text(), landscape ? 9 : 10, false, pw - 32).height;

  ui::controls::switch_control::Options toggle;
  toggle.theme = context.theme;
  toggle.value = split;
  // The handler copies the callback because callbacks is only a reference and the press comes
  // after this function has returned.
  toggle.onChange = [change = callbacks.change](bool value, auto&) {
    if (change) change(std::string("custom_type_progress"), value);
  };
  const double switchWidth = theme.tokens.switchControl ? theme.tokens.switchControl->width : 52;
  const double switchY = hintBottom + 22;
  context.add(ui::controls::switch_control::standard(toggle), &g, left + 20 + switchWidth / 2, switchY);
  addText(g, weekText("user.profile.split_progress", "Раздельно (Жим / Тяги / Ноги)"), left + 30 + switchWidth, switchY,
          11, false, colorOf(theme, "text"), pw - 60 - switchWidth)->anchorY = 0.5;

  const auto groups = groupsOf(split);
  const double count = static_cast<double>(groups.size());
  const double boxWidth = 64, snowflakeSize = 20;
  // Both layouts share this and differ only in the coordinates they pass. It captures locals by
  // reference, so it must not outlive this call; the press handlers made inside copy what they
  // need.
  auto drawGroup = [&](const Group& group, double nameX, double nameY, double iconX, double minX, double maxX,
                       double boxY) {
    const std::string freezeKey = "freeze_progress" + group.suffix;
    const bool frozen = field(window->values, freezeKey) == Json(true);
    auto name = addText(g, group.name, nameX, nameY, 12, true, colorOf(theme, "text"));
    name->anchorY = 0.5;
    // A long group name shrinks to stay clear of its snowflake.
    shrinkToFit(*name, iconX - snowflakeSize / 2 - 6 - nameX, 8);
    addImageButton(context.add, context.theme, g, std::string(uiFolder) + (frozen ? "snowflake_on.png" : "snowflake_off.png"),
                   iconX, nameY, snowflakeSize, [change = callbacks.change, freezeKey, frozen] {
                     if (change) change(freezeKey, !frozen);
                   },
                   true, std::nullopt, "week.planning.window." + freezeKey);
    std::function<void()> open;
    // A frozen group leaves the handler empty, so its range cannot be opened until it is thawed.
    if (!frozen)
      open = [openRange = callbacks.openRange, suffix = group.suffix] {
        if (openRange) openRange(suffix);
      };
    for (const auto& [key, x] : {std::pair{"min_progress", minX}, std::pair{"max_progress", maxX}}) {
      const double value = fraction(window->values, key + group.suffix, 0) * 100;
      addValueBox(theme, g, x, boxY, boxWidth, formatAmount(value, 1), open, frozen,
                  "week.planning.window." + std::string(key) + group.suffix);
    }
  };
  const std::string minimumLabel = weekText("user.profile.min_percent", "Минимум, %");
  const std::string maximumLabel = weekText("user.profile.max_percent", "Максимум, %");
  const double groupsTop = switchY + 24;
  if (landscape) {
    // The 36 is a margin of 18 on both sides, with gaps of 10 between cards. Three cards on a 760
    // panel could be 234 wide and are held to 220; the row is then 680 wide and the first centre
    // lies at -230.
    const double cardWidth = std::min(220.0, (pw - 36 - 10 * (count - 1)) / count);
    double x = -(cardWidth * count + 10 * (count - 1)) / 2 + cardWidth / 2;
    for (const Group& group : groups) {
      const double cardY = groupsTop + 56;
      auto card = engine::RoundedRect::create(&g, x, cardY, cardWidth, 112, 9);
      card->fill = engine::Paint::solid(colorOf(theme, "surfaceRaised"));
      const double cardLeft = x - cardWidth / 2;
      const double minX = x - cardWidth / 4, maxX = x + cardWidth / 4;
      addText(g, minimumLabel, minX, cardY + 4, 9, false, colorOf(theme, "textMuted"), 0, engine::TextAlign::center);
      addText(g, maximumLabel, maxX, cardY + 4, 9, false, colorOf(theme, "textMuted"), 0, engine::TextAlign::center);
      drawGroup(group, cardLeft + 12, cardY - 34, x + cardWidth / 2 - 20, minX, maxX, cardY + 28);
      x += cardWidth + 10;
    }
  } else {
    // The two columns are set from the right edge: margin 24, a box, a gap of 12, a box. On a 384
    // panel the centres are 60 and 136.
    const double minX = pw / 2 - 24 - boxWidth * 1.5 - 12, maxX = pw / 2 - 24 - boxWidth / 2;
    addText(g, minimumLabel, minX, groupsTop + 6, 9, false, colorOf(theme, "textMuted"), 0, engine::TextAlign::center);
    addText(g, maximumLabel, maxX, groupsTop + 6, 9, false, colorOf(theme, "textMuted"), 0, engine::TextAlign::center);
    double y = groupsTop + 34;
    for (const Group& group : groups) {
      drawGroup(group, left + 20, y, minX - boxWidth / 2 - 26, minX, maxX, y);
      y += 56;
    }
  }

  const std::string cancel = weekText("week.apply_plan_cancel", "Отмена"), save = webT("user.actions.save");
  addButton(context, g, cancel, "secondary", left + 12 + textWidth(cancel) / 2, bottom - 26, textWidth(cancel), 36,
            callbacks.cancel);
  addButton(context, g, save, "success", pw / 2 - 12 - textWidth(save) / 2, bottom - 26, textWidth(save), 36,
            callbacks.save, !window->saving);
  if (!window->error.empty()) {
    // The error gets what the two buttons leave free: their outer margins of 12 and another 24 of
    // air make up the 48.
    const double between = pw - 48 - textWidth(cancel) - textWidth(save);
    addText(g, ellipsize(window->error, between, 9, false, 24), 0, bottom - 26, 9, false, colorOf(theme, "danger"), between,
            engine::TextAlign::center)->anchorY = 0.5;
  }
  // Drawn last so that the slider lies over the finished window.
  if (window->rangeSuffix) rangeSlider(context, window, callbacks);
}

}  // namespace zem::domains::training::week::screen
