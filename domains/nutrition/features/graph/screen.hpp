#pragma once
// The nutrition chart page: a heading with the period last loaded, the period selector, the
// series switches, a chart of daily intake as a percentage of each day's target, a chart of body
// weight beside the calculated energy balance, and a summary table of the period. It keeps
// nothing: every choice goes to the context's callbacks.
#include <functional>
#include <string>
#include <vector>

#include "domains/nutrition/features/graph/chart.hpp"
#include "domains/nutrition/features/graph/graph_state.hpp"
#include "domains/nutrition/features/today/controller.hpp"

namespace zem::domains::nutrition::features::graph::screen {

using graph_state::GraphState;

inline constexpr double wideWidth = 620;

struct BuildContext {
  ui::design::theme::ThemePtr theme;
  double width = 0;                   // content width
  engine::Group* parent = nullptr;    // origin at the centre of the page
  today::controller::Add add;
  double contentHeight = 0;           // what height answered
  std::function<void()> onRetry;
  std::function<void(const Json& days)> onPeriod;
  std::function<void(const std::string& key, bool on)> onVisible;
};

double height(const GraphState& state, double width);
void build(const BuildContext& context, const GraphState& state);

// The percent-of-target series of the shown keys, in drawing order.
std::vector<chart::Series> percentSeries(const GraphState& state, engine::Color targetColor);
// The balance bars, the body weight and the expected weight over the body points that hold any.
std::vector<chart::Series> balanceSeries(const Json& data);

// The summary table's rows: label, total, third column.
struct Row {
  std::string label, total, third;
};
std::vector<Row> summaryRows(const Json& data);

}  // namespace zem::domains::nutrition::features::graph::screen
