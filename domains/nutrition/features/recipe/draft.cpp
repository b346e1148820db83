/*
 * Stores one draft per key as JSON in the documents directory; load, save and clear find it
 * through pathOf, so they agree on the file.
 */
#include "domains/nutrition/features/recipe/draft.hpp"

#include "engine/runtime.hpp"

namespace zem::domains::nutrition::features::recipe::draft {

namespace {

std::string pathOf(const std::optional<std::string>& key) {
  return engine::runtime().files().pathFor(fileName(key), engine::Dir::documents).value_or(fileName(key));
}

}  // namespace

std::string fileName(const std::optional<std::string>& key) {
  return "nutrition_recipe_draft_" + key.value_or("default") + ".json";
}

std::optional<Json> load(const std::optional<std::string>& key) {
  auto read = engine::runtime().files().read(pathOf(key));
  if (!read.ok) return std::nullopt;
  // Exceptions are off, so broken text comes back as a discarded value; a bare number or string is
  // turned down too.
  Json value = Json::parse(read.data, nullptr, false);
  if (value.is_discarded() || !value.is_structured()) return std::nullopt;
  return value;
}

bool save(const std::optional<std::string>& key, const Json& value) {
  auto& files = engine::runtime().files();
  const std::string path = pathOf(key), temporary = path + ".tmp";
  // Bytes that are not valid UTF-8 become replacement characters instead of making dump throw.
  if (!files.write(temporary, value.dump(-1, ' ', false, Json::error_handler_t::replace)).ok) return false;
  return files.rename(temporary, path).ok;
}

void clear(const std::optional<std::string>& key) { engine::runtime().files().remove(pathOf(key)); }

}  // namespace zem::domains::nutrition::features::recipe::draft
