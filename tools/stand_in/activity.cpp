#include "tools/stand_in/activity.hpp"

namespace zem::stand_in::activity {

void record(Database& db, std::int64_t userId, const std::string& kind, const std::string& when) {
  db.execute(
      "INSERT INTO activity (user_id, kind, last_at) VALUES (?, ?, ?) "
      "ON CONFLICT (user_id, kind) DO UPDATE SET last_at = max(last_at, excluded.last_at)",
      {userId, kind, when});
}

}  // namespace zem::stand_in::activity
