#pragma once
// The daily target a user's target profile and energy settings give a date, as the diary shows
// it: empty when no profile is in force.
#include <cstdint>
#include <string>

#include "engine/json.hpp"
#include "tools/stand_in/call.hpp"

namespace zem::stand_in::nutrition_targets {

Json targetOn(Call& call, std::int64_t user, const std::string& date);

}  // namespace zem::stand_in::nutrition_targets
