/*
 * Checks that epoch seconds and local calendar fields convert into each other under a fixed UTC
 * offset. Rows of input and expected result are run in a loop, and the last test sends one date
 * through both directions. The offset set by useFixedZone is what later format and toEpochSeconds
 * calls read, so it is set before them.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "engine/local_time.hpp"

namespace {

struct LocalTime : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
};

// 2024-03-02 10:00 UTC.
constexpr std::int64_t march2 = 1709373600;

TEST_F(LocalTime, FormatsInTheZoneTheClockIsSetTo) {
  struct Row {
    int offsetMinutes;
    const char* pattern;
    const char* shown;
  } rows[] = {
      {0, "%d.%m.%Y %H:%M", "02.03.2024 10:00"},
      {0, "%Y-%m-%d %H:%M", "2024-03-02 10:00"},
      {0, "%d.%m", "02.03"},
      {180, "%Y-%m-%d %H:%M", "2024-03-02 13:00"},   // east of UTC: later on the wall
      {-660, "%Y-%m-%d %H:%M", "2024-03-01 23:00"},  // far west: still the day before
  };
  for (const auto& row : rows) {
    engine::local_time::useFixedZone(row.offsetMinutes);
    EXPECT_EQ(engine::local_time::format(march2, row.pattern), row.shown) << row.offsetMinutes << ' ' << row.pattern;
  }
}

// An excess day or month rolls over: 30 February 2023 is two days past the 28th, so 2 March. The
// offset is subtracted: 13:00 at +180 minutes is 10:00 UTC.
TEST_F(LocalTime, ConvertsLocalFieldsCarryingWhatIsOutOfRange) {
  struct Row {
    engine::local_time::Fields fields;
    int offsetMinutes;
    std::int64_t seconds;
    const char* what;
  } rows[] = {
      {{2024, 3, 2, 10, 0}, 0, march2, "a plain date"},
      {{2023, 2, 30, 10, 0}, 0, 1677751200, "30 February of a common year is 2 March"},
      {{2023, 13, 1, 0, 0}, 0, 1704067200, "month 13 is January of the next year"},
      {{2024, 3, 2, 13, 0}, 180, march2, "local fields are read in the clock's zone"},
  };
  for (const auto& row : rows) {
    engine::local_time::useFixedZone(row.offsetMinutes);
    EXPECT_EQ(engine::local_time::toEpochSeconds(row.fields), row.seconds) << row.what;
  }
}

TEST_F(LocalTime, FormatAndConversionMeetAgain) {
  engine::local_time::useFixedZone(120);
  auto seconds = engine::local_time::toEpochSeconds({2025, 12, 31, 23, 59});
  // The result may be empty, so this stops the test before the dereference below.
  ASSERT_TRUE(seconds);
  EXPECT_EQ(engine::local_time::format(*seconds, "%Y-%m-%d %H:%M"), "2025-12-31 23:59");
}

}  // namespace
