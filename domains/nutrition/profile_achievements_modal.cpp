// The detail dialog of a nutrition achievement: its tile, current and best values, the six
// levels with the marks of where the person stands, the periods measured and how it is computed.
#include "domains/nutrition/profile_achievements.hpp"

#include <algorithm>

#include "i18n/runtime/message_lookup.hpp"
#include "src/features/profile/screen_drawing.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::profile_achievements {

namespace {

namespace draw = ::zem::features::profile::screen_drawing;
using util::json_member::member;

// Distances down the panel. `firstRow` is the middle of level 1, counted from the panel's top;
// level 6 then lies at 148 + 5 * 35 = 323, and the text below the table starts at 148 + 218 = 366.
constexpr double firstRow = 148, rowPitch = 35, rowHeight = 31, belowTable = 218, lineHeight = 22;

std::string text(const std::string& key) { return webT("user.nutrition_achievements." + key); }

// A missing or null date becomes an empty string, which `periodLine` takes as a reason to leave
// the line out.
std::string dateOf(const Json& achievement, const char* key) {
  const Json& value = member(achievement, key);
  return value.is_null() ? std::string() : util::text_form::of(value);
}

// "label: from — to" when both dates are there, else nothing.
std::optional<std::string> periodLine(const Json& achievement, const char* label, const char* from, const char* to) {
  const std::string first = dateOf(achievement, from), last = dateOf(achievement, to);
  if (first.empty() || last.empty()) return std::nullopt;
  return text(std::string("modal.") + label) + ": " + first + " — " + last;
}

}  // namespace

void drawModal(const profile_screen::ModalOptions& o, const Json& achievement) {
  if (!achievement.is_object() || !o.root || !o.theme || !o.add) return;
  const auto& theme = *o.theme;
  const auto color = [&theme](const char* name) { return ui::design::theme::color(theme, name); };
  const auto& m = o.metrics;
  // The dimming sheet is created first and covers the whole frame, so a tap beside the panel
  // closes the dialog.
  auto dim = engine::Rect::create(o.root, m.centerX, m.centerY, m.width, m.height);
  dim->fill = engine::Paint::solid(0, 0, 0, 0.62);
  draw::swallowTouches(*dim, o.onClose);

  // A frame of 400 by 800 gives a panel of 380 by 620. `L` and `T` are its left and top edges,
  // from which the positions below are counted.
  const double W = panelSide(m.width), H = panelSide(m.height);
  const double L = m.centerX - W / 2, T = m.centerY - H / 2;
  auto panel = draw::box(theme, o.root, m.centerX, m.centerY, W, H, 16, color("surface"), 1, color("border"));
  // Without a handler the panel just absorbs touches, so a tap inside it does not reach the sheet
  // and close the dialog.
  draw::swallowTouches(*panel);

  const std::string code = util::text_form::of(member(achievement, "code"));
  const auto left = engine::TextAlign::left;
  ui::controls::button::Options cross{.theme = o.theme, .text = "×", .variant = "flat",
                                      .onPress = [close = o.onClose](auto&) {
                                        if (close) close();
                                      }};
  // The width is needed before the button is placed: it puts the button's right edge 12 inside the
  // panel and tells the title how much room is left.
  const double crossWidth = ui::controls::action_button::measure(cross);
  o.add(ui::controls::action_button::create(cross), o.root, L + W - 12 - crossWidth / 2, T + 26);
  draw::text(theme, o.root, text("items." + code), L + 16, T + 26,
             {.size = 17, .bold = true, .align = left, .width = W - 44 - crossWidth});

  // The tile and the two values beside it.
  const int current = rankOf(member(achievement, "current_rank"));
  // The middle of a tile 84 wide, whose left edge is 16 inside the panel.
  const double tileX = L + 16 + 42, tileY = T + 46 + 42;
  draw::box(theme, o.root, tileX, tileY, 84, 84, 12, rankColor(current), 1, color("border"));
  picture(o.root, achievementImage(o.achievementAsset, "achievement_" + code), 74, tileX, tileY);
  // Without a best value the current one is shown in both places.
  const Json& best = member(achievement, "best_value").is_null() ? member(achievement, "current_value")
                                                                   : achievement["best_value"];
  // The two values share the space right of the tile equally: in a panel 380 wide they start 116
  // from its left edge and get 124 each.
  const double valueLeft = tileX + 42 + 16, valueWidth = (L + W - 16 - valueLeft) / 2;
  const struct {
    std::string label, value;
  } values[] = {{text("modal.current"), valueText(code, member(achievement, "current_value"))},
                {text(code == "nutrition_average_break" ? "modal.best_min" : "modal.best"), valueText(code, best)}};
  for (std::size_t i = 0; i < 2; ++i) {
    const double x = valueLeft + static_cast<double>(i) * valueWidth;
    draw::text(theme, o.root, values[i].label, x, tileY - 14,
               {.size = 11, .color = "textMuted", .align = left, .width = valueWidth - 8});
    draw::text(theme, o.root, values[i].value, x, tileY + 12, {.size = 20, .bold = true, .align = left});
  }

  // The levels; on a low frame the explanation stands beside them instead of below.
  const double belowTop = T + firstRow + belowTable;
  // Asks for room for three lines under the table. That point lies 366 + 66 = 432 below the
  // panel's top, so a lower panel gets two columns.
  const bool beside = belowTop + 3 * lineHeight > T + H;
  // A panel 380 wide gives the table 356 on its own, or 172 with the explanation beside it.
  const double tableLeft = L + 12, tableWidth = beside ? W / 2 - 18 : W - 24;
  for (int level = 1; level <= 6; ++level) {
    const double y = T + firstRow + rowPitch * (level - 1);
    // Levels start at 1, so at rank 0 no row is highlighted.
    const bool isCurrent = level == current;
    draw::box(theme, o.root, tableLeft + tableWidth / 2, y, tableWidth, rowHeight, 8,
              color(isCurrent ? "surfaceRaised" : "background"), 1, color(isCurrent ? "primary" : "border"));
    auto dot = engine::Circle::create(o.root, tableLeft + 14, y, 6);
    dot->fill = engine::Paint::solid(rankColor(level));
    // The name takes 24% and the threshold 32% of the row; the marks get what remains after the
    // fixed gaps, about 114 of 356.
    const double nameWidth = tableWidth * 0.24, thresholdWidth = tableWidth * 0.32;
    draw::text(theme, o.root, text("levels." + levelName(level)), tableLeft + 26, y,
               {.size = 11, .bold = true, .align = left, .width = nameWidth});
    draw::text(theme, o.root, threshold(code, level), tableLeft + 30 + nameWidth, y,
               {.size = 11, .align = left, .width = thresholdWidth});
    const std::string shown = marks(achievement, level);
    if (!shown.empty()) {
      draw::text(theme, o.root, shown, tableLeft + 34 + nameWidth + thresholdWidth, y,
                 {.size = 9, .color = "textMuted", .align = left,
                  .width = tableWidth - 42 - nameWidth - thresholdWidth});
    }
  }

  const double textLeft = beside ? L + W / 2 + 6 : L + 16, textWidth = beside ? W / 2 - 22 : W - 32;
  // Beside the table the text starts near the top of the first row; otherwise it starts below the
  // last one.
  double y = beside ? T + firstRow - rowHeight / 2 + 8 : belowTop;
  std::vector<std::string> periods;
  if (auto line = periodLine(achievement, "period", "period_from", "period_to")) periods.push_back(*line);
  // The best period is offered for the streak only; each period still needs both of its dates.
  if (code == "nutrition_max_streak") {
    if (auto line = periodLine(achievement, "best_period", "best_started_on", "best_ended_on")) periods.push_back(*line);
  }
  for (const auto& line : periods) {
    // These lines are centred on their x, unlike the left-aligned heading and explanation, so they
    // are given the middle of the column.
    draw::text(theme, o.root, line, beside ? textLeft + textWidth / 2 : m.centerX, y,
               {.size = 11, .color = "textMuted", .width = textWidth});
    // Each period pushes the heading and explanation down one line; without periods the heading
    // takes the first position.
    y += lineHeight;
  }
  draw::text(theme, o.root, text("modal.how"), textLeft, y, {.size = 12, .bold = true, .align = left, .width = textWidth});
  const std::string how = text("formulas." + code) + "\n\n" + text("rules." + code);
  // The text is placed by its middle, so its height must be known first: half of it is added to
  // keep the top 12 below the heading's middle. Size and weight here must match those used for
  // drawing, or the block shifts.
  const double howHeight = draw::measuredHeight(how, textWidth, 10, false);
  draw::text(theme, o.root, how, textLeft, y + 12 + howHeight / 2,
             {.size = 10, .color = "textMuted", .align = left, .width = textWidth});
}

}  // namespace zem::domains::nutrition::profile_achievements
