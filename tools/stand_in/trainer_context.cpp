// /trainer_mobile_context_api.php: whom the caller may open. The caller themself, the athletes
// they coach (with what each athlete's settings let the coach do) and their friends who are not
// coached (whose charts follow the friend's "show_progress_to_friends").
#include <string>

#include "tools/stand_in/coach_rights.hpp"
#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/social_settings.hpp"

namespace zem::stand_in::endpoints {

namespace {

// Flags are 0 or 1. All five parameters are ints, so the compiler will not notice two swapped in a
// call.
Json permissions(int graphs, int nutrition, int week, int createWeek, int editPlan) {
  return {{"can_view_graphs", graphs},
          {"can_view_nutrition", nutrition},
          {"can_view_week", week},
          {"can_create_week", createWeek},
          {"can_edit_plan", editPlan}};
}

// The row needs id, login and name; the name fills both display fields.
Json subject(const Json& row, const char* kind, Json flags) {
  return {{"user_id", row["id"]},       {"kind", kind},
          {"login", row["login"]},      {"display_name", row["name"]},
          {"display_label", row["name"]}, {"permissions", std::move(flags)}};
}

// The caller comes first, then athletes, then friends, the latter two by id. This fixed order
// matters because revisionOf compares the text of the whole list: the same people in another order
// would count as a change.
Json subjectsOf(Database& db, const User& self) {
  Json subjects = Json::array();
  subjects.push_back(subject({{"id", self.id}, {"login", self.login}, {"name", self.name}}, "self",
                             permissions(1, 1, 1, 1, 1)));
  for (const Json& row : db.query("SELECT u.id, u.login, u.name FROM coach_athletes c JOIN users u ON u.id = c.athlete_id"
                                  " WHERE c.coach_id = ? ORDER BY u.id",
                                  {self.id})) {
    subjects.push_back(subject(row, "athlete", coach_rights::of(db, row["id"])));
  }
  // Leaving out the coached keeps an athlete who is also a friend from appearing a second time
  // with fewer rights.
  for (const Json& row : db.query("SELECT u.id, u.login, u.name FROM friendships f JOIN users u ON u.id = f.friend_id"
                                  " WHERE f.user_id = ? AND f.friend_id NOT IN"
                                  " (SELECT athlete_id FROM coach_athletes WHERE coach_id = ?) ORDER BY u.id",
                                  {self.id, self.id})) {
    // The friend's own setting decides on the graphs; the other permissions stay 0.
    int graphs = social_settings::isEnabled(db, row["id"], "show_progress_to_friends") ? 1 : 0;
    subjects.push_back(subject(row, "friend", permissions(graphs, 0, 0, 0, 0)));
  }
  return subjects;
}

// The revision of the list just built: the stored one while the list is unchanged, else one more.
std::int64_t revisionOf(Database& db, std::int64_t userId, const Json& subjects) {
  // Covers the whole list, so a new name or a changed permission counts as much as a person added
  // or removed.
  const std::string digest = crypto::sha256Hex(subjects.dump());
  Json stored = db.queryOne("SELECT digest, revision FROM trainer_context_revisions WHERE user_id = ?", {userId});
  if (!stored.is_null() && stored["digest"] == digest) return stored["revision"];
  // Starts at 1 and goes up by one per change seen: 4 becomes 5. As just the last digest is kept,
  // returning to an earlier list also gives a new number.
  std::int64_t revision = stored.is_null() ? 1 : stored["revision"].get<std::int64_t>() + 1;
  // Digest and revision are replaced together, so the stored number belongs to the stored list.
  db.execute("INSERT INTO trainer_context_revisions (user_id, digest, revision) VALUES (?, ?, ?)"
             " ON CONFLICT (user_id) DO UPDATE SET digest = excluded.digest, revision = excluded.revision",
             {userId, digest, revision});
  return revision;
}

}  // namespace

void addTrainerContext(Service& service) {
  service.add({{"POST"}, "/trainer_mobile_context_api.php", std::nullopt, Access::signedIn, [](Call& call) {
                 const User& self = call.user();
                 Json subjects = subjectsOf(call.db, self);
                 // Needs the finished list, and may write to the database although the call looks
                 // like a read.
                 std::int64_t revision = revisionOf(call.db, self.id, subjects);
                 call.replyJson({{"ok", true}, {"subjects", subjects}, {"revision", std::to_string(revision)}});
               }});
}

}  // namespace zem::stand_in::endpoints
