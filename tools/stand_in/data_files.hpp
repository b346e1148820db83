#pragma once
// Where the stand-in reads the data it serves: its schema and seed, the reference document, the
// nutrition icons, the web catalogs (names in the caller's language) and the members' action
// icons the asset tool draws into the build's resources.
#include <filesystem>

#include "tools/build_paths/build_paths.hpp"

namespace zem::stand_in::data_files {

inline std::filesystem::path own() { return std::filesystem::path(build_paths::sourceDir()) / "tools/stand_in"; }
inline std::filesystem::path sqlDir() { return own() / "sql"; }
inline std::filesystem::path referenceFile() { return own() / "reference.json"; }
inline std::filesystem::path nutritionIconsDir() { return own() / "nutrition_icons"; }
inline std::filesystem::path webCatalogsDir() { return std::filesystem::path(build_paths::sourceDir()) / "i18n/web"; }
inline std::filesystem::path memberIconsDir() {
  return std::filesystem::path(build_paths::resourceDir()) / "assets/common/images/members";
}

}  // namespace zem::stand_in::data_files
