/*
 * Turns a resource file into a checked JSON object in three steps: locate and read the text, parse
 * it, then test the required fields and the id. Each step throws an Error naming the path, so a
 * caller gets either a usable manifest or an exception, never a partial result.
 */
#include "src/core/manifest_loader.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/util/text_form.hpp"

namespace zem::core::manifest_loader {

namespace {

constexpr const char* requiredFields[] = {"id", "display_name", "package_android", "version_name"};

std::string readText(const std::string& path) {
  auto& files = engine::runtime().files();
  auto fullPath = files.pathFor(path, engine::Dir::resource);
  if (!fullPath) throw Error("Cannot read app manifest " + path + ": resource_not_found");
  auto read = files.read(*fullPath);
  if (!read.ok) {
    throw Error("Cannot read app manifest " + path + ": " + (read.error.empty() ? "resource_open_failed" : read.error));
  }
  return read.data;
}

Json decode(const std::string& path, const std::string& text) {
  Json manifest;
  try {
    manifest = Json::parse(text);
  } catch (const Json::exception& error) {
    throw Error("Cannot decode app manifest " + path + ": " + error.what());
  }
  // A bare array, string or number is valid JSON, but the field lookups in load need an object.
  if (!manifest.is_object()) throw Error("Cannot decode app manifest " + path + ": not a JSON object");
  return manifest;
}

}  // namespace

Json load(const std::string& path, const std::optional<std::string>& expectedId) {
  Json manifest = decode(path, readText(path));
  for (const char* field : requiredFields) {
    auto value = manifest.find(field);
    // Absent, null and "" all count as missing. Other types pass, so a numeric version_name is not
    // rejected here.
    if (value == manifest.end() || value->is_null() || *value == "") {
      throw Error("App manifest " + path + " misses " + field);
    }
  }
  const Json& id = manifest["id"];
  // The comparison is between JSON values: a numeric id 5 does not match an expected "5". Without
  // an expected id any present id is accepted.
  if (expectedId && id != *expectedId) {
    throw Error("App manifest id mismatch: expected " + *expectedId + ", got " + util::text_form::of(id));
  }
  return manifest;
}

}  // namespace zem::core::manifest_loader
