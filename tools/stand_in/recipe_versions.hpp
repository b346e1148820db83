#pragma once
// A user's recipe as it is read back, and which recipe versions name which: a recipe may not be
// made of a version that is, or holds at any depth, the recipe itself.
#include <cstdint>

#include "engine/json.hpp"
#include "tools/stand_in/database.hpp"

namespace zem::stand_in::recipe_versions {

// The stored recipe row with its current version and components.
Json recipeRecord(const Json& row);

// True when the version belongs to the recipe or one of its components' versions does.
bool contains(Database& db, std::int64_t versionId, std::int64_t recipeId);

}  // namespace zem::stand_in::recipe_versions
