#pragma once
// Strength results from the users' progress histories: a person's best estimated 1RM (Epley)
// and heaviest set per exercise with their ranks among the members who publish their ratings,
// and the two ratings of the last seven days (/top1pm.php, /topw.php).
#include <cstdint>
#include <string>

#include "engine/json.hpp"
#include "tools/stand_in/database.hpp"

namespace zem::stand_in::strength_results {

// The owner's rows for the public profile: for the owner themself, or when the owner publishes
// their ratings; an empty list otherwise. Exercise names are in the language.
Json rowsOf(Database& db, std::int64_t owner, std::int64_t viewer, const std::string& language);

}  // namespace zem::stand_in::strength_results
