// The past days of /nutrition_days_api.php: a month of the caller's days with records, deleting a
// past day, and its edit sessions. A session opens with a captcha proof for one day before today
// and one owner token; while it lives only that token may send working copies, commit or cancel,
// and no other token may open one on the day.
#include <regex>

#include "tools/stand_in/captcha.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_days.hpp"
#include "tools/stand_in/nutrition_fields.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace nutrition_fields;

// The six actions below share this path and are told apart by the action name each is registered
// with.
constexpr const char* daysPath = "/nutrition_days_api.php";
// Counted from `edit_start`. Sending working copies does not extend it: a session opened at 10:00
// ends at 11:00 however often it was used.
constexpr std::int64_t sessionSeconds = 3600;
// One code for a session that is missing, has run out or belongs to another token; the client is
// not told which.
constexpr const char* sessionExpired = "history_edit_session_expired";

// A past day of the caller: a real date before today.
std::string pastDate(Call& call) {
  // The qualifier is needed: the new variable `date` already hides the function of that name
  // within its own initializer.
  std::string date = nutrition_fields::date(call.json(), "log_date");
  // Compares text, which orders dates as long as both sides are zero-padded YYYY-MM-DD. With today
  // 2024-05-10, 2024-05-09 passes and 2024-05-10 is refused.
  if (date >= call.today) throw HttpError(400, "history_day_not_past", "only days before today are history");
  return date;
}

std::string ownerToken(Call& call) {
  // A matching token has 33 characters, well within the limit of 64 below. Being static, the
  // expression is built once.
  static const std::regex form("^mobile-[0-9a-f]{8}-[0-9a-f]{8}-[0-9a-f]{8}$");
  std::string token = text(call.json(), "edit_owner_token", 64);
  if (!std::regex_match(token, form)) throw HttpError(400, "invalid_request", "edit_owner_token has another form");
  return token;
}

// Gives null when there is none. In the very second of `expires_at` the session no longer counts;
// its row stays until the next `edit_start` on that day removes it.
Json liveSession(Call& call, std::int64_t user, const std::string& date) {
  return call.db.queryOne(
      "SELECT id, owner_token, expires_at FROM history_edit_sessions WHERE user_id = ? AND log_date = ? AND expires_at > ?"
      " ORDER BY id DESC LIMIT 1",
      {user, date, call.nowSeconds});
}

// The caller's live session of the day and the sent token, else 409.
std::int64_t ownSession(Call& call, std::int64_t user, const std::string& date, const std::string& token) {
  Json session = liveSession(call, user, date);
  if (session.is_null() || session["owner_token"] != token) throw HttpError(409, sessionExpired);
  return session["id"].get<std::int64_t>();
}

// Needs the id of an existing row. Right after `edit_start` the answer is 3600.
Json sessionReply(Call& call, std::int64_t id) {
  Json row = call.db.queryOne("SELECT expires_at FROM history_edit_sessions WHERE id = ?", {id});
  return {{"remaining_seconds", row["expires_at"].get<std::int64_t>() - call.nowSeconds}};
}

void history(Call& call) {
  refuseTargetUser(call);
  static const std::regex form("^\\d{4}-\\d{2}$");
  const std::string month = text(call.json(), "month", 7);
  if (!std::regex_match(month, form)) throw HttpError(400, "invalid_request", "month must be YYYY-MM");
  // The inner join leaves out days without items. Each item adds its mass times its energy per 100
  // g: 150 g at 200 kcal count 300. COALESCE turns a sum without values into 0.
  Json days = call.db.query(
      "SELECT d.log_date, COUNT(i.id) AS item_count,"
      " ROUND(COALESCE(SUM(i.mass_g * i.effective_kcal_100 / 100), 0), 1) AS energy_kcal"
      " FROM nutrition_days d JOIN nutrition_day_items i ON i.day_id = d.id"
      " WHERE d.user_id = ? AND substr(d.log_date, 1, 7) = ? GROUP BY d.id ORDER BY d.log_date",
      {call.user().id, month});
  call.replyJson({{"ok", true}, {"month", month}, {"days", days}, {"day_clock", dayClock(call)}});
}

void deleteDay(Call& call) {
  refuseTargetUser(call);
  const std::int64_t user = call.user().id;
  const std::string date = pastDate(call);
  Json stored = call.db.queryOne("SELECT id, revision FROM nutrition_days WHERE user_id = ? AND log_date = ?", {user, date});
  // A day that is gone is answered like a stale revision, since in both cases the client's copy no
  // longer matches what is stored.
  if (stored.is_null()) throw HttpError(409, revisionConflict, "the day is not stored");
  expectRevision(call.json(), stored["revision"].get<std::int64_t>());
  call.db.execute("DELETE FROM nutrition_days WHERE id = ?", {stored["id"]});
  call.replyJson({{"ok", true}, {"deleted", true}, {"log_date", date}});
}

void editStart(Call& call) {
  refuseTargetUser(call);
  const std::int64_t user = call.user().id;
  const std::string date = pastDate(call);
  const std::string token = ownerToken(call);
  Json session = liveSession(call, user, date);
  // The token that holds the live session may start again; only a different one is locked out.
  if (!session.is_null() && session["owner_token"] != token) throw HttpError(409, "history_edit_locked");
  // Comes after the lock check, so a request for a day held by another token is refused before its
  // proof is used.
  if (!useCaptchaProof(call, text(call.json(), "captcha_proof", 200))) {
    throw HttpError(403, "captcha_proof_invalid", "solve a new captcha");
  }
  std::int64_t id = call.db.transaction([&] {
    // Clears expired rows as well as the same token's earlier session, working copy included. The
    // day is left with one row and a full new hour.
    call.db.execute("DELETE FROM history_edit_sessions WHERE user_id = ? AND log_date = ?", {user, date});
    call.db.execute(
        "INSERT INTO history_edit_sessions (user_id, log_date, owner_token, expires_at) VALUES (?, ?, ?, ?)",
        {user, date, token, call.nowSeconds + sessionSeconds});
    // Asked for inside the transaction, so that it is the id of the insert just above.
    return call.db.lastInsertId();
  });
  Json reply = diaryPayload(call, user, date);
  reply["edit_session"] = sessionReply(call, id);
  call.replyJson(reply);
}

void editWorking(Call& call) {
  refuseTargetUser(call);
  const std::int64_t user = call.user().id;
  const std::string date = pastDate(call);
  const std::int64_t id = ownSession(call, user, date, ownerToken(call));
  // Overwrites the previous working copy in the session row only; the stored day does not change
  // before `edit_commit`.
  call.db.execute("UPDATE history_edit_sessions SET working_json = ? WHERE id = ?",
                  {object(call.json(), "working").dump(), id});
  call.replyJson({{"ok", true}, {"edit_session", sessionReply(call, id)}});
}

void editCommit(Call& call) {
  refuseTargetUser(call);
  const std::int64_t user = call.user().id;
  const std::string date = pastDate(call);
  const std::int64_t id = ownSession(call, user, date, ownerToken(call));
  // The form to store comes from this request, not from the `working_json` kept by `edit_working`,
  // so the client must send it complete.
  const Json& saveForm = object(object(call.json(), "working"), "save_day");
  const Json& items = member(saveForm, "items");
  // A missing `items`, or one that is no list, counts as empty too.
  const bool empty = !items.is_array() || items.empty();
  // Only the JSON value true asks for deletion; 1 or "true" does not. Without it an empty form
  // goes to `replaceDay` like any other.
  if (empty && member(call.json(), "delete_if_empty") == true) {
    call.db.execute("DELETE FROM nutrition_days WHERE user_id = ? AND log_date = ?", {user, date});
  } else {
    replaceDay(call, user, date, "draft", saveForm);
  }
  // The session ends only once the day is written: if `replaceDay` throws, this line is not
  // reached and the owner can commit again while the session lives.
  call.db.execute("DELETE FROM history_edit_sessions WHERE id = ?", {id});
  Json reply = diaryPayload(call, user, date);
  // Tells which branch was taken, so it is true even if the day had no stored row to delete.
  reply["deleted"] = empty && member(call.json(), "delete_if_empty") == true;
  call.replyJson(reply);
}

void editCancel(Call& call) {
  refuseTargetUser(call);
  const std::int64_t user = call.user().id;
  const std::string date = pastDate(call);
  const std::int64_t id = ownSession(call, user, date, ownerToken(call));
  // The working copy goes with the row; the stored day was not touched by the session and needs no
  // restoring.
  call.db.execute("DELETE FROM history_edit_sessions WHERE id = ?", {id});
  call.replyJson({{"ok", true}, {"cancelled", true}});
}

}  // namespace

void addHistory(Service& service) {
  auto days = [&](const char* action, void (*handler)(Call&)) {
    service.add({{"POST"}, daysPath, action, Access::signedIn, handler});
  };
  days("history", history);
  days("delete", deleteDay);
  days("edit_start", editStart);
  days("edit_working", editWorking);
  days("edit_commit", editCommit);
  days("edit_cancel", editCancel);
}

}  // namespace zem::stand_in::endpoints
