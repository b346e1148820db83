#pragma once
// The nutrition targets of one date: the arithmetic the settings controller applies to its draft
// in place. Grams, grams per kilogram of the body or lean weight and the daily energy target are
// derived from each other by the calculation mode; carbohydrate fills what energy protein and fat
// leave in the energy modes. None of these make a request or keep state.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::nutrition::features::settings::controller {

// floor(value x 10^decimals + 0.5) / 10^decimals; a value that is not a number counts as 0.
double rounding(const Json& value, int decimals);

// 1 (Monday) to 7 of a "%Y-%m-%d" text, a day or month past its range rolling over into the next.
std::optional<int> weekdayNumber(const std::string& date);

// The day's entry of the weekly targets, else the calculation's target, else the weekly average.
std::optional<double> weekdayEnergyTarget(const Json& shadow, const Json& result, const std::string& date);

double bodyWeight(const Json& draft);
double leanWeight(const Json& draft);
// "protein", "fat" or "carb": the lean weight on the "lean" basis, else the body weight.
double basisWeight(const Json& draft, const std::string& macro);

void recalculateTargets(Json& draft, std::optional<double> energyTarget);
// After the user typed the macro's grams: the grams per kilogram follow them, unrounded.
void gramsEntered(Json& draft, const std::string& macro);
void applyGoalPreset(Json& draft);
// Under 19 there is no body fat, no daily steps and no strength training in the calculation.
void applyMinorAgeRule(Json& draft);

}  // namespace zem::domains::nutrition::features::settings::controller
