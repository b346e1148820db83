#pragma once
// Local date and time of the device: epoch seconds written with a pattern, and a local calendar
// date and time turned into epoch seconds. The operating system's zone serves the app; the
// headless backend sets a fixed zone (UTC at its start) that a test may move, so calendar tests
// never depend on the machine they run on.
#include <cstdint>
#include <optional>
#include <string>

namespace engine::local_time {

// `pattern` takes strftime's conversions ("%d.%m.%Y %H:%M", "%Y-%m-%d %H:%M", "%d.%m").
std::string format(std::int64_t epochSeconds, const std::string& pattern);

struct Fields {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// Fields beyond their range carry into the next unit: 30 February is a day of March, month 13
// January of the next year. None when the calendar cannot represent the result.
std::optional<std::int64_t> toEpochSeconds(const Fields& fields);

// A fixed zone `offsetMinutes` east of UTC in place of the operating system's; none restores it.
void useFixedZone(std::optional<int> offsetMinutes);

}  // namespace engine::local_time
