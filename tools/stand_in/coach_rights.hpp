#pragma once
// What an athlete lets the coach who coaches them do, read from the athlete's own settings (the
// profile page's switches): the subject list shows these flags and every call made with the
// athlete cookie is checked against them, so what the list promises is what the calls allow.
#include <cstdint>
#include <string>

#include "engine/json.hpp"
#include "tools/stand_in/database.hpp"

namespace zem::stand_in::coach_rights {

// can_view_graphs, can_view_nutrition, can_view_week, can_create_week and can_edit_plan, each 0
// or 1. Charts and the current week are always open to the coach.
Json of(Database& db, std::int64_t athleteId);
// One of those flags; an unknown one is refused.
bool allows(Database& db, std::int64_t athleteId, const std::string& permission);

}  // namespace zem::stand_in::coach_rights
