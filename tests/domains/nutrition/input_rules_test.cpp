/*
 * Pins down the limits of each input field, the setup of the macro dialog, the verdict on a typed
 * macro and the energy sum. forField supplies the limits and, for a macro, the labels, order and
 * calorie function of its dialog; macroValidator then judges one typed text against the values
 * already held. Only the dialog test needs a runtime and a configured message lookup, because it
 * compares translated texts.
 */
#include "domains/nutrition/input_rules.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::nutrition::input_rules {
namespace {

TEST(InputRules, LimitsOfThePlainFields) {
  struct Case {
    std::string key;
    double min;
    std::optional<double> max;
    bool integer, allowEmpty;
  };
  // A minimum of 0.001 rules out zero for a portion or a body weight, while mass_g accepts it. A
  // key without rules of its own still gets a numeric field, from 0 with no upper limit.
  for (const auto& [key, min, max, integer, allowEmpty] : std::vector<Case>{
           {"age_years", 6, 100, true, false},
           {"body_fat_percent", 3, 70, false, true},
           {"mass_g", 0, 999999999.999, false, false},
           {"default_portion_g", 0.001, 999999999.999, false, false},
           {"weight_kg", 0.001, 999.999, false, false},
           {"target_kcal", 0, 100000, true, false},
           {"fat_g_per_kg", 0, 100, false, false},
           {"unknown_field", 0, std::nullopt, false, false},
       }) {
    auto rules = forField(key);
    EXPECT_TRUE(rules.numeric) << key;
    EXPECT_EQ(rules.min, min) << key;
    EXPECT_EQ(rules.max, max) << key;
    EXPECT_EQ(rules.integer, integer) << key;
    EXPECT_EQ(rules.allowEmpty, allowEmpty) << key;
    EXPECT_FALSE(rules.macro) << key;
    EXPECT_FALSE(isMacro(key)) << key;
  }
}

TEST(InputRules, AMacroOpensTheMacroDialog) {
  engine::headless::HeadlessRuntime headless{zem::build_paths::sourceDir()};
  // The lookup is one shared instance, so it has to be configured before forField builds its
  // labels.
  i18n::runtime::instance().configure({.appId = "trainer", .owners = std::vector<std::string>{"nutrition"}, .locale = "en"});
  Json food = {{"protein_g_100", 10}, {"fat_g_100", 5}};
  auto rules = forField("fat_g_100", food);
  EXPECT_TRUE(rules.macro);
  EXPECT_EQ(rules.max, 100);
  EXPECT_EQ(rules.macroKey, "fat_g_100");
  EXPECT_EQ(rules.macroValues, food);
  // All four macros are listed although food holds only two.
  EXPECT_EQ(rules.macroOrder, (std::vector<std::string>{"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100"}));
  EXPECT_FALSE(rules.macroLabels.count("mass_g"));
  EXPECT_EQ(rules.summaryLabel, "Calories / 100 g") << "the gram sign of the language, not a Cyrillic one";
  EXPECT_EQ(rules.errorMessages.size(), 2u);
  // 4 * 10 + 9 * 5 = 85; the absent carbohydrate and ethanol add nothing.
  EXPECT_EQ(rules.summaryValue(food), 85);

  auto withMass = forField("protein_g_100", food, {.includeMass = true});
  EXPECT_EQ(withMass.macroOrder.back(), "mass_g");
  EXPECT_EQ(withMass.macroOrder.size(), 5u);
  EXPECT_EQ(withMass.macroLabels["mass_g"], "Mass, g");
  i18n::runtime::instance().setLocale("be");
  EXPECT_TRUE(forField("fat_g_100", food).summaryLabel.ends_with(" / 100 \xD0\xB3")) << "a Cyrillic one in Belarusian";
  // Resets the shared lookup so that Belarusian does not carry over into later tests; a failed
  // EXPECT above does not stop the test, so this line is still reached.
  i18n::runtime::instance() = {};
}

TEST(InputRules, MacroEntriesAreCheckedForRangeThenTheHundredGramRule) {
  // These add up to exactly 100, so any increase in one of them breaks the sum rule.
  const Json others = {{"protein_g_100", 40}, {"fat_g_100", 30}, {"carb_g_100", 30}, {"ethanol_g_100", 0}};
  struct Case {
    const char* what;
    std::string key, text;
    Json values;
    bool accepted;
    std::optional<std::string> code;
    Json value;
  };
  // The typed text replaces the held value of its own key: 30.001 gives 40 + 30 + 30.001 =
  // 100.001, not 130.001. The range is checked first, so 100.5 on its own reports "range" although
  // it also exceeds the sum. Held texts are parsed like typed ones: 25.5 + 24.6 + 50 = 100.1.
  for (const auto& [what, key, text, values, accepted, code, value] : std::vector<Case>{
           {"a sum of exactly 100", "carb_g_100", "30", others, true, std::nullopt, 30},
           {"0.001 over the sum", "carb_g_100", "30.001", others, false, "sum", nullptr},
           {"raising another macro", "protein_g_100", "40.001", others, false, "sum", nullptr},
           {"a single entry above 100 is a range fault", "fat_g_100", "100.5", Json::object(), false, "range", nullptr},
           {"a negative entry", "fat_g_100", "-1", Json::object(), false, "range", nullptr},
           {"not a number", "fat_g_100", "1.2.3", Json::object(), false, "range", nullptr},
           {"a comma is the decimal point", "fat_g_100", "12,5", Json::object(), true, std::nullopt, 12.5},
           {"others held as texts with commas count",
            "carb_g_100", "50", Json{{"protein_g_100", "25,5"}, {"fat_g_100", "24,6"}}, false, "sum", nullptr},
           {"others that are no numbers count 0", "carb_g_100", "90", Json{{"protein_g_100", "lots"}}, true, std::nullopt, 90},
           {"the empty entry counts 0", "ethanol_g_100", "", others, true, std::nullopt, 0},
           {"mass is checked against its range only", "mass_g", "250", others, true, std::nullopt, 250},
           {"mass above its range", "mass_g", "1000000000", others, false, "range", nullptr},
       }) {
    auto verdict = macroValidator(key, text, values);
    EXPECT_EQ(verdict.accepted, accepted) << what;
    EXPECT_EQ(verdict.code, code) << what;
    // The nullptr in rejected rows is only a filler and is not compared.
    if (accepted) {
      EXPECT_EQ(verdict.value, value) << what;
    }
  }
}

TEST(InputRules, EnergyOfAHundredGrams) {
  // 40 + 22.5 + 80 + 7 = 149.5, from numbers and texts mixed, with a comma as decimal point.
  EXPECT_EQ(summaryValue({{"protein_g_100", "10"}, {"fat_g_100", "2,5"}, {"carb_g_100", 20}, {"ethanol_g_100", 1}}),
            4 * 10 + 9 * 2.5 + 4 * 20 + 7 * 1);
  EXPECT_EQ(summaryValue({{"protein_g_100", "x"}}), 0);
  EXPECT_EQ(summaryValue(nullptr), 0);
}

}  // namespace
}  // namespace zem::domains::nutrition::input_rules
