#pragma once
#include <optional>
#include <string>

#include "engine/files.hpp"

namespace engine::qt {

// documents = the app's private data folder, caches and temporary of its own, resource = the
// "resources" folder next to the binary. A documents folder may be given instead (tools, tests).
// Creates the writable folders.
Files::Roots qtFileRoots(const std::optional<std::string>& documents = std::nullopt);

}  // namespace engine::qt
