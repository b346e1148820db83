// /members.php: the members table for a language, with each row's social statuses and the
// invitation actions open to the caller; /social_invite_send.php and /social_invite_action.php:
// friendship and coaching invitations sent and answered.
#include <filesystem>
#include <fstream>
#include <regex>

#include "tools/stand_in/data_files.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/relations.hpp"
#include "tools/stand_in/web_catalogs.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace relations;

// Both the route of `serveIcon` and the start of the icon addresses in the replies. The closing
// slash is part of it, since the file name is cut off by this length.
constexpr const char* iconPath = "/media/member_icons/";
// The order here is the order of the legend. Each code is also an icon's file name, a text key
// under `social.actions` and an `action` that `relation` can offer, so the spellings must stay the
// same.
constexpr const char* legendCodes[] = {"friend_invite", "friend_accept", "friend_decline", "coach_request",
                                       "coach_invite", "coach_accept", "coach_decline"};

// The `tops.members` texts of the web catalog of the language (English when it has none).
Json memberTexts(const std::string& requested) {
  // The language becomes a folder name below, so anything but two small letters is replaced: "de"
  // stays, "de-DE" turns into "en".
  const std::string locale = std::regex_match(requested, std::regex("[a-z]{2}")) ? requested : "en";
  for (const std::string& language : {locale, std::string("en")}) {
    std::ifstream in(data_files::webCatalogsDir() / language / "tops.json");
    if (!in) continue;
    // A file that does not parse gives a discarded value instead of an exception, and the loop
    // goes on to English.
    Json catalog = Json::parse(in, nullptr, false);
    if (!catalog.is_discarded() && catalog.contains("members")) return catalog["members"];
  }
  // With no texts at all the table still works: `textAt` finds nothing in an empty object and
  // gives empty strings.
  return Json::object();
}

// Follows the keys down from `texts`, one level each: {"social", "friend"} reads
// texts["social"]["friend"]. A missing step, or an end that is no text, gives an empty string.
std::string textAt(const Json& texts, std::initializer_list<const char*> path) {
  const Json* node = &texts;
  for (const char* key : path) {
    // Has to come before the subscript: on a const object, asking for a key that is not there is
    // undefined behaviour.
    if (!node->is_object() || !node->contains(key)) return {};
    node = &(*node)[key];
  }
  return node->is_string() ? node->get<std::string>() : std::string{};
}

// Looks in one direction only, so callers swap sender and recipient to tell a sent invitation from
// a received one. Answered ones are not found, so a declined invitation does not block a new one.
Json pendingBetween(Database& db, const char* kind, std::int64_t sender, std::int64_t recipient) {
  return db.queryOne("SELECT id FROM invitations WHERE kind = ? AND sender_id = ? AND recipient_id = ? AND status = 'pending'",
                     {kind, sender, recipient});
}

// `request_id` is added only for accepting and declining; it is the id `answerInvitation` expects
// back.
Json action(const std::string& code, const Json& requestId = nullptr) {
  Json made = {{"action", code}, {"icon", std::string(iconPath) + code + ".png"}};
  if (!requestId.is_null()) made["request_id"] = requestId;
  return made;
}

// The caller's statuses and actions towards one member.
void relation(Database& db, const Json& texts, std::int64_t me, std::int64_t them, Json& statuses, Json& actions) {
  auto social = [&](const char* key) { statuses.push_back(textAt(texts, {"social", key})); };
  // Friendship and coaching are settled separately, so a member can gain an entry from each half.
  // In this half the first match wins: friends, then sent, then received, and an invitation is
  // offered only when none of them holds.
  if (areFriends(db, me, them)) {
    social("friend");
  } else if (!pendingBetween(db, "friend_request", me, them).is_null()) {
    social("friend_sent");
  } else if (Json incoming = pendingBetween(db, "friend_request", them, me); !incoming.is_null()) {
    actions.push_back(action("friend_accept", incoming["id"]));
    actions.push_back(action("friend_decline", incoming["id"]));
  } else {
    actions.push_back(action("friend_invite"));
  }
  // From here each match ends the function, and with it the coaching half. The first argument is
  // the coach, so this asks whether they coach the caller.
  if (coaches(db, them, me)) return social("my_trainer");
  if (coaches(db, me, them)) return social("my_athlete");
  if (!pendingBetween(db, "coach_request", me, them).is_null()) return social("coach_sent");
  // Holds offers and requests alike, as `sendInvitation` stores both under the kind
  // "coach_request"; whoever received it may accept or decline.
  if (Json incoming = pendingBetween(db, "coach_request", them, me); !incoming.is_null()) {
    actions.push_back(action("coach_accept", incoming["id"]));
    actions.push_back(action("coach_decline", incoming["id"]));
  } else if (isCoachAccount(db, me)) {
    actions.push_back(action("coach_invite"));
  } else if (isCoachAccount(db, them)) {
    actions.push_back(action("coach_request"));
  }
}

void membersTable(Call& call) {
  const User& me = call.user();
  const std::string locale = call.locale();
  // Read once and handed to `relation` for every row, so the catalog file is not opened again per
  // member.
  const Json texts = memberTexts(locale);
  Json legend = Json::array();
  for (const char* code : legendCodes) {
    legend.push_back({{"icon", std::string(iconPath) + code + ".png"}, {"label", textAt(texts, {"social", "actions", code})}});
  }
  Json items = Json::array();
  int number = 0;
  for (const Json& row : call.db.query("SELECT id, login, name FROM users ORDER BY id")) {
    const std::int64_t id = row["id"].get<std::int64_t>();
    const bool coach = isCoachAccount(call.db, id);
    // Asks for a coach of any kind, not for the caller; `coach` above is about the account itself.
    // A member can be both.
    const bool coached = !call.db.queryOne("SELECT 1 FROM coach_athletes WHERE athlete_id = ?", {id}).is_null();
    Json statuses = Json::array(), actions = Json::array();
    // The caller's own row keeps both lists empty.
    if (id != me.id) relation(call.db, texts, me.id, id, statuses, actions);
    items.push_back({{"number", std::to_string(++number)},
                     {"user_id", id},
                     {"login", row["login"]},
                     {"name", row["name"]},
                     {"avatar_src", ""},
                     {"role_code", coach ? "trainer" : "athlete"},
                     {"role", web_catalogs::text(locale, "public_user", coach ? "roles.trainer" : "roles.athlete").value_or("")},
                     {"status", textAt(texts, {"status", coached ? "with_trainer" : "free"})},
                     {"social_statuses", statuses},
                     {"actions", actions}});
  }
  // Falls back to an empty object, so that the number column can be set even when the catalog has
  // no column texts.
  Json columns = texts.contains("columns") ? texts["columns"] : Json::object();
  columns["number"] = "#";
  call.replyJson({{"ok", true},
                  {"heading", textAt(texts, {"heading"})},
                  {"columns", columns},
                  {"legend", legend},
                  {"items", items},
                  {"empty", textAt(texts, {"empty"})}});
}

void serveIcon(Call& call) {
  const std::string name = call.request.path.substr(std::string(iconPath).size());
  // Only plain names of the icon folder: nothing outside it can be asked for.
  if (!std::regex_match(name, std::regex("[a-z_]{1,40}\\.png"))) throw HttpError(404, "not_found", "no such icon");
  // Binary mode keeps the picture's bytes unchanged on platforms that translate line ends.
  std::ifstream in(data_files::memberIconsDir() / name, std::ios::binary);
  if (!in) throw HttpError(404, "not_found", "no such icon");
  call.response.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "image/png");
}

void sendInvitation(Call& call) {
  const User& me = call.user();
  const std::string code = textField(call, "action");
  Json target = call.db.queryOne("SELECT id FROM users WHERE login = ?", {textField(call, "target_login")});
  if (target.is_null()) throw HttpError(404, "unknown_user", "no such member");
  const std::int64_t them = target["id"].get<std::int64_t>();
  if (them == me.id) throw HttpError(400, "self_invitation", "one cannot invite oneself");
  std::string kind = "friend_request";
  // Stay null for a friend request; only coaching invitations say who would coach whom.
  Json coach = nullptr, athlete = nullptr;
  if (code == "friend_invite") {
    if (areFriends(call.db, me.id, them)) throw HttpError(409, "already_related", "already friends");
  } else if (code == "coach_request" || code == "coach_invite") {
    kind = "coach_request";
    // Decides the roles: if user 3 writes to user 7, `coach_invite` makes 3 the coach and 7 the
    // athlete, and `coach_request` the reverse.
    const bool offering = code == "coach_invite";
    // The account checked is the one that would become the coach: the caller's for an offer, the
    // other member's for a request.
    if (offering ? !isCoachAccount(call.db, me.id) : !isCoachAccount(call.db, them)) {
      throw HttpError(403, "not_a_coach", "coaching needs a coach account");
    }
    coach = offering ? me.id : them;
    athlete = offering ? them : me.id;
    // Coaching in either direction rules out another invitation, so two members cannot be asked to
    // coach each other.
    if (coaches(call.db, me.id, them) || coaches(call.db, them, me.id)) {
      throw HttpError(409, "already_related", "already coaching");
    }
  } else {
    throw HttpError(400, "unsupported_action", "no such invitation");
  }
  // Looks both ways: once A has invited B, B must answer that invitation and cannot send one of
  // the same kind back.
  Json twice = call.db.queryOne(
      "SELECT 1 FROM invitations WHERE kind = ? AND status = 'pending' AND "
      "((sender_id = ? AND recipient_id = ?) OR (sender_id = ? AND recipient_id = ?))",
      {kind, me.id, them, them, me.id});
  if (!twice.is_null()) throw HttpError(409, "already_invited", "an invitation is already pending");
  // The status is not given, so the table's default has to be the 'pending' that the lookups here
  // search for.
  call.db.execute(
      "INSERT INTO invitations (kind, sender_id, recipient_id, coach_id, athlete_id, created_at) VALUES (?, ?, ?, ?, ?, ?)",
      {kind, me.id, them, coach, athlete, stamp(call)});
  call.replyJson({{"ok", true}, {"request_id", call.db.lastInsertId()}});
}

void answerInvitation(Call& call) {
  const User& me = call.user();
  const std::string kind = textField(call, "kind"), decision = textField(call, "decision");
  const std::int64_t id = idField(call, "request_id");
  if (decision != "accept" && decision != "decline") throw HttpError(400, "invalid_decision", "accept or decline");
  // Id and kind must both fit. An invitation already answered is no longer pending and gives the
  // 404, so it cannot be decided twice.
  Json invitation = call.db.queryOne(
      "SELECT sender_id, recipient_id, coach_id, athlete_id FROM invitations WHERE id = ? AND kind = ? AND status = 'pending'",
      {id, kind});
  if (invitation.is_null()) throw HttpError(404, "not_found", "no such pending request");
  // Keeps senders from accepting their own invitations, and others from deciding them.
  if (invitation["recipient_id"].get<std::int64_t>() != me.id) {
    throw HttpError(403, "not_addressee", "only the addressee decides");
  }
  // The new status and the relation it creates belong together: no reader should find an accepted
  // invitation without its friendship or coaching.
  call.db.transaction([&] {
    call.db.execute("UPDATE invitations SET status = ? WHERE id = ?", {decision == "accept" ? "accepted" : "declined", id});
    // Leaves only the lambda; a declined invitation still gets the reply below.
    if (decision != "accept") return;
    if (kind == "friend_request") {
      const Json sender = invitation["sender_id"];
      // A friendship is two rows, one per direction, so a lookup by `user_id` finds it from either
      // side. OR IGNORE accepts rows that are already there.
      call.db.execute("INSERT OR IGNORE INTO friendships (user_id, friend_id) VALUES (?, ?), (?, ?)",
                      {sender, me.id, me.id, sender});
    } else {
      // The roles come from the invitation, not from who answers, because the addressee may be the
      // coach or the athlete.
      call.db.execute("INSERT OR IGNORE INTO coach_athletes (coach_id, athlete_id) VALUES (?, ?)",
                      {invitation["coach_id"], invitation["athlete_id"]});
    }
  });
  call.replyJson({{"ok", true}});
}

}  // namespace

void addMembers(Service& service) {
  service.add({{"GET"}, "/members.php", std::nullopt, Access::signedIn, membersTable});
  // Open, unlike the other three routes: the pictures can be fetched without signing in.
  service.add({{"GET"}, iconPath, std::nullopt, Access::open, serveIcon, true});
  service.add({{"POST"}, "/social_invite_send.php", std::nullopt, Access::signedIn, sendInvitation});
  service.add({{"POST"}, "/social_invite_action.php", std::nullopt, Access::signedIn, answerInvitation});
}

}  // namespace zem::stand_in::endpoints
