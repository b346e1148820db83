#pragma once
// The muscle-group load page of the graphs route (kind "group", the route's first): how the active
// plan of the viewed user, in the chosen mode, loads each muscle group.
#include "domains/training/graphs/page_callbacks.hpp"

namespace zem::domains::training::graphs::group::screen {

double height(page_callbacks::Controller& controller, double width);
void build(const page_callbacks::BuildContext& context, page_callbacks::Controller& controller,
           const page_callbacks::Callbacks& callbacks);

}  // namespace zem::domains::training::graphs::group::screen
