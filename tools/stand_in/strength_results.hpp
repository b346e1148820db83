#pragma once
// Strength results from the users' progress histories: a person's best estimated 1RM (Epley)
// and heaviest set per exercise with their ranks among the members who publish their ratings,
// and the two ratings of the last seven days (/top1pm.php, /topw.php).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "tools/stand_in/database.hpp"

namespace zem::stand_in::strength_results {

// The owner's rows for the public profile: for the owner themself, or when the owner publishes
// their ratings; an empty list otherwise. Exercise names are in the language.
Json rowsOf(Database& db, std::int64_t owner, std::int64_t viewer, const std::string& language);

// The set of a user's whole history with the best estimated 1RM of one exercise, the one the
// own results row shows; none without a set of it.
struct BestSet {
  double rep = 0, weight = 0, oneRm = 0;  // oneRm with one decimal
  std::int64_t time = 0;                 // of its session; 0 when the session has none
};
std::optional<BestSet> bestSetOf(Database& db, std::int64_t user, const std::string& exercise);

// A value with one decimal, a trailing ".0" cut, as the results show it.
std::string numberText(double value);

}  // namespace zem::stand_in::strength_results
