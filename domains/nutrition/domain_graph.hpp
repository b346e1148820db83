#pragma once
// The nutrition chart behind the domain's chart interface: the factory that the composition hands
// the domain in place of the placeholder.
#include "domains/nutrition/domain_controllers.hpp"

namespace zem::domains::nutrition::domain_graph {

// Builds the chart controller over the domain's chart state, service, redraw and alive test; the
// app context's local settings keep the chosen period and series.
decltype(domain_controllers::Factories::graph) factory();

}  // namespace zem::domains::nutrition::domain_graph
