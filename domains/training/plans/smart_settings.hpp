#pragma once
// The smart plan's settings: the choices a generated week is made from (split, days per kind of
// workout, sets per exercise and per muscle group, allowed equipment), their defaults, the range
// every field is brought into and the weekly target each muscle group starts from. A record that
// the service's meta and the plans catalogue's muscle groups shape; changed in place.
#include "engine/json.hpp"

namespace zem::domains::training::plans::smart_settings {

inline constexpr double maxWeeklySets = 48;

// A fresh record: the defaults, `allowed_steps` from the meta's `default_allowed_steps` and every
// group's target derived from the weekly minimum.
Json make(const Json& meta, const Json& muscleGroups);

// The target of a muscle group for a weekly minimum: the minimum in 1..48 (8 when no number), half
// of it for the calves (index 9), at least 2.
double derivedTarget(const Json& muscleGroup, const Json& weeklyMinimum);

// Every field into its range, in order, so that `max_sets_ex` is held against the normalised
// `min_sets_ex`; a value that is no number takes the field's default.
void normalise(Json& settings, const Json& muscleGroups);

// Every group's target derived anew from the record's weekly minimum.
void refillTargets(Json& settings, const Json& muscleGroups);

// A group target as stored: the value in 1..48, the derived target when it is no number.
Json groupTarget(const Json& value, const Json& muscleGroup, const Json& weeklyMinimum);

}  // namespace zem::domains::training::plans::smart_settings
