/*
 * Turns the progress histories kept in users' stored configs into per-exercise bests, and builds
 * the ratings, the profile rows and the single best set from them. Everything goes through
 * bestsOf, which parses one user's document afresh on each call; nothing is cached here. The
 * ratings pass it the start of their week, while rowsOf and bestSetOf pass 0 for the whole
 * history. Values stay unrounded while sets and ranks are compared, and are cut to one decimal on
 * the way out.
 */
#include "tools/stand_in/strength_results.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <vector>

#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/plans_catalogue.hpp"
#include "tools/stand_in/social_settings.hpp"
#include "tools/stand_in/training_configs.hpp"

namespace zem::stand_in::strength_results {

namespace {

constexpr std::int64_t ratingDays = 7;

// One set with the value it is judged by. A value of 0 means no set yet, since bestsOf takes in
// positive weights and reps alone.
struct Best {
  double value = 0;  // an estimated 1RM or a weight
  double rep = 0, weight = 0;
  std::int64_t time = 0;
};

// Per exercise, the best estimate and the heaviest set of one user.
struct Bests {
  // The two can come from different sets: of 100 for 5 reps and 110 for 1, the first holds oneRm
  // (116.67 against 113.67) and the second holds weight.
  Best oneRm, weight;
};

// Anything that is not a JSON number, a text "100" included, counts as 0, which makes bestsOf drop
// the set or treat the session as undated.
double numberOf(const Json& value) { return value.is_number() ? value.get<double>() : 0; }

// A user's bests per exercise over the sessions at or after `since`.
std::map<std::string, Bests> bestsOf(Database& db, std::int64_t user, std::int64_t since) {
  std::map<std::string, Bests> bests;
  const Json document = endpoints::storedConfig(db, user).document;
  const Json progress = document.contains("progress") ? document["progress"] : Json::object();
  if (!progress.is_object()) return bests;
  for (const auto& [name, sessions] : progress.items()) {
    if (!sessions.is_array()) continue;
    for (const Json& session : sessions) {
      // The session's time is read from its first element, so a session whose first element is no
      // object is passed over whole.
      if (!session.is_array() || session.empty() || !session[0].is_object()) continue;
      const auto time = static_cast<std::int64_t>(numberOf(session[0].value("time", Json())));
      // An undated session has time 0: it counts when `since` is 0 but falls out of a rating's
      // week.
      if (time < since) continue;
      for (const Json& set : session) {
        if (!set.is_object()) continue;
        // Reps are cut to whole ones before the check, so 5.9 counts as 5 and 0.5 becomes 0 and is
        // dropped.
        const double rep = std::floor(numberOf(set.value("rep", Json()))), weight = numberOf(set.value("weight", Json()));
        if (rep <= 0 || weight <= 0) continue;
        // The entry is made after the set has passed the checks, so an exercise without a usable
        // set gets none, and an entry that exists has both bests filled.
        Bests& best = bests[name];
        const double estimate = weight * (1 + rep / 30);
        // A strict comparison: of equal sets the one met first in the document stays.
        if (estimate > best.oneRm.value) best.oneRm = {estimate, rep, weight, time};
        if (weight > best.weight.value) best.weight = {weight, rep, weight, time};
      }
    }
  }
  return bests;
}

// The order by id decides ties later: the stable sort in rating leaves the lower id in front.
std::vector<std::int64_t> publicUsers(Database& db) {
  std::vector<std::int64_t> users;
  for (const Json& row : db.query("SELECT id FROM users ORDER BY id", {})) {
    const auto id = row["id"].get<std::int64_t>();
    if (social_settings::isEnabled(db, id, "public_ratings_enabled")) users.push_back(id);
  }
  return users;
}

double oneDecimal(double value) { return std::round(value * 10) / 10; }

// A session without a time has no day to show.
std::string dayText(std::int64_t time) {
  if (time <= 0) return "";
  const std::time_t seconds = time;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%y", &parts);
  return text;
}

std::string nameOf(Database& db, std::int64_t user) {
  Json row = db.queryOne("SELECT name FROM users WHERE id = ?", {user});
  return row.is_null() ? std::string() : row["name"].get<std::string>();
}

// "#n" among the public users' bests of the exercise, the owner's own counted in.
std::string rankText(const std::map<std::int64_t, std::map<std::string, Bests>>& all, const std::string& name,
                     double value, Best Bests::*which) {
  // Ties share a rank, as only strictly higher values count: with 120, 110 and 110 the ranks are
  // #1, #2 and #2. The owner's own value is not above itself, so it does no harm in the map.
  int higher = 0;
  for (const auto& [user, bests] : all) {
    auto it = bests.find(name);
    if (it != bests.end() && (it->second.*which).value > value) ++higher;
  }
  return "#" + std::to_string(higher + 1);
}

// Any mode other than "one_rm" rates by weight.
void rating(Call& call, const std::string& mode) {
  if (call.query("format").value_or("") != "mobile_json") throw HttpError(400, "invalid_format", "format must be mobile_json");
  call.user();
  // Whole days counted back from today, so the week does not move with the time of day.
  const std::int64_t since =
      call.db.queryOne("SELECT CAST(strftime('%s', ?, ?) AS INTEGER) AS since", {call.today, "-" + std::to_string(ratingDays) + " days"})["since"].get<std::int64_t>();
  // A member pointer lets the same code below serve both ratings.
  Best Bests::*which = mode == "one_rm" ? &Bests::oneRm : &Bests::weight;
  // Per exercise, every public user's best of the week, best first.
  std::map<std::string, std::vector<std::pair<std::int64_t, Best>>> byExercise;
  for (std::int64_t user : publicUsers(call.db)) {
    for (const auto& [name, bests] : bestsOf(call.db, user, since)) byExercise[name].emplace_back(user, bests.*which);
  }
  std::vector<Json> items;
  for (auto& [name, entries] : byExercise) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second.value > b.second.value; });
    // A list in byExercise comes into being with its first entry, so front() exists.
    const auto& [user, best] = entries.front();
    items.push_back({{"name", name},
                     {"capt", plans_catalogue::nameOf(name, call.locale())},
                     {"value_1rm", oneDecimal(best.value)},
                     {"user_label", nameOf(call.db, user)},
                     {"value_text", numberText(best.value)},
                     {"workset", numberText(best.rep) + "@" + numberText(best.weight)},
                     {"rank_text", "1 / " + std::to_string(entries.size())},
                     {"dt", dayText(best.time)},
                     {"ts", best.time},
                     {"is_self", user == call.user().id}});
  }
  // Sorts by the rounded value: 116.68 and 116.71 are both 116.7 here and stay in the order of
  // their exercise names, which the map gave them.
  std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) { return a["value_1rm"] > b["value_1rm"]; });
  call.replyJson({{"ok", true}, {"mode", mode}, {"items", items}});
}

}  // namespace

// 116.04 gives "116" and 116.67 gives "116.7". The fraction goes through the JSON writer because
// std::to_string would print six decimals.
std::string numberText(double value) {
  const double rounded = oneDecimal(value);
  return rounded == std::floor(rounded) ? std::to_string(static_cast<std::int64_t>(rounded)) : Json(rounded).dump();
}

// The estimate is rounded for showing; reps and weight are those of the set it came from.
std::optional<BestSet> bestSetOf(Database& db, std::int64_t user, const std::string& exercise) {
  const auto bests = bestsOf(db, user, 0);
  auto it = bests.find(exercise);
  if (it == bests.end()) return std::nullopt;
  const Best& best = it->second.oneRm;
  return BestSet{best.rep, best.weight, oneDecimal(best.value), best.time};
}

Json rowsOf(Database& db, std::int64_t owner, std::int64_t viewer, const std::string& language) {
  Json rows = Json::array();
  const bool published = social_settings::isEnabled(db, owner, "public_ratings_enabled");
  if (owner != viewer && !published) return rows;
  std::map<std::int64_t, std::map<std::string, Bests>> all;
  for (std::int64_t user : publicUsers(db)) all[user] = bestsOf(db, user, 0);
  // An owner who does not publish is missing from `all` and is read separately. They get here just
  // as their own viewer, and see a dash in place of both ranks.
  const auto own = all.count(owner) ? all[owner] : bestsOf(db, owner, 0);
  for (const auto& [name, bests] : own) {
    rows.push_back({{"name", name},
                    {"capt", plans_catalogue::nameOf(name, language)},
                    {"best1_raw", oneDecimal(bests.oneRm.value)},
                    {"bestw_raw", oneDecimal(bests.weight.value)},
                    {"rk1_text", published ? rankText(all, name, bests.oneRm.value, &Bests::oneRm) : "—"},
                    {"rkw_text", published ? rankText(all, name, bests.weight.value, &Bests::weight) : "—"},
                    {"dt", dayText(bests.oneRm.time)},
                    {"ts", bests.oneRm.time},
                    {"is_self", owner == viewer}});
  }
  return rows;
}

}  // namespace zem::stand_in::strength_results

namespace zem::stand_in::endpoints {

// Both routes share one handler, which sends the mode back in its reply.
void addRatings(Service& service) {
  service.add({{"GET"}, "/top1pm.php", std::nullopt, Access::signedIn,
               [](Call& call) { strength_results::rating(call, "one_rm"); }});
  service.add({{"GET"}, "/topw.php", std::nullopt, Access::signedIn,
               [](Call& call) { strength_results::rating(call, "weight"); }});
}

}  // namespace zem::stand_in::endpoints
