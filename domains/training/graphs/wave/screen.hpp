#pragma once
// The repetition wave page of the graphs route: the title block with the status line, the card
// of seven selectors with the aggregate checkbox and the legend, then the aggregate chart (mean
// percentage of the range centres, with bands around 100 %) when shown, and one chart per
// exercise of the repetitions of every session against its LOW, MID and HIGH lines. No state of
// its own: values come from the graphs controller, changes go through the route's callbacks.
#include "domains/training/graphs/page_callbacks.hpp"
#include "domains/training/graphs/series_page.hpp"
#include "domains/training/graphs/wave/model.hpp"

namespace zem::domains::training::graphs::wave::screen {

using controller::Controller;
using features::shell::domain::BuildContext;
using page_callbacks::Callbacks;

using Layout = series_page::Layout<model::Result>;

Layout layout(const Controller& controller, double width);
double height(const Controller& controller, double width);
void build(const BuildContext& context, const Controller& controller, const Callbacks& callbacks);

// The value range of an entry's chart: its values and, for an exercise, its range's present
// bounds (0 to 1 when nothing counts), widened by 8 % of a span of at least 5 for the aggregate
// and by 12 % of a span of at least 1 for an exercise.
std::pair<double, double> valueRange(const model::Entry& entry);

}  // namespace zem::domains::training::graphs::wave::screen
