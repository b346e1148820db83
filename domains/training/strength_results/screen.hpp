#pragma once
// The strength results table: a fixed header of five headings (the sorted one highlighted, with
// an arrow, columns 2 to 5 tappable) over rows of the shown order. Column widths follow the
// texts, capped by a share of the width; the exercise column takes the rest. Measuring and
// drawing share one layout, so the heights the shell asks for are what is drawn.
#include <functional>
#include <string>
#include <vector>

#include "domains/training/strength_results/sorting.hpp"
#include "engine/json.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::strength_results::screen {

inline constexpr int columnCount = 5;

struct Column {
  double x = 0;  // the text's left edge, from the table's left
  double width = 0;  // the text's width
};

struct Row {
  std::vector<std::string> values;  // as drawn: a long word may be broken after its hyphen
  std::vector<double> sizes;        // a cell shrinks when even its words are too wide
  double top = 0, height = 0;
};

struct Layout {
  std::vector<Column> columns;
  std::vector<Row> rows;
  std::vector<std::string> headings;  // as drawn: a long one may carry a line break
  std::vector<double> headingSizes;   // a heading shrinks when even its words are too wide
  double size = 13;
  double headerHeight = 34;
  double height = 64;
};

struct HeaderContext : features::shell::domain::HeaderContext {
  sorting::SortState sortState;
  std::function<void(int column)> onSort;
};

Layout layout(const std::vector<Json>& rows, double width, Mode mode);
double height(const std::vector<Json>& rows, double width, Mode mode);
// Answers the header's height.
double header(const HeaderContext& context, const std::vector<Json>& rows, Mode mode);
void build(const features::shell::domain::BuildContext& context, const std::vector<Json>& rows, Mode mode);
// The same over a layout made for the context's width: a route that keeps its layout between
// the three calls of a redraw measures the cells once.
double header(const HeaderContext& context, const Layout& table, Mode mode);
void build(const features::shell::domain::BuildContext& context, const std::vector<Json>& rows, const Layout& table,
           Mode mode);

// The five column headings of the mode, in the current language.
std::vector<std::string> headings(Mode mode);

// The value with one decimal, a final ".0" dropped.
std::string numberText(const Json& value);

}  // namespace zem::domains::training::strength_results::screen
