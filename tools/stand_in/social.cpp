// The social hub's calls: counters, contacts with the invitation log, one-to-one chats with one
// picture a message, the event feed and support requests with their threads. Chats need a
// friendship or coaching relation; messages, pictures and requests are changed by their owners.
#include <regex>

#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/relations.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace relations;

// Three places must agree on this prefix: the url built in message, the part cut off in
// servePicture and the route added in addSocial.
constexpr const char* mediaPath = "/media/chat/";
constexpr std::size_t maxPictureBytes = 2 * 1024 * 1024;

Json nameOf(const Json& row) { return row["name"]; }

// The chat partner named by friend_user_id, when the caller may talk to them.
std::int64_t chatPartner(Call& call) {
  const std::int64_t them = idField(call, "friend_user_id");
  userById(call.db, them);
  // The relation is tested on each call rather than once per chat. When the last relation between
  // two people ends, their messages stay stored, but the chat calls refuse both of them.
  if (!related(call.db, call.user().id, them)) throw HttpError(403, "no_relation", "no friendship or coaching relation");
  return them;
}

// Gives both directions of the chat in id order. afterId is exclusive and upToId inclusive: with
// messages 5, 8 and 9, afterId 5 gives 8 and 9, while upToId 8 gives 5 and 8. Without upToId the
// limit is INT64_MAX, which shuts out no id. The left join keeps messages without a picture; their
// attachment columns are null.
std::vector<Json> threadRows(Call& call, std::int64_t me, std::int64_t them, std::int64_t afterId = 0,
                             std::optional<std::int64_t> upToId = std::nullopt) {
  return call.db.query(
      "SELECT m.id, m.sender_id, m.body, m.created_at, a.id AS attachment_id, a.name AS attachment_name "
      "FROM chat_messages m LEFT JOIN chat_attachments a ON a.message_id = m.id "
      "WHERE ((m.sender_id = ? AND m.recipient_id = ?) OR (m.sender_id = ? AND m.recipient_id = ?)) "
      "AND m.id > ? AND m.id <= ? ORDER BY m.id",
      {me, them, them, me, afterId, upToId.value_or(INT64_MAX)});
}

// Shapes a row of threadRows as the given user sees it: the same message has can_edit 1 for its
// sender and 0 for the partner. The flags only inform the client; requireOwnMessage enforces the
// rule.
Json message(const Json& row, std::int64_t me) {
  const bool own = row["sender_id"].get<std::int64_t>() == me;
  Json attachment = nullptr;
  if (!row["attachment_id"].is_null()) {
    attachment = {{"id", row["attachment_id"]}, {"url", std::string(mediaPath) + row["attachment_name"].get<std::string>()}};
  }
  return {{"id", row["id"]},          {"sender_user_id", row["sender_id"]}, {"body", row["body"]},
          {"created_at", row["created_at"]}, {"attachment", attachment},      {"can_edit", own ? 1 : 0},
          {"can_delete", own ? 1 : 0}};
}

// Changes whenever a message up to the last one is edited, deleted or loses its picture.
std::string threadHash(const std::vector<Json>& rows) {
  // Message 7 with the text "hi" and picture 3 adds "7:hi:3" and a line end; once the picture is
  // gone it adds "7:hi:". Times and the read flag are left out, so marking messages read never
  // forces a reload. The rows must come in the same order each time, which threadRows ensures.
  std::string all;
  for (const Json& row : rows) {
    all += std::to_string(row["id"].get<std::int64_t>()) + ":" + row["body"].get<std::string>() + ":" +
           (row["attachment_id"].is_null() ? "" : std::to_string(row["attachment_id"].get<std::int64_t>())) + "\n";
  }
  return crypto::sha256Hex(all);
}

// The client sends these two values back to chatPoll, so the rows must reach from the start of the
// chat to its last message. An empty chat gives id 0 and the hash of no rows, and chatPoll gets
// the same hash when it asks for rows up to 0.
Json meta(const std::vector<Json>& rows) {
  return {{"last_message_id", rows.empty() ? Json(0) : rows.back()["id"]}, {"thread_hash", threadHash(rows)}};
}

// Marks only what the partner sent to the caller. The caller's own messages keep their flag, which
// tells whether the partner has read them.
void markRead(Call& call, std::int64_t me, std::int64_t them) {
  call.db.execute("UPDATE chat_messages SET is_read = 1 WHERE sender_id = ? AND recipient_id = ?", {them, me});
}

Json unreadFrom(Call& call, std::int64_t me, std::int64_t them) {
  return call.db.queryOne("SELECT COUNT(*) AS n FROM chat_messages WHERE sender_id = ? AND recipient_id = ? AND is_read = 0",
                          {them, me})["n"];
}

// A message of the caller's own in their chat with the partner, else 403 "not_owner".
void requireOwnMessage(Call& call, std::int64_t messageId, std::int64_t them) {
  Json row = call.db.queryOne("SELECT sender_id, recipient_id FROM chat_messages WHERE id = ?", {messageId});
  const std::int64_t me = call.user().id;
  // A message from some other chat gets the same 404 as an unknown id, so the reply does not
  // reveal that it exists. The 403 below is left for the partner's messages in this chat.
  const bool inChat = !row.is_null() && ((row["sender_id"] == me && row["recipient_id"] == them) ||
                                         (row["sender_id"] == them && row["recipient_id"] == me));
  if (!inChat) throw HttpError(404, "not_found", "no such message");
  if (row["sender_id"] != me) throw HttpError(403, "not_owner", "not your message");
}

// The picture part of a chat message: a PNG or JPEG of at most 2 MB.
std::optional<std::pair<std::string, std::string>> picture(const httplib::Request& request) {
  // No image part means no picture, which is allowed. A part that is present but empty passes the
  // size test and then fails as invalid_image, since it has neither signature.
  if (!request.has_file("image")) return std::nullopt;
  const std::string bytes = request.get_file_value("image").content;
  if (bytes.size() > maxPictureBytes) throw HttpError(413, "image_too_large", "pictures are at most 2 MB");
  // rfind with position 0 tests only the start of the bytes. The type follows from this signature,
  // not from the file name or content type the client sent; sendChat derives the stored content
  // type from the extension chosen here.
  if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) return std::pair{bytes, std::string("png")};
  if (bytes.rfind("\xFF\xD8\xFF", 0) == 0) return std::pair{bytes, std::string("jpg")};
  throw HttpError(400, "invalid_image", "pictures are PNG or JPEG");
}

// A missing part reads as an empty text, so a missing friend_user_id fails the digit test in
// sendChat and a missing body counts as no text.
std::string partValue(const httplib::Request& request, const std::string& name) {
  return request.has_file(name) ? request.get_file_value(name).content : std::string{};
}

// Takes a plain form or a multipart body; only the latter can carry a picture. Both branches test
// the relation to the partner before anything is stored, and then share the insert below.
void sendChat(Call& call) {
  const User& me = call.user();
  const bool multipart = call.request.is_multipart_form_data();
  std::int64_t them = 0;
  std::string body;
  std::optional<std::pair<std::string, std::string>> image;
  if (multipart) {
    // Multipart fields are not form fields: read them from the parts.
    const std::string partner = partValue(call.request, "friend_user_id");
    // At most 18 digits keep the number below the 64-bit limit, so stoll cannot overflow. Signs,
    // spaces and an empty text do not match.
    if (!std::regex_match(partner, std::regex("[0-9]{1,18}"))) throw HttpError(400, "invalid_friend_user_id");
    them = std::stoll(partner);
    userById(call.db, them);
    if (!related(call.db, me.id, them)) throw HttpError(403, "no_relation", "no friendship or coaching relation");
    body = partValue(call.request, "body");
    image = picture(call.request);
  } else {
    them = chatPartner(call);
    body = textField(call, "body");
  }
  // Either part is enough: a picture sent without text is stored with an empty body.
  if (body.empty() && !image) throw HttpError(400, "empty_message", "a message needs a text or a picture");
  // One transaction, so a failing picture insert does not leave a message without its picture.
  call.db.transaction([&] {
    call.db.execute("INSERT INTO chat_messages (sender_id, recipient_id, body, created_at) VALUES (?, ?, ?, ?)",
                    {me.id, them, body, stamp(call)});
    // The picture's row refers to its message by this id, so the message has to be inserted first.
    const std::int64_t id = call.db.lastInsertId();
    if (image) {
      // 128 random bits name the picture; whoever has the name may fetch it.
      const std::string name = crypto::randomToken(16) + "." + image->second;
      call.db.execute("INSERT INTO chat_attachments (message_id, name, content_type, bytes) VALUES (?, ?, ?, ?)",
                      {id, name, image->second == "png" ? "image/png" : "image/jpeg", image->first});
    }
  });
  call.replyJson({{"ok", true}, {"id", call.db.lastInsertId()}});
}

void servePicture(Call& call) {
  // The route matches by prefix, so the path is at least as long as mediaPath and substr cannot
  // throw. The rest of the path is looked up whole as the stored name, extension included.
  const std::string name = call.request.path.substr(std::string(mediaPath).size());
  Json row = call.db.queryOne("SELECT content_type, bytes FROM chat_attachments WHERE name = ?", {name});
  if (row.is_null()) throw HttpError(404, "not_found", "no such picture");
  call.response.set_content(row["bytes"].get<std::string>(), row["content_type"].get<std::string>().c_str());
}

Json counts(Call& call, std::int64_t me) {
  // Binds the user's id as the only parameter, so each statement passed in needs exactly one
  // placeholder and a column named n.
  auto count = [&](const char* sql) { return call.db.queryOne(sql, {me})["n"].get<std::int64_t>(); };
  const std::int64_t messages = count("SELECT COUNT(*) AS n FROM chat_messages WHERE recipient_id = ? AND is_read = 0");
  const std::int64_t requests = count("SELECT COUNT(*) AS n FROM invitations WHERE recipient_id = ? AND status = 'pending'");
  const std::int64_t events = count("SELECT COUNT(*) AS n FROM social_events WHERE user_id = ? AND is_unread = 1");
  // A null sender_id marks an answer from the support side. The user's own replies carry their id
  // and are never counted. Two unread messages, one pending request and one such answer, with no
  // new events, give a total of 4.
  const std::int64_t support = count(
      "SELECT COUNT(*) AS n FROM help_messages h JOIN help_requests r ON r.id = h.request_id "
      "WHERE r.user_id = ? AND h.sender_id IS NULL AND h.is_read = 0");
  return {{"total", messages + requests + events + support},
          {"messages", messages},
          {"requests", requests},
          {"events", events},
          {"support", support}};
}

// Replies with the contacts, the invitation log, the caller and their settings in one go. The
// numbered parameter ?1 lets a single bound id serve all the places in a statement that need it.
void contactList(Call& call) {
  const User& me = call.user();
  Json friends = Json::array();
  for (const Json& row : call.db.query(
           "SELECT u.id, u.login, u.name, "
           "EXISTS (SELECT 1 FROM friendships WHERE user_id = ?1 AND friend_id = u.id) AS is_friend, "
           "EXISTS (SELECT 1 FROM coach_athletes WHERE coach_id = u.id AND athlete_id = ?1) AS is_my_trainer, "
           "EXISTS (SELECT 1 FROM coach_athletes WHERE coach_id = ?1 AND athlete_id = u.id) AS is_my_athlete "
           "FROM users u WHERE u.id <> ?1 ORDER BY u.id",
           {me.id})) {
    // The query returns every user but the caller, with three flags; those without any relation
    // are dropped here. Someone who is both friend and coach appears once, with both flags set.
    if (row["is_friend"] == 0 && row["is_my_trainer"] == 0 && row["is_my_athlete"] == 0) continue;
    const std::int64_t them = row["id"].get<std::int64_t>();
    const std::string name = nameOf(row).get<std::string>();
    friends.push_back({{"user_id", them},
                       {"login", row["login"]},
                       {"display_label", name},
                       {"display_short", name},
                       {"avatar_src", ""},
                       {"unread_count", unreadFrom(call, me.id, them)},
                       {"is_friend", row["is_friend"]},
                       {"is_my_trainer", row["is_my_trainer"]},
                       {"is_my_athlete", row["is_my_athlete"]}});
  }
  Json log = Json::array();
  // The CASE picks the other side of the invitation: when user 5 invites user 9, the peer is 9 in
  // the log of 5 and 5 in the log of 9. The 30 days are counted back from the call's time, not
  // SQLite's clock. datetime() yields text, so created_at must be stored in that same text form
  // for the comparison to hold.
  for (const Json& row : call.db.query(
           "SELECT i.id, i.kind, i.status, i.sender_id, i.recipient_id, s.name AS sender_name, "
           "p.name AS peer_name, p.login AS peer_login FROM invitations i "
           "JOIN users s ON s.id = i.sender_id "
           "JOIN users p ON p.id = CASE WHEN i.sender_id = ?1 THEN i.recipient_id ELSE i.sender_id END "
           "WHERE (i.sender_id = ?1 OR i.recipient_id = ?1) AND i.created_at >= datetime(?2, 'unixepoch', '-30 days') "
           "ORDER BY i.id DESC",
           {me.id, call.nowSeconds})) {
    const bool mine = row["recipient_id"].get<std::int64_t>() == me.id;
    // Only the recipient of a pending invitation may decide; its sender, and both sides once it is
    // settled, get 0.
    log.push_back({{"request_kind", row["kind"]},
                   {"request_status", row["status"]},
                   {"entity_id", row["id"]},
                   {"can_decide", mine && row["status"] == "pending" ? 1 : 0},
                   {"peer_display_label", row["peer_name"]},
                   {"actor_display_label", row["sender_name"]},
                   {"peer_login", row["peer_login"]}});
  }
  call.replyJson({{"ok", true},
                  {"friends", friends},
                  {"log", log},
                  {"current_user", {{"id", me.id}, {"login", me.login}, {"name", me.name}}},
                  {"settings", socialGetSettings(call)}});
}

// Opening a chat returns the whole thread and marks the partner's messages read. The meta values
// are what the client needs for its first chatPoll.
void chatGet(Call& call) {
  const std::int64_t me = call.user().id, them = chatPartner(call);
  auto rows = threadRows(call, me, them);
  markRead(call, me, them);
  Json messages = Json::array();
  for (const Json& row : rows) messages.push_back(message(row, me));
  call.replyJson({{"ok", true}, {"messages", messages}, {"meta", meta(rows)}});
}

void chatPoll(Call& call) {
  const std::int64_t me = call.user().id, them = chatPartner(call);
  const std::int64_t last = idField(call, "last_message_id");
  const std::string hash = textField(call, "thread_hash");
  // Hashes the stored messages up to the client's last id and compares. A client holding 5, 8 and
  // 9 sends last id 9: if 8 was deleted, the hash now covers 5 and 9 only and a reload is asked
  // for, whereas a new message 10 lies outside and does not disturb it. An empty hash skips the
  // test. This branch hands over no messages, so it returns before markRead.
  if (!hash.empty() && threadHash(threadRows(call, me, them, 0, last)) != hash) {
    return call.replyJson({{"ok", true}, {"reload_required", 1}, {"messages", Json::array()}});
  }
  Json messages = Json::array();
  for (const Json& row : threadRows(call, me, them, last)) messages.push_back(message(row, me));
  markRead(call, me, them);
  // The meta values cover the whole thread again, including the messages just returned, so the
  // client must replace both of its old values before the next poll.
  call.replyJson({{"ok", true}, {"reload_required", 0}, {"messages", messages}, {"meta", meta(threadRows(call, me, them))}});
}

void chatUpdate(Call& call) {
  const std::int64_t them = chatPartner(call), id = idField(call, "message_id");
  requireOwnMessage(call, id, them);
  const std::string body = textField(call, "body");
  // The text may not be emptied even when the message has a picture, unlike in sendChat, where a
  // picture alone is enough.
  if (body.empty()) throw HttpError(400, "empty_message", "a message needs a text");
  // The new text changes the thread hash, so a partner who already holds this message is told to
  // reload at the next poll.
  call.db.execute("UPDATE chat_messages SET body = ? WHERE id = ?", {body, id});
  call.replyJson({{"ok", true}});
}

void chatDelete(Call& call) {
  const std::int64_t them = chatPartner(call), id = idField(call, "message_id");
  requireOwnMessage(call, id, them);
  // Both rows go together. servePicture looks only at the attachment table, so a picture left
  // behind would still be served after its message was gone.
  call.db.transaction([&] {
    call.db.execute("DELETE FROM chat_attachments WHERE message_id = ?", {id});
    call.db.execute("DELETE FROM chat_messages WHERE id = ?", {id});
  });
  call.replyJson({{"ok", true}});
}

void attachmentDelete(Call& call) {
  const std::int64_t them = chatPartner(call), id = idField(call, "attachment_id");
  Json row = call.db.queryOne("SELECT message_id FROM chat_attachments WHERE id = ?", {id});
  if (row.is_null()) throw HttpError(404, "not_found", "no such picture");
  // The picture row names no owner, so ownership is tested on the message it belongs to. Only the
  // picture is deleted; the message row stays.
  requireOwnMessage(call, row["message_id"].get<std::int64_t>(), them);
  call.db.execute("DELETE FROM chat_attachments WHERE id = ?", {id});
  call.replyJson({{"ok", true}});
}

void friendRemove(Call& call) {
  const std::int64_t me = call.user().id, them = idField(call, "friend_user_id");
  // Asks for a friendship, not for any relation: a coaching link alone gives 404 here. Such a link
  // also survives the removal, and the two may then go on chatting.
  if (!areFriends(call.db, me, them)) throw HttpError(404, "no_relation", "not friends");
  // A friendship can be stored as a row in each direction, so both are deleted; otherwise one side
  // would still list the other as a friend.
  call.db.execute("DELETE FROM friendships WHERE (user_id = ? AND friend_id = ?) OR (user_id = ? AND friend_id = ?)",
                  {me, them, them, me});
  call.replyJson({{"ok", true}});
}

// Serves both ends of a coaching relation. A coach names the athlete in athlete_user_id; an
// athlete leaves that field out, and the coach is looked up from the caller's own id.
void trainerRemove(Call& call) {
  const std::int64_t me = call.user().id;
  const bool asCoach = call.form().count("athlete_user_id") > 0;
  std::int64_t coach = me, athlete = 0;
  if (asCoach) {
    athlete = idField(call, "athlete_user_id");
  } else {
    Json mine = call.db.queryOne("SELECT coach_id FROM coach_athletes WHERE athlete_id = ?", {me});
    if (mine.is_null()) throw HttpError(404, "no_relation", "no coach");
    coach = mine["coach_id"].get<std::int64_t>();
    athlete = me;
  }
  // Matters for the coach's branch, where the athlete's id comes from the form: without it, naming
  // a stranger would delete nothing and still reply ok.
  if (!coaches(call.db, coach, athlete)) throw HttpError(404, "no_relation", "no such coaching relation");
  call.db.transaction([&] {
    // The permissions belong to the relation and go with it, so they cannot carry over if the same
    // two people are linked again later.
    call.db.execute("DELETE FROM athlete_permissions WHERE coach_id = ? AND athlete_id = ?", {coach, athlete});
    call.db.execute("DELETE FROM coach_athletes WHERE coach_id = ? AND athlete_id = ?", {coach, athlete});
  });
  call.replyJson({{"ok", true}});
}

// Lists the newest event first and leaves the unread flags alone; only eventsRead clears them.
void eventsGet(Call& call) {
  Json items = Json::array();
  for (const Json& row : call.db.query(
           "SELECT e.id, e.is_unread, e.event_code, e.created_at, u.name, u.login FROM social_events e "
           "JOIN users u ON u.id = e.actor_id WHERE e.user_id = ? ORDER BY e.id DESC",
           {call.user().id})) {
    items.push_back({{"notification_id", row["id"]},
                     {"is_unread", row["is_unread"]},
                     {"event_code", row["event_code"]},
                     {"actor_name", row["name"]},
                     {"actor_display_name", row["name"]},
                     {"actor_login", row["login"]},
                     {"created_at", row["created_at"]}});
  }
  call.replyJson({{"ok", true}, {"items", items}});
}

void eventsRead(Call& call) {
  // The client names the highest event it has shown. If that is 40, an event 41 that arrived in
  // the meantime stays unread. The user_id condition keeps other users' events untouched.
  call.db.execute("UPDATE social_events SET is_unread = 0 WHERE user_id = ? AND id <= ?",
                  {call.user().id, idField(call, "max_notification_id")});
  call.replyJson({{"ok", true}});
}

// A support request of the caller's own, else 404.
Json ownRequest(Call& call) {
  // Id and owner are tested in one query, so another user's request looks the same as one that
  // does not exist.
  Json row = call.db.queryOne("SELECT id, message, status, created_at FROM help_requests WHERE id = ? AND user_id = ?",
                              {idField(call, "report_id"), call.user().id});
  if (row.is_null()) throw HttpError(404, "not_found", "no such request");
  return row;
}

void supportList(Call& call) {
  Json items = Json::array();
  // The unread count covers only answers from the support side and falls to zero once
  // supportThread has shown them.
  for (const Json& row : call.db.query(
           "SELECT r.id, r.message, r.status, (SELECT COUNT(*) FROM help_messages h WHERE h.request_id = r.id "
           "AND h.sender_id IS NULL AND h.is_read = 0) AS unread FROM help_requests r WHERE r.user_id = ? ORDER BY r.id DESC",
           {call.user().id})) {
    items.push_back({{"id", row["id"]}, {"message", row["message"]}, {"status", row["status"]}, {"unread_count", row["unread"]}});
  }
  call.replyJson({{"ok", true}, {"items", items}});
}

void supportSend(Call& call) {
  const std::string message = textField(call, "message");
  if (message.empty()) throw HttpError(400, "empty_message", "a request needs a text");
  // The status is not given, so a new request gets the table's default. The page and device
  // details are stored as sent, and only the message is required.
  call.db.execute(
      "INSERT INTO help_requests (user_id, message, page_url, screen, lang, theme, user_agent, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {call.user().id, message, textField(call, "page_url"), textField(call, "screen"), textField(call, "lang"),
       textField(call, "theme"), textField(call, "user_agent"), stamp(call)});
  call.replyJson({{"ok", true}, {"id", call.db.lastInsertId()}});
}

void supportThread(Call& call) {
  const Json request = ownRequest(call);
  const std::int64_t me = call.user().id;
  // The request's own text lives in help_requests, not in help_messages, so it is put first by
  // hand as the opening message. The three brace levels are the array, its one object and that
  // object's pairs.
  Json messages = Json::array({{{"sender_user_id", me}, {"body", request["message"]}, {"created_at", request["created_at"]}}});
  for (const Json& row : call.db.query("SELECT sender_id, body, created_at FROM help_messages WHERE request_id = ? ORDER BY id",
                                       {request["id"]})) {
    messages.push_back({{"sender_user_id", row["sender_id"]}, {"body", row["body"]}, {"created_at", row["created_at"]}});
  }
  // Runs after the messages are read and touches only the support side's answers, which clears
  // them from the counts in supportList and the summary.
  call.db.execute("UPDATE help_messages SET is_read = 1 WHERE request_id = ? AND sender_id IS NULL", {request["id"]});
  call.replyJson({{"ok", true}, {"messages", messages}, {"current_user_id", me}});
}

void supportReply(Call& call) {
  const Json request = ownRequest(call);
  // A closed request can still be listed and read, but it takes no more replies.
  if (request["status"] == "closed") throw HttpError(409, "request_closed", "the request is closed");
  const std::string body = textField(call, "body");
  if (body.empty()) throw HttpError(400, "empty_message", "a message needs a text");
  call.db.execute("INSERT INTO help_messages (request_id, sender_id, body, created_at) VALUES (?, ?, ?, ?)",
                  {request["id"], call.user().id, body, stamp(call)});
  call.replyJson({{"ok", true}});
}

void supportClose(Call& call) {
  const Json request = ownRequest(call);
  // Closing a closed request again changes nothing and also replies ok.
  call.db.execute("UPDATE help_requests SET status = 'closed' WHERE id = ?", {request["id"]});
  call.replyJson({{"ok", true}});
}

}  // namespace

void addSocial(Service& service) {
  // Fills the fields of Route in their declared order. No action is given, as each of these paths
  // stands for one call, and prefix keeps its default of false.
  const auto post = [&](const char* path, std::function<void(Call&)> handler) {
    service.add({{"POST"}, path, std::nullopt, Access::signedIn, std::move(handler)});
  };
  post("/social_summary_get.php", [](Call& call) { call.replyJson({{"ok", true}, {"counts", counts(call, call.user().id)}}); });
  post("/social_get.php", contactList);
  post("/social_events_get.php", eventsGet);
  post("/social_events_read.php", eventsRead);
  post("/social_chat_get.php", chatGet);
  post("/social_chat_poll.php", chatPoll);
  post("/social_chat_send.php", sendChat);
  post("/social_chat_update.php", chatUpdate);
  post("/social_chat_delete.php", chatDelete);
  post("/social_chat_attachment_delete.php", attachmentDelete);
  post("/social_friend_remove.php", friendRemove);
  post("/social_trainer_remove.php", trainerRemove);
  post("/feedback_my.php", supportList);
  post("/feedback_send.php", supportSend);
  post("/feedback_chat_get.php", supportThread);
  post("/feedback_chat_send.php", supportReply);
  post("/feedback_close.php", supportClose);
  // The final true makes this a prefix route, so it serves any picture name below mediaPath. It is
  // open because the name itself grants access, and servePicture therefore never asks for a user.
  service.add({{"GET"}, mediaPath, std::nullopt, Access::open, servePicture, true});
}

}  // namespace zem::stand_in::endpoints
