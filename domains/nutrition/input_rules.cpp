/*
 * Turns a field key into the record of rules that the input dialog works by. `forField` fills the
 * range from `limitsOf` for every key, and for the four macros adds labels, error texts and two
 * callbacks. The dialog gets `macroValidator` to judge an entry and `summaryValue` for the energy;
 * both read stored values through `readNumber`, so a comma works as the decimal point in either.
 */
#include "domains/nutrition/input_rules.hpp"

#include <algorithm>
#include <map>

#include "i18n/runtime/message_lookup.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::input_rules {

namespace {

using ui::controls::input_modal::PartVerdict;

// The table below fills these by position, so the field order matters: {3, 70, false, true} means
// 3 to 70, fractions accepted, empty accepted. Without `max` there is no upper bound.
struct Limits {
  double min = 0;
  std::optional<double> max;
  bool integer = false;
  bool allowEmpty = false;
};

constexpr double largeMass = 999999999.999;
constexpr double macroMax = 100;
constexpr double macroSumTolerance = 0.0001;

const std::map<std::string, Limits>& limitTable() {
  static const std::map<std::string, Limits> table = {
      {"mass_g", {0, largeMass}},
      {"default_portion_g", {0.001, largeMass}},
      {"output_mass_g", {0.001, largeMass}},
      {"weight_kg", {0.001, 999.999}},
      {"age_years", {6, 100, true}},
      {"height_cm", {100, 250}},
      {"body_fat_percent", {3, 70, false, true}},
      {"daily_steps", {0, 100000, true}},
      {"strength_sessions_per_week", {1, 14, true}},
      {"strength_duration_min", {1, 240, true}},
      {"target_kcal", {0, 100000, true}},
      {"protein_g", {0, 100000}},
      {"fat_g", {0, 100000}},
      {"carb_g", {0, 100000}},
      {"protein_g_per_kg", {0, 100}},
      {"fat_g_per_kg", {0, 100}},
      {"carb_g_per_kg", {0, 100}},
  };
  return table;
}

// Macros are answered before the table and are not listed in it. A key found in neither place gets
// the defaults: at least 0, no maximum, fractions accepted.
Limits limitsOf(const std::string& key) {
  if (isMacro(key)) return {0, macroMax};
  auto row = limitTable().find(key);
  return row == limitTable().end() ? Limits{} : row->second;
}

// The empty entry counts as 0.
std::optional<double> readEntry(const std::string& text) { return text.empty() ? 0.0 : readNumber(text); }

// The lookup reports a missing text with the `noText` marker, which is replaced here so it never
// reaches the screen.
std::string mobileTextOr(const std::string& key, const std::string& fallback) {
  std::string text = mobileT(key);
  return text == i18n::runtime::noText ? fallback : text;
}

// The code must be a key of `errorMessages` in `forField`, which holds the text for it.
PartVerdict refused(const char* code) { return {false, code, nullptr}; }

}  // namespace

// Goes through the text form first, so a stored number and a typed string take the same path:
// "12,5" is read as 12.5.
std::optional<double> readNumber(const Json& value) {
  std::string text = util::text_form::of(value);
  std::replace(text.begin(), text.end(), ',', '.');
  return util::lenient_number::readDouble(text);
}

bool isMacro(const std::string& key) {
  return std::find(macroKeys.begin(), macroKeys.end(), key) != macroKeys.end();
}

PartVerdict macroValidator(const std::string& key, const std::string& text, const Json& values) {
  auto number = readEntry(text);
  Limits limits = limitsOf(key);
  if (!number || *number < limits.min || (limits.max && *number > *limits.max)) return refused("range");
  if (isMacro(key)) {
    // Starts from the text being typed and skips the stored value of the same key, which would
    // otherwise count twice. With protein 30, fat 20 and carbohydrate 45 stored, typing fat 30
    // gives 30 + 30 + 45 = 105 and is refused as "sum".
    double sum = *number;
    for (const char* other : macroKeys) {
      if (key != other && values.is_object() && values.contains(other)) sum += readNumber(values[other]).value_or(0);
    }
    if (sum > macroMax + macroSumTolerance) return refused("sum");
  }
  return {true, std::nullopt, *number};
}

// Missing or unreadable parts count as 0. Protein 10, fat 5 and carbohydrate 20 give 40 + 45 + 80
// = 165.
double summaryValue(const Json& values) {
  auto part = [&](const char* key) {
    return values.is_object() && values.contains(key) ? readNumber(values[key]).value_or(0) : 0.0;
  };
  return 4 * part("protein_g_100") + 9 * part("fat_g_100") + 4 * part("carb_g_100") + 7 * part("ethanol_g_100");
}

ui::controls::input_modal::Options forField(const std::string& key, const Json& values, const Options& options) {
  ui::controls::input_modal::Options rules;
  Limits limits = limitsOf(key);
  rules.numeric = true;
  rules.min = limits.min;
  rules.max = limits.max;
  rules.integer = limits.integer;
  rules.allowEmpty = limits.allowEmpty;
  // Other fields need only the range and the two flags.
  if (!isMacro(key)) return rules;

  rules.macro = true;
  rules.macroKey = key;
  // Guarantees an object even when the caller passes null or another kind of value.
  rules.macroValues = values.is_object() ? values : Json::object();
  rules.macroOrder.assign(macroKeys.begin(), macroKeys.end());
  if (options.includeMass) rules.macroOrder.push_back("mass_g");
  rules.macroLabels = {{"protein_g_100", webT("nutrition.foods.protein")},
                       {"fat_g_100", webT("nutrition.foods.fat")},
                       {"carb_g_100", webT("nutrition.foods.carb")},
                       {"ethanol_g_100", webT("nutrition.recipes.ethanol_100")}};
  if (options.includeMass) rules.macroLabels["mass_g"] = mobileTextOr("prototype.today_mass", "Mass, g");
  rules.macroValidator = macroValidator;
  rules.summaryValue = [](const Json& current) { return Json(summaryValue(current)); };
  // The gram sign in the language's own letters ("g", "г").
  rules.summaryLabel = webT("nutrition.foods.calories") + " / 100 " + webT("nutrition.recipes.gram_unit");
  rules.errorMessages = {{"sum", webT("nutrition.foods.macro_sum_error")},
                         {"range", webT("nutrition.today.macro_range_error")}};
  return rules;
}

}  // namespace zem::domains::nutrition::input_rules
