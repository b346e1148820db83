// A person's profile: /user_profile_api.php (the account record, the caller's own or another's),
// /users.php (the public profile of a login: facts, notable results, strength badges), the
// avatar's media calls and the pictures they name. Pictures are fetched without cookies, so
// /media/avatar/<name> (a random 128-bit name) and /images/<disc_key>.png are served to anyone.
#include <map>
#include <regex>

#include "tools/stand_in/base64.hpp"
#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/plans_catalogue.hpp"
#include "tools/stand_in/social_settings.hpp"
#include "tools/stand_in/strength_results.hpp"
#include "tools/stand_in/wire.hpp"

namespace zem::stand_in::endpoints {

namespace {

// Measured on the decoded bytes, not on the longer Base64 text.
constexpr std::size_t maxPictureBytes = 2 * 1024 * 1024;
// Serves both as the route and as the start of each src sent out, so the two cannot drift apart.
constexpr const char* mediaPrefix = "/media/avatar/";
constexpr const char* imagesPrefix = "/images/";

// The labels of sex and role in the languages the demo speaks; English for any other.
const std::map<std::string, std::map<std::string, std::string>> labels = {
    {"en", {{"male", "Male"}, {"female", "Female"}, {"athlete", "Athlete"}, {"trainer", "Coach"}, {"admin", "Administrator"}}},
    {"de", {{"male", "Männlich"}, {"female", "Weiblich"}, {"athlete", "Sportler"}, {"trainer", "Trainer"}, {"admin", "Administrator"}}},
    {"ru", {{"male", "Мужской"}, {"female", "Женский"}, {"athlete", "Спортсмен"}, {"trainer", "Тренер"}, {"admin", "Администратор"}}},
    {"be", {{"male", "Мужчынскі"}, {"female", "Жаночы"}, {"athlete", "Спартсмен"}, {"trainer", "Трэнер"}, {"admin", "Адміністратар"}}},
};

// Falls back in two steps: an unknown locale uses the English table, and a value the table lacks
// is returned as it stands. So "trainer" in "fr" gives "Coach", and a role code without a label
// shows as the code.
std::string label(const std::string& locale, const std::string& value) {
  if (value.empty()) return "";
  auto language = labels.find(locale);
  const auto& table = language == labels.end() ? labels.at("en") : language->second;
  auto it = table.find(value);
  return it == table.end() ? value : it->second;
}

// A notable result's age in whole days and its weight unit, in the languages the demo speaks.
struct ResultWords {
  const char* today;
  const char* yesterday;
  // A plain function pointer, so the lambdas that fill it must not capture anything. ageText calls
  // it from 2 days on; 0 and 1 have their own words.
  std::string (*daysAgo)(std::int64_t days);
  const char* kg;
};

// The Slavic plural of a count: one (1, 21, ...), few (2-4, 22-24, ...) or many.
const char* slavic(std::int64_t n, const char* one, const char* few, const char* many) {
  // The second test keeps out 11, 111 and the like: 21 takes one, 11 falls through to many.
  if (n % 10 == 1 && n % 100 != 11) return one;
  // 12 to 14 are the exception here: 22 takes few, while 12 and 112 take many.
  if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return few;
  return many;
}

const std::map<std::string, ResultWords> resultWords = {
    {"en", {"today", "yesterday", [](std::int64_t n) { return std::to_string(n) + " days ago"; }, "kg"}},
    {"de", {"heute", "gestern", [](std::int64_t n) { return "vor " + std::to_string(n) + " Tagen"; }, "kg"}},
    {"ru", {"сегодня", "вчера",
            [](std::int64_t n) { return std::to_string(n) + " " + slavic(n, "день", "дня", "дней") + " назад"; }, "кг"}},
    {"be", {"сёння", "учора",
            [](std::int64_t n) { return std::to_string(n) + " " + slavic(n, "дзень", "дні", "дзён") + " таму"; }, "кг"}},
};

// The English entry is the fallback and must stay in the table, since at() throws without it.
const ResultWords& wordsOf(const std::string& locale) {
  auto it = resultWords.find(locale);
  return it == resultWords.end() ? resultWords.at("en") : it->second;
}

// Compares calendar dates rather than elapsed hours: the time is cut to its UTC date first, so a
// set done late on the day before today is "yesterday", however few hours have passed.
std::string ageText(Call& call, const ResultWords& words, std::int64_t time) {
  // A time of zero or less counts as no time and gives an empty text.
  if (time <= 0) return "";
  const auto days = call.db.queryOne("SELECT CAST(julianday(?) - julianday(date(?, 'unixepoch')) AS INTEGER) AS days",
                                     {call.today, time})["days"].get<std::int64_t>();
  // A time dated after today gives a negative count and reads as today too.
  if (days <= 0) return words.today;
  return days == 1 ? words.yesterday : words.daysAgo(days);
}

// The notable results of a person: a row that names an exercise is its best set, else the
// stored texts; an exercise never done gives no row.
Json notableResults(Call& call, std::int64_t userId, const std::string& locale) {
  const ResultWords& words = wordsOf(locale);
  Json results = Json::array();
  for (Json& row : call.db.query("SELECT title, result, time, image, grade_color, exercise FROM notable_results"
                                 " WHERE user_id = ? ORDER BY position",
                                 {userId})) {
    // Rows without an exercise skip this block and keep the title, result and time stored with
    // them. For the others the stored texts are replaced, while image and grade_color still come
    // from the row.
    if (row["exercise"].is_string()) {
      const std::string exercise = row["exercise"];
      auto best = strength_results::bestSetOf(call.db, userId, exercise);
      // Leaves the row out of the reply altogether, so the list can be shorter than the stored
      // one; its order stays by position.
      if (!best) continue;
      row["title"] = plans_catalogue::nameOf(exercise, locale);
      row["result"] = strength_results::numberText(best->weight) + " " + words.kg + " × " +
                      strength_results::numberText(best->rep);
      row["time"] = ageText(call, words, best->time);
    }
    // Needed above to choose between stored and computed texts, but not part of the reply.
    row.erase("exercise");
    results.push_back(std::move(row));
  }
  return results;
}

// A badge that names an exercise shows that exercise's best set as its related exercise and
// the set's estimate as the total.
Json badgeDetail(Call& call, std::int64_t userId, const Json& exercise, const std::string& locale, Json detail) {
  // Takes the detail by value and returns it, changed or not. It comes back as stored when the
  // badge names no exercise, when there are no detail rows, or when the exercise has no best set.
  if (!exercise.is_string() || !detail.contains("detail_rows") || !detail["detail_rows"].is_array()) return detail;
  auto best = strength_results::bestSetOf(call.db, userId, exercise.get<std::string>());
  if (!best) return detail;
  const std::string oneRm = strength_results::numberText(best->oneRm);
  for (Json& row : detail["detail_rows"]) {
    // A row with fewer than four values is left alone, because the total is written to the fourth.
    if (!row.contains("values") || !row["values"].is_array() || row["values"].size() < 4) continue;
    // The total row keeps its first three values and gets a new fourth one. Any other row is
    // replaced whole by name, weight, repetitions and estimate, so several such rows would all
    // show the same set.
    if (row.value("total", false) == true) {
      row["values"][3] = oneRm;
    } else {
      row["values"] = {plans_catalogue::nameOf(exercise.get<std::string>(), locale),
                       strength_results::numberText(best->weight), strength_results::numberText(best->rep), oneRm};
    }
  }
  return detail;
}

using wire::wholeNumber;

// The newest active picture by id, as an object with its src, or null when there is none; callers
// must test for null before reading src.
Json avatarOf(Database& db, std::int64_t userId) {
  Json row = db.queryOne(
      "SELECT name FROM media WHERE user_id = ? AND media_kind = 'avatar' AND is_active = 1 ORDER BY id DESC LIMIT 1",
      {userId});
  return row.is_null() ? Json() : Json{{"src", mediaPrefix + row["name"].get<std::string>()}};
}

// The person's computed nutrition achievements; rows of the older form go by disc key and rank,
// with their value where the app reads a current value.
Json nutritionAchievements(Database& db, std::int64_t userId) {
  Json list = Json::array();
  for (Json& row : db.query("SELECT disc_key, current_rank, best_rank, metric_rank, current_value, best_value,"
                            " period_from, period_to, best_started_on, best_ended_on, older_form"
                            " FROM nutrition_achievements WHERE user_id = ? ORDER BY disc_key",
                            {userId})) {
    // The two forms share a table but not their field names: these rows keep the full disc key and
    // call the current rank "rank".
    if (row["older_form"] == 1) {
      list.push_back({{"disc_key", row["disc_key"]}, {"rank", row["current_rank"]}, {"current_value", row["current_value"]}});
      continue;
    }
    // Cuts by length and does not compare the text, so a row not marked as the older form must
    // have a key that begins with "achievement_": "achievement_protein" gives the code "protein".
    Json entry = {{"code", row["disc_key"].get<std::string>().substr(std::string("achievement_").size())}};
    for (const char* key : {"current_rank", "best_rank", "metric_rank", "current_value", "best_value", "period_from",
                            "period_to", "best_started_on", "best_ended_on"}) {
      // A column without a value is left out of the entry instead of being sent as null.
      if (!row[key].is_null()) entry[key] = row[key];
    }
    list.push_back(std::move(entry));
  }
  return list;
}

void profileApi(Call& call) {
  const auto& form = call.form();
  auto action = form.find("action");
  if (action == form.end() || action->second != "get") throw HttpError(400, "unknown_action", "action must be get");
  const User& caller = call.user();
  std::int64_t userId = caller.id;
  // A missing or empty user_id means the caller; any other text must be a whole number, or the
  // call ends with a 400.
  if (auto asked = form.find("user_id"); asked != form.end() && !asked->second.empty()) {
    auto id = wholeNumber(asked->second);
    if (!id) throw HttpError(400, "invalid_user_id", "user_id must be a whole number");
    userId = *id;
  }
  Json row = call.db.queryOne("SELECT id, login, name FROM users WHERE id = ?", {userId});
  if (row.is_null()) throw HttpError(404, "user_not_found", "no such user");
  Json profile = {{"id", row["id"]}, {"login", row["login"]}, {"name", row["name"]},
                  {"is_self", userId == caller.id}};
  // Without an avatar the field is absent here, whereas publicProfile sends an empty avatar_src.
  if (Json avatar = avatarOf(call.db, userId); !avatar.is_null()) profile["avatar"] = avatar;
  Json reply = {{"ok", true}, {"profile", profile}};
  // Sent for the caller's own account alone. Those of another person come through publicProfile,
  // where that person's settings decide.
  if (userId == caller.id) reply["nutrition_achievements"] = nutritionAchievements(call.db, userId);
  call.replyJson(reply);
}

// The last weight measured up to today; entries dated later are passed over. Someone who has none
// gets 0, which reaches the reply as body_weight.
double latestWeight(Database& db, std::int64_t userId, const std::string& today) {
  Json row = db.queryOne(
      "SELECT weight_kg FROM body_weights WHERE user_id = ? AND measured_on <= ? ORDER BY measured_on DESC LIMIT 1",
      {userId, today});
  return row.is_null() ? 0.0 : row["weight_kg"].get<double>();
}

void publicProfile(Call& call) {
  if (call.query("format").value_or("") != "mobile_json") throw HttpError(400, "invalid_format", "format must be mobile_json");
  const std::string login = call.query("user").value_or("");
  const std::string locale = call.query("locale").value_or("en");
  Json row = call.db.queryOne("SELECT id, login, name, sex, role_code FROM users WHERE login = ?", {login});
  if (row.is_null()) throw HttpError(404, "user_not_found", "no such user");
  const std::int64_t userId = row["id"].get<std::int64_t>();
  const std::string role = row["role_code"].get<std::string>();
  // A closed profile shows others only what the members table shows of everyone: name, login, role.
  if (userId != call.user().id && !social_settings::isEnabled(call.db, userId, "public_profile_enabled")) {
    // Keeps the shape of the full reply, with an empty avatar_src and empty lists, so a client can
    // read those fields either way. Sex, body weight, the number of athletes and the nutrition
    // achievements are left out. The return below is what keeps the rest from being gathered and
    // sent.
    call.replyJson({{"ok", true},
                    {"public_profile", {{"user_name", row["name"]}, {"login", row["login"]}, {"avatar_src", ""},
                                        {"role_code", role}, {"role_label", label(locale, role)}}},
                    {"significant_results", Json::array()},
                    {"strength_achievements", Json::array()},
                    {"strength_results", Json::array()}});
    return;
  }
  Json avatar = avatarOf(call.db, userId);
  // COUNT gives a row even when nothing matches, so someone who coaches nobody gets 0 and no null
  // check is needed.
  Json athletes = call.db.queryOne("SELECT COUNT(*) AS n FROM coach_athletes WHERE coach_id = ?", {userId});
  Json facts = {{"user_name", row["name"]},
                {"login", row["login"]},
                {"avatar_src", avatar.is_null() ? Json("") : avatar["src"]},
                {"sex_label", label(locale, row["sex"].get<std::string>())},
                {"role_code", role},
                {"role_label", label(locale, role)},
                {"body_weight", latestWeight(call.db, userId, call.today)},
                {"athletes_count", athletes["n"]}};
  Json badges = Json::array();
  for (Json& badge : call.db.query("SELECT disc_key, capt, grade_color, check_img, modal_data, exercise"
                                   " FROM strength_badges WHERE user_id = ? ORDER BY position",
                                   {userId})) {
    // Stored as JSON text and parsed here, so that the reply carries an object rather than a
    // quoted string. The exercise is read in the same step and must not be erased before it.
    badge["modal_data"] =
        badgeDetail(call, userId, badge["exercise"], locale, Json::parse(badge["modal_data"].get<std::string>()));
    badge.erase("exercise");
    badges.push_back(std::move(badge));
  }
  Json reply = {{"ok", true}, {"public_profile", facts}, {"significant_results", notableResults(call, userId, locale)},
                {"strength_achievements", badges},
                {"strength_results", strength_results::rowsOf(call.db, userId, call.user().id, locale)}};
  // A setting of its own, apart from the one for the whole profile. Others get here only past the
  // check for a closed profile, so for them both settings must be on.
  if (userId == call.user().id || social_settings::isEnabled(call.db, userId, "nutrition_achievements_public_enabled")) {
    reply["nutrition_achievements"] = nutritionAchievements(call.db, userId);
  }
  call.replyJson(reply);
}

void mediaList(Call& call) {
  const Json& body = call.json();
  const std::string kind = body.value("media_kind", std::string("avatar"));
  const bool activeOnly = body.value("active_only", false) == true;
  // The conditional yields a temporary Json in either case, and binding it to a const reference
  // keeps it alive to the end of the function.
  const Json& asked = body.contains("limit") ? body["limit"] : Json(20);
  // Whole numbers are clamped and anything else takes the default: 500 becomes 100, 0 becomes 1,
  // and the text "50" becomes 20.
  const std::int64_t limit = asked.is_number_integer() ? std::clamp<std::int64_t>(asked.get<std::int64_t>(), 1, 100) : 20;
  Json items = Json::array();
  // One statement serves both cases: with a flag of 0 the last condition holds for all rows, with
  // 1 it leaves the active ones. The caller's id is always bound, so nobody lists another person's
  // media.
  for (Json& row : call.db.query("SELECT id, media_kind, title, is_active, name, created_at FROM media"
                                 " WHERE user_id = ? AND media_kind = ? AND (is_active = 1 OR ? = 0)"
                                 " ORDER BY id DESC LIMIT ?",
                                 {call.user().id, kind, activeOnly ? 1 : 0, limit})) {
    // The stored name leaves the reply as part of the src and is not sent as a field.
    row["src"] = mediaPrefix + row["name"].get<std::string>();
    row.erase("name");
    // The database holds 0 or 1; the reply carries a boolean.
    row["is_active"] = row["is_active"] == 1;
    items.push_back(std::move(row));
  }
  call.replyJson({{"ok", true}, {"items", items}});
}

// The picture of a PNG or JPEG data URL whose bytes really are one; else a 400.
std::pair<std::string, std::string> pictureOf(const std::string& dataUrl) {
  std::string mime;
  for (const char* type : {"image/png", "image/jpeg"}) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The type must be followed directly by ";base64,", so a data URL with further parameters is
    // refused.
    if (dataUrl.rfind(std::string("data:") + type + ";base64,", 0) == 0) mime = type;
  }
  if (mime.empty()) throw HttpError(400, "invalid_image", "a PNG or JPEG data URL is required");
  // 13 is the length of "data:" (5) and ";base64," (8) around the type. For "image/png" with its 9
  // characters the payload starts at 22.
  auto bytes = base64::decode(std::string_view(dataUrl).substr(mime.size() + 13));
  if (!bytes || bytes->empty()) throw HttpError(400, "invalid_image", "the data URL is not Base64");
  if (bytes->size() > maxPictureBytes) throw HttpError(400, "image_too_large", "pictures are at most 2 MB");
  // Compares the opening bytes with the format's signature. The type the client named is stored
  // and later sent as the content type, so it has to agree with the bytes.
  const bool png = bytes->rfind("\x89PNG\r\n\x1a\n", 0) == 0;
  const bool jpeg = bytes->rfind("\xFF\xD8\xFF", 0) == 0;
  if ((mime == "image/png" && !png) || (mime == "image/jpeg" && !jpeg)) {
    throw HttpError(400, "invalid_image", "the bytes are not the picture the data URL names");
  }
  // Encoded anew from the decoded bytes, so what is stored is this encoder's text and not the
  // client's.
  return {mime, base64::encode(*bytes)};
}

void mediaUpload(Call& call) {
  const Json& body = call.json();
  if (body.value("media_kind", std::string()) != "avatar") throw HttpError(400, "invalid_media_kind", "only avatar");
  // A missing data_url becomes null and meets the same 400 as one that is not a string.
  const Json& dataUrl = body.contains("data_url") ? body["data_url"] : Json();
  if (!dataUrl.is_string()) throw HttpError(400, "invalid_image", "data_url is required");
  // Checked before the transaction, so a refused picture neither stores a row nor touches the
  // active avatar.
  auto [mime, encoded] = pictureOf(dataUrl.get<std::string>());
  const bool active = body.value("is_active", false) == true;
  const std::int64_t user = call.user().id;
  // The open picture route asks for nothing but this name, so it has to be random and not built
  // from the user or a counter.
  const std::string name = crypto::randomToken(16);
  // Clearing the old avatar and adding the new one belong together: were the insert to fail on its
  // own, the person would be left with no active avatar.
  call.db.transaction([&] {
    // Must come before the insert, or it would clear the new picture as well. An upload that is
    // not active leaves the present avatar in place.
    if (active) call.db.execute("UPDATE media SET is_active = 0 WHERE user_id = ? AND media_kind = 'avatar'", {user});
    call.db.execute(
        "INSERT INTO media (user_id, media_kind, title, is_active, mime, name, data_b64, created_at)"
        " VALUES (?, 'avatar', ?, ?, ?, ?, ?, ?)",
        {user, body.value("title", std::string()), active ? 1 : 0, mime, name, encoded, call.nowSeconds});
  });
  // Reads the id of the latest insert, so no other insert may be placed between the transaction
  // and this line.
  call.replyJson({{"ok", true}, {"item", {{"id", call.db.lastInsertId()}, {"src", mediaPrefix + name}}}});
}

// Expects the Base64 text under "data", which is why both routes rename their column in the query.
// A null row and a text that does not decode end in the same 404.
void servePicture(Call& call, const Json& row, const char* mime) {
  auto bytes = row.is_null() ? std::nullopt : base64::decode(row["data"].get<std::string>());
  if (!bytes) throw HttpError(404, "not_found", "no such picture");
  call.response.set_content(*bytes, mime);
}

}  // namespace

// The four API calls need a signed-in user, and their handlers rely on call.user(). The two
// picture routes are open, so theirs must do without it.
void addProfile(Service& service) {
  service.add({{"POST"}, "/user_profile_api.php", std::nullopt, Access::signedIn, profileApi});
  service.add({{"GET"}, "/users.php", std::nullopt, Access::signedIn, publicProfile});
  service.add({{"POST"}, "/user_get_media.php", std::nullopt, Access::signedIn, mediaList});
  service.add({{"POST"}, "/user_upload_media.php", std::nullopt, Access::signedIn, mediaUpload});
  service.add({{"GET"}, mediaPrefix, std::nullopt, Access::open,
               [](Call& call) {
                 const std::string name = call.request.path.substr(std::string(mediaPrefix).size());
                 // Looks up by name alone, so pictures that are no longer active are still served.
                 Json row = call.db.queryOne("SELECT mime, data_b64 AS data FROM media WHERE name = ?", {name});
                 // The temporary string behind c_str() lives until the whole call has finished,
                 // which is as long as servePicture uses it.
                 servePicture(call, row, row.is_null() ? "" : row["mime"].get<std::string>().c_str());
               },
               true});
  service.add({{"GET"}, imagesPrefix, std::nullopt, Access::open,
               [](Call& call) {
                 // Static, so the pattern is compiled once. It must match the whole file name:
                 // "protein_2.png" gives the key "protein_2", while "Protein.png" and "a/b.png" do
                 // not match, leave the row null and end in a 404.
                 static const std::regex disc(R"(([a-z0-9_]+)\.png)");
                 const std::string file = call.request.path.substr(std::string(imagesPrefix).size());
                 std::smatch match;
                 Json row = std::regex_match(file, match, disc)
                                ? call.db.queryOne("SELECT png_b64 AS data FROM disc_images WHERE disc_key = ?", {match[1].str()})
                                : Json();
                 servePicture(call, row, "image/png");
               },
               true});
}

}  // namespace zem::stand_in::endpoints
