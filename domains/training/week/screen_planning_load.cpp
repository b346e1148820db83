// The planning options dialog, the progress merge summary and the alternative repetition limits.
#include <algorithm>
#include <cmath>

#include "domains/training/week/screen_planning_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::screen {
namespace {

using planning_blocks::addButton;
using planning_blocks::choiceField;
using planning_blocks::choicesFit;
using planning_blocks::PressGuard;
using planning_blocks::textWidth;
using util::record_fields::field;
using util::record_fields::list;

// The keys of the three lists in the summary record. summaryLabels pairs with them by index, and
// statusBox and planningSummaryModal both loop to a literal 3, so a fourth list needs a label at
// the same index and both bounds raised.
constexpr const char* summaryLists[] = {"loadedInPlan", "loadedNotInPlan", "planNoData"};
constexpr const char* summaryLabels[] = {"load.summary.loaded_in_plan", "load.summary.loaded_not_in_plan",
                                         "load.summary.plan_no_data"};
constexpr double fieldHeight = 58;  // a choice field's slot with its label
constexpr double buttonHeight = 36;

// Prints the limits as stored, so 6 and 12 read "6 — 12". The clamping to 1..40 happens only in
// planningRepRangeModal.
std::string repLimitsText(const PlanningOptions& options) {
  return std::to_string(options.minRep) + " — " + std::to_string(options.maxRep);
}

// Shared by the limits button, which takes just the title as its caption, and the slider dialog,
// which uses all of them.
struct RepLimitsTexts {
  std::string title, minimum, maximum;
};

// No catalog holds the limits' own keys, so the catalogs' texts for these same limits stand in
// where the user's language has them; else the dialog's own Russian words do, never another
// language's text.
std::string limitText(const char* key, const char* sameLimit, const char* russian) {
  const bool own = i18n::runtime::instance().webHasOwnText(sameLimit);
  return weekText(key, own ? webT(sameLimit) : std::string(russian));
}

// The members are filled by position: title, minimum, maximum. All are strings, so a swapped order
// would still compile and mislabel the sliders.
RepLimitsTexts repLimitsTexts() {
  return {limitText("load.alternative_rep_limits", "load.alternative_range.title", "Границы альтернативных вариантов"),
          limitText("load.alternative_min_rep", "load.alternative_range.min", "Минимум повторов"),
          limitText("load.alternative_max_rep", "load.alternative_range.max", "Максимум повторов")};
}

// A status that isn't a string becomes an empty name and, like an unknown one, ends at the last
// icon, so each entry has an image name.
std::string summaryIcon(const Json& status) {
  const std::string name = status.is_string() ? status.get<std::string>() : "";
  if (name == "new") return "pic_new.png";
  if (name == "updated") return "pic_update.png";
  if (name == "old") return "pic_old.png";
  return "pic_update_off.png";
}

// Draws the progress state as a box that can be tapped. The wording comes from the first case that
// holds: loading, then the error with its retry hint, then one count line for each summary list.
void statusBox(const OverlayContext& context, engine::Group& g, const PlanningOptions& options, double x, double y,
               double width, double height, const PlanningLoadCallbacks& callbacks) {
  const auto& theme = *context.theme;
  const bool failed = options.progressError.has_value();
  auto box = engine::RoundedRect::create(&g, x, y, width, height, 8);
  box->fill = engine::Paint::solid(colorOf(theme, "surfaceRaised"));
  box->stroke = engine::Paint::solid(colorOf(theme, failed ? "danger" : "border"));
  box->strokeWidth = 1;
  std::string text;
  if (options.progressLoading) {
    text = webT("load.status.loading");
  } else if (failed) {
    text = *options.progressError + " · " + webT("load.status.retry_current");
  } else {
    for (std::size_t i = 0; i < 3; ++i)
      text += (i ? "\n" : "") + webT(summaryLabels[i]) + ": " +
              std::to_string(list(options.summary, summaryLists[i]).size());
  }
  // x is the centre of the box, so the text starts 10 inside its left edge; width - 20 leaves the
  // same margin on the right.
  addText(g, text, x - width / 2 + 10, y, 9, true, colorOf(theme, failed ? "danger" : "text"), width - 20)->anchorY = 0.5;
  // Stays empty when there is nothing to open, for example while loading without an error or
  // before a summary exists. The tap area is made all the same, so its handler tests onTap first:
  // calling an empty std::function throws.
  std::function<void()> onTap;
  if (failed) onTap = callbacks.retry;
  else if (!options.progressLoading && !options.summary.is_null()) onTap = callbacks.summary;
  blocks::tapArea(g, x, y, width, height + 4, [onTap] {
    if (onTap) onTap();
  }, 12)->name = "week.planning.status";
}

// Fields side by side in a row `width` wide centred at x, 6 apart.
std::vector<double> rowCentres(std::size_t count, double x, double width, double& each) {
  // `each` returns the width of one field along with the centres. With count 3 and width 312 it is
  // (312 - 12) / 3 = 100, and the centres are x - 106, x and x + 106. count must be at least 1,
  // because count - 1 is unsigned and would wrap at zero.
  each = (width - 6 * static_cast<double>(count - 1)) / static_cast<double>(count);
  std::vector<double> centres;
  for (std::size_t i = 0; i < count; ++i) centres.push_back(x - width / 2 + each / 2 + static_cast<double>(i) * (each + 6));
  return centres;
}

}  // namespace

// Lays the dialog out from the options alone and reports every press through the callbacks; it
// changes no option itself. In landscape the fields fill a left column and the progress status a
// right one, in portrait all is stacked in one column. `y` is the centre of the current row and
// moves down as fields are added.
void planningLoadModal(const OverlayContext& context, const PlanningOptions& options,
                       const PlanningLoadCallbacks& callbacks) {
  const auto& m = context.metrics;
  const bool landscape = m.width > m.height;
  // Keeps 8 free on either side of a small window: at 400 by 800 the panel is 384 wide, and 590
  // high because the portrait limit is reached first.
  const double pw = std::min(landscape ? 900.0 : 520.0, m.width - 16);
  const double ph = std::min(landscape ? 400.0 : 590.0, m.height - 16);
  auto panel = blocks::dialogPanel(context, 0.72, pw, ph, true);
  auto& g = *panel;
  const double top = -ph / 2, bottom = ph / 2;
  addText(g, webT("load.page_title"), 0, top + 24, 16, true, colorOf(*context.theme, "text"), pw - 32,
          engine::TextAlign::center);
  // One guard serves all the choice fields and buttons of this dialog. The tap area of the status
  // box doesn't go through it.
  auto guard = std::make_shared<PressGuard>();
  auto guarded = [guard](std::function<void()> act) { return guard->wrap(std::move(act)); };
  const Choice& change = callbacks.change;

  // Landscape columns have an outer margin of 24 and a gap of 16. With pw = 900 each is 418 wide,
  // the left one centred at -217 and the right one at 217.
  const double columnWidth = landscape ? (pw - 64) / 2 : pw - 24;
  const double columnX = landscape ? -pw / 2 + 24 + columnWidth / 2 : 0;
  double y = top + 84;
  choiceField(context, g, "rir", options.rir, columnX, y, columnWidth, change, *guard);
  y += 46;
  // The handler keeps a copy of the value that was drawn and asks for its opposite, through the
  // same change callback that the choice fields use.
  addButton(context, g, std::string(options.advanced ? "▴ " : "▾ ") + webT("load.advanced.toggle"), "secondary", columnX,
            y, columnWidth, 32, guarded([change, advanced = options.advanced] {
              if (change) change("advanced", !advanced);
            }));
  y += 54;
  if (options.advanced) {
    // In "mid" mode the delta and size fields are left out, which is why each layout below has a
    // variant with fewer fields.
    const bool mid = options.mode == "mid";
    const std::string limitsLabel = repLimitsTexts().title;
    // `y` is captured by reference, so the button lands on the row that is current when the lambda
    // is called. Move `y` first, then call it.
    auto limitsButton = [&](double x, double width) {
      addText(g, limitsLabel, x - width / 2, y - 30, 8, false, colorOf(*context.theme, "textMuted"), width);
      addButton(context, g, repLimitsText(options), "secondary", x, y, width, buttonHeight, guarded(callbacks.repRange));
    };
    // Overwritten by every rowCentres call. Place all the fields of a row before asking for the
    // next row's centres, or they get the wrong width.
    double each = 0;
    // Three fields share a row only while their texts fit a third of it; otherwise the last of
    // them moves down a row.
    const double third = (columnWidth - 12) / 3;
    // The landscape test covers mode and strength, the two choice fields that would share a row of
    // three with the limits button. If either is too wide, they take halves and the button joins
    // delta and size on the next row.
    if (landscape) {
      if (choicesFit("mode", third) && choicesFit("strength", third)) {
        auto at = rowCentres(3, columnX, columnWidth, each);
        choiceField(context, g, "mode", options.mode, at[0], y, each, change, *guard);
        choiceField(context, g, "strength", options.strength, at[1], y, each, change, *guard);
        limitsButton(at[2], each);
        if (!mid) {
          y += fieldHeight;
          at = rowCentres(2, columnX, columnWidth, each);
          choiceField(context, g, "delta", options.delta, at[0], y, each, change, *guard);
          choiceField(context, g, "size", options.size, at[1], y, each, change, *guard);
        }
      } else {
        auto at = rowCentres(2, columnX, columnWidth, each);
        choiceField(context, g, "mode", options.mode, at[0], y, each, change, *guard);
        choiceField(context, g, "strength", options.strength, at[1], y, each, change, *guard);
        y += fieldHeight;
        // In "mid" mode the row is still split in two, so the button keeps the width of half a
        // column rather than stretching over all of it.
        at = rowCentres(mid ? 2 : 3, columnX, columnWidth, each);
        limitsButton(at[0], each);
        if (!mid) {
          choiceField(context, g, "delta", options.delta, at[1], y, each, change, *guard);
          choiceField(context, g, "size", options.size, at[2], y, each, change, *guard);
        }
      }
    } else {
      // In portrait only mode is measured, as it is the one that can move away from delta and
      // size. In "mid" mode it has the row to itself anyway, so no test is needed.
      const bool modeAlone = !mid && !choicesFit("mode", third);
      // The condition is read as (mid || modeAlone) ? 1 : 3. A row of one field takes the full
      // column width and is centred at columnX.
      auto at = rowCentres(mid || modeAlone ? 1 : 3, columnX, columnWidth, each);
      choiceField(context, g, "mode", options.mode, at[0], y, each, change, *guard);
      if (modeAlone) {
        y += fieldHeight;
        at = rowCentres(2, columnX, columnWidth, each);
        choiceField(context, g, "delta", options.delta, at[0], y, each, change, *guard);
        choiceField(context, g, "size", options.size, at[1], y, each, change, *guard);
      } else if (!mid) {
        choiceField(context, g, "delta", options.delta, at[1], y, each, change, *guard);
        choiceField(context, g, "size", options.size, at[2], y, each, change, *guard);
      }
      // Strength and the limits button share the last row in each portrait variant, whether one or
      // two rows came before it.
      y += fieldHeight;
      at = rowCentres(2, columnX, columnWidth, each);
      choiceField(context, g, "strength", options.strength, at[0], y, each, change, *guard);
      limitsButton(at[1], each);
    }
  }

  const std::string windowText = weekText("user.profile.progress_window", "Окно прогресса");
  // From here on positions are taken from the panel's top or bottom edge, not from `y`, so the
  // status box and its button stay put when the advanced fields open. Any further row of fields
  // has to fit above them in portrait.
  if (landscape) {
    const double x = pw / 2 - 24 - columnWidth / 2;
    statusBox(context, g, options, x, top + 96, columnWidth, 72, callbacks);
    addButton(context, g, windowText, "primary", x, top + 166, columnWidth, buttonHeight, guarded(callbacks.progressWindow));
  } else {
    statusBox(context, g, options, 0, bottom - 133, pw - 24, 54, callbacks);
    addButton(context, g, windowText, "primary", 0, bottom - 78, pw - 24, buttonHeight, guarded(callbacks.progressWindow));
  }

  struct Action {
    std::string text, variant;
    std::function<void()> act;
    bool enabled;
  };
  // Update and create go to the same build callback and differ only in its argument, true for
  // update and false for create. Both are disabled until the progress is ready; back never is.
  const std::vector<Action> actions = {
      {webT("preview.back"), "secondary", callbacks.close, true},
      {webT("load.action.update"), "secondary", [build = callbacks.build] { if (build) build(true); }, options.progressReady},
      {webT("load.action.create"), "success", [build = callbacks.build] { if (build) build(false); }, options.progressReady}};
  const double gaps = 6 * static_cast<double>(actions.size() - 1);
  double total = gaps;
  for (const Action& action : actions) total += textWidth(action.text);
  // Too wide for the panel, the buttons share its width in their texts' proportions and their
  // texts shrink to fit.
  const double room = pw - 24;
  // The gaps are taken out of both sides because they keep their size. With pw = 384 the room is
  // 360; texts of 150, 150 and 160 need 472 with gaps, so the scale is 348 / 460, about 0.76, and
  // the widths plus gaps fill exactly 360.
  const double scale = total > room ? (room - gaps) / (total - gaps) : 1;
  // Starts at the left edge of the centred row. When the buttons are scaled, that is the left edge
  // of the whole room.
  double x = -std::min(total, room) / 2;
  for (const Action& action : actions) {
    const double width = textWidth(action.text) * scale;
    addButton(context, g, action.text, action.variant, x + width / 2, bottom - 30, width, 38, guarded(action.act),
              action.enabled);
    x += width + 6;
  }
}

// Writes the sets of an entry on one line. A group with count 3, rep 8, weight 60, dirty 2 and no
// DS gives "3×8@60(2)", with the numbers as formatAmount writes them. Groups are two spaces apart.
std::string summarySetLine(const Json& entry) {
  std::string line;
  for (const Json& group : list(entry, "sets")) {
    // A null count stands for a single set and prints as 1.
    const Json& count = field(group, "count");
    std::string text = (count.is_null() ? "1" : formatAmount(count)) + "×" + formatAmount(field(group, "rep")) + "@" +
                       formatAmount(field(group, "weight"), 2);
    if (util::record_fields::number(group, "dirty") > 0) text += "(" + formatAmount(field(group, "dirty")) + ")";
    if (util::record_fields::number(group, "DS") > 0) text += "/" + formatAmount(field(group, "DS"));
    line += (line.empty() ? "" : "  ") + text;
  }
  // The volume follows only when there was at least one group, so an entry without sets gives an
  // empty line instead of a lone volume.
  if (!line.empty())
    line += "  " + webT("load.summary.volume", {{"value", formatAmount(field(entry, "volume"), 1)}});
  return line;
}

// Shows the three summary lists as sections in one scroller, each a header with its count and then
// its entries. An empty list still gets a header with 0.
void planningSummaryModal(const OverlayContext& context, const PlanningSummary& summary, std::function<void()> back) {
  const auto& theme = *context.theme;
  const auto& m = context.metrics;
  const double pw = std::min(560.0, m.width - 16), ph = std::min(570.0, m.height - 16);
  auto panel = blocks::dialogPanel(context, 0.72, pw, ph, true);
  auto& g = *panel;
  const double top = -ph / 2, bottom = ph / 2;
  addText(g, webT("load.summary.title"), 0, top + 26, 16, true, colorOf(theme, "text"), pw - 32, engine::TextAlign::center);

  // Fixed row heights let the content height be summed before anything is drawn. The drawing loop
  // must advance by these same values: lists of 2, 0 and 1 entries give 3 × 36 + 3 × 58 = 282 in
  // both places.
  constexpr double headerRow = 36, entryRow = 58;
  double contentHeight = 0;
  for (const char* name : summaryLists) contentHeight += headerRow + entryRow * static_cast<double>(list(summary.summary, name).size());
  ui::core::scroll_container::Options scroll;
  scroll.width = pw - 20;
  // 54 is kept for the title and 58 for the back button. In a very low window the difference would
  // be negative, so it stops at zero.
  scroll.height = std::max(0.0, ph - 54 - 58);
  // Never less than the viewport, so that a short list still begins at the viewport's top edge.
  scroll.contentHeight = std::max(contentHeight, scroll.height);
  scroll.alignTop = true;
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, &g, 0, top + 54 + scroll.height / 2);
  auto& content = *scroller->content;
  const double left = -(pw - 20) / 2 + 8;
  // The content's origin is its centre, so drawing begins half its height above zero.
  double at = -*scroll.contentHeight / 2;
  for (std::size_t i = 0; i < 3; ++i) {
    const Json& entries = list(summary.summary, summaryLists[i]);
    addText(content, webT(summaryLabels[i]) + ": " + std::to_string(entries.size()), left, at + headerRow / 2, 12, true,
            colorOf(theme, "primary"))->anchorY = 0.5;
    at += headerRow;
    for (const Json& entry : entries) {
      // If the image can't be created the row goes on without it; the texts keep their place
      // because textLeft doesn't depend on the icon.
      if (auto icon = engine::Image::create(&content, std::string(uiFolder) + summaryIcon(field(entry, "status")),
                                            engine::Dir::resource, 28, 28)) {
        icon->x = left + 14;
        icon->y = at + entryRow / 2;
      }
      // This local textWidth hides the function of that name inside the loop. The back button
      // below is outside it and calls the function again.
      const double textLeft = left + 38, textWidth = pw - 20 - 54;
      const Json& caption = field(entry, "capt");
      // A caption that isn't a string is drawn as empty text, since reading another JSON type as a
      // string would throw.
      addText(content, caption.is_string() ? caption.get<std::string>() : "", textLeft, at + 13, 11, true,
              colorOf(theme, "text"), textWidth)->anchorY = 0.5;
      const Json& name = field(entry, "name");
      addText(content, name.is_string() ? name.get<std::string>() : "", textLeft, at + 28, 8, false,
              colorOf(theme, "textMuted"), textWidth)->anchorY = 0.5;
      addText(content, ellipsize(summarySetLine(entry), textWidth, 9, false, 14), textLeft, at + 44, 9, false,
              colorOf(theme, "textMuted"), textWidth)->anchorY = 0.5;
      at += entryRow;
    }
  }
  addButton(context, g, webT("preview.back"), "secondary", 0, bottom - 29, textWidth(webT("preview.back")), 38,
            std::move(back));
}

void planningRepRangeModal(const OverlayContext& context, const PlanningOptions& options,
                           const RepRangeCallbacks& callbacks) {
  SliderPair start;
  // The minimum is clamped first because it is the lower bound for the maximum. That keeps the
  // pair in order and the bounds valid for std::clamp: 0 and 50 become 1 and 40, while 12 and 8
  // become 12 and 12.
  start.minimum = static_cast<double>(std::clamp<std::int64_t>(options.minRep, 1, 40));
  start.maximum = static_cast<double>(std::clamp<std::int64_t>(options.maxRep, static_cast<std::int64_t>(start.minimum), 40));
  const RepLimitsTexts texts = repLimitsTexts();
  planning_blocks::pairSliderDialog(
      context, {.title = texts.title,
                .minimumLabel = texts.minimum,
                .maximumLabel = texts.maximum,
                .scale = repetitionScale,
                .start = start,
                .pairText = [](const SliderPair& p) { return formatAmount(p.minimum) + " — " + formatAmount(p.maximum); },
                .cancel = callbacks.cancel,
                .accept = [apply = callbacks.apply](const SliderPair& p) {
                  // The sliders work in doubles; the casts turn the accepted pair back into whole
                  // repetitions, dropping any fraction.
                  if (apply) apply(static_cast<std::int64_t>(p.minimum), static_cast<std::int64_t>(p.maximum));
                }});
}

}  // namespace zem::domains::training::week::screen
