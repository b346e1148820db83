/*
 * Feeds typed text and range fields to parse and mergeGenerated and compares the outcome with
 * tables of expected values. Both answer either with values or with a code, to which a bad piece
 * of the typed text adds its token. mergeGenerated reads the typed text before the range fields,
 * and the two follow different rules for the comma: "2,5" is two values in the text but 2.5 in a
 * field.
 */
#include <gtest/gtest.h>

#include "domains/training/weights/range_model.hpp"

namespace zem::domains::training::weights::range_model {
namespace {

using Values = std::vector<double>;

// An absent list of values means the text was refused, while an empty list is a success with
// nothing typed. Code and token are compared for refusals only.
TEST(RangeModelTest, ParseReadsTokensByItsOwnGrammar) {
  struct Case {
    const char* shows;
    std::optional<std::string> text;
    std::optional<Values> values;
    std::string token;
  } cases[] = {
      {"comma and blank, semicolon, two blanks", "2.5, 5;7.5  10", Values{2.5, 5, 7.5, 10}, ""},
      {"duplicates stay", "5, 5", Values{5, 5}, ""},
      {"a comma separates, never a decimal mark", "2,5", Values{2, 5}, ""},
      {"absent is empty", std::nullopt, Values{}, ""},
      {"blank is empty", "  \t ", Values{}, ""},
      {"sign, fraction and exponent", "-1 +2 .5 3. 1e2 2E-1", Values{-1, 2, 0.5, 3, 100, 0.2}, ""},
      {"a unit is no number", "5, 7kg", std::nullopt, "7kg"},
      {"the first bad token is named", "x 7kg", std::nullopt, "x"},
      {"infinity is no number", "inf", std::nullopt, "inf"},
      {"neither is nan", "5 nan", std::nullopt, "nan"},
      {"nor a hex form", "0x10", std::nullopt, "0x10"},
      {"a value overflowing to infinity", "1e999", std::nullopt, "1e999"},
      {"a value too small to hold reads as 0", "1e-999", Values{0}, ""},
      {"a lone point", ".", std::nullopt, "."},
      {"an exponent without digits", "1e", std::nullopt, "1e"},
  };
  for (const auto& c : cases) {
    auto parsed = parse(c.text);
    EXPECT_EQ(parsed.values, c.values) << c.shows;
    if (!c.values) {
      EXPECT_EQ(parsed.code, "invalid") << c.shows;
      EXPECT_EQ(parsed.token, c.token) << c.shows;
    }
  }
}

// The merged list comes out ascending whichever way the range runs: 10 down to 2 by 4 gives 10, 6,
// 2, and with the typed 1 and 20 the result is 1, 2, 6, 10, 20. The step stays positive when
// counting down, as start and end give the direction.
TEST(RangeModelTest, MergeGeneratedMergesARangeIntoTheTypedValues) {
  struct Case {
    const char* shows;
    std::string text, start, end, step;
    std::optional<Values> values;
    std::string code, token;
  } cases[] = {
      {"decimal commas in the range fields", "", "2,5", "10", "2,5", Values{2.5, 5, 7.5, 10}, "", ""},
      {"counting down", "1, 20", "10", "2", "4", Values{1, 2, 6, 10, 20}, "", ""},
      {"the tolerance keeps the overshot last step", "", "0", "0.3", "0.1", Values{0, 0.1, 0.2, 0.3}, "", ""},
      {"a generated value replaces a typed one of its key", "5.0001", "5", "5", "1", Values{5}, "", ""},
      {"down from 20 into an empty text", "", "20", "5", "5", Values{5, 10, 15, 20}, "", ""},
      {"a step of 0", "", "1", "2", "0", std::nullopt, "step_positive", ""},
      {"a negative step", "", "1", "2", "-1", std::nullopt, "step_positive", ""},
      {"an empty end", "", "1", "", "1", std::nullopt, "range_numbers", ""},
      {"an infinite start", "", "inf", "2", "1", std::nullopt, "range_numbers", ""},
      {"an overflowing end", "", "1", "1e999", "1", std::nullopt, "range_numbers", ""},
      {"a hex step", "", "1", "2", "0x1", std::nullopt, "range_numbers", ""},
      {"nan", "", "nan", "2", "1", std::nullopt, "range_numbers", ""},
      {"a bad value is reported before the fields", "5 kg", "", "", "", std::nullopt, "invalid", "kg"},
  };
  for (const auto& c : cases) {
    auto merged = mergeGenerated(c.text, c.start, c.end, c.step);
    // Presence and size are asserted first, because the loop below indexes both lists together.
    ASSERT_EQ(merged.values.has_value(), c.values.has_value()) << c.shows << " " << merged.code;
    if (c.values) {
      ASSERT_EQ(merged.values->size(), c.values->size()) << c.shows;
      // Steps of 0.1 are not exact in binary: three of them come to slightly more than 0.3. The
      // generator has to keep that last value, and the comparison has to allow for the difference,
      // yet 1e-12 still tells 5 from the typed 5.0001.
      for (std::size_t i = 0; i < c.values->size(); ++i) EXPECT_NEAR((*merged.values)[i], (*c.values)[i], 1e-12) << c.shows;
    } else {
      EXPECT_EQ(merged.code, c.code) << c.shows;
      EXPECT_EQ(merged.token, c.token) << c.shows;
    }
  }
}

// Reaching the limit cuts the range short without an error. 0 to 1000000 by 1 would be 1000001
// values; the first 10000 are kept, so the last is 9999.
TEST(RangeModelTest, GenerationStopsAfterTenThousandValues) {
  auto merged = mergeGenerated("", "0", "1000000", "1");
  ASSERT_TRUE(merged.values);
  ASSERT_EQ(merged.values->size(), 10000u);
  EXPECT_EQ(merged.values->back(), 9999);
}

}  // namespace
}  // namespace zem::domains::training::weights::range_model
