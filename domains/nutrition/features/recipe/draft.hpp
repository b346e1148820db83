#pragma once
// The recipe being edited, kept in a small file per key in the documents folder so that it
// outlives the run it was edited in. A save goes through "<file>.tmp", which takes the file's
// name only after it was written whole, so a failed write leaves the previous draft in place.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::nutrition::features::recipe::draft {

// "nutrition_recipe_draft_<key>.json"; no key is "default".
std::string fileName(const std::optional<std::string>& key);

// The stored object or array; nothing for a missing, unreadable or other file.
std::optional<Json> load(const std::optional<std::string>& key = std::nullopt);
// True once the value stands under the file's name.
bool save(const std::optional<std::string>& key, const Json& value);
void clear(const std::optional<std::string>& key = std::nullopt);

}  // namespace zem::domains::nutrition::features::recipe::draft
