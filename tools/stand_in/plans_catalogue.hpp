#pragma once
// What the plans API answers beside the plans: the exercise catalogue of a user (the reference's
// exercises with their load vectors, and from the user's config whether each stands in a plan and
// its last session's best set), the exercise groups and the muscles with their groups.
#include <string>

#include "engine/json.hpp"

namespace zem::stand_in::plans_catalogue {

// The training reference the service knows (the same file /reference.json serves).
const Json& reference();
// The same with its names (exercise captions, range captions, muscles and muscle groups) in a
// language, where the web catalogs hold them, else as the reference has them.
const Json& reference(const std::string& language);

// plans: the user's plans as the API carries them; config: the user's training config.
Json exercises(const Json& plans, const Json& config, const std::string& language);
Json groups();
Json muscleGroups(const std::string& language);
Json muscles(const std::string& language);

// The reference's caption of an exercise, else none: whether the service knows the exercise.
const Json* caption(const std::string& key);
// The name of an exercise in a language: its catalog name, else the reference's caption, else
// the key itself.
std::string nameOf(const std::string& key, const std::string& language);

}  // namespace zem::stand_in::plans_catalogue
