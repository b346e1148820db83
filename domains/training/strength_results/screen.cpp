/*
 * Turns result rows into a measured table and draws it as a header band over striped rows. Row
 * fields become cell texts, the layout step then settles column widths, line breaks, font sizes
 * and row positions, and the drawing steps use that finished layout without measuring again.
 * Drawing reads the rows and the layout by the same index, so both must come from the same list.
 */
#include "domains/training/strength_results/screen.hpp"

#include <algorithm>
#include <array>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::strength_results::screen {

namespace {

using util::json_member::member;

constexpr double minRowHeight = 34, cellPadding = 14, textInset = 6, arrowRoom = 14, emptyHeight = 64;
constexpr double leastSize = 8;
// The position column holds three digits at the narrowest width.
constexpr std::array<double, columnCount> widthCaps{0.10, 0, 0.18, 0.22, 0.22};

std::string textOf(const Json& value) { return value.is_null() ? std::string() : util::text_form::of(value); }

// A rank worth showing; ratings show "·", own results hide it.
bool showsRank(const std::string& rank, bool own) {
  return !rank.empty() && rank != "—" && rank != "•" && !(own && rank == "·");
}

std::string withRank(std::string value, const Json& rank) {
  const std::string text = textOf(rank);
  return showsRank(text, true) ? value + " (" + text + ")" : value;
}

// The cells follow the order of `headings`, as the layout pairs the two by index. An own value
// that can't be read as a number shows as 0. A rating's last cell joins three fields: "100", "5x5"
// and "A" give "100 (5x5)" with "A" on a second line.
std::vector<std::string> cellsOf(const Json& row, std::size_t position, bool own) {
  std::vector<std::string> cells{std::to_string(position), textOf(member(row, "capt")), textOf(member(row, "dt"))};
  if (own) {
    cells.push_back(withRank(numberText(member(row, "best1_raw")), member(row, "rk1_text")));
    cells.push_back(withRank(numberText(member(row, "bestw_raw")), member(row, "rkw_text")));
    return cells;
  }
  cells.push_back(textOf(member(row, "user_label")));
  std::string value = textOf(member(row, "value_text"));
  if (const std::string workset = textOf(member(row, "workset")); !workset.empty()) value += " (" + workset + ")";
  if (const std::string rank = textOf(member(row, "rank_text")); showsRank(rank, false)) value += "\n" + rank;
  cells.push_back(std::move(value));
  return cells;
}

}  // namespace

std::vector<std::string> headings(Mode mode) {
  const bool own = mode == Mode::yours;
  return {"#", webT("public_user.stats.exercise"), webT("public_user.stats.time"),
          own ? mobileT("common.training_best_1rm") : webT("tops.columns.login"),
          own ? mobileT("common.training_best_weight") : webT("tops.one_rm.value")};
}

namespace {

engine::TextSize measured(const std::string& text, double size, double wrapWidth = 0) {
  return engine::runtime().graphics().measureText(text, engine::Font::system(), size, wrapWidth);
}

// A text with a word too wide for its cell breaks after each `breakAfter` (the ratings'
// "reps@weight" heading, a compound name's hyphen), and what still does not fit shrinks: long
// translations and exercise names stay inside their columns.
void fitText(std::string& text, double& size, double wrap, char breakAfter) {
  const auto fits = [&] { return measured(text, size, wrap).width <= wrap; };
  if (fits()) return;
  // Going on from `at + 2` steps over the inserted line break, or over the space after a mark left
  // unbroken; a mark at the end of the text gets no break. The shrinking below goes by 0.5 down to
  // 8, at most ten steps from 13, and stops there even if the text is still too wide.
  for (std::size_t at = text.find(breakAfter); at != std::string::npos; at = text.find(breakAfter, at + 2)) {
    if (at + 1 < text.size() && text[at + 1] != ' ') text.insert(at + 1, 1, '\n');
  }
  while (!fits() && size > leastSize) size -= 0.5;
}

// Answers a column counted from 1, or 0 when the state's key belongs to no column of this mode;
// the header also counts from 1, so 0 highlights nothing.
int sortedColumn(Mode mode, const sorting::SortState& state) {
  for (int column = 2; column <= columnCount; ++column) {
    if (sorting::key(mode, column) == state.key) return column;
  }
  return 0;
}

std::shared_ptr<engine::Text> drawText(engine::Group* parent, const std::string& value, double x, double y,
                                       double width, double size, engine::Color color) {
  auto text = engine::Text::create(parent, {.text = value, .x = x, .y = y, .width = width, .fontSize = size});
  text->anchorX = 0;
  text->anchorY = 0;
  text->color = color;
  return text;
}

std::shared_ptr<engine::Rect> band(engine::Group* parent, double left, double top, double width, double height,
                                   engine::Color color) {
  auto rect = engine::Rect::create(parent, left + width / 2, top + height / 2, width, height);
  rect->fill = engine::Paint::solid(color);
  return rect;
}

// Columns 2 to 5 keep room for the sort arrow beside their heading.
double headingWidth(const Layout& table, int column) {
  // `column` counts from 0 here, so index 1 is the second column. The floor of 1 keeps the result
  // from reaching 0, which `measured` takes when no wrap width is given.
  return std::max(1.0, table.columns[column].width - (column >= 1 ? arrowRoom : 0));
}

}  // namespace

std::string numberText(const Json& value) {
  const double number = util::lenient_number::readDouble(value).value_or(0);
  return util::text_form::ofNumber(util::decimal_rounding::halfUp(number, 1));
}

Layout layout(const std::vector<Json>& rows, double width, Mode mode) {
  const bool own = mode == Mode::yours;
  Layout table;
  table.size = width < 500 ? 11 : 13;
  table.headings = headings(mode);
  for (std::size_t i = 0; i < rows.size(); ++i) table.rows.push_back({cellsOf(rows[i], i + 1, own)});

  std::array<double, columnCount> widths{};
  double fixed = 0;
  // Index 1, the exercise column, is left out because it gets the remainder. At a width of 400, a
  // time heading 30 wide needs 44 with its arrow and 58 with padding, which is under the cap of
  // 72.
  for (int column : {0, 2, 3, 4}) {
    double natural = measured(table.headings[column], table.size).width + (column >= 2 ? arrowRoom : 0);
    for (const Row& row : table.rows) natural = std::max(natural, measured(row.values[column], table.size).width);
    widths[column] = std::min(widthCaps[column] * width, natural + cellPadding);
    fixed += widths[column];
  }
  // The four caps add up to 0.72, so at least 28 percent of a positive width is left, 112 or more
  // of 400.
  widths[1] = std::max(0.0, width - fixed);
  double left = 0;
  for (double columnWidth : widths) {
    // The padding of 14 is 2 more than both insets, so an uncapped column leaves its widest text a
    // little slack: a column of 58 has 46 for text, and 32 for a heading of 30 once the arrow's
    // room is taken off.
    table.columns.push_back({left + textInset, std::max(0.0, columnWidth - 2 * textInset)});
    left += columnWidth;
  }

  double tallestHeading = 0;
  table.headingSizes.assign(columnCount, table.size);
  for (int column = 0; column < columnCount; ++column) {
    // `header` draws with this same wrap width; another value there could break the lines
    // differently and make the measured height wrong.
    const double wrap = headingWidth(table, column);
    fitText(table.headings[column], table.headingSizes[column], wrap, '@');
    tallestHeading = std::max(tallestHeading, measured(table.headings[column], table.headingSizes[column], wrap).height);
  }
  table.headerHeight = std::max(minRowHeight, cellPadding + tallestHeading);

  double top = 0;
  for (Row& row : table.rows) {
    double tallest = 0;
    row.sizes.assign(columnCount, table.size);
    for (int column = 0; column < columnCount; ++column) {
      const double wrap = std::max(1.0, table.columns[column].width);
      fitText(row.values[column], row.sizes[column], wrap, '-');
      tallest = std::max(tallest, measured(row.values[column], row.sizes[column], wrap).height);
    }
    row.top = top;
    // Texts start half the padding below the row's top, which leaves the other half under the
    // tallest cell. A text 20 high gives exactly the least height of 34, and one 32 high gives 46.
    row.height = std::max(minRowHeight, tallest + cellPadding);
    top += row.height;
  }
  // The floor of 64 also gives an empty table room for the message that `build` writes 32 below
  // the top.
  table.height = std::max(emptyHeight, top);
  return table;
}

double height(const std::vector<Json>& rows, double width, Mode mode) { return layout(rows, width, mode).height; }

double header(const HeaderContext& context, const std::vector<Json>& rows, Mode mode) {
  return header(context, layout(rows, context.width, mode), mode);
}

double header(const HeaderContext& context, const Layout& table, Mode mode) {
  const auto& theme = *context.theme;
  const double left = context.x - context.width / 2;
  band(context.parent, left, context.top, context.width, table.headerHeight, ui::design::theme::color(theme, "surfaceRaised"));
  const int sorted = sortedColumn(mode, context.sortState);
  for (int column = 1; column <= columnCount; ++column) {
    const Column& cell = table.columns[column - 1];
    const auto color = ui::design::theme::color(theme, column == sorted ? "primary" : "textMuted");
    drawText(context.parent, table.headings[column - 1], left + cell.x, context.top + cellPadding / 2,
             headingWidth(table, column - 1), table.headingSizes[column - 1], color);
    if (column < 2) continue;
    // Columns other than the sorted one carry a muted down arrow.
    const bool ascending = column == sorted && !context.sortState.descending;
    auto arrow = drawText(context.parent, ascending ? "↑" : "↓", left + cell.x + cell.width, context.top + cellPadding / 2,
                          0, table.size, color);
    arrow->anchorX = 1;
    // The transparent target adds the insets back, so a tap counts over the whole column and not
    // just over its text.
    auto target = band(context.parent, left + cell.x - textInset, context.top, cell.width + 2 * textInset,
                       table.headerHeight, engine::Color{0, 0, 0, 0});
    target->isHitTestable = true;
    // The listener copies `onSort` because the context can be a local of the caller, as in
    // `ResultsRoute::header`, and be gone when the tap comes.
    target->addEventListener("tap", [onSort = context.onSort, column](const engine::Event&) {
      if (onSort) onSort(column);
      return true;
    });
  }
  return table.headerHeight;
}

void build(const features::shell::domain::BuildContext& context, const std::vector<Json>& rows, Mode mode) {
  build(context, rows, layout(rows, context.width, mode), mode);
}

void build(const features::shell::domain::BuildContext& context, const std::vector<Json>& rows, const Layout& table,
           Mode mode) {
  const auto& theme = *context.theme;
  // Positions here are relative to the middle of the content, so the table starts at minus half of
  // both sizes.
  const double left = -context.width / 2, top = -context.contentHeight / 2;
  if (rows.empty()) {
    drawText(context.parent, webT(mode == Mode::yours ? "public_user.stats.empty" : "tops.empty"), left + 12, top + 32,
             context.width - 24, 13, ui::design::theme::color(theme, "textMuted"));
    return;
  }
  const auto surface = ui::design::theme::color(theme, "surface");
  const auto raised = ui::design::theme::color(theme, "surfaceRaised");
  const auto self = ui::design::theme::color(theme, "primary");
  const auto plain = ui::design::theme::color(theme, "text");
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const Row& row = table.rows[i];
    band(context.parent, left, top + row.top, context.width, row.height, i % 2 == 1 ? raised : surface);
    const Json& isSelf = member(rows[i], "is_self");
    const auto color = !isSelf.is_null() && isSelf != false ? self : plain;
    for (int column = 0; column < columnCount; ++column) {
      drawText(context.parent, row.values[column], left + table.columns[column].x, top + row.top + cellPadding / 2,
               std::max(1.0, table.columns[column].width), row.sizes[column], color);
    }
  }
}

}  // namespace zem::domains::training::strength_results::screen
