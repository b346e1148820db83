#pragma once
// The 1RM page of the graphs route: the title block with the status line, the card of seven
// selectors with the reserve checkbox and the legend, and one chart card per exercise of
// `oneRmData` showing the estimate of every session, the trend coloured by its adaptation phase
// and the microcycle boundaries. No state of its own: values come from the graphs controller,
// changes go through the route's callbacks, which redraw the whole screen.
#include "domains/training/graphs/one_rm/model.hpp"
#include "domains/training/graphs/page_callbacks.hpp"
#include "domains/training/graphs/series_page.hpp"

namespace zem::domains::training::graphs::one_rm::screen {

using controller::Controller;
using features::shell::domain::BuildContext;
using page_callbacks::Callbacks;

inline constexpr const char* editImage = "assets/domains/training/images/ui/btn_edit.png";

using Layout = series_page::Layout<model::Result>;

Layout layout(const Controller& controller, double width);
double height(const Controller& controller, double width);
void build(const BuildContext& context, const Controller& controller, const Callbacks& callbacks);

}  // namespace zem::domains::training::graphs::one_rm::screen
