#pragma once
// Reads and checks an edition's manifest from the resource directory.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::core::manifest_loader {

// The decoded manifest object, other fields untouched. Raises "Cannot read app manifest <path>:
// <reason>", "Cannot decode app manifest <path>: <reason>", "App manifest <path> misses <field>"
// or "App manifest id mismatch: expected <id>, got <id>".
Json load(const std::string& path, const std::optional<std::string>& expectedId);

}  // namespace zem::core::manifest_loader
