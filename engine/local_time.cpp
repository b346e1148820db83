/*
 * Converts between epoch seconds and local calendar fields through the C library; one optional
 * offset shared by both directions selects a fixed zone over the system's.
 */
#include "engine/local_time.hpp"

#include <ctime>

namespace engine::local_time {

namespace {

std::optional<int> fixedOffsetMinutes;

std::tm toLocal(std::int64_t epochSeconds) {
  std::tm local{};
  if (fixedOffsetMinutes) {
    // Reading the shifted instant as UTC yields the zone's wall clock: at offset 120, epoch 0
    // becomes 7200, or 02:00.
    const std::time_t shifted = static_cast<std::time_t>(epochSeconds + *fixedOffsetMinutes * 60LL);
    gmtime_r(&shifted, &local);
  } else {
    const std::time_t seconds = static_cast<std::time_t>(epochSeconds);
    localtime_r(&seconds, &local);
  }
  return local;
}

}  // namespace

std::string format(std::int64_t epochSeconds, const std::string& pattern) {
  const std::tm local = toLocal(epochSeconds);
  char text[128] = {};
  // Text that does not fit in the buffer with its terminator makes strftime return 0, so the
  // result is empty.
  const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &local);
  return std::string(text, length);
}

std::optional<std::int64_t> toEpochSeconds(const Fields& fields) {
  std::tm local{};
  local.tm_year = fields.year - 1900;
  local.tm_mon = fields.month - 1;
  local.tm_mday = fields.day;
  local.tm_hour = fields.hour;
  local.tm_min = fields.minute;
  local.tm_sec = fields.second;
  local.tm_isdst = -1;  // the zone's rules say whether summer time applies
  // Both conversions carry out-of-range fields as the calendar does.
  const std::time_t seconds = fixedOffsetMinutes ? timegm(&local) : std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  // Reverses the shift in toLocal: 02:00 on 1 January 1970 at offset 120 is 7200 from timegm, less
  // 7200 gives 0.
  return static_cast<std::int64_t>(seconds) - (fixedOffsetMinutes ? *fixedOffsetMinutes * 60LL : 0);
}

void useFixedZone(std::optional<int> offsetMinutes) { fixedOffsetMinutes = offsetMinutes; }

}  // namespace engine::local_time
