// /trainer_console_api.php: the coach console. The signed-in coach's athletes (those with a
// coaching relation) with their summaries and the signals raised from them against the coach's
// own thresholds, which `save_settings` changes. The athlete cookie plays no part.
#include <optional>
#include <string>

#include "tools/stand_in/coach_rights.hpp"
#include "tools/stand_in/endpoints.hpp"

namespace zem::stand_in::endpoints {

namespace {

// The key does triple duty: form field, settings column and JSON name. `seeded` is the value for a
// coach who has stored none.
struct Threshold {
  const char* key;
  int minimum, maximum, seeded;
};
// A further threshold needs its column in the SELECT of settingsOf and the INSERT of saveSettings
// too, as both spell the columns out.
constexpr Threshold thresholds[] = {
    {"training_inactive_days", 1, 60, 7},
    {"nutrition_min_days_7", 0, 7, 3},
    {"weight_stale_days", 1, 365, 14},
};

// The defaults are handed out without being written. Both ways out give the same three keys, which
// signalsOf reads without checking for them.
Json settingsOf(Database& db, std::int64_t coachId) {
  Json row = db.queryOne("SELECT training_inactive_days, nutrition_min_days_7, weight_stale_days"
                         " FROM trainer_console_settings WHERE coach_id = ?",
                         {coachId});
  if (!row.is_null()) return row;
  Json seeded = Json::object();
  for (const Threshold& threshold : thresholds) seeded[threshold.key] = threshold.seeded;
  return seeded;
}

// A whole number within the range, written in plain digits; none otherwise.
std::optional<int> wholeIn(const std::string& text, const Threshold& threshold) {
  // The length limit keeps std::stoi from overflowing, and the digit check rules out signs and
  // spaces, on which it would be lenient. "007" passes as 7, "-1" is refused here, and "400" for
  // weight_stale_days is refused by the range below.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int value = std::stoi(text);
  if (value < threshold.minimum || value > threshold.maximum) return std::nullopt;
  return value;
}

// A missing date is sent as an empty text, but a missing value leaves its key out altogether.
Json signal(const char* code, const Json& date, const Json& value = nullptr) {
  Json entry = {{"code", code}, {"date", date.is_null() ? Json("") : date}};
  if (!value.is_null()) entry["value"] = value;
  return entry;
}

// Training raises at most one signal, the first that applies, while nutrition and weight are
// judged independently. An athlete can therefore have from none to three.
Json signalsOf(const Json& summary, const Json& settings) {
  Json signals = Json::array();
  // The order runs from the broadest lack to the narrowest: someone without a plan is not reported
  // as lacking a week as well.
  if (summary["has_plan"] == 0) {
    signals.push_back(signal("training_no_plan", nullptr));
  } else if (summary["has_week"] == 0) {
    signals.push_back(signal("training_no_week", nullptr));
  } else if (summary["week_started"] == 0) {
    signals.push_back(signal("training_not_started", nullptr));
  } else if (!summary["workout_age_days"].is_null() &&
             summary["workout_age_days"].get<int>() > settings["training_inactive_days"].get<int>()) {
    // The limit itself is still fine: with 7 days set, a workout 7 days old raises nothing and one
    // 8 days old does. A started week with no known workout age raises nothing either.
    signals.push_back(signal("training", summary["last_workout_date"]));
  }
  // Fewer than the minimum, so with 3 set, 2 logged days raise it and 3 do not. A minimum of 0
  // silences it even for someone who logged nothing.
  if (summary["logged_days_7"].get<int>() < settings["nutrition_min_days_7"].get<int>())
    signals.push_back(signal("nutrition", summary["last_diary_date"], summary["logged_days_7"]));
  // Unlike the workout age, an unknown weight age counts as stale.
  if (summary["weight_age_days"].is_null() ||
      summary["weight_age_days"].get<int>() > settings["weight_stale_days"].get<int>())
    signals.push_back(signal("weight", summary["last_weight_date"]));
  return signals;
}

Json athleteOf(Database& db, const Json& user, std::int64_t coachId, const Json& settings) {
  const std::int64_t id = user["id"];
  // Of several active avatars the one with the highest id is shown.
  Json avatar = db.queryOne("SELECT name FROM media WHERE user_id = ? AND media_kind = 'avatar' AND is_active = 1"
                            " ORDER BY id DESC LIMIT 1",
                            {id});
  // Counts messages in one direction, from this athlete to this coach; those the athlete sent to
  // others do not show.
  Json unread = db.queryOne("SELECT COUNT(*) AS n FROM chat_messages WHERE sender_id = ? AND recipient_id = ?"
                            " AND is_read = 0",
                            {id, coachId});
  Json sessions = Json::array();
  for (const Json& row : db.query("SELECT progress_percent, is_frozen, is_active FROM trainer_console_sessions"
                                  " WHERE athlete_id = ? ORDER BY position",
                                  {id}))
    sessions.push_back(row);
  Json summary = db.queryOne("SELECT * FROM trainer_console_summaries WHERE athlete_id = ?", {id});
  // An athlete without a summary is treated as one who has done nothing. Every key read below and
  // in signalsOf must be present here. With the default thresholds this gives three signals:
  // training_no_plan, nutrition with 0 days, and weight.
  if (summary.is_null())
    summary = {{"has_plan", 0}, {"has_week", 0}, {"week_started", 0}, {"week_complete", 0}, {"logged_days_7", 0},
               {"logged_days_30", 0}, {"weight_kg", nullptr}, {"delta_30_kg", nullptr}, {"workout_age_days", nullptr},
               {"weight_age_days", nullptr}, {"last_workout_date", nullptr}, {"last_diary_date", nullptr},
               {"last_weight_date", nullptr}};
  // Unknown figures are left out of this object, whereas the unknown dates further down are sent
  // as null.
  Json weight = Json::object();
  if (!summary["weight_kg"].is_null()) weight["weight_kg"] = summary["weight_kg"];
  if (!summary["delta_30_kg"].is_null()) weight["delta_30_kg"] = summary["delta_30_kg"];
  return {{"user_id", id},
          {"display_name", user["name"]},
          {"login", user["login"]},
          {"avatar_src", avatar.is_null() ? Json("") : Json("/media/avatar/" + avatar["name"].get<std::string>())},
          {"week_complete", summary["week_complete"]},
          {"signals", signalsOf(summary, settings)},
          {"training_sessions", sessions},
          {"training_state", {{"has_plan", summary["has_plan"]}, {"has_week", summary["has_week"]}}},
          {"nutrition_summary",
           {{"logged_days_7", summary["logged_days_7"]}, {"logged_days_30", summary["logged_days_30"]}}},
          {"weight_summary", weight},
          {"last_workout_date", summary["last_workout_date"]},
          {"last_diary_date", summary["last_diary_date"]},
          {"last_weight_date", summary["last_weight_date"]},
          // One setting decides both this and the subject list's can_view_nutrition.
          {"allow_trainer_nutrition_access", coach_rights::allows(db, id, "can_view_nutrition") ? 1 : 0},
          {"unread_messages", unread.is_null() ? Json(0) : unread["n"]}};
}

void replyConsole(Call& call, std::int64_t coachId) {
  // Read once, so that all athletes are judged by the same thresholds as the reply shows.
  const Json settings = settingsOf(call.db, coachId);
  Json athletes = Json::array();
  for (const Json& user : call.db.query("SELECT u.id, u.login, u.name FROM coach_athletes c JOIN users u"
                                        " ON u.id = c.athlete_id WHERE c.coach_id = ? ORDER BY u.id",
                                        {coachId}))
    athletes.push_back(athleteOf(call.db, user, coachId, settings));
  // A hash of what is sent, not a counter: a new unread message or a changed threshold alters it,
  // and two values can be compared for equality but not for which is newer.
  const std::string revision = std::to_string(std::hash<std::string>{}(athletes.dump() + settings.dump()));
  call.replyJson({{"ok", true}, {"athletes", athletes}, {"settings", settings}, {"revision", revision}});
}

// All or nothing: the write comes after the loop, so one bad field leaves the stored settings as
// they were.
void saveSettings(Call& call, std::int64_t coachId) {
  Json values = Json::object();
  for (const Threshold& threshold : thresholds) {
    auto field = call.form().find(threshold.key);
    // An absent field ends the same way as an unusable one, so a form cannot change one threshold
    // alone.
    auto value = field == call.form().end() ? std::nullopt : wholeIn(field->second, threshold);
    if (!value) return call.replyError(400, "invalid_settings");
    values[threshold.key] = *value;
  }
  // Covers the first save and later ones alike: a coach has one row, which is overwritten on
  // conflict.
  call.db.execute("INSERT INTO trainer_console_settings (coach_id, training_inactive_days, nutrition_min_days_7,"
                  " weight_stale_days) VALUES (?, ?, ?, ?) ON CONFLICT (coach_id) DO UPDATE SET"
                  " training_inactive_days = excluded.training_inactive_days,"
                  " nutrition_min_days_7 = excluded.nutrition_min_days_7, weight_stale_days = excluded.weight_stale_days",
                  {coachId, values["training_inactive_days"], values["nutrition_min_days_7"], values["weight_stale_days"]});
  // The whole console is sent again because the signals depend on the thresholds: raising
  // training_inactive_days from 7 to 10 clears the signal of an athlete idle for 8 days.
  replyConsole(call, coachId);
}

}  // namespace

void addTrainerConsole(Service& service) {
  service.add({{"POST"}, "/trainer_console_api.php", std::nullopt, Access::signedIn, [](Call& call) {
                 // Taken from the signed-in user, not from the form, so a coach loads and changes
                 // their own console.
                 const std::int64_t coachId = call.user().id;
                 auto action = call.form().find("action");
                 // A form without an action gets an empty name and ends as unknown_action.
                 const std::string name = action == call.form().end() ? "" : action->second;
                 if (name == "load") return replyConsole(call, coachId);
                 if (name == "save_settings") return saveSettings(call, coachId);
                 call.replyError(400, "unknown_action");
               }});
}

}  // namespace zem::stand_in::endpoints
