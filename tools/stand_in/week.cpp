// The training week: the bootstrap of the week screens, set edits under the data revision with
// resends recognised by their mutation id, the week's reserve, targets, applying the plan and
// whole-week uploads. A coach reads an athlete's week when the athlete shares it and writes it
// only through the week-task upload, when the athlete lets them create weeks.
#include <algorithm>
#include <cmath>
#include <map>

#include "src/util/decimal_rounding.hpp"
#include "tools/stand_in/activity.hpp"
#include "tools/stand_in/coach_rights.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/plans_catalogue.hpp"
#include "tools/stand_in/plans_store.hpp"
#include "tools/stand_in/training_configs.hpp"
#include "tools/stand_in/web_catalogs.hpp"

namespace zem::stand_in::endpoints {

namespace {

// The bounds hold for logged sets and for targets alike; the reserve runs from 0 to 4, and a
// weight may be negative.
constexpr std::int64_t maxRepetitions = 999, maxRir = 4;
constexpr double minWeight = -1000, maxWeight = 10000;

// Whose week a call is about, and what the caller may do with it.
struct Subject {
  std::int64_t user = 0;
  bool trainerMode = false;
  // Both rights stay false on one's own week, where they are not asked for. Read them only
  // together with `trainerMode`, or owners would be refused their own week.
  bool canEditPlan = false;
  bool canCreateWeek = false;
};

Subject subjectOf(Call& call) {
  Subject subject;
  subject.user = call.subjectUser("can_view_week", "target_access_changed");
  std::int64_t self = call.user().id;
  if (subject.user != self) {
    subject.trainerMode = true;
    subject.canEditPlan = coach_rights::allows(call.db, subject.user, "can_edit_plan");
    subject.canCreateWeek = coach_rights::allows(call.db, subject.user, "can_create_week");
  }
  return subject;
}

// The athlete's own writes; a coach only sees the week.
std::int64_t ownWeekWriter(Call& call) {
  Subject subject = subjectOf(call);
  if (subject.trainerMode) throw HttpError(403, "week_task_denied", "the coach cannot change this week");
  return subject.user;
}

// A user who has never written has no row and counts as revision 0, so the first write makes it 1.
std::int64_t dataRevision(Database& db, std::int64_t user) {
  Json row = db.queryOne("SELECT data_rev FROM week_users WHERE user_id = ?", {user});
  return row.is_null() ? 0 : row["data_rev"].get<std::int64_t>();
}

// Raises the revision and reads it back. Callers do this inside their transaction, so the number
// they answer belongs to their own write.
std::int64_t bumpRevision(Database& db, std::int64_t user) {
  db.execute(
      "INSERT INTO week_users (user_id, data_rev) VALUES (?, 1) "
      "ON CONFLICT (user_id) DO UPDATE SET data_rev = data_rev + 1",
      {user});
  return dataRevision(db, user);
}

// At most one week per user is expected to be current: `upload` clears the mark on the others
// before it inserts a new one.
Json currentWeekRow(Database& db, std::int64_t user) {
  return db.queryOne("SELECT id, week_code, week_json, structure_rev FROM weeks WHERE user_id = ? AND is_current = 1",
                     {user});
}

Json requireCurrentWeek(Database& db, std::int64_t user) {
  Json row = currentWeekRow(db, user);
  if (row.is_null()) throw HttpError(404, "no_current_week", "there is no current week");
  return row;
}

// A number of the wire, whole or not, as text or as a number.
std::optional<double> numberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  char* end = nullptr;
  double number = std::strtod(text.c_str(), &end);
  // The text must be a number to its last character: "12.5" passes, "12kg" and empty text do not.
  // A value too large for a double becomes infinite and is refused as well.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<std::int64_t> wholeIn(const Json& value, std::int64_t low, std::int64_t high) {
  auto number = numberOf(value);
  // Wholeness is judged by value, so "3.0" is 3 while 3.5 is refused. The range is checked before
  // the cast, which would be undefined for a number that does not fit.
  if (!number || std::floor(*number) != *number || *number < low || *number > high) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

// A missing position arrives as null and is refused like any other non-number. The upper bound is
// only a rough limit; whether something stands at the position is decided by `exerciseAt`.
std::int64_t requiredIndex(const Json& value) {
  auto index = wholeIn(value, 0, 1000);
  if (!index) throw HttpError(400, "invalid_position", "the position is not a whole number");
  return *index;
}

// Form values are all text. `numberOf` and `text` read them from this record just as they read a
// JSON body, so both kinds of call share the same checks.
Json formAsJson(Call& call) {
  Json fields = Json::object();
  for (const auto& [key, value] : call.form()) fields[key] = value;
  return fields;
}

// A missing field and one that is not text both read as empty, so callers test for empty only.
std::string text(const Json& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference into `week`, so changes through it land in the document the caller then
// stores. The positions must not be negative; they come from `requiredIndex`. A position past the
// end is a conflict and not a 404, because the client is looking at an older shape of the week.
Json& exerciseAt(Json& week, std::int64_t training, std::int64_t exercise) {
  Json& trainings = week["trainings"];
  if (!trainings.is_array() || training >= static_cast<std::int64_t>(trainings.size())) {
    throw HttpError(409, "exercise_identity_conflict", "the workout is gone");
  }
  Json& exercises = trainings[training]["exercises"];
  if (!exercises.is_array() || exercise >= static_cast<std::int64_t>(exercises.size())) {
    throw HttpError(409, "exercise_identity_conflict", "the exercise is gone");
  }
  return exercises[exercise];
}

// The exercise at the positions is still the one the client means: its plan item when it names
// one, else its name.
void checkIdentity(const Json& exercise, const Json& fields) {
  std::string planItem = text(fields, "plan_item_id");
  bool same = !planItem.empty() ? text(exercise, "plan_item_id") == planItem
                                : text(exercise, "name") == text(fields, "exercise_name");
  if (!same) throw HttpError(409, "exercise_identity_conflict", "another exercise stands there now");
}

void checkCurrentRevision(Database& db, std::int64_t user, const Json& fields) {
  auto sent = fields.contains("data_rev") ? numberOf(fields["data_rev"]) : std::nullopt;
  // The revision must match exactly, and a missing one is a conflict: with 8 stored, a change that
  // names 7 is refused. `saveSet` is more lenient, since it also compares the set itself.
  if (!sent || static_cast<std::int64_t>(*sent) != dataRevision(db, user)) {
    throw HttpError(409, "data_revision_conflict", "the week changed meanwhile");
  }
}

// Weights in sets, targets and signatures all pass through here, so a weight is spelled the same
// in a reply and in the signature made from it.
Json weightNumber(double weight) { return util::decimal_rounding::jsonNumber(weight); }

// The set's values as the app signs them, character for character.
std::string signatureOf(const Json& set) {
  // `saveSet` compares this text as a whole, so key order and the lack of spaces matter. Absent
  // numbers count as 0 and an absent reserve as null: a set with only rep 8 starts with {"rep":8
  // and ends with "cheat_rep":0,"dropset":0,"rir":null}.
  auto part = [&](const char* key) { return set.contains(key) ? set[key].dump() : std::string("0"); };
  std::string rir = set.contains("rir") && !set["rir"].is_null() ? set["rir"].dump() : "null";
  return "{\"rep\":" + part("rep") + ",\"weight\":" + weightNumber(set.value("weight", 0.0)).dump() +
         ",\"cheat_rep\":" + part("cheat_rep") + ",\"dropset\":" + part("dropset") + ",\"rir\":" + rir + "}";
}

Json setOfRow(const Json& row) {
  // The extra fields go in first and the columns over them, so a column wins if both hold a key.
  // Extra text that does not parse is treated as no extra fields.
  Json set = Json::parse(row["extra_json"].get<std::string>(), nullptr, false);
  if (!set.is_object()) set = Json::object();
  set["rep"] = row["rep"];
  set["weight"] = weightNumber(row["weight"].get<double>());
  set["cheat_rep"] = row["cheat_rep"];
  set["dropset"] = row["dropset"];
  // An unset reserve is left out instead of sent as null; the signature treats both the same.
  if (!row["rir"].is_null()) set["rir"] = row["rir"];
  return set;
}

// The week as the app reads it: the stored structure with each exercise's sets in place.
Json assembledWeek(Database& db, const Json& weekRow) {
  Json week = Json::parse(weekRow["week_json"].get<std::string>());
  // The order matters: each set is appended, so its place in the list equals its set_index only
  // when the rows come sorted.
  for (const Json& row : db.query("SELECT * FROM week_sets WHERE week_id = ? "
                                  "ORDER BY training_index, exercise_index, set_index",
                                  {weekRow["id"]})) {
    // Rows find their exercise by position alone. This holds because `storeWeek` writes structure
    // and rows together, and the other writers leave the order of workouts and exercises as it is.
    Json& sets = week["trainings"][row["training_index"].get<std::size_t>()]["exercises"]
                     [row["exercise_index"].get<std::size_t>()]["sets"];
    if (!sets.is_array()) sets = Json::array();
    sets.push_back(setOfRow(row));
  }
  return week;
}

// The week as sent to a caller: a workout the service named from its catalogs ("caption_key",
// a day name of the plans namespace numbered among the days of that name) carries that name in
// the caller's language.
Json weekFor(Call& call, const Json& weekRow) {
  Json week = assembledWeek(call.db, weekRow);
  std::map<std::string, int> dayNumbers;
  for (Json& training : week["trainings"]) {
    if (!training.is_object() || !training.contains("caption_key")) continue;
    const std::string key = training["caption_key"].is_string() ? training["caption_key"].get<std::string>() : "";
    // The key is internal and is removed even when no name is found; the workout then keeps the
    // caption it was stored with.
    training.erase("caption_key");
    auto name = key.empty() ? std::nullopt : web_catalogs::text(call.locale(), "plans", key);
    if (!name) continue;
    // Each key has its own count, in the order of the workouts. If the first and third workout
    // share a key whose name is "Push {n}", they become "Push 1" and "Push 2", whatever stands
    // between them.
    if (auto n = name->find("{n}"); n != std::string::npos) name->replace(n, 3, std::to_string(++dayNumbers[key]));
    training["caption"] = *name;
  }
  return week;
}

struct CheckedSet {
  std::int64_t rep, cheatRep, dropset;
  double weight;
  // No value means that no reserve was given, which differs from a reserve of 0.
  std::optional<std::int64_t> rir;
};

std::optional<CheckedSet> checkedSet(const Json& set) {
  // A field left out counts as 0, but one sent as null or as unreadable text makes the whole set
  // invalid.
  auto rep = wholeIn(set.value("rep", Json(0)), 0, maxRepetitions);
  auto cheat = wholeIn(set.value("cheat_rep", Json(0)), 0, maxRepetitions);
  auto drop = wholeIn(set.value("dropset", Json(0)), 0, maxRepetitions);
  auto weight = numberOf(set.value("weight", Json(0)));
  if (!rep || !cheat || !drop || !weight || *weight < minWeight || *weight > maxWeight) return std::nullopt;
  // The limits apply to the weight as sent; rounding comes after them.
  CheckedSet checked{*rep, *cheat, *drop, util::decimal_rounding::halfUp(*weight, 1), std::nullopt};
  if (set.contains("rir") && !set["rir"].is_null()) {
    checked.rir = wholeIn(set["rir"], 0, maxRir);
    // A reserve that was sent but is out of range refuses the set; dropping it silently would
    // store something the client did not enter.
    if (!checked.rir) return std::nullopt;
  }
  return checked;
}

// Writes a whole week: its structure and every set, which from now on count from this revision.
void storeWeek(Database& db, std::int64_t weekId, Json week, std::int64_t structureRevision) {
  // The old rows go first, or sets the new week no longer has would remain. Bad input further down
  // throws after this delete, so callers must hold a transaction around the whole call.
  db.execute("DELETE FROM week_sets WHERE week_id = ?", {weekId});
  Json& trainings = week["trainings"];
  if (!trainings.is_array()) trainings = Json::array();
  for (std::size_t t = 0; t < trainings.size(); ++t) {
    Json& exercises = trainings[t]["exercises"];
    if (!exercises.is_array()) exercises = Json::array();
    for (std::size_t e = 0; e < exercises.size(); ++e) {
      if (!exercises[e].is_object()) throw HttpError(400, "invalid_week", "an exercise of the week is no record");
      Json sets = exercises[e].value("sets", Json::array());
      if (!sets.is_array()) sets = Json::array();
      // The sets move out of the structure into rows of their own. If they stayed in week_json,
      // `assembledWeek` would append the rows to them and each set would appear twice.
      exercises[e].erase("sets");
      for (std::size_t s = 0; s < sets.size(); ++s) {
        auto checked = checkedSet(sets[s]);
        if (!checked) throw HttpError(400, "invalid_week", "a set of the week is out of range");
        Json extra = sets[s].is_object() ? sets[s] : Json::object();
        // What has a column is taken out; any other field the client put on the set survives in
        // extra_json, and `setOfRow` puts it back.
        for (const char* key : {"rep", "weight", "cheat_rep", "dropset", "rir"}) extra.erase(key);
        db.execute(
            "INSERT INTO week_sets (week_id, training_index, exercise_index, set_index, rep, weight, "
            "cheat_rep, dropset, rir, extra_json) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {weekId, t, e, s, checked->rep, checked->weight, checked->cheatRep, checked->dropset,
             checked->rir ? Json(*checked->rir) : Json(), extra.dump()});
      }
    }
  }
  // structure_rev marks the rebuild: `saveSet` refuses edits that name an older data revision.
  // After a rebuild at 12, an edit based on 11 fails and one based on 12 or later may pass.
  db.execute("UPDATE weeks SET week_json = ?, structure_rev = ? WHERE id = ?",
             {week.dump(), structureRevision, weekId});
}

Json sentWeek(const Json& fields) {
  // The week comes as JSON text inside a form field. A missing field reads as empty text, which
  // does not parse, so it ends in the same 400.
  Json week = Json::parse(text(fields, "week"), nullptr, false);
  if (!week.is_object() || !week.contains("trainings") || !week["trainings"].is_array()) {
    throw HttpError(400, "invalid_week", "the week is not a training week");
  }
  return week;
}

void bootstrap(Call& call) {
  Subject subject = subjectOf(call);
  Json row = call.db.queryOne("SELECT data_rev, planning_exercises, first_week_draft FROM week_users WHERE user_id = ?",
                              {subject.user});
  Json weekRow = currentWeekRow(call.db, subject.user);
  // The rights are sent only in trainer mode; on one's own week the keys are absent, not 0.
  Json trainer = {{"is_trainer_mode", subject.trainerMode ? 1 : 0}, {"auth_user_id", call.user().id}};
  if (subject.trainerMode) {
    trainer["target_user_id"] = subject.user;
    trainer["can_edit_plan"] = subject.canEditPlan ? 1 : 0;
    trainer["can_create_week_task"] = subject.canCreateWeek ? 1 : 0;
  }
  Json planning = row.is_null() ? Json::object() : Json::parse(row["planning_exercises"].get<std::string>());
  for (auto& [key, exercise] : planning.items()) {
    // Only exercises the catalogue knows are renamed into the caller's language; the others keep
    // the name stored with them.
    if (exercise.is_object() && plans_catalogue::caption(key)) exercise["capt"] = plans_catalogue::nameOf(key, call.locale());
  }
  // The config is that of the week's owner, so a coach sees the athlete's and not their own.
  StoredConfig config = storedConfig(call.db, subject.user);
  // Without a week the stored proposal holds, else one is made from the current plan.
  Json firstWeek;
  if (weekRow.is_null()) {
    firstWeek = !row.is_null() && row["first_week_draft"].is_string()
                    ? Json::parse(row["first_week_draft"].get<std::string>())
                    : plans_store::firstWeekOf(call.db, subject.user, config.document);
  }
  // The config document is moved into the reply here, so the first-week proposal, which reads it,
  // has to be made before this point.
  Json reply = {{"ok", true},
                {"data_rev", row.is_null() ? 0 : row["data_rev"].get<std::int64_t>()},
                {"config", std::move(config.document)},
                {"config_rev", config.revision},
                {"week", weekRow.is_null() ? Json() : weekFor(call, weekRow)},
                {"planning_exercises", std::move(planning)},
                {"trainer", std::move(trainer)}};
  if (!firstWeek.is_null()) reply["first_week_draft"] = std::move(firstWeek);
  call.replyJson(reply);
}

void saveSet(Call& call, std::int64_t user) {
  const Json& body = call.json();
  Json weekRow = requireCurrentWeek(call.db, user);
  Json week = Json::parse(weekRow["week_json"].get<std::string>());
  std::int64_t t = requiredIndex(body.value("training_index", Json())),
               e = requiredIndex(body.value("exercise_index", Json())),
               s = requiredIndex(body.value("set_index", Json()));
  // Positions are checked against the exercise's identity before any set is read, so an edit
  // cannot land on an exercise that moved into the same place.
  checkIdentity(exerciseAt(week, t, e), body);
  Json row = call.db.queryOne(
      "SELECT * FROM week_sets WHERE week_id = ? AND training_index = ? AND exercise_index = ? AND set_index = ?",
      {weekRow["id"], t, e, s});
  if (row.is_null()) throw HttpError(409, "exercise_identity_conflict", "the set is gone");
  auto sentRevision = numberOf(body.value("data_rev", Json()));
  // The revision may be behind the current one as long as the week was not rebuilt since. Edits of
  // two different sets therefore do not block each other; the signature below covers the set
  // itself.
  if (!sentRevision || static_cast<std::int64_t>(*sentRevision) < weekRow["structure_rev"].get<std::int64_t>()) {
    throw HttpError(409, "data_revision_conflict", "the week was rebuilt meanwhile");
  }
  Json stored = setOfRow(row);
  std::string mutation = text(body, "mutation_id");
  if (text(body, "base_set_signature") != signatureOf(stored)) {
    // A resend after a lost reply carries the old signature although its change is already stored.
    // Say the set went from 8 to 10 repetitions under an id: the resend still signs 8, the id
    // matches, and the stored set is answered without a second write. Once another edit has
    // replaced the id, it is a conflict.
    if (!mutation.empty() && row["last_mutation_id"] == mutation) {
      call.replyJson({{"ok", true}, {"data_rev", dataRevision(call.db, user)}, {"set", stored}});
      return;
    }
    throw HttpError(409, "set_revision_conflict", "the set was changed elsewhere");
  }
  // An edit carries the whole set: a number it leaves out is stored as 0, and a missing reserve
  // clears the old one.
  auto checked = checkedSet(body);
  if (!checked) throw HttpError(400, "invalid_set", "a value of the set is out of range");
  call.db.execute(
      "UPDATE week_sets SET rep = ?, weight = ?, cheat_rep = ?, dropset = ?, rir = ?, last_mutation_id = ? "
      "WHERE week_id = ? AND training_index = ? AND exercise_index = ? AND set_index = ?",
      {checked->rep, checked->weight, checked->cheatRep, checked->dropset, checked->rir ? Json(*checked->rir) : Json(),
       mutation.empty() ? Json() : Json(mutation), weekRow["id"], t, e, s});
  // An exercise's time is when a set of it was last logged: the progress merge dates its session by it.
  if (checked->rep > 0) {
    // Zero repetitions means nothing was logged, so clearing a set leaves the exercise's time
    // alone.
    exerciseAt(week, t, e)["time"] = call.nowSeconds;
    // structure_rev stays as it is, because positions do not change; edits other devices prepared
    // meanwhile still pass.
    call.db.execute("UPDATE weeks SET week_json = ? WHERE id = ?", {week.dump(), weekRow["id"]});
  }
  std::int64_t revision = bumpRevision(call.db, user);
  activity::record(call.db, user, "training", activity::utcTime(call.nowSeconds));
  // The row is read again so that the reply holds the set as stored, weight rounded and extra
  // fields included. The client's next edit has to sign exactly these values.
  Json updated = call.db.queryOne(
      "SELECT * FROM week_sets WHERE week_id = ? AND training_index = ? AND exercise_index = ? AND set_index = ?",
      {weekRow["id"], t, e, s});
  call.replyJson({{"ok", true}, {"data_rev", revision}, {"set", setOfRow(updated)}});
}

void setUpdate(Call& call) {
  std::string action = text(call.json(), "action");
  if (action == "revision") {
    // Asking for the revision is open to a coach who may view the week; changing a set below is
    // for the owner alone.
    Subject subject = subjectOf(call);
    call.replyJson({{"ok", true}, {"data_rev", dataRevision(call.db, subject.user)}});
    return;
  }
  if (action != "set") throw HttpError(400, "unknown_action", "no such action");
  std::int64_t user = ownWeekWriter(call);
  call.db.transaction([&] { saveSet(call, user); });
}

// The owner's change of the current week's structure under the current revision; answers the
// new revision.
template <typename Change>
std::int64_t changeWeek(Call& call, std::int64_t user, const Json& fields, Change change) {
  Json weekRow = requireCurrentWeek(call.db, user);
  checkCurrentRevision(call.db, user, fields);
  Json week = Json::parse(weekRow["week_json"].get<std::string>());
  // `change` sees the structure without sets, since those live in rows. It may alter values but
  // must not add, drop or reorder workouts or exercises, or the rows would belong to the wrong
  // ones. If it throws, nothing has been written yet.
  change(week);
  call.db.execute("UPDATE weeks SET week_json = ? WHERE id = ?", {week.dump(), weekRow["id"]});
  return bumpRevision(call.db, user);
}

void rirUpdate(Call& call) {
  std::int64_t user = ownWeekWriter(call);
  Json fields = formAsJson(call);
  call.db.transaction([&] {
    std::int64_t revision = changeWeek(call, user, fields, [&](Json& week) {
      auto rir = wholeIn(fields.value("rir", Json()), 0, maxRir);
      if (!rir) throw HttpError(400, "invalid_rir", "the reserve is out of range");
      week["rir_shift"] = *rir;
    });
    // The row is read again because the change was made on a copy inside `changeWeek`; the reply
    // needs the stored week with its sets.
    call.replyJson(
        {{"ok", true}, {"week", weekFor(call, currentWeekRow(call.db, user))}, {"data_rev", revision}});
  });
}

void targetUpdate(Call& call) {
  std::int64_t user = ownWeekWriter(call);
  Json fields = formAsJson(call);
  call.db.transaction([&] {
    // Declared outside the change so that the stored values reach the reply, where the client sees
    // the weight as rounded.
    Json target;
    std::int64_t revision = changeWeek(call, user, fields, [&](Json& week) {
      Json& exercise = exerciseAt(week, requiredIndex(fields.value("training_index", Json())),
                                  requiredIndex(fields.value("exercise_index", Json())));
      checkIdentity(exercise, fields);
      auto rep = wholeIn(fields.value("target_rep", Json()), 0, maxRepetitions);
      auto weight = numberOf(fields.value("target_weight", Json()));
      if (!rep || !weight || *weight < minWeight || *weight > maxWeight) {
        throw HttpError(400, "invalid_target", "the target is out of range");
      }
      exercise["target_rep"] = *rep;
      exercise["target_weight"] = weightNumber(util::decimal_rounding::halfUp(*weight, 1));
      target = {{"target_rep", exercise["target_rep"]}, {"target_weight", exercise["target_weight"]}};
    });
    call.replyJson({{"ok", true},
                    {"target_rep", target["target_rep"]},
                    {"target_weight", target["target_weight"]},
                    {"data_rev", revision}});
  });
}

bool isRemovedFromPlan(const Json& exercise) {
  // The mark is accepted in three spellings: the number 2, the text "2" and "removed". A missing
  // mark is null and matches none of them.
  const Json& status = exercise.value("plan_status", Json());
  return status == 2 || status == "2" || status == "removed";
}

void planApply(Call& call) {
  std::int64_t user = ownWeekWriter(call);
  call.db.transaction([&] {
    Json weekRow = requireCurrentWeek(call.db, user);
    // The sets are needed twice: to see whether an exercise was trained, and because `storeWeek`
    // replaces all rows with what this document holds.
    Json week = assembledWeek(call.db, weekRow);
    for (Json& training : week["trainings"]) {
      Json kept = Json::array();
      for (Json exercise : training.value("exercises", Json::array())) {
        Json sets = exercise.value("sets", Json::array());
        bool done = std::any_of(sets.begin(), sets.end(), [](const Json& set) { return set.value("rep", 0) > 0; });
        // Logged work outlives the plan: a removed exercise with repetitions 0 and 0 is dropped,
        // one with 0 and 8 stays, and its marks are cleared like the others'.
        if (isRemovedFromPlan(exercise) && !done) continue;
        for (const char* mark : {"plan_status", "pending_plan_change"}) exercise.erase(mark);
        for (Json& set : exercise["sets"]) {
          for (const char* mark : {"plan_set_pending", "pending_plan_change"}) set.erase(mark);
        }
        kept.push_back(std::move(exercise));
      }
      training["exercises"] = std::move(kept);
    }
    // The revision is raised first because the week is stored under it. Dropped exercises shift
    // those behind them, so set edits based on earlier positions must fail from here on.
    std::int64_t revision = bumpRevision(call.db, user);
    storeWeek(call.db, weekRow["id"].get<std::int64_t>(), week, revision);
    call.replyJson({{"ok", true},
                    {"week", weekFor(call, currentWeekRow(call.db, user))},
                    {"data_rev", revision},
                    {"config_rev", storedConfig(call.db, user).revision}});
  });
}

// A week the client made current: replaces the current one, or becomes the next week.
void upload(Call& call) {
  Json fields = formAsJson(call);
  std::string resolution = text(fields, "conflict_resolution"), mode = text(fields, "save_mode");
  // Replaces the current week in place, for its owner only. The client knowingly overrides, so no
  // data revision is compared; the week code alone ties the upload to the week it may replace.
  if (resolution == "client_wins") {
    std::int64_t user = ownWeekWriter(call);
    Json week = sentWeek(fields);
    call.db.transaction([&] {
      Json weekRow = requireCurrentWeek(call.db, user);
      // The client's version wins over changes to its own week only: a week another device has
      // replaced since would overwrite the new one.
      if (text(week, "week_code") != weekRow["week_code"].get<std::string>()) {
        throw HttpError(409, "data_revision_conflict", "the week is no longer the current one");
      }
      std::int64_t revision = bumpRevision(call.db, user);
      storeWeek(call.db, weekRow["id"].get<std::int64_t>(), week, revision);
      call.replyJson({{"ok", true}, {"data_rev", revision}});
    });
    return;
  }
  if (mode != "week_task_apply") throw HttpError(400, "invalid_save_mode", "nothing to do with this week");
  Subject subject = subjectOf(call);
  // The only write open to a coach. Owners pass without the right, which is looked up for coaches
  // alone.
  if (subject.trainerMode && !subject.canCreateWeek) {
    throw HttpError(403, "week_task_denied", "the athlete does not let the coach create weeks");
  }
  Json week = sentWeek(fields);
  call.db.transaction([&] {
    // Checked even when there is no current week; a user who has never written must send 0.
    checkCurrentRevision(call.db, subject.user, fields);
    Json weekRow = currentWeekRow(call.db, subject.user);
    std::int64_t weekId = 0;
    // A merge keeps the current row with its code and number and replaces only the content.
    // Without a current week there is nothing to merge into, so a new one is made.
    if (text(fields, "merge") == "1" && !weekRow.is_null()) {
      weekId = weekRow["id"].get<std::int64_t>();
    } else {
      // The number is taken before a week of the same code is deleted. With 5 as the highest the
      // new week is 6, even if it replaces number 5; without a code of its own it is called
      // "week-6".
      Json last = call.db.queryOne("SELECT MAX(week_no) AS n FROM weeks WHERE user_id = ?", {subject.user});
      std::int64_t number = last["n"].is_null() ? 1 : last["n"].get<std::int64_t>() + 1;
      std::string code = text(week, "week_code");
      if (code.empty()) code = "week-" + std::to_string(number);
      call.db.execute("UPDATE weeks SET is_current = 0 WHERE user_id = ?", {subject.user});
      // The sets go before their week, because the subquery finds them through the week's row.
      // Uploading a code again thus replaces that week instead of adding a second one.
      call.db.execute(
          "DELETE FROM week_sets WHERE week_id IN (SELECT id FROM weeks WHERE user_id = ? AND week_code = ?)",
          {subject.user, code});
      call.db.execute("DELETE FROM weeks WHERE user_id = ? AND week_code = ?", {subject.user, code});
      call.db.execute(
          "INSERT INTO weeks (user_id, week_code, week_no, is_current, week_json) VALUES (?, ?, ?, 1, '{}')",
          {subject.user, code, number});
      // Must be read before the next statement: the calls below insert rows too. `storeWeek` then
      // fills the empty document and sets its structure_rev.
      weekId = call.db.lastInsertId();
    }
    std::int64_t revision = bumpRevision(call.db, subject.user);
    storeWeek(call.db, weekId, week, revision);
    call.replyJson({{"ok", true}, {"data_rev", revision}});
  });
}

}  // namespace

// The routes ask only for a signed-in caller; whether that is the owner or a coach, and what they
// may do, is decided in each handler.
void addWeek(Service& service) {
  service.add({{"POST"}, "/diary_bootstrap.php", std::nullopt, Access::signedIn, bootstrap});
  service.add({{"POST"}, "/week_set_update.php", std::nullopt, Access::signedIn, setUpdate});
  service.add({{"POST"}, "/week_rir_update.php", std::nullopt, Access::signedIn, rirUpdate});
  service.add({{"POST"}, "/week_target_update.php", std::nullopt, Access::signedIn, targetUpdate});
  service.add({{"POST"}, "/week_plan_apply.php", std::nullopt, Access::signedIn, planApply});
  service.add({{"POST"}, "/upload.php", std::nullopt, Access::signedIn, upload});
}

}  // namespace zem::stand_in::endpoints
