// The target arithmetic of the settings draft: grams and grams per kilogram from each other by
// basis and mode, carbohydrate as what energy leaves, the weekday's energy target and the rules
// that run after an edit.
#include <gtest/gtest.h>

#include <cmath>

#include "domains/nutrition/features/settings/controller.hpp"

namespace zem::domains::nutrition::features::settings::testing {
namespace {

using namespace controller;

// A complete draft to start from: 80 kg, macros mode, each basis on body weight and all amounts
// zero. No body fat is set, so rows that use a lean basis bring their own percentage. Given fields
// replace or extend these values.
Json draftOf(Json fields) {
  Json draft = {{"weight_kg", 80},          {"calc_mode_code", "macros"}, {"protein_basis_code", "body"},
                {"fat_basis_code", "body"}, {"carb_basis_code", "body"},  {"protein_g_per_kg", 0},
                {"fat_g_per_kg", 0},        {"carb_g_per_kg", 0},         {"target_kcal", 0}};
  for (auto& [key, value] : fields.items()) draft[key] = value;
  return draft;
}

// Throws if the key is missing or holds a text, so a result that was not stored as a number fails
// the test instead of passing as zero.
double number(const Json& draft, const char* key) { return draft.at(key).get<double>(); }

// The results agree with taking floor(x * 10^n + 0.5) / 10^n. For -2.5 without decimals that is
// floor(-2.0) = -2, where rounding away from zero would give -3. For 4.0625 with two decimals,
// floor(406.75) = 406 gives 4.06.
TEST(TargetRounding, HalvesGoUpAlsoBelowZeroAndTextsThatAreNoNumberCountAsZero) {
  const struct {
    Json value;
    int decimals;
    double expected;
    const char* shows;
  } cases[] = {
      {2.5, 0, 3, "a half goes up"},
      {-2.5, 0, -2, "also below zero"},
      {1.005, 2, 1.0, "the formula on a double: 1.005 x 100 lies just below 100.5"},
      {4.0625, 2, 4.06, "two decimals"},
      {" 12.35 ", 1, 12.4, "a numeric text with blanks"},
      {"1e2", 0, 100, "an exponent"},
      {"12 g", 1, 0, "a text that is not a number"},
      {"", 1, 0, "the empty text"},
      {true, 0, 0, "a boolean"},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(rounding(c.value, c.decimals), c.expected) << c.shows;
}

// Monday is 1 and Sunday 7. Days and months beyond their range are carried on: 2024-02-30 becomes
// 1 March, a Friday (5), 2024-13-01 becomes 1 January 2025, a Wednesday (3), and 2024-03-00
// becomes 29 February, a Thursday (4). A shortened date or one with a time behind it gives no
// weekday.
TEST(TargetWeekday, OnlyTheFullDateFormCountsAndDaysPastTheirRangeRollOver) {
  const struct {
    const char* date;
    std::optional<int> expected;
  } cases[] = {
      {"2024-01-01", 1}, {"2024-01-07", 7}, {"2024-02-29", 4}, {"2024-02-30", 5}, {"2024-13-01", 3},
      {"2024-03-00", 4}, {"2024-1-1", std::nullopt}, {"", std::nullopt}, {"2024-01-01T00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(weekdayNumber(c.date), c.expected) << c.date;
}

TEST(TargetWeekday, EnergyTargetFallsFromTheDayToTheCalculationToTheAverage) {
  Json week = Json::array();
  // Monday's entry lies at index 0 with 2001 and Sunday's at index 6 with 2007, so a lookup that
  // is off by one day shows in the last digit.
  for (int day = 1; day <= 7; ++day) week.push_back({{"target_kcal", 2000 + day}});
  week[1] = {{"target_kcal", "n/a"}};  // Tuesday without a number
  // The other accepted form: an object with the weekday number as its key. It holds Monday alone,
  // so asking for Wednesday 2024-01-03 finds no entry and moves on to the next source.
  const Json keyed = {{"1", {{"target_kcal", "2101"}}}};
  const Json result = {{"target_kcal", 2300}};
  const struct {
    Json shadow, result;
    const char* date;
    std::optional<double> expected;
    const char* shows;
  } cases[] = {
      {{{"daily_targets", week}, {"target_daily_average_kcal", 2200}}, result, "2024-01-07", 2007, "Sunday's entry"},
      {{{"daily_targets", keyed}}, result, "2024-01-01", 2101, "a record keyed by the weekday, numeric text"},
      {{{"daily_targets", week}}, result, "2024-01-02", 2300, "a day without a number: the calculation"},
      {{{"daily_targets", week}, {"target_daily_average_kcal", 2200}}, nullptr, "2024-01-02", 2200, "then the average"},
      {{{"daily_targets", keyed}, {"target_daily_average_kcal", 2200}}, nullptr, "2024-01-03", 2200, "no entry"},
      {{{"daily_targets", week}}, result, "2024-1-1", 2300, "no weekday starts at the calculation"},
      {nullptr, nullptr, "2024-01-01", std::nullopt, "nothing given"},
  };
  // The first source that yields a number wins: the day's entry, then the calculation, then the
  // daily average. With none of them the answer is empty rather than 0, so a caller can tell a
  // missing target from a target of zero.
  for (const auto& c : cases) EXPECT_EQ(weekdayEnergyTarget(c.shadow, c.result, c.date), c.expected) << c.shows;
}

// The arithmetic counts 4 kcal per gram of protein and carbohydrate and 9 per gram of fat. At 80
// kg, 2 g/kg protein and 1 g/kg fat are 160 g and 80 g, or 640 + 720 = 1360 kcal. From 2400 that
// leaves 1040 kcal, which is 260 g of carbohydrate. A budget of 1000 would leave -360, so
// carbohydrate stops at 0. A lean basis at 20 % fat counts 80 * 0.8 = 64 kg.
TEST(TargetRecalculation, ThePartsExamplesByBasisAndMode) {
  const struct {
    Json fields;
    std::optional<double> energy;
    const char* key;
    double expected;
    const char* shows;
  } cases[] = {
      {{{"body_fat_percent", 20}, {"protein_g_per_kg", 2}}, std::nullopt, "protein_g", 160, "body basis"},
      {{{"body_fat_percent", 20}, {"protein_g_per_kg", 2}, {"protein_basis_code", "lean"}}, std::nullopt, "protein_g",
       128, "lean basis: 64 kg"},
      {{{"body_fat_percent", 20}, {"protein_g_per_kg", 2}, {"protein_basis_code", "lean"}}, std::nullopt,
       "protein_g_per_kg", 2, "the per-kg value stays"},
      {{{"calc_mode_code", "auto_energy"}, {"protein_g_per_kg", 2}, {"fat_g_per_kg", 1}}, 2400, "carb_g", 260,
       "carbohydrate is what energy leaves"},
      {{{"calc_mode_code", "auto_energy"}, {"protein_g_per_kg", 2}, {"fat_g_per_kg", 1}}, 2400, "carb_g_per_kg", 3.25,
       "its grams per kilogram"},
      {{{"calc_mode_code", "auto_energy"}, {"protein_g_per_kg", 2}, {"fat_g_per_kg", 1}}, 2400, "target_kcal", 2400,
       "the energy target is taken"},
      {{{"calc_mode_code", "auto_energy"},
        {"protein_g_per_kg", 2},
        {"fat_g_per_kg", 1},
        {"body_fat_percent", 20},
        {"carb_basis_code", "lean"}},
       2400, "carb_g_per_kg", 4.06, "lean carbohydrate: 260 / 64 stored with two decimals"},
      {{{"calc_mode_code", "calorie_budget"}, {"protein_g_per_kg", 2}, {"fat_g_per_kg", 1}, {"target_kcal", 1000}}, 2400,
       "carb_g", 0, "a budget below protein and fat leaves no carbohydrate"},
      {{{"calc_mode_code", "calorie_budget"}, {"protein_g_per_kg", 2}, {"fat_g_per_kg", 1}, {"target_kcal", 1000}}, 2400,
       "target_kcal", 1000, "and keeps the entered budget"},
      {{{"calc_mode_code", "macros"}, {"protein_g_per_kg", 2}, {"fat_g_per_kg", 1}, {"carb_g_per_kg", 3}}, 2400,
       "target_kcal", 2320, "macros: 160, 80 and 240 g"},
      {{{"calc_mode_code", "auto_energy"}, {"target_kcal", 1900}}, std::nullopt, "target_kcal", 1900,
       "no energy target keeps the draft's"},
      {{{"calc_mode_code", "other"}, {"carb_g_per_kg", 3}, {"target_kcal", 1900}}, 2400, "target_kcal", 1900,
       "another mode: grams only"},
      {{{"weight_kg", 0}, {"calc_mode_code", "auto_energy"}, {"protein_g_per_kg", 2}}, 2400, "protein_g", 0,
       "weight 0"},
      {{{"weight_kg", "heavy"}, {"calc_mode_code", "auto_energy"}}, 2400, "carb_g_per_kg", 0,
       "a weight that is no number: carbohydrate 0 g/kg"},
      {{{"body_fat_percent", 100}, {"calc_mode_code", "auto_energy"}, {"carb_basis_code", "lean"},
        {"protein_basis_code", "lean"}, {"protein_g_per_kg", 2}},
       2400, "protein_g", 0, "100 % fat: lean weight 0"},
      {{{"body_fat_percent", 100}, {"calc_mode_code", "auto_energy"}, {"carb_basis_code", "lean"}}, 2400,
       "carb_g_per_kg", 0, "and no carbohydrate per kilogram"},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh draft, because recalculateTargets writes its results into the draft it
    // is given.
    Json draft = draftOf(c.fields);
    recalculateTargets(draft, c.energy);
    EXPECT_DOUBLE_EQ(number(draft, c.key), c.expected) << c.shows;
  }
}

TEST(TargetRecalculation, SwitchingToMacrosKeepsTheCarbohydrateOfTheStoredPerKg) {
  for (const auto& [basis, grams] : {std::pair{"body", 260.0}, std::pair{"lean", 259.8}}) {
    Json draft = draftOf({{"calc_mode_code", "auto_energy"}, {"protein_g_per_kg", 2}, {"fat_g_per_kg", 1},
                          {"body_fat_percent", 20}, {"carb_basis_code", basis}});
    recalculateTargets(draft, 2400);
    draft["calc_mode_code"] = "macros";
    recalculateTargets(draft, 2400);
    EXPECT_DOUBLE_EQ(number(draft, "carb_g"), grams) << basis;
  }
}

TEST(TargetRecalculation, GramsEnteredThenRoundedBack) {
  Json draft = draftOf({{"weight_kg", 60}});
  // Entered as a text, so the conversion has to read numeric texts as well as numbers.
  draft["protein_g"] = "100";
  // gramsEntered has to run before the recalculation, which in this mode computes grams from the
  // per-kilogram value. It keeps the full 1.6666..., so the first recalculation returns exactly
  // the entered 100 g and only then stores 1.67. The next one starts from that and gets 1.67 * 60
  // = 100.2.
  gramsEntered(draft, "protein");
  EXPECT_NEAR(number(draft, "protein_g_per_kg"), 100.0 / 60, 1e-12) << "unrounded";
  recalculateTargets(draft, std::nullopt);
  EXPECT_DOUBLE_EQ(number(draft, "protein_g"), 100);
  EXPECT_DOUBLE_EQ(number(draft, "protein_g_per_kg"), 1.67);
  recalculateTargets(draft, std::nullopt);
  EXPECT_DOUBLE_EQ(number(draft, "protein_g"), 100.2) << "the next change computes from the stored 1.67";

  // With a weight of 0 there is nothing to divide by, so the per-kilogram value from before the
  // entry is kept.
  Json weightless = draftOf({{"weight_kg", 0}, {"fat_g_per_kg", 1.5}, {"fat_g", 90}});
  gramsEntered(weightless, "fat");
  EXPECT_EQ(weightless["fat_g_per_kg"], 1.5) << "no basis weight: unchanged";
}

// The presets are stored without a sign: 15 for cut, 10 for gain and recomposition, 0 for maintain
// and for a goal that is not known. Applying one replaces whatever percentage was there, including
// one set by hand.
TEST(TargetRules, GoalPresetEveryTimeAndTheMinorRuleBelow19) {
  Json draft = {{"goal_code", "cut"}};
  applyGoalPreset(draft);
  EXPECT_EQ(draft["goal_percent"], 15);
  draft["goal_percent"] = 12;
  applyGoalPreset(draft);
  EXPECT_EQ(draft["goal_percent"], 15) << "choosing the goal already set puts its preset back";
  for (const auto& [goal, percent] : {std::pair{"maintain", 0}, {"gain", 10}, {"recomposition", 10}, {"bulk", 0}}) {
    draft["goal_code"] = goal;
    applyGoalPreset(draft);
    EXPECT_EQ(draft["goal_percent"], percent) << goal;
  }

  // Below 19 the rule removes body fat and daily steps from the record altogether but keeps
  // strength_enabled and sets it to false. Age 18 triggers it as a number and as a text; 19, a
  // text that is no number, and a missing age change nothing.
  const Json minorFields = {{"body_fat_percent", 18}, {"daily_steps", 9000}, {"strength_enabled", true}};
  for (const auto& [age, cleared] : {std::pair{Json(18), true}, {Json("18"), true}, {Json(19), false},
                                     {Json("adult"), false}, {Json(), false}}) {
    Json person = minorFields;
    // The null row stands for a person without an age, so the key is left out instead of being
    // stored as null.
    if (!age.is_null()) person["age_years"] = age;
    applyMinorAgeRule(person);
    EXPECT_EQ(person.contains("body_fat_percent"), !cleared) << age;
    EXPECT_EQ(person.contains("daily_steps"), !cleared) << age;
    EXPECT_EQ(person["strength_enabled"], !cleared) << age;
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::settings::testing
