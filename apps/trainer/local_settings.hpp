#pragma once
// The trainer edition's own settings keys, added to the common keys of the settings store.
#include <set>
#include <string>

#include "engine/json.hpp"

namespace zem::apps::trainer::local_settings {

const Json& defaults();

// Keys whose stored record is taken whole on load.
const std::set<std::string>& openTables();

}  // namespace zem::apps::trainer::local_settings
