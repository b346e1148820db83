#pragma once
// The settings file on disk: replaced so that the main file is never absent, read with
// recovery from the backup, and set aside when it cannot be decoded.
#include <optional>
#include <string>

#include "engine/files.hpp"

namespace zem::core::settings_file {

inline constexpr const char* temporarySuffix = ".tmp";
inline constexpr const char* backupSuffix = ".bak";
inline constexpr const char* corruptSuffix = ".corrupt.";

struct Stored {
  std::string path;  // the file that was read: the main file or its backup
  std::string text;
};

// The main file, or its backup when the main file cannot be read (a write that stopped midway).
std::optional<Stored> read(const std::string& path);

// Writes the text to the temporary file, keeps a copy of the current file as the backup while
// the temporary file takes the main name in one rename, then drops the backup.
engine::FileResult replace(const std::string& path, const std::string& text);

// Removes the temporary file and the backup first, then the file: a removal cut short never
// brings back an older text than the one it was removing.
void remove(const std::string& path);

// Renames the file to its name + ".corrupt." + the wall-clock time in whole seconds.
void setAside(const std::string& path);

}  // namespace zem::core::settings_file
