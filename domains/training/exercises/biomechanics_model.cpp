/*
 * Pure functions turn the lists of a load reply and the draft into slots, slider values, change
 * flags and words. Reads of a value go through `slotValue`, so a missing entry compares as 0 in
 * the filter and in both difference checks.
 */
#include "domains/training/exercises/biomechanics_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::exercises::biomechanics_model {

double slotValue(const Json& list, std::size_t slot) {
  if (!list.is_array() || slot >= list.size()) return 0;
  return util::lenient_number::readDouble(list[slot]).value_or(0);
}

std::vector<std::size_t> listedSlots(const Json& data, const std::string& kind, bool onlyNonzero) {
  const Json& rows = util::json_member::member(data, kind == "groups" ? "groups" : "muscles");
  const Json& effective = util::json_member::member(data, "effective");
  std::vector<std::size_t> slots;
  for (std::size_t slot = 0; rows.is_array() && slot < rows.size(); ++slot)
    if (!onlyNonzero || slotValue(effective, slot) > 0) slots.push_back(slot);
  return slots;
}

// With a track of 80, x = 33 gives 41.25, floored after adding 0.5 to 41, so 0.41; x = -10 is
// clamped to 0. The negated test also turns away a NaN length.
double sliderValue(double x, double trackLength) {
  if (!(trackLength > 0)) return 0;
  return std::clamp(std::floor(x / trackLength * 100 + 0.5) / 100, 0.0, 1.0);
}

bool draftChanged(const Json& draft, const Json& effective) {
  const std::size_t slots = draft.is_array() ? draft.size() : 0;
  // Only the draft's slots are compared, so a draft that is no array counts as unchanged.
  for (std::size_t slot = 0; slot < slots; ++slot)
    if (std::abs(slotValue(draft, slot) - slotValue(effective, slot)) > sameLoad) return true;
  return false;
}

bool differsFromSystem(const Json& draft, const Json& system, std::size_t slot) {
  return std::abs(slotValue(draft, slot) - slotValue(system, slot)) > sameLoad;
}

const char* levelKey(double value) {
  // Negative and NaN values land here too; each later bound belongs to the level above it, so 0.4
  // is already strong.
  if (!(value > 0)) return "exercise_editor.biomechanics_level_0";
  if (value < 0.4) return "exercise_editor.biomechanics_level_weak";
  if (value < 0.7) return "exercise_editor.biomechanics_level_strong";
  if (value < 1) return "exercise_editor.biomechanics_level_working";
  return "exercise_editor.biomechanics_level_failure";
}

std::string valueText(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace zem::domains::training::exercises::biomechanics_model
