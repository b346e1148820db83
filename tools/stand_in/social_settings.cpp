// /social_settings_save.php, and the settings part of /social_get.php's reply (socialGet below).
#include "tools/stand_in/social_settings.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "tools/stand_in/endpoints.hpp"

namespace zem::stand_in::social_settings {

namespace {

// The list holds the setting names that exist and their defaults. A new setting needs only an
// entry here: of then reports it, and save accepts it.
const std::vector<std::pair<const char*, int>> known = {
    {"public_profile_enabled", 1},
    {"allow_dm_from_friends", 1},
    {"allow_dm_from_trainer", 1},
    {"nutrition_achievements_public_enabled", 0},
    {"allow_trainer_nutrition_access", 1},
    {"public_ratings_enabled", 1},
    {"show_progress_to_friends", 0},
    {"allow_trainer_edit_plan", 1},
    {"allow_trainer_create_week_task", 1},
    {"analytics_product_consent", 0},
    {"analytics_research_consent", 0},
};

}  // namespace

// Defaults come first and stored rows overwrite them, so a user without rows gets the plain
// defaults. A stored name outside the list would be added as well.
Json of(Database& db, std::int64_t userId) {
  Json settings = Json::object();
  for (const auto& [key, value] : known) settings[key] = value;
  for (const Json& row : db.query("SELECT setting, enabled FROM social_settings WHERE user_id = ?", {userId})) {
    settings[row["setting"].get<std::string>()] = row["enabled"];
  }
  return settings;
}

// An unknown key reads as null, which is not 1, so a misspelt name counts as off instead of
// failing.
bool isEnabled(Database& db, std::int64_t userId, const char* key) { return of(db, userId)[key] == 1; }

}  // namespace zem::stand_in::social_settings

namespace zem::stand_in::endpoints {

namespace {

// Settings that are not sent keep their value, and an empty form stores nothing and replies with
// the current settings.
void save(Call& call) {
  const std::int64_t user = call.user().id;
  const Json current = social_settings::of(call.db, user);
  const auto& form = call.form();
  // Checked whole before anything is stored: one bad field stores nothing.
  for (const auto& [key, value] : form) {
    if (!current.contains(key)) throw HttpError(400, "unknown_setting", "no setting \"" + key + "\"");
    if (value != "0" && value != "1") throw HttpError(400, "invalid_setting", key + " must be 0 or 1");
  }
  call.db.transaction([&] {
    for (const auto& [key, value] : form) {
      // Keeps one row per user and setting, which needs a unique key on that pair. On a second
      // save, excluded.enabled is the value this insert tried to store.
      call.db.execute(
          "INSERT INTO social_settings (user_id, setting, enabled) VALUES (?, ?, ?)"
          " ON CONFLICT (user_id, setting) DO UPDATE SET enabled = excluded.enabled",
          {user, key, value == "1" ? 1 : 0});
    }
  });
  // Read again, because current was taken before the changes.
  call.replyJson({{"ok", true}, {"settings", social_settings::of(call.db, user)}});
}

}  // namespace

Json socialGetSettings(Call& call) { return social_settings::of(call.db, call.user().id); }

void addSocialSettings(Service& service) {
  service.add({{"POST"}, "/social_settings_save.php", std::nullopt, Access::signedIn, save});
  // The social hub's contacts join this reply when they come; its settings part is socialGetSettings.
  service.add({{"POST"}, "/social_get.php", std::nullopt, Access::signedIn,
               [](Call& call) { call.replyJson({{"ok", true}, {"settings", socialGetSettings(call)}}); }});
}

}  // namespace zem::stand_in::endpoints
