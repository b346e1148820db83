#pragma once
// A person's social settings (the profile page's switches): known keys with their defaults,
// stored per user only where they differ from nothing at all (table social_settings).
#include <cstdint>

#include "engine/json.hpp"
#include "tools/stand_in/database.hpp"

namespace zem::stand_in::social_settings {

// Every known key with its value, 0 or 1, for the user.
Json of(Database& db, std::int64_t userId);
bool isEnabled(Database& db, std::int64_t userId, const char* key);

}  // namespace zem::stand_in::social_settings
