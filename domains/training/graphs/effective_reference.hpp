#pragma once
// The exercises, weight steps and exercise maps the progress charts work with: the training
// reference merged with what the viewed user's configuration adds or overrides. The result is a
// document shaped like the reference (`EXERCISES`, `STEPS`, `STEPS_CAPT`, `MUSCLES_EXERCISES`,
// `EXERCISES_GROUP_USED`, `PULL_PUSH_LEGS`) plus `EXERCISE_MAP` (name -> the exercise record of
// `EXERCISES`), `EXERCISE_SOURCE` (name -> "system", "system_override", "custom" or
// "legacy_system_snapshot") and `diagnostics` (what had to be dropped or ignored, in the order it
// arose; never shown to the user), so the load charts read it as they read the reference.
// Pure: every value is a copy, so later writes into the configuration leave it as it was, and
// malformed parts are skipped with a diagnostic rather than raised.
#include <array>
#include <string_view>

#include "engine/json.hpp"

namespace zem::domains::training::graphs::effective_reference {

// The only exercise fields an override of a reference exercise may change.
inline constexpr std::array<std::string_view, 2> OVERRIDE_FIELDS = {"reps", "steps"};

// Arguments that are not records count as empty records.
Json build(const Json& reference, const Json& cfg);

}  // namespace zem::domains::training::graphs::effective_reference
