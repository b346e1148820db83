/*
 * Builds a catalog's path from checked segments, reads and parses the file on first request, and
 * keeps the outcome under that path. Returned pointers lead into the cache and hold until it is
 * cleared.
 */
#include "i18n/runtime/catalog_cache.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace zem::i18n::runtime {

namespace {

// Key parts and configured owners become path segments: anything but lower-case letters,
// digits and "_" could climb out of the catalog folders.
bool isSafeSegment(const std::string& segment) {
  return !segment.empty() && std::all_of(segment.begin(), segment.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<Json> readCatalog(const std::string& relativePath) {
  auto& files = engine::runtime().files();
  auto path = files.pathFor(relativePath, engine::Dir::resource);
  if (!path) return std::nullopt;
  auto read = files.read(*path);
  if (!read.ok) return std::nullopt;
  // With exceptions turned off, bad JSON yields a discarded value, which is neither object nor
  // array and so fails the check below.
  Json catalog = Json::parse(read.data, nullptr, false);
  // Lists serve the entity names read by position.
  if (!catalog.is_object() && !catalog.is_array()) return std::nullopt;
  return catalog;
}

}  // namespace

const Json* CatalogCache::mobile(const std::string& owner, const std::string& language, const std::string& ns) {
  return load({"mobile", owner, language, ns});
}

const Json* CatalogCache::web(const std::string& language, const std::string& ns) { return load({"web", language, ns}); }

const Json* CatalogCache::load(const std::vector<std::string>& segments) {
  if (!std::all_of(segments.begin(), segments.end(), isSafeSegment)) return nullptr;
  std::string relativePath = "i18n";
  // The segments "web", "de" and "muscle" give "i18n/web/de/muscle.json".
  for (const auto& segment : segments) relativePath += "/" + segment;
  relativePath += ".json";
  auto cached = catalogs_.find(relativePath);
  // A failed read is stored as an empty optional, so a missing file is not tried again on each
  // lookup. Map entries stay in place when others are added.
  if (cached == catalogs_.end()) cached = catalogs_.emplace(relativePath, readCatalog(relativePath)).first;
  return cached->second ? &*cached->second : nullptr;
}

}  // namespace zem::i18n::runtime
