#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/color.hpp"

namespace engine::qt {

// Turns an app path in one of the app's directories into a file path; nullopt when there is none.
using PathResolver = std::function<std::optional<std::string>(const std::string& path, Dir dir)>;

// Resolves through the installed runtime's files.
PathResolver runtimePaths();

}  // namespace engine::qt
