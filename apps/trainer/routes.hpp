#pragma once
// The trainer edition's navigation config: its routes, the one workspace group and the drawer.
// The trainer navigation runtime composes what the shell shows from it.
#include "engine/json.hpp"

namespace zem::apps::trainer::routes {

const Json& config();

}  // namespace zem::apps::trainer::routes
