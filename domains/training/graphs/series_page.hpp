#pragma once
// The frame that the 1RM and the repetition wave pages share: a title block, a card of seven
// selectors with one checkbox and a legend, and a grid of chart cards. The page's sizes come from
// one computation (`grid`), which its `height` and its `build` both go through, so what is drawn
// always fills what was measured. The pages only say what goes into the frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/graphs/page_callbacks.hpp"
#include "domains/training/graphs/series_plot.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::training::graphs::series_page {

using context_model::Option;
using features::shell::domain::BuildContext;
using page_callbacks::Setter;

inline constexpr double wideWidth = 680;     // four selector columns, free chart columns
inline constexpr double twoFieldWidth = 460;  // two selector columns
inline constexpr double pageGap = 8;          // above the title, between title, card and charts
inline constexpr double bottomGap = 18;
inline constexpr double noCardHeight = 104;
inline constexpr double cardGap = 10;
inline constexpr double cardHeader = 52, cardFooter = 14, chartInset = 7;  // around a card's chart

// The sizes of one page at one width.
struct Grid {
  double width = 0;
  bool wide = false;
  int fieldColumns = 1, fieldRows = 7;
  int legendColumns = 2;
  double legendHeight = 0;
  double controlsHeight = 0;
  int chartColumns = 1;
  double cardHeight = 0;
  int cardRows = 1;
  double chartsHeight = 0;
};

// `cols` is the page's charts-per-row selection (read in the wide layout only); `cards` the number
// of chart cards; `wideLegendColumns` the legend's columns in the wide layout (two otherwise).
Grid grid(double width, std::size_t legendItems, int wideLegendColumns, std::size_t cards, const std::string& cols);
// 8 + title + controls + 8 + charts + 18.
double pageHeight(double titleHeight, const Grid& grid);

// The texts and sizes of a page around its charts.
struct Frame {
  std::string heading, body;          // the body's markup already taken out
  std::optional<std::string> status;  // none before the first load
  double titleHeight = 0;
  Grid grid;
  double height = 0;  // the whole page
};
struct FrameContent {
  std::string heading, body;
  std::optional<std::string> status;
  std::size_t legendItems = 0;
  int wideLegendColumns = 2;
  std::size_t cards = 0;
  std::string cols;
};
Frame frame(double width, const FrameContent& content);

// What a page's `height` measures and its `build` draws, from one computation: the chart data and
// the frame sized for it. The data is the controller's kept result, not a copy (a page of charts
// carries every session of every card), so it holds until the controller next works it out.
template <typename Data>
struct Layout {
  const Data& data;
  Frame frame;
};

// One drop-down of the controls card.
struct Selector {
  std::string key;  // the callback's name, also the anchor key
  std::string label;
  std::vector<Option> options;
  std::string value;
  bool enabled = true;
  Setter onChange;
};

// The checkbox under the selectors; without `enabled` it is muted and has no hit area.
struct Checkbox {
  std::string key;
  std::string label;
  bool checked = false;
  bool enabled = true;
  Setter onToggle;  // called with the new value
};

struct LegendItem {
  std::string text;
  engine::Color color;
};

using RestoreAnchor = std::function<void(const std::string& key, const engine::DisplayObject& control)>;

// The mode part of a page's status line, from the catalog keys of the three modes: the workout's
// number (index + 1) for "lesson", the exercise's caption for "exercise", else the whole plan.
struct ModeKeys {
  const char* workout;   // {n}
  const char* exercise;  // {exercise}
  const char* all;
};
std::string modeText(const ModeKeys& keys, const context_model::CaptionMap& captions, const std::string& detail,
                     const std::string& lesson, const std::string& exercise);

// Options "1" to "n", each shown as its number.
std::vector<Option> numberOptions(int n);
// "0" as `allText`, then the depths 3, 5, 10, 20, 24, 36 and 52 through `lastN` ({n}).
std::vector<Option> depthOptions(const std::string& allText, const std::function<std::string(int n)>& lastN);

// The title block and the controls card; answers where the charts begin (from the content's top).
double drawFrame(const BuildContext& context, const Frame& frame, const std::vector<Selector>& selectors,
                 const Checkbox& checkbox, const std::vector<LegendItem>& legend, const RestoreAnchor& restoreAnchor);

// The one card shown instead of the charts, its text centred.
void drawNoCards(const BuildContext& context, double top, const std::string& text);

// Where card `index` of the grid stands, in the build context's parent.
struct Slot {
  double left = 0, top = 0, width = 0, height = 0;
  // The card less its header, footer and sides.
  series_plot::Box chart() const {
    return {left + chartInset, top + cardHeader, width - 2 * chartInset, height - cardHeader - cardFooter};
  }
};
Slot slot(const BuildContext& context, const Grid& grid, double chartsTop, std::size_t index);

// The cards of the grid that reach into `near` (content y from the page's top), as the indexes
// first..end; all `cards` without a range. Every row has the grid's card height, so a card's
// place is known without building it.
struct CardSpan {
  std::size_t first = 0, end = 0;
};
CardSpan cardsNear(const Grid& grid, double chartsTop, std::size_t cards,
                   const std::optional<ui::core::scroll_window::Range>& near);

// The card's face with its caption and muted subtitle, both cut to `textWidth`. The answer is the
// group to draw the card's chart into: it has the parent's coordinates and clips to the card, so
// the painter passes over cards scrolled out of view as a whole.
engine::Group& drawCard(const BuildContext& context, const Slot& slot, const std::string& caption,
                        const std::string& subtitle, double textWidth);

}  // namespace zem::domains::training::graphs::series_page
