/*
 * Lays out the members page from the controller's state: heading, legend, a header band and a
 * scrolling table, or an error text with a retry button. build works out the vertical positions
 * and passes them down through a Drawing, and drawTable places one drawRow per item. The origin is
 * the centre of the parent, so the top edge is minus half the viewport height and x runs both ways
 * from 0. Taps go out through the callbacks in the options; nothing here changes the state.
 */
#include "src/features/members/screen.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/navigation/json_values.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/avatar.hpp"
#include "src/ui/controls/tap_area.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::members::screen {

namespace {

using navigation::json_values::field;
using ui::design::theme::color;

// Shown when the state carries no error text and the catalogs have none either.
constexpr const char* fixedErrorText = "Ошибка загрузки";
// Compared with the full width given to build, not with the table width after the insets.
constexpr double wideTable = 700;
constexpr double sideInset = 2, bottomGap = 4, minTableViewport = 80;
constexpr double headingFont = 18, headingTop = 16, legendTop = 42, legendIcon = 20, legendFont = 9;
constexpr double legendCell = 120, legendLine = 24;  // the narrowest legend entry, lines apart
constexpr double bandHeight = 36, minFitFont = 8;
constexpr double avatarSize = 28, nameFont = 10, cellFont = 9, numberFont = 8;
constexpr double pillHeight = 17, pillPadding = 7, pillMinWidth = 26, pillFont = 8, pillOffset = 13, iconOffset = 10;
constexpr double iconGap = 3, iconHitGrow = 8;
constexpr double errorTop = 40, retryGap = 44;

// The key looks up the column's title in the state and is itself the title when there is none;
// fraction is the column's share of the table width.
struct Column {
  const char* key;
  double fraction;
};
// The fractions add up to 1, so the columns fill the table exactly. drawRow addresses the columns
// by position, so a change of order here has to be made there too.
constexpr std::array<Column, 5> columns{{{"number", 0.04}, {"participant", 0.36}, {"role", 0.16},
                                         {"status", 0.18}, {"actions", 0.26}}};

// A value that is not a string gives empty text, so a number sent as a JSON number is drawn as
// nothing.
std::string text(const Json& record, const char* name) {
  const Json& value = field(record, name);
  return value.is_string() ? value.get<std::string>() : std::string{};
}

using util::text_form::trimmed;

// This and hasActions decide both the row's height and the offsets in the actions cell; the two
// places must use the same test or the contents would not suit the row.
bool hasStatuses(const Json& row) {
  const Json& statuses = field(row, "social_statuses");
  return statuses.is_array() && !statuses.empty();
}
bool hasActions(const Json& row) {
  const Json& actions = field(row, "actions");
  return actions.is_array() && !actions.empty();
}

// y is the text's vertical middle. x is its centre by default and its left edge with an anchorX of
// 0.
std::shared_ptr<engine::Text> addText(engine::Group* parent, const std::string& value, engine::Font font, double size,
                                      engine::Color tint, double x, double y, double anchorX = 0.5) {
  auto made = engine::Text::create(parent, {.text = value, .font = std::move(font), .fontSize = size});
  made->anchorX = anchorX;
  made->anchorY = 0.5;
  made->x = x;
  made->y = y;
  made->color = tint;
  return made;
}

// Smaller (down to 8) when wider than the room, then squeezed horizontally when still wider.
void fit(engine::Text& label, double room, bool shrink = true) {
  // Keeps the scale above zero when a narrow column leaves no room at all.
  room = std::max(1.0, room);
  if (shrink && label.width() > room) {
    // For a label 120 wide at size 10 and a room of 90, 7.5 is floored to 7 and raised to 8. The
    // text is then about 96 wide, so the scale below becomes about 0.94.
    label.setFontSize(std::max(minFitFont, std::floor(label.fontSize() * room / label.width())));
  }
  if (label.width() > room) label.xScale = room / label.width();
}

engine::Color withAlpha(engine::Color tint, double alpha) {
  tint.a = alpha;
  return tint;
}

// Holds references to the options and theme of the running build call, so tap handlers must not
// capture it; they copy the callback they need instead.
struct Drawing {
  const BuildOptions& options;
  const ui::design::theme::Theme& theme;
  bool dark;
  double tableWidth;
  double left;  // the table's left edge
};

// The state's own text comes first, then the catalog's, and the fixed text when the catalog
// answers with its marker for no text.
void drawError(const Drawing& d, const controller::State& state, double top) {
  std::string message = state.errorText.value_or(mobileT("common.load_error"));
  if (message == i18n::runtime::noText) message = fixedErrorText;
  addText(d.options.parent, message, engine::Font::system(), d.theme.tokens.fontSize.body, color(d.theme, "danger"), 0,
          top + errorTop);
  auto retry = ui::controls::action_button::create(
      {.theme = d.options.theme,
       .text = state.retryText.value_or(mobileT("prototype.retry")),
       .variant = "secondary",
       .onPress = [onRetry = d.options.onRetry](auto&) {
         if (onRetry) onRetry();
       }});
  d.options.add(retry, d.options.parent, 0, top + errorTop + retryGap);
}

// Entries share a line evenly while each keeps room to read its label; the rest go to further
// lines. Answers how many lines it drew.
std::size_t drawLegend(const Drawing& d, const Json& legend, double top) {
  if (!legend.is_array() || legend.empty()) return 0;
  // A table 356 wide gives 2 entries a line, each 178 wide. The early return above matters here:
  // with an empty legend the upper bound would be 0, below the lower bound of 1, which std::clamp
  // does not allow.
  const auto perLine = std::clamp<std::size_t>(static_cast<std::size_t>(d.tableWidth / legendCell), 1, legend.size());
  const double cell = d.tableWidth / static_cast<double>(perLine);
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const double cellLeft = d.left + cell * static_cast<double>(i % perLine);
    const double iconX = cellLeft + 4 + legendIcon / 2;
    const double y = top + legendLine * static_cast<double>(i / perLine);
    d.options.add(ui::data::remote_image::create({.theme = d.options.theme,
                                                 .size = legendIcon,
                                                 .radius = 4,
                                                 .strokeWidth = 0,
                                                 .url = text(legend[i], "icon"),
                                                 .baseUrl = d.options.baseUrl}),
                  d.options.parent, iconX, y);
    auto label = addText(d.options.parent, text(legend[i], "label"), engine::Font::system(), legendFont,
                         color(d.theme, "textMuted"), iconX + legendIcon / 2 + 4, y, 0);
    // The icon and its margins take 28 of the cell, and 2 more stay free before the next entry.
    fit(*label, std::max(minFitFont, cell - 30));
  }
  // Rounds up: 5 entries at 2 a line make 3 lines.
  return (legend.size() + perLine - 1) / perLine;
}

void drawHeaderBand(const Drawing& d, const Json& titles, double top) {
  auto band = engine::Rect::create(d.options.parent, 0, top + bandHeight / 2, d.tableWidth, bandHeight);
  band->fill = engine::Paint::solid(color(d.theme, "surfaceRaised"));
  // One size for the whole band: a width of 360 gives 8, below 315 it stays 7 and above 450 it
  // stays 10.
  const double size = std::clamp(d.options.width / 45, 7.0, 10.0);
  double x = d.left;
  for (const Column& column : columns) {
    const double width = d.tableWidth * column.fraction;
    const Json& title = field(titles, column.key);
    auto label = addText(d.options.parent, title.is_string() ? title.get<std::string>() : column.key,
                         engine::Font::bold(), size, color(d.theme, "textMuted"), x + width / 2, top + bandHeight / 2);
    // Squeezes a long title without shrinking its font, so the titles keep the same height across
    // the band.
    fit(*label, width - 2, false);
    x += width;
  }
}

// Draws the statuses as one pill and the actions as a line of icons. With both present the pill
// moves up by 13 and the icons down by 10; either one alone sits on the row's middle.
void drawActionsCell(const Drawing& d, engine::Group* rowGroup, const Json& row, double centerX, double width) {
  const bool statuses = hasStatuses(row), actions = hasActions(row);
  if (statuses) {
    std::string joined;
    for (const Json& status : field(row, "social_statuses")) {
      if (!joined.empty()) joined += " · ";
      // An entry that is not a string is shown as its JSON text.
      joined += status.is_string() ? status.get<std::string>() : status.dump();
    }
    const double y = actions ? -pillOffset : 0;
    auto label = addText(rowGroup, joined, engine::Font::system(), pillFont, color(d.theme, "text"), centerX, y);
    // The label is made first because its width sets the pill's: a text 40 wide gives a pill of
    // 54. The inner maximum keeps the upper bound from falling below the lower one in a narrow
    // cell.
    const double pillWidth = std::clamp(label->width() + 2 * pillPadding, pillMinWidth, std::max(pillMinWidth, width - 8));
    auto pill = engine::RoundedRect::create(rowGroup, centerX, y, pillWidth, pillHeight, pillHeight / 2);
    const engine::Color primary = color(d.theme, "primary");
    pill->fill = engine::Paint::solid(withAlpha(primary, d.dark ? 0.16 : 0.1));
    pill->stroke = engine::Paint::solid(withAlpha(primary, d.dark ? 0.58 : 0.42));
    pill->strokeWidth = 1;
    // The pill was created after the label and would cover it.
    label->toFront();
    fit(*label, pillWidth - 2 * pillPadding, false);
  }
  if (!actions) return;
  const Json& list = field(row, "actions");
  const double count = static_cast<double>(list.size());
  // The return above guarantees at least one action, so the division is sound. In a cell 92.56
  // wide, three actions would get 25.2 and are capped at 24, four get 18.1, and five reach the
  // floor of 18.
  const double size = std::min(24.0, std::max(18.0, (width - 8) / count - 3));
  const double total = size * count + iconGap * (count - 1);
  const double y = statuses ? iconOffset : 0;
  // Centre of the first icon: three icons of 24 with two gaps take 78, so it lies 27 left of the
  // cell's centre.
  double x = centerX - total / 2 + size / 2;
  for (const Json& memberAction : list) {
    d.options.add(ui::data::remote_image::create({.theme = d.options.theme,
                                                 .size = size,
                                                 .radius = 4,
                                                 .strokeWidth = 0,
                                                 .url = text(memberAction, "icon"),
                                                 .baseUrl = d.options.baseUrl}),
                  rowGroup, x, y);
    // The tap area is larger than the icon and lies at the same centre. Its handler holds copies
    // of the row and the action, so it still sends what was drawn if the state is replaced
    // meanwhile.
    d.options.add(ui::controls::tap_area::create(
                      {.width = size + iconHitGrow,
                       .height = size + iconHitGrow,
                       .onTap = [onAction = d.options.onAction, row, memberAction] {
                         if (onAction) onAction(row, memberAction);
                       }}),
                  rowGroup, x, y);
    x += size + iconGap;
  }
}

// Children are placed around the row's own middle, so a y of 0 means vertically centred in the
// row.
void drawRow(const Drawing& d, engine::Group* content, const Json& row, std::size_t index, double centerY, double height) {
  auto rowGroup = engine::Group::create(content);
  rowGroup->y = centerY;
  // Two units less than the row's height leave a thin gap between neighbouring bands.
  auto band = engine::Rect::create(rowGroup.get(), 0, 0, d.tableWidth, height - 2);
  band->fill = engine::Paint::solid(color(d.theme, index % 2 == 0 ? "surface" : "surfaceRaised"));

  // Edges are summed from the same fractions as in drawHeaderBand, which keeps the cells under
  // their titles.
  std::array<double, columns.size()> lefts{}, widths{};
  double x = d.left;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    lefts[i] = x;
    widths[i] = d.tableWidth * columns[i].fraction;
    x += widths[i];
  }
  auto* group = rowGroup.get();
  addText(group, text(row, "number"), engine::Font::system(), numberFont, color(d.theme, "textMuted"),
          lefts[0] + widths[0] / 2, 0);

  const double avatarX = lefts[1] + 4 + avatarSize / 2;
  d.options.add(ui::controls::avatar::create({.theme = d.options.theme,
                                             .size = avatarSize,
                                             .url = text(row, "avatar_src"),
                                             .baseUrl = d.options.baseUrl}),
                group, avatarX, 0);
  const double nameLeft = avatarX + avatarSize / 2 + 6;
  auto name = addText(group, displayName(row), engine::Font::bold(), nameFont, color(d.theme, "text"), nameLeft, 0, 0);
  // The name begins 38 into its column, after avatar and margins. In a column 128 wide that leaves
  // 88 with the margin of 2.
  fit(*name, lefts[1] + widths[1] - nameLeft - 2);
  // Covers the whole participant cell, so avatar and name open the profile alike.
  d.options.add(ui::controls::tap_area::create({.width = widths[1],
                                               .height = height - 2,
                                               .onTap = [onProfile = d.options.onProfile, row] {
                                                 if (onProfile) onProfile(row);
                                               }}),
                group, lefts[1] + widths[1] / 2, 0);

  // The code decides, not the displayed role: an admin gets a fixed word in orange, other roles
  // their own text in the success colour.
  const bool admin = text(row, "role_code") == "admin";
  const engine::Color orange = d.dark ? engine::Color{1, 0.42, 0.18, 1} : engine::Color{0.78, 0.24, 0.08, 1};
  auto role = addText(group, admin ? "admin" : text(row, "role"), engine::Font::system(), cellFont,
                      admin ? orange : color(d.theme, "success"), lefts[2] + widths[2] / 2, 0);
  fit(*role, widths[2] - 6, false);
  auto status = addText(group, text(row, "status"), engine::Font::system(), cellFont, color(d.theme, "text"),
                        lefts[3] + widths[3] / 2, 0);
  fit(*status, widths[3] - 6, false);
  drawActionsCell(d, group, row, lefts[4] + widths[4] / 2, widths[4]);
}

void drawTable(const Drawing& d, const controller::State& state, double top, double bottom) {
  // On a very low screen the table keeps 80 units, even if it then reaches below the given bottom.
  const double viewport = std::max(minTableViewport, bottom - top);
  const Json& items = state.items;
  double contentHeight = 0;
  for (const Json& row : items) contentHeight += rowHeight(row, d.options.width);
  // The content is made at least as tall as the viewport, so a short list starts at the top edge
  // and the text for an empty list sits in the middle.
  auto scroller = ui::core::scroll_container::create(
      {.width = d.tableWidth, .height = viewport, .contentHeight = std::max(contentHeight, viewport), .alignTop = true});
  d.options.add(scroller, d.options.parent, 0, top + viewport / 2);
  engine::Group* content = scroller->content.get();
  // The content is centred on its origin too: three rows of 42 in a viewport of 400 start at -200,
  // and the first row's centre is at -179.
  const double contentTop = -std::max(contentHeight, viewport) / 2;
  if (items.empty()) {
    addText(content, state.empty, engine::Font::system(), 13, color(d.theme, "textMuted"), 0, 0);
    return;
  }
  double y = contentTop;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Must be the same call as in the sum above, or the last rows would not end where the content
    // does.
    const double height = rowHeight(items[i], d.options.width);
    drawRow(d, content, items[i], i, y + height / 2, height);
    y += height;
  }
}

}  // namespace

// The page takes exactly the viewport, whatever the number of rows, because the table scrolls
// within itself.
double height(const controller::State&, double, double viewportHeight) { return viewportHeight; }

// The extra height is for rows that stack a pill above icons; a row with one of them keeps the
// normal height.
double rowHeight(const Json& row, double width) {
  const bool tall = hasStatuses(row) && hasActions(row);
  if (width < wideTable) return tall ? 54 : 42;
  return tall ? 50 : 40;
}

// Both are trimmed before the choice, so a name of blanks falls back to the login. The result is
// empty when both are.
std::string displayName(const Json& row) {
  const std::string name = trimmed(text(row, "name"));
  const std::string login = trimmed(text(row, "login"));
  return !name.empty() && name != login ? name : login;
}

void build(const BuildOptions& options, const controller::State& state) {
  // While loading nothing is drawn, whereas an idle state is drawn with what it holds.
  if (!options.parent || !options.theme || state.status == controller::Status::loading) return;
  const Drawing d{options, *options.theme, options.theme->name == "dark", options.width - 2 * sideInset,
                  -(options.width - 2 * sideInset) / 2};
  const double top = -options.viewportHeight / 2, bottom = options.viewportHeight / 2;
  if (state.status == controller::Status::error) return drawError(d, state, top);
  addText(options.parent, state.heading, engine::Font::bold(), headingFont, color(d.theme, "text"), 0, top + headingTop);
  const std::size_t legendLines = drawLegend(d, state.legend, top + legendTop);
  // The band starts 16 below the last legend line's centre: 58 from the top with one line, 82 with
  // two. Without a legend it moves up to 32, just under the heading.
  const double bandTop =
      top + (legendLines ? legendTop + legendLine * static_cast<double>(legendLines - 1) + 16 : headingTop + 16);
  drawHeaderBand(d, state.columns, bandTop);
  drawTable(d, state, bandTop + bandHeight, bottom - bottomGap);
}

}  // namespace zem::features::members::screen
