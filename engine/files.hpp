#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/color.hpp"

namespace engine {

struct FileResult {
  bool ok = false;
  std::string data;   // read: the bytes
  std::string error;  // failure: a short reason
};

// The app's directories and plain file operations over std::filesystem. Backends choose the
// directories; the test backend makes chosen operations fail.
class Files {
 public:
  struct Roots {
    std::string documents, caches, temporary, resource;
  };
  explicit Files(Roots roots);
  virtual ~Files() = default;

  const Roots& roots() const { return roots_; }
  std::string directory(Dir dir) const;
  // The full path of a name in a directory; for the read-only resource folder, nullopt when the
  // file does not exist there. A packaged file once found is remembered: a screen names the same
  // pictures at every redraw, and checking the disk each time was a large part of it.
  std::optional<std::string> pathFor(const std::string& name, Dir dir) const;

  virtual FileResult read(const std::string& path);
  virtual FileResult readPrefix(const std::string& path, std::size_t maxBytes);
  // Writes the whole content; done only when it was flushed and the file closed without error.
  virtual FileResult write(const std::string& path, const std::string& data);
  virtual FileResult rename(const std::string& from, const std::string& to);
  virtual FileResult remove(const std::string& path);
  virtual FileResult makeDirectories(const std::string& path);
  // Readable and writable by the owner only.
  virtual FileResult restrictToOwner(const std::string& path);
  bool exists(const std::string& path) const;
  std::optional<std::uintmax_t> size(const std::string& path) const;
  std::vector<std::string> list(const std::string& directory) const;

 private:
  Roots roots_;
  // Only files found are kept, so one added later is still found.
  mutable std::unordered_map<std::string, std::string> foundResources_;
};

}  // namespace engine
