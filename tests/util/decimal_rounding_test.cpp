/*
 * Pins down how a double is rounded to a number of decimals and how it becomes a JSON number.
 * Results are compared exactly, so halfUp must return the very double that the expected literal
 * names, not one close to it.
 */
#include "src/util/decimal_rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zem::util::decimal_rounding {
namespace {

TEST(DecimalRounding, RoundsHalvesUpOnTheShortestDecimalText) {
  struct Case {
    const char* what;
    double value;
    int decimals;
    double rounded;
  };
  // Scaling and rounding the binary value would miss some rows: 1.005 * 100 comes out just below
  // 100.5 and would give 1.00 instead of 1.01. Halves go up on the number line, so -62.45 becomes
  // -62.4.
  for (const auto& [what, value, decimals, rounded] : std::vector<Case>{
           {"a half goes up although the stored double lies below it", 62.45, 1, 62.5},
           {"another such half", 62.25, 1, 62.3},
           {"below a half goes down", 60.04, 1, 60},
           {"two decimals", 1.005, 2, 1.01},
           {"whole numbers", 2.5, 0, 3},
           {"a negative half goes toward +infinity", -62.45, 1, -62.4},
           {"a negative beyond the half goes away from zero", -62.46, 1, -62.5},
           {"a negative half with further digits is beyond the half", -62.4501, 1, -62.5},
           {"already short enough", 62.5, 1, 62.5},
           {"a carry across places", 9.95, 1, 10},
           {"far below the last place", 0.004, 1, 0},
           {"just a tenth of the last place below a half", 0.05, 1, 0.1},
           {"large values keep their digits", 1e20, 1, 1e20},
           {"tiny values round to zero", 1e-9, 3, 0},
       }) {
    EXPECT_EQ(halfUp(value, decimals), rounded) << what;
  }
}

TEST(DecimalRounding, NeverAnswersNegativeZero) {
  for (double value : {-0.04, -0.05, -0.0, -1e-12}) {
    double rounded = halfUp(value, 1);
    EXPECT_EQ(rounded, 0) << value;
    // Needed beside the comparison above, since -0.0 == 0 holds and would hide the sign.
    EXPECT_FALSE(std::signbit(rounded)) << value;
  }
}

TEST(DecimalRounding, LeavesValuesThatAreNotFinite) {
  double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(halfUp(infinity, 1), infinity);
  EXPECT_EQ(halfUp(-infinity, 1), -infinity);
  // NaN differs even from itself, so EXPECT_EQ cannot be used.
  EXPECT_TRUE(std::isnan(halfUp(std::nan(""), 1)));
}

TEST(DecimalRounding, JsonNumbersWriteInTheirShortestForm) {
  EXPECT_EQ(jsonNumber(60.0).dump(), "60");
  EXPECT_EQ(jsonNumber(-0.0).dump(), "0");
  EXPECT_EQ(jsonNumber(62.5).dump(), "62.5");
  EXPECT_EQ(jsonNumber(-1000).dump(), "-1000");
  // 1e300 is beyond every 64-bit integer, so it has to stay a float although it is whole.
  EXPECT_TRUE(jsonNumber(1e300).is_number_float());
}

}  // namespace
}  // namespace zem::util::decimal_rounding
