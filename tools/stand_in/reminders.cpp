// /mobile_reminder_status.php: the caller's own last training set, diary day and body weight,
// in UTC; a field is left out for what never happened.
#include "tools/stand_in/endpoints.hpp"

namespace zem::stand_in::endpoints {

void addReminders(Service& service) {
  service.add({{"POST"}, "/mobile_reminder_status.php", std::nullopt, Access::signedIn, [](Call& call) {
    const std::int64_t user = call.user().id;
    Json reply = {{"ok", true}};
    const std::pair<const char*, const char*> fields[] = {
        {"training", "training_last_at"}, {"nutrition", "nutrition_last_on"}, {"weight", "weight_last_on"}};
    for (const auto& [kind, field] : fields) {
      Json row = call.db.queryOne("SELECT last_at FROM activity WHERE user_id = ? AND kind = ?", {user, kind});
      if (row.is_object()) reply[field] = row.at("last_at");
    }
    call.replyJson(reply);
  }});
}

}  // namespace zem::stand_in::endpoints
