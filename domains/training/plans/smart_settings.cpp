/*
 * Builds the settings record and repairs one of any shape, so that readers find each field present
 * and in range. A fresh record starts from fixed defaults, while an existing one keeps whatever
 * numbers it has, clamped. In both cases the weekly minimum must be settled before the group
 * targets, because a target without a number of its own is derived from it.
 */
#include "domains/training/plans/smart_settings.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::plans::smart_settings {

namespace {

using util::record_fields::field;

constexpr double calvesIndex = 9;
constexpr double minCalvesTarget = 2;

// `fallback` is clamped like a given value, so it may lie below a low end that was raised.
struct Range {
  const char* key;
  double fallback, low, high;
};

// In the order they are normalised; `max_sets_ex` starts at the normalised `min_sets_ex`.
constexpr Range dayRanges[] = {{"full_days", 3, 1, 5},  {"upper_days", 2, 1, 3}, {"lower_days", 2, 1, 3},
                               {"pull_days", 1, 1, 2},  {"push_days", 1, 1, 2},  {"legs_days", 1, 1, 2}};
constexpr Range minSetsPerExercise = {"min_sets_ex", 2, 1, 6};
constexpr Range maxSetsPerExercise = {"max_sets_ex", 3, 1, 6};
constexpr Range weeklyMinimum = {"min_sets_week", 8, 1, maxWeeklySets};

// A finite number, else none: NaN and infinity are no number here.
std::optional<double> numberOf(const Json& value) {
  auto number = util::lenient_number::readDouble(value);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

// Whole numbers are stored as integers, so 8.0 goes into the record as 8 while 2.5 stays a
// fraction. The 1e15 bound keeps the cast within what an int64 holds.
Json numberJson(double value) {
  if (std::floor(value) == value && std::abs(value) < 1e15) return static_cast<std::int64_t>(value);
  return value;
}

double clamped(const Json& value, double fallback, double low, double high) {
  return std::clamp(numberOf(value).value_or(fallback), low, high);
}

// `low` is passed separately because the lower end of one field depends on another field.
void bring(Json& settings, const Range& range, double low) {
  settings[range.key] = numberJson(clamped(field(settings, range.key), range.fallback, low, range.high));
}

}  // namespace

double derivedTarget(const Json& muscleGroup, const Json& minimum) {
  double target = clamped(minimum, weeklyMinimum.fallback, weeklyMinimum.low, weeklyMinimum.high);
  // Halves are rounded down before the lower bound applies: a minimum of 9 gives 4, and 3 gives 1,
  // which is raised to 2.
  if (numberOf(field(muscleGroup, "index")) == calvesIndex) target = std::max(minCalvesTarget, std::floor(target / 2));
  return target;
}

Json groupTarget(const Json& value, const Json& muscleGroup, const Json& minimum) {
  // A stored number is only clamped, never halved: 60 becomes 48 for the calves as for other
  // groups.
  double target = numberOf(value).value_or(derivedTarget(muscleGroup, minimum));
  return numberJson(std::clamp(target, 1.0, maxWeeklySets));
}

void refillTargets(Json& settings, const Json& muscleGroups) {
  Json targets = Json::array();
  if (muscleGroups.is_array()) {
    for (const Json& group : muscleGroups) {
      targets.push_back(numberJson(derivedTarget(group, field(settings, weeklyMinimum.key))));
    }
  }
  settings["group_targets"] = std::move(targets);
}

Json make(const Json& meta, const Json& muscleGroups) {
  const Json& steps = field(meta, "default_allowed_steps");
  Json settings = {{"split", "full"},
                   {"full_days", 3},
                   {"upper_days", 2},
                   {"lower_days", 2},
                   {"pull_days", 1},
                   {"push_days", 1},
                   {"legs_days", 1},
                   {"min_sets_ex", 2},
                   {"max_sets_ex", 3},
                   {"min_sets_week", 8},
                   {"per_group", false},
                   {"group_targets", Json::array()},
                   {"allowed_steps", steps.is_array() ? steps : Json::array()}};
  // Reads `min_sets_week` from the record just built, so it has to come after it: 8 for a group, 4
  // for the calves.
  refillTargets(settings, muscleGroups);
  return settings;
}

void normalise(Json& settings, const Json& muscleGroups) {
  if (!settings.is_object()) settings = Json::object();
  for (const Range& range : dayRanges) bring(settings, range, range.low);
  bring(settings, minSetsPerExercise, minSetsPerExercise.low);
  // With `min_sets_ex` at 5 and no `max_sets_ex`, the default 3 is raised to 5. The low end cannot
  // pass the high one, since both fields stop at 6.
  bring(settings, maxSetsPerExercise, settings[minSetsPerExercise.key].get<double>());
  bring(settings, weeklyMinimum, weeklyMinimum.low);
  settings["per_group"] = field(settings, "per_group") == true;
  const Json& stored = field(settings, "group_targets");
  Json targets = Json::array();
  // Without a list of groups the stored targets give way to an empty list.
  if (muscleGroups.is_array()) {
    for (std::size_t i = 0; i < muscleGroups.size(); ++i) {
      // Targets belong to groups by position: a list that is too short is filled up with derived
      // targets, and surplus entries are dropped.
      Json value = stored.is_array() && i < stored.size() ? stored[i] : Json();
      targets.push_back(groupTarget(value, muscleGroups[i], settings[weeklyMinimum.key]));
    }
  }
  settings["group_targets"] = std::move(targets);
  if (!field(settings, "allowed_steps").is_array()) settings["allowed_steps"] = Json::array();
}

}  // namespace zem::domains::training::plans::smart_settings
