/*
 * Answers whether a recipe version leads back to a given recipe, by a depth-first walk through the
 * version ids stored in each version's items_json. The same JSON column is unpacked here for the
 * reply that shows a recipe.
 */
#include "tools/stand_in/recipe_versions.hpp"

#include <string>

namespace zem::stand_in::recipe_versions {

namespace {

// Saved versions cannot name each other in a loop, but a bound keeps a bad row harmless.
constexpr int maxNesting = 8;

bool containsAt(Database& db, std::int64_t versionId, std::int64_t recipeId, int depth) {
  const Json version = db.queryOne("SELECT recipe_id, items_json FROM recipe_versions WHERE id = ?", {versionId});
  if (version.is_null()) return false;
  // Reaching depth 8 also answers true, so a chain that is too deep counts as containing the
  // recipe and is refused on save.
  if (version["recipe_id"] == recipeId || depth >= maxNesting) return true;
  // Parsing without exceptions yields a discarded value for broken text, which then fails the
  // array test.
  const Json items = Json::parse(version["items_json"].get<std::string>(), nullptr, false);
  if (!items.is_array()) return false;
  for (const auto& component : items) {
    const auto nested = component.find("source_recipe_version_id");
    if (component.value("source_code", "") == "recipe" && nested != component.end() && nested->is_number_integer() &&
        containsAt(db, nested->get<std::int64_t>(), recipeId, depth + 1)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Unlike the walk above, this parse throws when items_json is malformed.
Json recipeRecord(const Json& row) {
  return {{"id", row["id"]},
          {"revision", row["revision"]},
          {"name", row["name"]},
          {"version_id", row["version_id"]},
          {"version_no", row["version_no"]},
          {"output_mass_g", row["output_mass_g"]},
          {"items", Json::parse(row["items_json"].get<std::string>())}};
}

bool contains(Database& db, std::int64_t versionId, std::int64_t recipeId) {
  return containsAt(db, versionId, recipeId, 0);
}

}  // namespace zem::stand_in::recipe_versions
