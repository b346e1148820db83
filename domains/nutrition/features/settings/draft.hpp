#pragma once
// The settings page's draft as records: filled from the three replies of a date, compared block
// by block with what was loaded or saved, and turned into the bodies of the energy and target
// calls. Three number texts stay apart on purpose: the energy fingerprint ("%.10g"), the dirty
// comparison (14 significant digits) and what a field shows (the screen's).
#include <array>
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::nutrition::features::settings::draft {

inline constexpr std::array<const char*, 2> weightKeys{"date", "weight_kg"};
inline constexpr std::array<const char*, 12> energyKeys{
    "sex_code",     "age_years",     "height_cm",  "body_fat_percent",           "activity_model_code",
    "daily_steps",  "goal_code",     "goal_percent", "strength_enabled",         "strength_sessions_per_week",
    "strength_duration_min", "strength_distribution_mode"};
inline constexpr std::array<const char*, 8> targetKeys{"calc_mode_code",     "protein_g_per_kg",   "fat_g_per_kg",
                                                       "carb_g_per_kg",      "protein_basis_code", "fat_basis_code",
                                                       "carb_basis_code",    "target_kcal"};

// A new draft for `date` from the data of a settings load ({weight, energy, targets}); the
// grams are the loaded ones, not yet recalculated.
Json fill(const Json& data, const std::string& date);
// The four revisions of a settings load, as `fill` reads them, in a record of their draft names.
Json revisions(const Json& data, const std::string& date);
// The weekday energy target of an energy reply (a load's, a calculation's or a save's).
std::optional<double> energyTargetOf(const Json& energyReply, const std::string& date);

std::string energyFingerprint(const Json& draft);
// The text two drafts' weight and target values are compared by.
std::string comparisonText(const Json& value);
template <std::size_t N>
bool differs(const Json& draft, const Json& baseline, const std::array<const char*, N>& keys) {
  for (const char* key : keys) {
    if (comparisonText(draft.value(key, Json())) != comparisonText(baseline.value(key, Json()))) return true;
  }
  return false;
}

// The eight target keys with the three grams.
Json targetSnapshot(const Json& draft);
// Every key of the list as `from` holds it; a key `from` lacks is removed from `to`.
template <std::size_t N>
void copyKeys(Json& to, const Json& from, const std::array<const char*, N>& keys) {
  for (const char* key : keys) {
    if (from.is_object() && from.contains(key)) {
      to[key] = from[key];
    } else {
      to.erase(key);
    }
  }
}
inline constexpr std::array<const char*, 11> snapshotKeys{
    "calc_mode_code",  "protein_g_per_kg", "fat_g_per_kg", "carb_g_per_kg", "protein_basis_code", "fat_basis_code",
    "carb_basis_code", "target_kcal",      "protein_g",    "fat_g",         "carb_g"};

Json energyPayload(const Json& draft);
Json profilePayload(const Json& draft);

}  // namespace zem::domains::nutrition::features::settings::draft
