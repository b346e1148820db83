/*
 * Derives a coach's flags from the athlete's settings; allows checks one flag of that same object,
 * so the two cannot disagree.
 */
#include "tools/stand_in/coach_rights.hpp"

#include "tools/stand_in/social_settings.hpp"

namespace zem::stand_in::coach_rights {

Json of(Database& db, std::int64_t athleteId) {
  const Json settings = social_settings::of(db, athleteId);
  // Any setting other than 1 becomes 0.
  auto shared = [&](const char* key) { return settings[key] == 1 ? 1 : 0; };
  return {{"can_view_graphs", 1},
          {"can_view_nutrition", shared("allow_trainer_nutrition_access")},
          {"can_view_week", 1},
          {"can_create_week", shared("allow_trainer_create_week_task")},
          {"can_edit_plan", shared("allow_trainer_edit_plan")}};
}

bool allows(Database& db, std::int64_t athleteId, const std::string& permission) {
  const Json rights = of(db, athleteId);
  // The contains test must come first, because indexing a const object cannot add a missing key.
  return rights.contains(permission) && rights[permission] == 1;
}

}  // namespace zem::stand_in::coach_rights
