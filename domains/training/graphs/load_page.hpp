#pragma once
// What the muscle-group and the muscle page share: the title block with the status line, the
// card of the three selectors (mode, workout, exercise) and the frame of the chart card. One
// layout serves a page's height and its drawing.
#include <memory>
#include <optional>
#include <string>

#include "domains/training/graphs/page_callbacks.hpp"
#include "domains/training/graphs/title_block.hpp"

namespace zem::domains::training::graphs::load_page {

using controller::Controller;
using page_callbacks::BuildContext;
using page_callbacks::Callbacks;

struct Sizes {
  const char* headingKey;
  const char* hintKey;
  double wideChart, narrowChart;  // the chart card's height
};

struct Layout {
  bool wide = false;  // from a width of 680
  std::string heading, hint;
  std::optional<std::string> status;  // none without a loaded context
  title_block::Layout title;
  double titleTop = 8, controlsTop = 0, controlsHeight = 0, chartTop = 0, chartHeight = 0;
  double height = 0;
};

Layout layout(const Controller& controller, double width, const Sizes& sizes);

// The chart card as the page's chart finds it: the renderer's legend drawn at its top.
struct ChartCard {
  engine::Group& group;  // origin at the card's centre
  double legend = 0;     // the legend's height
  double areaTop = 0;    // where the chart area starts, in the card
};

// Draws the title block, the selectors and the chart card with its legend.
ChartCard build(const BuildContext& context, const Controller& controller, const Callbacks& callbacks,
                const Layout& layout);

}  // namespace zem::domains::training::graphs::load_page
