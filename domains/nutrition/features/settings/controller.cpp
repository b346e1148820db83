/*
 * Keeps the dependent numbers of a settings draft in step and finds the energy target that applies
 * on a date. Every function works on the JSON it is given and holds no state. Grams and grams per
 * kg describe the same target through a basis weight, and recalculateTargets treats the per-kg
 * value as the source. Typed grams must therefore pass through gramsEntered first, and changes to
 * weight, body fat or age must be in the draft before the recalculation.
 */
#include "domains/nutrition/features/settings/controller.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <regex>

#include "src/util/decimal_rounding.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::settings::controller {

namespace {

using util::lenient_number::readDouble;

struct Macro {
  const char* name;
  const char* grams;
  const char* perKg;
  const char* basis;
};

constexpr std::array<Macro, 3> macros{{{"protein", "protein_g", "protein_g_per_kg", "protein_basis_code"},
                                       {"fat", "fat_g", "fat_g_per_kg", "fat_basis_code"},
                                       {"carb", "carb_g", "carb_g_per_kg", "carb_basis_code"}}};
// Bound by position, so carbohydrate has to stay third in the table.
constexpr const Macro& carb = macros[2];

using util::json_member::member;

double numberOr0(const Json& value) { return readDouble(value).value_or(0); }

const Macro* macroNamed(const std::string& name) {
  for (const auto& macro : macros) {
    if (name == macro.name) return &macro;
  }
  return nullptr;
}

// Only the code "lean" selects lean weight; a missing or different code means body weight.
double basisWeightOf(const Json& draft, const Macro& macro) {
  return member(draft, macro.basis) == "lean" ? leanWeight(draft) : bodyWeight(draft);
}

void store(Json& draft, const char* key, double value) { draft[key] = util::decimal_rounding::jsonNumber(value); }

std::string modeOf(const Json& draft) {
  const Json& mode = member(draft, "calc_mode_code");
  return mode.is_string() ? mode.get<std::string>() : std::string();
}

}  // namespace

// Rounds halves upwards, also below zero: with 0 decimals 2.5 gives 3 and -2.5 gives -2. A value
// that is no number counts as 0.
double rounding(const Json& value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::floor(numberOr0(value) * scale + 0.5) / scale;
}

std::optional<int> weekdayNumber(const std::string& date) {
  static const std::regex form("^(\\d{4})-(\\d{2})-(\\d{2})$");
  std::smatch match;
  if (!std::regex_match(date, match, form)) return std::nullopt;
  namespace chrono = std::chrono;
  // Month 00 or 13 carries into the year and day 00 or 31 into the months around it.
  const int months = std::stoi(match[1]) * 12 + std::stoi(match[2]) - 1;
  // Plain integer division would cut towards zero. Month 00 of year 0000 makes months -1, which
  // has to land in year -1 as December.
  const int year = months >= 0 ? months / 12 : -((11 - months) / 12);
  const auto first = chrono::year{year} / chrono::month{static_cast<unsigned>(months - year * 12 + 1)} / 1;
  // Counting days from the first of the month accepts dates that don't exist: 2024-02-31 is 1
  // February plus 30 days, 2 March, a Saturday, so the result is 6.
  const chrono::sys_days day = chrono::sys_days{first} + chrono::days{std::stoi(match[3]) - 1};
  return static_cast<int>(chrono::weekday{day}.iso_encoding());
}

// Tries the weekday's own target, then the result's target, then the daily average. A malformed
// date or an unreadable entry just moves on to the next source, and the answer is empty when none
// reads as a number.
std::optional<double> weekdayEnergyTarget(const Json& shadow, const Json& result, const std::string& date) {
  const Json& daily = member(shadow, "daily_targets");
  if (auto n = weekdayNumber(date); n && !daily.is_null()) {
    const Json* entry = nullptr;
    // Weekdays run from 1 for Monday to 7 for Sunday, hence the -1. A list too short for the day
    // leaves entry null; an object is looked up by the keys "1" to "7" instead.
    if (daily.is_array() && static_cast<std::size_t>(*n) <= daily.size()) entry = &daily[*n - 1];
    if (daily.is_object()) entry = &member(daily, std::to_string(*n).c_str());
    if (entry) {
      if (auto kcal = readDouble(member(*entry, "target_kcal"))) return kcal;
    }
  }
  if (auto kcal = readDouble(member(result, "target_kcal"))) return kcal;
  return readDouble(member(shadow, "target_daily_average_kcal"));
}

double bodyWeight(const Json& draft) { return numberOr0(member(draft, "weight_kg")); }

// 80 kg at 25 percent body fat gives 60. Without a readable percentage the full body weight is
// used.
double leanWeight(const Json& draft) {
  const double body = bodyWeight(draft);
  auto fat = readDouble(member(draft, "body_fat_percent"));
  return fat ? body * (1 - *fat / 100) : body;
}

double basisWeight(const Json& draft, const std::string& macro) {
  const Macro* found = macroNamed(macro);
  return found ? basisWeightOf(draft, *found) : bodyWeight(draft);
}

void recalculateTargets(Json& draft, std::optional<double> energyTarget) {
  for (const auto& macro : macros) {
    const double perKg = numberOr0(member(draft, macro.perKg));
    // The grams come from the per-kg value before it is rounded. At 70 kg, 150 g entered is
    // 2.142857 per kg and gives 150 again, while 2.14 would give 149.8.
    store(draft, macro.grams, rounding(perKg * basisWeightOf(draft, macro), 1));
    store(draft, macro.perKg, rounding(perKg, 2));
  }
  const std::string mode = modeOf(draft);
  if (mode == "auto_energy" && energyTarget) store(draft, "target_kcal", *energyTarget);
  // Carbohydrate takes the energy left over, replacing what the loop stored. A target of 2000 kcal
  // with 150 g protein and 60 g fat leaves 860 kcal, so 215 g. When protein and fat already exceed
  // the target it becomes 0, not negative.
  if (mode == "auto_energy" || mode == "calorie_budget") {
    const double rest = numberOr0(member(draft, "target_kcal")) - 4 * numberOr0(member(draft, "protein_g")) -
                        9 * numberOr0(member(draft, "fat_g"));
    const double grams = rounding(std::max(0.0, rest / 4), 1);
    store(draft, carb.grams, grams);
    const double basis = basisWeightOf(draft, carb);
    store(draft, carb.perKg, basis > 0 ? rounding(grams / basis, 2) : 0.0);
  } else if (mode == "macros") {
    // Here energy follows from the macros: 150, 60 and 200 g give 600 + 540 + 800 = 1940 kcal. In
    // any mode other than these three the stored target stays as it was.
    const double kcal = 4 * numberOr0(member(draft, "protein_g")) + 9 * numberOr0(member(draft, "fat_g")) +
                        4 * numberOr0(member(draft, "carb_g"));
    store(draft, "target_kcal", rounding(kcal, 0));
  }
}

void gramsEntered(Json& draft, const std::string& macro) {
  const Macro* found = macroNamed(macro);
  if (!found) return;
  const double basis = basisWeightOf(draft, *found);
  // Left unrounded on purpose for recalculateTargets, which reads it next. With no basis weight
  // the old per-kg value stays.
  if (basis > 0) draft[found->perKg] = numberOr0(member(draft, found->grams)) / basis;
}

void applyGoalPreset(Json& draft) {
  const Json& goal = member(draft, "goal_code");
  // A goal other than the three below, or none, resets the percentage to 0. The number carries no
  // sign, so cut and gain differ in direction only through the goal code.
  double percent = 0;
  if (goal == "cut") percent = 15;
  if (goal == "gain" || goal == "recomposition") percent = 10;
  store(draft, "goal_percent", percent);
}

void applyMinorAgeRule(Json& draft) {
  auto age = readDouble(member(draft, "age_years"));
  // An unknown age changes nothing, and 19 itself is already outside the rule.
  if (!age || *age >= 19 || !draft.is_object()) return;
  // With the percentage gone, leanWeight falls back to body weight, so targets on a lean basis
  // change at the next recalculation.
  draft.erase("body_fat_percent");
  draft.erase("daily_steps");
  draft["strength_enabled"] = false;
}

}  // namespace zem::domains::nutrition::features::settings::controller
