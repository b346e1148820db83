#pragma once
// The individual muscle load page of the graphs route (kind "muscle"): how the active plan of the
// viewed user, in the chosen mode, loads each muscle; narrow, a long chart is split in two.
#include "domains/training/graphs/page_callbacks.hpp"

namespace zem::domains::training::graphs::muscle::screen {

double height(page_callbacks::Controller& controller, double width);
void build(const page_callbacks::BuildContext& context, page_callbacks::Controller& controller,
           const page_callbacks::Callbacks& callbacks);

}  // namespace zem::domains::training::graphs::muscle::screen
