#pragma once
// The nutrition settings page behind the domain's settings interface: the factory that the
// composition hands the domain in place of the placeholder.
#include "domains/nutrition/domain_controllers.hpp"

namespace zem::domains::nutrition::domain_settings {

// Builds the settings controller over the domain's service, redraw, alive and trainer tests and
// its reaction to a saved weight.
decltype(domain_controllers::Factories::settings) factory();

}  // namespace zem::domains::nutrition::domain_settings
