/*
 * Replaces a file through a temporary one and keeps a backup during the swap, so that an
 * interrupted write leaves a readable text behind for read.
 */
#include "src/core/settings_file.hpp"

#include "engine/runtime.hpp"

namespace zem::core::settings_file {

std::optional<Stored> read(const std::string& path) {
  auto& files = engine::runtime().files();
  for (const std::string& candidate : {path, path + backupSuffix}) {
    auto result = files.read(candidate);
    if (result.ok) return Stored{candidate, std::move(result.data)};
  }
  return std::nullopt;
}

engine::FileResult replace(const std::string& path, const std::string& text) {
  auto& files = engine::runtime().files();
  const std::string temporary = path + temporarySuffix;
  const std::string backup = path + backupSuffix;

  // A failed write ends here, with the main file and any backup still untouched.
  auto written = files.write(temporary, text);
  if (!written.ok) return written;

  // A copy, not a rename: the main file keeps its name until the new one replaces it.
  files.remove(backup);
  if (auto previous = files.read(path); previous.ok) files.write(backup, previous.data);

  auto renamed = files.rename(temporary, path);
  if (!renamed.ok) return renamed;
  // Dropped only after the rename succeeded. A backup left behind would hold the older text, and
  // read would return it whenever the main file could not be read.
  files.remove(backup);
  return {true, {}, {}};
}

void remove(const std::string& path) {
  auto& files = engine::runtime().files();
  // The order matters: with the main file deleted first, a stop midway would let read find the
  // backup.
  files.remove(path + temporarySuffix);
  files.remove(path + backupSuffix);
  files.remove(path);
}

void setAside(const std::string& path) {
  auto seconds = engine::runtime().wallMs() / 1000;
  engine::runtime().files().rename(path, path + corruptSuffix + std::to_string(seconds));
}

}  // namespace zem::core::settings_file
