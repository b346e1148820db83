#pragma once
// How stored settings meet their defaults: the type check of a value and the merge on load.
#include <set>
#include <string>

#include "engine/json.hpp"

namespace zem::core::settings_merge {

// Same JSON kind: integer, unsigned and floating numbers are all numbers; booleans are not.
bool sameKind(const Json& value, const Json& reference);

// Exactly the keys of the defaults, each taking the stored value of its kind; records merge
// key by key, except those at an open table's key path, which are taken whole when not empty.
Json merge(const Json& stored, const Json& defaults, const std::set<std::string>& openTables,
           const std::string& keyPath = {});

}  // namespace zem::core::settings_merge
