/*
 * Turns names into full paths under the app's four directories and wraps streams and
 * std::filesystem so that ordinary failures come back as values with a short reason. Reads and
 * writes are binary and handle whole strings. The path lookup for packaged files goes through a
 * cache, while the other operations take a full path and go straight to the disk.
 */
#include "engine/files.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

Files::Files(Roots roots) : roots_(std::move(roots)) {}

std::string Files::directory(Dir dir) const {
  switch (dir) {
    case Dir::documents: return roots_.documents;
    case Dir::caches: return roots_.caches;
    case Dir::temporary: return roots_.temporary;
    case Dir::resource: return roots_.resource;
  }
  return {};
}

// Outside the resource folder the joined path is returned whether or not the file exists, so it
// can name a file about to be written. A directory without a configured root gives nullopt.
std::optional<std::string> Files::pathFor(const std::string& name, Dir dir) const {
  if (dir == Dir::resource) {
    if (auto found = foundResources_.find(name); found != foundResources_.end()) return found->second;
  }
  std::string base = directory(dir);
  if (base.empty()) return std::nullopt;
  std::string path = (fs::path(base) / name).string();
  if (dir != Dir::resource) return path;
  if (!exists(path)) return std::nullopt;
  return foundResources_.emplace(name, std::move(path)).first->second;
}

FileResult Files::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, {}, "cannot open " + fs::path(path).filename().string()};
  // istream::read reports a failing read (a directory, say) as badbit where the stream
  // buffer's iterators would throw.
  std::string data;
  // The last read usually comes up short and fails, so gcount decides whether its bytes are still
  // appended. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return {false, {}, "read failed"};
  return {true, std::move(data), {}};
}

FileResult Files::readPrefix(const std::string& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, {}, "cannot open " + fs::path(path).filename().string()};
  // The buffer starts at the full limit and is cut to what arrived. A file shorter than maxBytes
  // is no error, since reaching the end does not set badbit.
  std::string data(maxBytes, '\0');
  in.read(data.data(), static_cast<std::streamsize>(maxBytes));
  if (in.bad()) return {false, {}, "read failed"};
  data.resize(static_cast<std::size_t>(in.gcount()));
  return {true, std::move(data), {}};
}

FileResult Files::write(const std::string& path, const std::string& data) {
  // Truncation happens on opening, so the old content is already gone if a later step fails.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return {false, {}, "cannot open " + fs::path(path).filename().string() + " for writing"};
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // Some failures (a full disk, a lost share) only show when the file is closed.
  out.close();
  if (!out) return {false, {}, "write failed"};
  return {true, {}, {}};
}

FileResult Files::rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return {false, {}, ec.message()};
  return {true, {}, {}};
}

FileResult Files::remove(const std::string& path) {
  std::error_code ec;
  // fs::remove answers false without an error code when nothing was there, so a missing file
  // counts as a failure.
  if (!fs::remove(path, ec) || ec) return {false, {}, ec ? ec.message() : "no such file"};
  return {true, {}, {}};
}

FileResult Files::makeDirectories(const std::string& path) {
  std::error_code ec;
  // The return value is false for a directory that already exists, so only the error code is
  // checked and that case succeeds.
  fs::create_directories(path, ec);
  if (ec) return {false, {}, ec.message()};
  return {true, {}, {}};
}

FileResult Files::restrictToOwner(const std::string& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  if (ec) return {false, {}, ec.message()};
  return {true, {}, {}};
}

bool Files::exists(const std::string& path) const {
  std::error_code ec;
  // A path that cannot be checked counts as not existing.
  return fs::exists(path, ec);
}

std::optional<std::uintmax_t> Files::size(const std::string& path) const {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::vector<std::string> Files::list(const std::string& directory) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(directory, ec)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order; sorting makes the result repeatable. A directory
  // that cannot be opened gives an empty list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
