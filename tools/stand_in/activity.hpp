#pragma once
// When each person last logged a training set, filled in the food diary and recorded a body
// weight: what the reminder status answers. Every set, diary and weight write records here.
#include <cstdint>
#include <string>

#include "tools/stand_in/database.hpp"

namespace zem::stand_in::activity {

// kind "training" takes a UTC time "YYYY-MM-DD HH:MM:SS", "nutrition" and "weight" a day
// "YYYY-MM-DD". A person's later entry wins; an earlier one changes nothing.
void record(Database& db, std::int64_t userId, const std::string& kind, const std::string& when);
// "YYYY-MM-DD HH:MM:SS" of a Unix time, in UTC.
std::string utcTime(std::int64_t seconds);

}  // namespace zem::stand_in::activity
