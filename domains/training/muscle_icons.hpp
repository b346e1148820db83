#pragma once
// The icon files of the exercise groups and the muscle groups, for the exercise filter and the
// smart plan settings.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::training::muscle_icons {

inline constexpr const char* folder = "assets/domains/training/images/ui/";

// Nothing for a key that is no exercise group.
std::optional<std::string> groupFile(const std::string& key);
std::optional<std::string> groupPath(const std::string& key);
// The index as a number or a whole-number text; nothing outside 0..9.
std::optional<std::string> smallFile(const Json& index);
std::optional<std::string> smallPath(const Json& index);

}  // namespace zem::domains::training::muscle_icons
