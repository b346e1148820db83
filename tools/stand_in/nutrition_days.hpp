#pragma once
// The stored diary days as the day and history endpoints share them.
#include <cstdint>
#include <string>

#include "engine/json.hpp"
#include "tools/stand_in/call.hpp"

namespace zem::stand_in::endpoints {

// {active_log_date} of this request.
Json dayClock(Call& call);
// The whole day as get answers it; a day never stored is an empty draft at revision 0.
Json diaryPayload(Call& call, std::int64_t user, const std::string& date);
// Stores the day record's sections and items in place of the user's day, at the next revision.
void replaceDay(Call& call, std::int64_t user, const std::string& date, const std::string& status, const Json& day);

}  // namespace zem::stand_in::endpoints
