/*
 * Checks how format writes a number: rounded to at most the given places, without trailing zeros
 * or a minus sign before zero, and as 0 for NaN.
 */
#include "domains/nutrition/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace zem::domains::nutrition::number_text {
namespace {

TEST(NumberText, RoundsHalfUpAndDropsAWholeFraction) {
  struct Case {
    double value;
    int places;
    const char* text;
    const char* shows;
  };
  // 0.125 and -1.25 are exact in binary, so they are true halves: both go upward, to 0.13 and
  // -1.2. 1.005 is stored slightly lower, so it rounds to 1.00 and is written as 1.
  for (const auto& [value, places, text, shows] : std::vector<Case>{
           {0.125, 2, "0.13", "a half rounds up"},
           {3.99999, 2, "4", "a value that rounds to a whole number has no fraction"},
           {2.5, 2, "2.5", "no trailing zero"},
           {1.005, 2, "1", "the binary value of 1.005 lies below the half"},
           {62.45, 1, "62.5", "one decimal"},
           {99.5, 0, "100", "targets are whole"},
           {0, 2, "0", "zero"},
           {-0.001, 2, "0", "a negative value that rounds to zero is plain 0"},
           {-1.25, 1, "-1.2", "half up is towards plus infinity"},
           {1234567.891, 2, "1234567.89", "large values keep their decimals"},
           {std::numeric_limits<double>::quiet_NaN(), 2, "0", "no number shows 0"},
       }) {
    EXPECT_EQ(format(value, places), text) << shows;
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::number_text
