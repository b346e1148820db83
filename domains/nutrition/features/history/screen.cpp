/*
 * Draws the calendar page from the history state in one pass, top to bottom, and leaves early when
 * the month is loading or failed. The shown month is parsed into its length and first column, and
 * from these each day gets its cell. Dates and months are compared as zero-padded text, whose
 * alphabetical order is also their order in time. Callbacks are copied into the listeners, since
 * the context is only borrowed for the drawing.
 */
#include "domains/nutrition/features/history/screen.hpp"

#include <cstdio>
#include <ctime>
#include <regex>

#include "domains/nutrition/features/today/text_block.hpp"
#include "domains/nutrition/local_date.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::domains::nutrition::features::history::screen {

namespace {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;
namespace text_block = today::text_block;
using engine::TextAlign;

// All y values count from the centre of the page, negative upwards. A month covers at most six
// rows, so the last row sits at -85 + 5 * 48 = 155 and ends at 176, above the hint at 213.
constexpr double surfaceHeight = 474;
constexpr double monthRowY = -165, weekdayRowY = -123, firstCellY = -85, cellPitch = 48;
constexpr double cellHeight = 42, tapHeight = 44;
constexpr const char* weekdays[] = {"prototype.weekday_mon", "prototype.weekday_tue", "prototype.weekday_wed",
                                    "prototype.weekday_thu", "prototype.weekday_fri", "prototype.weekday_sat",
                                    "prototype.weekday_sun"};

// Noon local time of the date, so a change of daylight saving time never moves it to another day.
std::tm noon(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  // mktime normalises the fields in place and fills in the weekday; callers read tm_mday and
  // tm_wday only after that.
  std::mktime(&tm);
  return tm;
}

std::string dateText(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

}  // namespace

Month readMonth(const std::string& text) {
  static const std::regex form("^(\\d{4})-(\\d{2})$");
  std::smatch match;
  std::string current = text;
  // The fallback must match the same form, because the year and month are cut out by position
  // below.
  if (!std::regex_match(text, match, form)) current = local_date::currentMonth();
  Month month;
  month.year = std::stoi(current.substr(0, 4));
  month.month = std::stoi(current.substr(5, 2));
  // The day before the first of the following month; mktime carries a month of 13 and a day 0.
  month.days = noon(month.year, month.month + 1, 0).tm_mday;
  // tm_wday counts from Sunday as 0, and adding 6 modulo 7 makes Monday 0. For 2024-02 the first
  // is a Thursday, so (4 + 6) % 7 gives column 3, and the length comes out as 29.
  month.firstColumn = (noon(month.year, month.month, 1).tm_wday + 6) % 7;
  return month;
}

std::string stepMonth(const Month& month, int step) {
  // Counting months from year 0 makes the carry plain division: 2024-01 with step -1 gives 24287,
  // which is year 2023 with remainder 11, so 2023-12.
  int index = month.year * 12 + (month.month - 1) + step;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d", index / 12, index % 12 + 1);
  return text;
}

double height() { return pageHeight; }

void build(const BuildContext& context, const history_state::HistoryState& state) {
  auto& parent = *context.parent;
  const double width = context.width;
  auto color = [&](const char* name) { return ui::design::theme::color(*context.theme, name); };
  auto text = [&](const text_block::Options& options) { return text_block::place(parent, options); };

  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width - 4, .height = surfaceHeight, .strokeColor = "border"}),
              &parent, 0, 0);
  text({.text = webT("nutrition.today.history_title"), .y = -211, .width = width - 44, .size = 19, .bold = true,
        .align = TextAlign::center, .color = color("text")});
  // While loading only the surface and title are shown. An idle state passes both checks and draws
  // the calendar like a ready one.
  if (state.status == history_state::LoadStatus::loading) return;

  if (state.status == history_state::LoadStatus::error) {
    text({.text = webT("nutrition.today.history_error"), .y = -82, .width = width - 44, .size = 14,
          .align = TextAlign::center, .color = color("danger")});
    button::Options retry;
    retry.theme = context.theme;
    retry.text = mobileT("prototype.retry");
    retry.onPress = [onRetry = context.onRetry](button::Button&) {
      if (onRetry) onRetry();
    };
    context.add(action_button::create(retry), &parent, 0, -24);
    return;
  }

  const Month month = readMonth(state.month);
  const std::string active = state.activeDate.empty() ? local_date::today() : state.activeDate;
  auto step = [&](const char* label, int by, bool enabled, double x) {
    button::Options options;
    options.theme = context.theme;
    options.text = label;
    options.variant = "ghost";
    options.width = 46;
    options.height = 36;
    options.enabled = enabled;
    // The target month is worked out now and stored as text, so a later press needs nothing from
    // this drawing.
    options.onPress = [onMonth = context.onMonth, target = stepMonth(month, by)](button::Button&) {
      if (onMonth) onMonth(target);
    };
    context.add(button::create(options), &parent, x, monthRowY);
  };
  step("‹", -1, true, -width / 2 + 42);
  char shown[32];
  std::snprintf(shown, sizeof shown, "%02d.%04d", month.month, month.year);
  text({.text = webT("nutrition.today.history_month") + "  " + shown, .y = monthRowY, .width = width - 130,
        .size = 15, .bold = true, .align = TextAlign::center, .color = color("text")});
  char monthText[32];
  std::snprintf(monthText, sizeof monthText, "%04d-%02d", month.year, month.month);
  // The next step is enabled only while the shown month is before the active day's: with
  // 2024-06-10 active, 2024-05 allows it and 2024-06 does not.
  step("›", 1, std::string(monthText) < active.substr(0, 7), width / 2 - 42);

  const double column = (width - 28) / 7;
  // Gives the centre of a column, with the seven columns centred on x = 0. A width of 378 makes
  // columns of 50 with centres from -150 to 150.
  auto columnX = [&](int c) { return -(width - 28) / 2 + column / 2 + c * column; };
  for (int c = 0; c < 7; ++c) {
    text({.text = mobileT(weekdays[c]), .x = columnX(c), .y = weekdayRowY, .size = 11, .bold = true,
          .align = TextAlign::center, .color = color("textMuted")});
  }

  const double radius = context.theme->tokens.radius.sm;
  for (int day = 1; day <= month.days; ++day) {
    // Position in the grid counted from the first cell. In 2024-02, which starts in column 3, day
    // 5 has index 7 and so opens the second row in column 0.
    const int index = month.firstColumn + day - 1;
    const double x = columnX(index % 7), y = firstCellY + cellPitch * (index / 7);
    const std::string date = dateText(month.year, month.month, day);
    const bool past = date < active;
    const Json summary = history_state::summaryOf(state, date);
    const bool recorded = !summary.is_null();
    auto cell = engine::RoundedRect::create(&parent, x, y, column - 6, cellHeight, radius);
    cell->fill = engine::Paint::solid(color(past ? "surfaceRaised" : "surface"));
    cell->stroke = engine::Paint::solid(color("border"));
    cell->strokeWidth = 1;
    cell->alpha = past ? 1 : 0.48;
    cell->name = "history.day";
    text({.text = std::to_string(day), .x = x, .y = y - 3, .width = column - 10, .size = 13, .bold = recorded,
          .align = TextAlign::center, .color = color(past ? "text" : "textMuted")});
    if (recorded) {
      auto dot = engine::Circle::create(&parent, x, y + 13, 2.5);
      dot->fill = engine::Paint::solid(color("primary"));
    }
    if (past) {
      // An unpainted rectangle takes the taps. It is slightly larger than the cell but still 4
      // units short of the pitch both ways, so neighbouring areas do not overlap. The active day
      // and later ones get none.
      auto tap = engine::Rect::create(&parent, x, y, column - 4, tapHeight);
      tap->isVisible = false;
      tap->isHitTestable = true;
      tap->name = "history.tap";
      // Date and summary are captured by value because both are locals of this loop; the summary
      // is null for a day without records.
      tap->addEventListener("tap", [onOpen = context.onOpen, date, summary](const engine::Event&) {
        if (onOpen) onOpen(date, summary);
        return true;
      });
    }
  }

  text({.text = webT("nutrition.today.history_hint"), .y = 213, .width = width - 38, .size = 11,
        .align = TextAlign::center, .color = color("textMuted")});
}

}  // namespace zem::domains::nutrition::features::history::screen
