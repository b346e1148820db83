// The progress charts' calls: /graph_user_get.php (a user's whole training config with who they
// are to the caller), /graph_users_get.php (whose charts the caller may open) and
// /graph_user_save.php (one exercise's progress history, the caller's own only). Another user's
// charts are open to their active coach and to a friend who shows their progress to friends;
// the client's list of users is no permission, so every read checks again.
#include "tools/stand_in/base64.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/relations.hpp"
#include "tools/stand_in/social_settings.hpp"
#include "tools/stand_in/training_configs.hpp"
#include "tools/stand_in/wire.hpp"

namespace zem::stand_in::endpoints {

namespace {

// A whole number field; absent or empty gives the fallback.
std::int64_t wholeField(Call& call, const char* name, std::int64_t fallback) {
  // The name serves twice: as the form field to read and inside the error code, so a bad `user_id`
  // answers "invalid_user_id".
  const std::string text = field(call, name);
  if (text.empty()) return fallback;
  const auto value = wire::wholeNumber(text);
  if (!value) throw HttpError(400, std::string("invalid_") + name, std::string(name) + " must be a whole number");
  return *value;
}

// The setting read is the owner's, not the viewer's. Friendship is looked up first, so for a
// viewer who is no friend the setting is not read.
bool showsProgressTo(Database& db, std::int64_t owner, std::int64_t viewer) {
  return relations::areFriends(db, owner, viewer) && social_settings::isEnabled(db, owner, "show_progress_to_friends");
}

// Argument order matters: `coaches` takes the coach first, so the viewer stands there, while
// `showsProgressTo` takes the owner first. One's own charts pass without a query.
bool mayRead(Database& db, std::int64_t viewer, std::int64_t owner) {
  return viewer == owner || relations::coaches(db, viewer, owner) || showsProgressTo(db, owner, viewer);
}

// Checks no permission itself: callers run `mayRead` first or ask for the viewer's own record. The
// two flags are the numbers 1 and 0, not booleans.
Json userRecord(Database& db, std::int64_t viewer, std::int64_t id) {
  Json row = db.queryOne("SELECT id, login, name, role_code FROM users WHERE id = ?", {id});
  if (row.is_null()) throw HttpError(404, "unknown_user", "no such user");
  return {{"id", row["id"]},
          {"login", row["login"]},
          {"display_label", row["name"]},
          {"role_code", row["role_code"]},
          {"is_self", id == viewer ? 1 : 0},
          {"is_my_athlete", relations::coaches(db, viewer, id) ? 1 : 0}};
}

void readUser(Call& call) {
  const std::int64_t viewer = call.user().id;
  std::int64_t owner = wholeField(call, "user_id", 0);
  // An absent, zero or negative `user_id` means the caller's own charts.
  if (owner <= 0) owner = viewer;
  // Comes before any read of the owner's data, so an id the caller has no relation to is refused
  // here and not looked up in `users`.
  if (!mayRead(call.db, viewer, owner)) throw HttpError(403, "graph_access_denied", "these charts are not shared with you");
  Json user = userRecord(call.db, viewer, owner);
  StoredConfig stored = storedConfig(call.db, owner);
  // `config_rev` is the number `saveProgress` compares, so the client has to send it back with its
  // next save.
  call.replyJson({{"ok", true},
                  {"cfg_b64", base64::encode(stored.document.dump())},
                  {"user", user},
                  {"config_rev", stored.revision}});
}

void readUsers(Call& call) {
  const std::int64_t viewer = call.user().id;
  Json friends = Json::array();
  // UNION drops duplicates, so someone who is both athlete and friend is listed once; the ORDER BY
  // sorts the joined result.
  for (const Json& row : call.db.query("SELECT athlete_id AS id FROM coach_athletes WHERE coach_id = ?"
                                       " UNION SELECT friend_id FROM friendships WHERE user_id = ? ORDER BY id",
                                       {viewer, viewer})) {
    const std::int64_t id = row["id"].get<std::int64_t>();
    // Friends who keep their progress to themselves drop out here, so the list agrees with what
    // `readUser` would allow.
    if (mayRead(call.db, viewer, id)) friends.push_back(userRecord(call.db, viewer, id));
  }
  call.replyJson({{"ok", true}, {"current_user", userRecord(call.db, viewer, viewer)}, {"friends", friends}});
}

// Only the nesting is checked, not the fields of a set: [] and [[]] pass, [{}] does not.
bool isSessionList(const Json& sessions) {
  if (!sessions.is_array()) return false;
  for (const Json& session : sessions) {
    if (!session.is_array()) return false;
    for (const Json& set : session) {
      if (!set.is_object()) return false;
    }
  }
  return true;
}

void saveProgress(Call& call) {
  const std::int64_t caller = call.user().id;
  if (field(call, "action") != "save_progress") throw HttpError(400, "unknown_action", "action must be save_progress");
  const std::int64_t owner = wholeField(call, "user_id", 0);
  // Stricter than `readUser`: zero or absent means the caller, but a negative id is refused like
  // another user's.
  if (owner != 0 && owner != caller) {
    throw HttpError(403, "progress_edit_forbidden", "only your own progress history can be changed");
  }
  const std::string key = field(call, "key");
  if (key.empty()) throw HttpError(400, "invalid_key", "key names the exercise");
  // With `false` broken text gives a discarded value instead of an exception; that is no array, so
  // the next line answers it with a 400.
  Json sessions = Json::parse(field(call, "sessions"), nullptr, false);
  if (!isSessionList(sessions)) throw HttpError(400, "invalid_sessions", "sessions is a list of sessions of set records");
  const std::int64_t revision = wholeField(call, "config_rev", 0);
  // Reading, comparing and writing share one transaction, so no other save can slip in between the
  // revision check and the write.
  std::int64_t newRevision = call.db.transaction([&] {
    StoredConfig stored = storedConfig(call.db, caller);
    if (revision != stored.revision) {
      throw HttpError(409, "config_revision_conflict", "the configuration changed since it was read");
    }
    // Replaces the whole history of this exercise; the other keys of the document stay as they
    // were read.
    stored.document["progress"][key] = sessions;
    call.db.execute(
        "INSERT INTO training_configs (user_id, document, config_rev) VALUES (?, ?, 1)"
        " ON CONFLICT (user_id) DO UPDATE SET document = excluded.document, config_rev = config_rev + 1",
        {caller, stored.document.dump()});
    // Worked out, not read back, so it must agree with the SQL: a stored 4 becomes 5, and a first
    // insert writes 1, which fits only if `storedConfig` gives 0 for a user without a row.
    return stored.revision + 1;
  });
  call.replyJson({{"ok", true}, {"config_rev", newRevision}, {"sessions", sessions}});
}

}  // namespace

void addGraphs(Service& service) {
  service.add({{"POST"}, "/graph_user_get.php", std::nullopt, Access::signedIn, readUser});
  service.add({{"POST"}, "/graph_users_get.php", std::nullopt, Access::signedIn, readUsers});
  service.add({{"POST"}, "/graph_user_save.php", std::nullopt, Access::signedIn, saveProgress});
}

}  // namespace zem::stand_in::endpoints
