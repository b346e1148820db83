/*
 * Turns the settings reply into the flat draft that the page edits, and the draft back into the
 * payloads of the energy and targets saves. `fill` supplies defaults for most missing values,
 * while the payloads leave out or zero what does not read as a number. The fingerprint and the
 * comparison text reduce values to text, so that equal inputs compare equal however they are
 * stored. Nothing here keeps state: each function works from its arguments, and the controller
 * decides when a draft becomes the baseline.
 */
#include "domains/nutrition/features/settings/draft.hpp"

#include <cstdio>

#include "domains/nutrition/features/settings/controller.hpp"
#include "src/util/ascii_case.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::settings::draft {

namespace {

using util::lenient_number::readDouble;

using util::json_member::member;

// A reply record's field under its name, else under the name in capitals.
const Json& field(const Json& record, const std::string& key) {
  const Json& named = member(record, key);
  if (!named.is_null()) return named;
  return member(record, util::ascii_case::upperCase(key));
}

Json numberOr(const Json& value, const Json& fallback) { return util::lenient_number::read(value).value_or(fallback); }

std::string textOr(const Json& value, const std::string& fallback) {
  return value.is_string() && !value.get<std::string>().empty() ? value.get<std::string>() : fallback;
}

// Accepts both forms of a week: a list, where day 1 is at index 0, and an object with the keys "1"
// to "7". A day past the end of a short list gives null.
Json weekEntry(const Json& week, int day) {
  if (week.is_array()) return day <= static_cast<int>(week.size()) ? week[day - 1] : Json();
  return member(week, std::to_string(day));
}

// Holds copies, so the records do not depend on the reply staying alive.
struct Records {
  Json weight, sex, settings, week, profile, target, exactTarget;
};

Records recordsOf(const Json& data) {
  const Json& energy = member(data, "energy");
  const Json& targets = member(data, "targets");
  return {member(member(data, "weight"), "weight"), member(energy, "sex"),     member(energy, "settings"),
          member(energy, "training_week"),          member(targets, "profile"), member(targets, "target"),
          member(targets, "exact_target")};
}

// Gives one text to values that mean the same: true and 1 both become "1", 62 and 62.0 both "62".
// Ten significant digits hide rounding noise, so 0.1 + 0.2 gives "0.3".
std::string fingerprintText(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (auto number = readDouble(value)) {
    std::array<char, 40> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.10g", *number);
    return buffer.data();
  }
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

Json revisions(const Json& data, const std::string& date) {
  const Records records = recordsOf(data);
  const Json& effectiveFrom = field(records.profile, "effective_from");
  // A profile in force since an earlier day is shown but is not this day's record. One effective
  // from 2024-03-01 with revision 5, opened for 2024-03-04, gives profile revision 0; opened for
  // 2024-03-01 it gives 5.
  const bool sameDate = !effectiveFrom.is_null() && util::text_form::of(effectiveFrom) == date;
  return {{"weight_revision", numberOr(field(records.weight, "write_revision"), 0)},
          {"energy_revision", numberOr(field(records.settings, "revision"), 0)},
          {"profile_revision", sameDate ? numberOr(field(records.profile, "revision"), 0) : Json(0)},
          {"target_revision", numberOr(field(records.exactTarget, "revision"), 0)}};
}

std::optional<double> energyTargetOf(const Json& energyReply, const std::string& date) {
  return controller::weekdayEnergyTarget(member(energyReply, "shadow_calculation_v4"),
                                         member(member(energyReply, "calculation"), "result"), date);
}

Json fill(const Json& data, const std::string& date) {
  const Records r = recordsOf(data);
  Json draft = {{"date", date}};
  draft["weight_kg"] = numberOr(field(r.weight, "weight_kg"), 75);

  draft["sex_code"] = textOr(field(r.sex, "sex_code"), "male");
  draft["age_years"] = numberOr(field(r.settings, "age_years"), 30);
  draft["height_cm"] = numberOr(field(r.settings, "height_cm"), 170);
  // Has no default: without a stored value the key is missing from the draft, and both payloads
  // leave it out too.
  if (auto fat = util::lenient_number::read(field(r.settings, "body_fat_percent"))) draft["body_fat_percent"] = *fat;
  draft["activity_model_code"] = textOr(field(r.settings, "activity_model_code"), "on_feet");
  draft["daily_steps"] = numberOr(field(r.settings, "daily_steps"), 8000);
  draft["goal_code"] = textOr(field(r.settings, "goal_code"), "maintain");
  draft["goal_percent"] = numberOr(field(r.settings, "goal_percent"), 0);
  // A missing or unreadable value compares unequal to 1 and so means off.
  draft["strength_enabled"] = readDouble(field(r.settings, "strength_enabled")) == 1.0;
  draft["strength_sessions_per_week"] = numberOr(field(r.settings, "strength_sessions_per_week"), 3);
  draft["strength_duration_min"] = numberOr(field(r.settings, "strength_duration_min"), 60);
  const Json& distribution = field(r.settings, "strength_distribution_mode");
  draft["strength_distribution_mode"] = distribution == "training_days" ? "training_days" : "uniform";
  draft["training_week"] = Json::array();
  for (int day = 1; day <= 7; ++day) draft["training_week"].push_back(numberOr(weekEntry(r.week, day), 0));

  const bool targetHasFields = r.target.is_object() && !r.target.empty();
  // Without a stored mode, an existing target opens in the macros mode, and a page with no target
  // starts in the automatic one.
  draft["calc_mode_code"] = textOr(field(r.profile, "calc_mode_code"), targetHasFields ? "macros" : "auto_energy");
  // Must come before the loop over the macros, since `basisWeight` reads the basis to choose
  // between lean and body weight.
  for (const char* basis : {"protein_basis_code", "fat_basis_code", "carb_basis_code"}) {
    draft[basis] = textOr(field(r.profile, basis), "body");
  }
  struct Fallback {
    const char* macro;
    double perKg;
  };
  for (const Fallback& macro : {Fallback{"protein", 2}, Fallback{"fat", 1}, Fallback{"carb", 3}}) {
    const std::string name = macro.macro;
    const Json grams = numberOr(field(r.target, "target_" + name + "_g"), Json());
    if (!grams.is_null()) draft[name + "_g"] = grams;
    if (auto perKg = util::lenient_number::read(field(r.profile, name + "_g_per_kg"))) {
      draft[name + "_g_per_kg"] = *perKg;
      continue;
    }
    // Over the macro's own basis, so that the recalculation gives the loaded grams back.
    const double basis = controller::basisWeight(draft, name);
    // With 150 g of protein on a body weight of 75 kg the result is 2 g per kg. Without grams, or
    // with a basis of 0 that would divide by zero, the macro's fallback is used.
    const bool derivable = !grams.is_null() && readDouble(draft["weight_kg"]) && basis > 0;
    draft[name + "_g_per_kg"] = derivable ? Json(grams.get<double>() / basis) : Json(macro.perKg);
  }
  // The first readable number wins, in the order typed input, profile target, stored target. A
  // stored 0 is a number too and ends the search.
  Json kcal = numberOr(field(r.profile, "target_kcal_input"), Json());
  if (kcal.is_null()) kcal = numberOr(field(r.profile, "target_kcal"), Json());
  if (kcal.is_null()) kcal = numberOr(field(r.target, "target_kcal"), 0);
  draft["target_kcal"] = kcal;

  const Json& sourceDate = field(r.profile, "weight_source_date");
  const Json& measuredOn = field(r.weight, "measured_on");
  draft["weight_source_date"] = textOr(sourceDate, textOr(measuredOn, date));
  draft.update(revisions(data, date));
  return draft;
}

// Joins the inputs in the fixed order of `energyKeys`, then the seven days. The days go through
// `weekEntry`, so a week kept as a list and one kept as an object give the same text.
std::string energyFingerprint(const Json& draft) {
  std::string fingerprint;
  for (const char* key : energyKeys) fingerprint += std::string(key) + "=" + fingerprintText(member(draft, key)) + ";";
  const Json& week = member(draft, "training_week");
  for (int day = 1; day <= 7; ++day) {
    fingerprint += "day" + std::to_string(day) + "=" + fingerprintText(weekEntry(week, day)) + ";";
  }
  return fingerprint;
}

// Null, false and empty text all give the empty text, so clearing a field that had no value is no
// change, while 0 gives "0" and is one. The number 75 and the typed text "75" compare equal.
std::string comparisonText(const Json& value) {
  if (value.is_null() || value == false) return {};
  if (value == true) return "true";
  if (value.is_number()) {
    std::array<char, 40> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.14g", value.get<double>());
    return buffer.data();
  }
  return value.is_string() ? value.get<std::string>() : value.dump();
}

Json targetSnapshot(const Json& draft) {
  Json snapshot = Json::object();
  copyKeys(snapshot, draft, snapshotKeys);
  return snapshot;
}

Json energyPayload(const Json& draft) {
  Json payload = {{"sex_code", member(draft, "sex_code")}};
  for (const char* key : {"age_years", "height_cm", "body_fat_percent", "daily_steps", "strength_sessions_per_week",
                          "strength_duration_min"}) {
    // An unreadable entry is left out of the request instead of being sent as text or as 0.
    if (auto number = util::lenient_number::read(member(draft, key))) payload[key] = *number;
  }
  payload["activity_code"] = "moderate";
  payload["activity_model_code"] = member(draft, "activity_model_code");
  payload["energy_model_version"] = 2;
  payload["strength_enabled"] = member(draft, "strength_enabled") == true ? 1 : 0;
  payload["strength_distribution_mode"] = member(draft, "strength_distribution_mode");
  Json week = Json::object();
  for (int day = 1; day <= 7; ++day) {
    // The draft keeps the week as a list, but the request carries an object with the keys "1" to
    // "7", in which an unreadable day counts as 0.
    week[std::to_string(day)] = numberOr(weekEntry(member(draft, "training_week"), day), 0);
  }
  payload["training_week"] = week;
  payload["goal_code"] = member(draft, "goal_code");
  payload["goal_percent"] = numberOr(member(draft, "goal_percent"), 0);
  return payload;
}

Json profilePayload(const Json& draft) {
  Json payload = {{"calc_mode_code", member(draft, "calc_mode_code")}};
  if (auto weight = util::lenient_number::read(member(draft, "weight_kg"))) payload["body_weight_kg"] = *weight;
  if (auto fat = util::lenient_number::read(member(draft, "body_fat_percent"))) payload["body_fat_percent"] = *fat;
  // The weight sent is the draft's own, so it is dated with the draft's date and not with the
  // loaded `weight_source_date`.
  payload["weight_source_date"] = member(draft, "date");
  // Only this mode takes the energy as the user's input, so in the others the value is not sent.
  if (member(draft, "calc_mode_code") == "calorie_budget") {
    payload["target_kcal_input"] = numberOr(member(draft, "target_kcal"), 0);
  }
  for (const char* macro : {"protein", "fat", "carb"}) {
    const std::string name = macro;
    payload[name + "_basis_code"] = textOr(member(draft, name + "_basis_code"), "body");
    // The grams themselves are not part of the payload; each macro travels as its basis and grams
    // per kilogram, which is why these must be current before the call.
    payload[name + "_g_per_kg"] = numberOr(member(draft, name + "_g_per_kg"), 0);
  }
  return payload;
}

}  // namespace zem::domains::nutrition::features::settings::draft
