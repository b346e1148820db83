/*
 * Keeps one row per user and kind with the latest time, and writes Unix seconds as UTC text.
 */
#include "tools/stand_in/activity.hpp"

#include <ctime>

namespace zem::stand_in::activity {

// The max compares text, which follows time only because each kind keeps one fixed-width,
// year-first format.
void record(Database& db, std::int64_t userId, const std::string& kind, const std::string& when) {
  db.execute(
      "INSERT INTO activity (user_id, kind, last_at) VALUES (?, ?, ?) "
      "ON CONFLICT (user_id, kind) DO UPDATE SET last_at = max(last_at, excluded.last_at)",
      {userId, kind, when});
}

std::string utcTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[20];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

}  // namespace zem::stand_in::activity
