// The weight-and-balance preparations and the chart's number format, as tables.
#include <gtest/gtest.h>

#include "domains/nutrition/features/graph/number_format.hpp"
#include "domains/nutrition/features/graph/scale.hpp"

namespace zem::domains::nutrition::features::graph::testing {
namespace {

// The values 70 and 72 span 2, so 0.2 is added on both sides: 69.8 to 72.2. A single value has no
// span and would give a range of zero height, hence the fixed half kilo.
TEST(GraphScaleTest, WeightRangePadsByATenthOrHalfAKilo) {
  struct Case {
    Json values;
    std::optional<std::pair<double, double>> range;
    const char* why;
  } cases[] = {
      {Json::array(), std::nullopt, "nothing for an empty list"},
      {{"heavy", nullptr, false}, std::nullopt, "nothing when no entry is a number"},
      {{70, "72"}, std::pair{69.8, 72.2}, "a tenth of the span, numeric text counts"},
      {{70}, std::pair{69.5, 70.5}, "half a kilo around one value"},
      {{70, "x", true, 71}, std::pair{69.9, 71.1}, "entries that are not numbers are skipped"},
  };
  for (const Case& c : cases) {
    const auto range = scale::weightRange(c.values);
    ASSERT_EQ(range.has_value(), c.range.has_value()) << c.why;
    // Both sides are known to agree here, so an empty result has nothing more to compare and must
    // not be dereferenced.
    if (!range) continue;
    EXPECT_NEAR(range->first, c.range->first, 1e-9) << c.why;
    EXPECT_NEAR(range->second, c.range->second, 1e-9) << c.why;
  }
}

// A point without a value becomes false instead of being left out, so an entry's position still
// tells its day. The optional third argument is the index of the first point to take, counted from
// 0.
TEST(GraphScaleTest, DenseValuesKeepOneEntryPerPoint) {
  const Json points = {{{"weight_kg", 70}}, Json::object(), {{"weight_kg", 71}}};
  EXPECT_EQ(scale::denseValues(points, "weight_kg"), (Json{70, false, 71}));
  EXPECT_EQ(scale::denseValues(points, "weight_kg", 1), (Json{false, 71})) << "from a later point";
  EXPECT_EQ(scale::denseValues(points, "weight_kg", 3), Json::array()) << "from past the last point";
  EXPECT_EQ(scale::denseValues({nullptr, {{"weight_kg", false}}, {{"weight_kg", "70.5"}}}, "weight_kg"),
            (Json{false, false, "70.5"}))
      << "a missing point and a stored false give false";
  EXPECT_EQ(scale::denseValues(nullptr, "weight_kg"), Json::array());
}

// A point ends the count if it holds a value under at least one of the given keys. Here `fat_g` is
// not among them, so the first two points count as empty. If no point qualifies, the result is the
// length of the list.
TEST(GraphScaleTest, LeadingEmptyCountsTheDaysBeforeTheFirstValue) {
  const Json points = {Json::object(), {{"fat_g", 3}}, {{"weight_kg", 70}}, {{"expected_weight_kg", 69.9}}};
  const std::vector<std::string> keys = {"weight_kg", "expected_weight_kg"};
  EXPECT_EQ(scale::leadingEmpty(points, keys), 2u);
  EXPECT_EQ(scale::leadingEmpty({Json::object(), {{"fat_g", 1}}}, keys), 2u) << "none holds a value";
  EXPECT_EQ(scale::leadingEmpty({{{"weight_kg", nullptr}}, {{"weight_kg", 1}}}, keys), 1u) << "a null is no value";
  EXPECT_EQ(scale::leadingEmpty(Json::array(), keys), 0u);
  EXPECT_EQ(scale::leadingEmpty(nullptr, keys), 0u);
}

// At one decimal, -2.25 is -22.5 tenths and goes up to -22, giving "-2.2", while 2.25 gives "2.3".
// Trailing zeros are dropped, so 3.9996 at three decimals is "4". A result of zero carries no
// minus, and the signed form writes it "+0". Asking for 20 decimals yields 14.
TEST(GraphNumberFormatTest, RoundsHalfUpAndWritesNoNumberAsADash) {
  struct Case {
    Json value;
    int decimals;
    bool withSign;
    const char* text;
  } cases[] = {
      {2.25, 1, false, "2.3"},
      {-2.25, 1, false, "-2.2"},  // half up, towards plus infinity
      {3.9996, 3, false, "4"},
      {"12.50", 1, false, "12.5"},
      {1234.5, 0, false, "1235"},
      {-0.0001, 2, false, "0"},
      {"abc", 1, false, "—"},
      {nullptr, 1, true, "—"},
      {0, 0, true, "+0"},
      {-0.75, 2, true, "-0.75"},
      {-1, 2, true, "-1"},
      {1.5, 1, true, "+1.5"},
      {1.0 / 3, 20, false, "0.33333333333333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.withSign ? number_format::signedText(c.value, c.decimals) : number_format::text(c.value, c.decimals),
              c.text)
        << c.value.dump() << " to " << c.decimals;
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::graph::testing
