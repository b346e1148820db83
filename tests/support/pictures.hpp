#pragma once
// Where the painting tests leave the pictures they draw for a look: one folder in the build
// tree (which git ignores), whatever folder the test program was started from.
#include <QString>

#include <filesystem>
#include <string>

#include "tools/build_paths/build_paths.hpp"

namespace zem::testing {

// The path of `file` in the pictures folder, its parent folders made.
inline std::filesystem::path picturePath(const std::string& file) {
  const std::filesystem::path path = std::filesystem::path(zem::build_paths::pictureDir()) / file;
  std::filesystem::create_directories(path.parent_path());
  return path;
}

inline QString picturePathText(const std::string& file) { return QString::fromStdString(picturePath(file).string()); }

}  // namespace zem::testing
