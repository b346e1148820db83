#pragma once
// What the plans API answers beside the plans: the exercise catalogue of a user (the reference's
// exercises with their load vectors, and from the user's config whether each stands in a plan and
// its last session's best set), the exercise groups and the muscles with their groups.
#include <string>

#include "engine/json.hpp"

namespace zem::stand_in::plans_catalogue {

// The training reference the service knows (the same file /reference.json serves).
const Json& reference();

// plans: the user's plans as the API carries them; config: the user's training config.
Json exercises(const Json& plans, const Json& config);
Json groups();
Json muscleGroups();
Json muscles();

// The reference's caption of an exercise, else none.
const Json* caption(const std::string& key);

}  // namespace zem::stand_in::plans_catalogue
