#pragma once
// Look-ups in a navigation config (home, routes, groups, drawer) shared by the checks and the
// navigation runtimes.
#include <string>

#include "engine/json.hpp"

namespace zem::navigation::navigation_config {

// The route record, or nullptr.
const Json* route(const Json& config, const std::string& routeId);

// The drawer entry whose text `id` equals the given value, or nullptr; entries without a text
// id never match.
const Json* drawerEntry(const Json& config, const Json& entryId);

// Appends copies of the base drawer's entries that every composed drawer ends with; throws
// zem::Error with missingMessage and the id when the base drawer lacks one.
void appendMandatoryTail(Json& drawer, const Json& baseConfig, const std::string& missingMessage);

}  // namespace zem::navigation::navigation_config
