// /training_exercises_api.php: a user's exercise catalogue with what they keep per exercise. The
// items are the reference's exercises with their load vectors; the range key and repetitions come
// from the config's EXERCISE_OVERRIDES over the reference, the workouts from the current plan,
// the history flag from the config's progress, the favourites from their own table. Actions (the
// form's `action`): list, set_favorite, update_exercise, plan_membership. A coach naming an
// athlete needs the athlete's allow_trainer_edit_plan; every write names the config revision it
// read, and every write moves it on, so two writes made from one reading refuse each other.
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "src/util/json_member.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/plans_catalogue.hpp"
#include "tools/stand_in/plans_store.hpp"
#include "tools/stand_in/social_settings.hpp"
#include "tools/stand_in/training_configs.hpp"
#include "tools/stand_in/wire.hpp"

namespace zem::stand_in::endpoints {

namespace {

constexpr const char* exercisesPath = "/training_exercises_api.php";
// Both repetition limits are inclusive. addedSets is the number of sets a row gets when an
// exercise is newly put into a workout.
constexpr std::int64_t fewestReps = 1, mostReps = 40, addedSets = 3;

using util::json_member::member;

using wire::wholeNumber;

HttpError invalidInput(const std::string& why) { return HttpError(400, "invalid_exercise_input", why); }

// Settles whose exercises the call is about. Users reach their own without the setting being
// looked up; a coach is refused here, before any list is read or changed.
std::int64_t subjectOf(Call& call) {
  const std::int64_t self = call.user().id;
  const std::int64_t user = call.coachedUser();
  if (user != self && !social_settings::isEnabled(call.db, user, "allow_trainer_edit_plan"))
    throw HttpError(403, "plan_edit_denied", "the athlete does not let the coach edit their exercises");
  return user;
}

// Searches the reference list from the front and answers a pointer into it, or null for an unknown
// key. knownKey relies on that null to refuse the request.
const Json* referenceExercise(const std::string& key) {
  for (const Json& exercise : plans_catalogue::reference()["EXERCISES"])
    if (member(exercise, "name") == key) return &exercise;
  return nullptr;
}

// The ranges an exercise may take: the reference's and the user's own.
Json weightRanges(const Json& config, const std::string& language) {
  const Json& reference = plans_catalogue::reference(language);
  Json ranges = Json::array();
  std::set<std::string> keys;
  auto add = [&](const std::string& key, const Json& caption) {
    // The first entry for a key wins, so a range found in both the reference and the config is
    // listed once.
    if (!keys.insert(key).second) return;
    ranges.push_back({{"key", key}, {"caption", caption.is_string() ? caption : Json(key)}});
  };
  // Reference ranges come first, each with the user's own caption when there is one, then the
  // reference's, then the bare key. With reference keys a and b and config keys b and c, the list
  // runs a, b, c.
  for (const auto& [key, values] : member(reference, "STEPS").items()) {
    const Json& own = member(member(config, "STEPS_CAPT"), key);
    add(key, own.is_string() ? own : member(member(reference, "STEPS_CAPT"), key));
  }
  for (const auto& [key, values] : member(config, "STEPS").items()) add(key, member(member(config, "STEPS_CAPT"), key));
  return ranges;
}

// Compares keys and not captions, so the choice of language here does not show in the answer.
bool isRange(const Json& config, const std::string& key) {
  for (const Json& range : weightRanges(config, "en"))
    if (range["key"] == key) return true;
  return false;
}

std::set<std::string> favoritesOf(Database& db, std::int64_t user) {
  std::set<std::string> keys;
  for (const Json& row : db.query("SELECT exercise_key FROM exercise_favorites WHERE user_id = ?", {user}))
    keys.insert(row["exercise_key"].get<std::string>());
  return keys;
}

// `plan` points into the list given to currentPlan and is valid only while that list lives.
// listReply therefore keeps its plans in a local variable for as long as it uses the pointer.
struct CurrentPlan {
  const Json* plan = nullptr;  // none without plans
  std::int64_t lessonCount = 0;
};

CurrentPlan currentPlan(const Json& plans, const Json& config) {
  if (!plans.is_array() || plans.empty()) return {};
  // The index is used unchecked, so currentPlanOf has to answer a position below plans.size(). The
  // empty list has already been turned away above.
  const Json& plan = plans[static_cast<std::size_t>(plans_store::currentPlanOf(config, plans.size()))];
  const Json& lessons = member(plan, "lessons");
  return {&plan, lessons.is_array() ? static_cast<std::int64_t>(lessons.size()) : 0};
}

// Reads config, plans and favourites afresh on each call, so a reply built after a write shows the
// stored state together with the revision the client must name in its next write.
Json listReply(Database& db, std::int64_t self, std::int64_t user, const std::string& language) {
  const StoredConfig stored = storedConfig(db, user);
  const Json& config = stored.document;
  const Json plans = plans_store::plansOf(db, user);
  const CurrentPlan current = currentPlan(plans, config);
  const std::set<std::string> favorites = favoritesOf(db, user);
  Json items = plans_catalogue::exercises(plans, config, language);
  for (Json& item : items) {
    const std::string key = item["key"];
    // Dereferenced without a null test: every key that plans_catalogue::exercises answers has to
    // exist in the reference's EXERCISES.
    const Json& reference = *referenceExercise(key);
    const Json& override = member(member(config, "EXERCISE_OVERRIDES"), key);
    // Steps and repetitions are chosen separately, so an override holding only one of them leaves
    // the other to the reference.
    const Json& steps = member(override, "steps").is_string() ? member(override, "steps") : member(reference, "steps");
    const Json& reps = member(override, "reps").is_array() ? member(override, "reps") : member(reference, "reps");
    item["step_key"] = steps.is_string() ? steps : Json("");
    // The 8 to 12 default applies when the chosen value is not a pair. An override of [6, 10]
    // gives 6 and 10; an override of [6] gives 8 and 12, because it was already chosen over the
    // reference's.
    item["reps_min"] = reps.is_array() && reps.size() == 2 ? reps[0] : Json(8);
    item["reps_max"] = reps.is_array() && reps.size() == 2 ? reps[1] : Json(12);
    item["favorite"] = favorites.count(key) > 0;
    Json lessons = Json::array();
    const Json& planLessons = current.plan ? member(*current.plan, "lessons") : Json();
    for (std::size_t i = 0; planLessons.is_array() && i < planLessons.size(); ++i) {
      for (const Json& row : planLessons[i]) {
        if (member(row, "key") == key) {
          lessons.push_back(i);
          // One match is enough: a workout that holds the exercise in two rows is still listed
          // once. An exercise in the first and third workouts gets plan_lessons [0, 2] and
          // in_plan_count 2.
          break;
        }
      }
    }
    // The count has to be taken before the next line moves the list away.
    item["in_plan_count"] = lessons.size();
    item["plan_lessons"] = std::move(lessons);
    item["has_group_override"] = false;
    item["has_muscle_override"] = false;
    // Copied only when the reference has them, so the client can tell an absent field from a false
    // one.
    for (const char* passed : {"own_weight", "half_body"})
      if (reference.contains(passed)) item[passed] = reference[passed];
  }
  Json reply = {{"ok", true},
                {"config_rev", stored.revision},
                {"items", std::move(items)},
                {"groups", plans_catalogue::groups()},
                {"muscle_groups", plans_catalogue::muscleGroups(language)},
                {"muscles", plans_catalogue::muscles(language)},
                {"weight_ranges", weightRanges(config, language)},
                {"can_edit_progress", self == user || social_settings::isEnabled(db, user, "allow_trainer_edit_plan")}};
  // Without plans the reply has no current_plan member at all.
  if (current.plan)
    reply["current_plan"] = {{"caption", member(*current.plan, "caption")}, {"lesson_count", current.lessonCount}};
  return reply;
}

void checkRevision(Call& call, std::int64_t revision) {
  // A revision that does not parse gives an empty optional, which differs from every number, so it
  // is refused as a conflict too.
  if (wholeNumber(field(call, "config_rev")) != revision)
    throw HttpError(409, "config_revision_conflict", "the configuration changed since it was read");
}

std::string knownKey(Call& call) {
  std::string key = field(call, "key");
  if (!referenceExercise(key)) throw HttpError(404, "unknown_exercise", "no such exercise in the catalogue");
  return key;
}

// Changes the config (and what else `change` writes) under the revision the call names, moves
// the revision on and answers the new list.
template <typename Change>
void write(Call& call, std::int64_t user, Change change) {
  // Reading the revision, checking it and writing happen under one write lock, so no other
  // connection can change the config in between. Whatever `change` throws rolls everything back
  // and leaves the revision as it was.
  call.db.transaction([&] {
    StoredConfig config = storedConfig(call.db, user);
    checkRevision(call, config.revision);
    change(config.document);
    // The document is written back even if `change` left it alone, because this statement is what
    // moves the revision: a stored 4 becomes 5, and a user without a row starts at 1.
    call.db.execute(
        "INSERT INTO training_configs (user_id, document, config_rev) VALUES (?, ?, 1)"
        " ON CONFLICT (user_id) DO UPDATE SET document = excluded.document, config_rev = config_rev + 1",
        {user, config.document.dump()});
  });
  call.replyJson(listReply(call.db, call.user().id, user, call.locale()));
}

void setFavorite(Call& call, std::int64_t user) {
  const std::string on = field(call, "favorite");
  // Favourites live in their own table, so the config parameter goes unused. Going through write
  // still makes the change depend on the revision and raises it.
  write(call, user, [&](Json&) {
    const std::string key = knownKey(call);
    if (on != "1" && on != "0") throw invalidInput("favorite is 1 or 0");
    // Setting a favourite twice or clearing one that is not set changes no favourite row and is no
    // error, though the revision still moves on.
    if (on == "1")
      call.db.execute("INSERT OR IGNORE INTO exercise_favorites (user_id, exercise_key) VALUES (?, ?)", {user, key});
    else
      call.db.execute("DELETE FROM exercise_favorites WHERE user_id = ? AND exercise_key = ?", {user, key});
  });
}

void updateExercise(Call& call, std::int64_t user) {
  write(call, user, [&](Json& config) {
    const std::string key = knownKey(call);
    const std::string stepKey = field(call, "step_key");
    if (!isRange(config, stepKey)) throw invalidInput("step_key names none of the ranges");
    auto minimum = wholeNumber(field(call, "reps_min"));
    auto maximum = wholeNumber(field(call, "reps_max"));
    // The empty checks come first because the later ones dereference. 12 to 12 passes; 8 to 41 and
    // 12 to 8 are refused.
    if (!minimum || !maximum || *minimum < fewestReps || *maximum > mostReps || *minimum > *maximum)
      throw invalidInput("repetitions are whole numbers 1 to 40, the minimum not above the maximum");
    // Indexing a missing member creates it as null, so both levels are made objects before use.
    // Other fields already in the override are kept; just steps and reps are replaced.
    if (!config["EXERCISE_OVERRIDES"].is_object()) config["EXERCISE_OVERRIDES"] = Json::object();
    Json& override = config["EXERCISE_OVERRIDES"][key];
    if (!override.is_object()) override = Json::object();
    override["steps"] = stepKey;
    // Two numbers in braces become a JSON array such as [6, 10], the pair that listReply reads
    // back.
    override["reps"] = {*minimum, *maximum};
  });
}

// Takes the full set of workouts that should hold the exercise, not a difference: workouts left
// out of `lessons` lose it, and an empty list removes it from the whole current plan.
void planMembership(Call& call, std::int64_t user) {
  // The checks read; the change checks the revision again inside its own transaction.
  checkRevision(call, storedConfig(call.db, user).revision);
  const std::string key = knownKey(call);
  const Json sent = Json::parse(field(call, "lessons"), nullptr, false);
  const CurrentPlan current = currentPlan(plans_store::plansOf(call.db, user), storedConfig(call.db, user).document);
  if (!sent.is_array()) throw invalidInput("lessons must be a list");
  // A set, so an index sent twice counts once.
  std::set<std::int64_t> wanted;
  for (const Json& lesson : sent) {
    // Indexes start at 0: with three workouts 0 to 2 are valid. Without a plan the count is 0, so
    // any index is refused and only an empty list gets through, changing nothing.
    if (!lesson.is_number_integer() || lesson.get<std::int64_t>() < 0 || lesson.get<std::int64_t>() >= current.lessonCount)
      throw invalidInput("lessons name workouts of the current plan");
    wanted.insert(lesson.get<std::int64_t>());
  }
  if (current.plan) {
    const Json* caption = plans_catalogue::caption(key);
    plans_store::change(call.db, user, wholeNumber(field(call, "config_rev")), [&](Json& plans, std::int64_t& position) {
      Json& lessons = plans[static_cast<std::size_t>(position)]["lessons"];
      // Rebuilds each workout in order. If the exercise is in workouts 1 and 2 and the call sends
      // [0, 2], workout 0 gains a new row, 1 loses its row and 2 keeps its own.
      for (std::size_t i = 0; i < lessons.size(); ++i) {
        const bool wantedHere = wanted.count(static_cast<std::int64_t>(i)) > 0;
        Json kept = Json::array();
        bool held = false;
        for (const Json& row : lessons[i]) {
          const bool same = member(row, "key") == key;
          held = held || same;
          // Existing rows of a wanted workout are kept as they are, so sets the user has already
          // arranged are not reset to the default.
          if (!same || wantedHere) kept.push_back(row);
        }
        // The new row goes to the end of the workout with 3 sets, and uses the key as caption when
        // the catalogue has none.
        if (!held && wantedHere) kept.push_back({{"key", key}, {"caption", caption ? *caption : Json(key)}, {"sets", addedSets}});
        lessons[i] = std::move(kept);
      }
    });
  }
  call.replyJson(listReply(call.db, call.user().id, user, call.locale()));
}

void exercisesApi(Call& call) {
  const std::string action = field(call, "action");
  // The dialogs' actions check their own rights: reading needs only the coach relation.
  if (exerciseDialogAction(call, action)) return;
  // The rights check comes before the action is recognised, so a coach without the permission gets
  // the 403 even for an unknown action.
  const std::int64_t user = subjectOf(call);
  if (action == "list") return call.replyJson(listReply(call.db, call.user().id, user, call.locale()));
  if (action == "set_favorite") return setFavorite(call, user);
  if (action == "update_exercise") return updateExercise(call, user);
  if (action == "plan_membership") return planMembership(call, user);
  throw HttpError(400, "unknown_action", "no such action");
}

}  // namespace

// One POST route serves every action, including those of the exercise dialogs; exercisesApi tells
// them apart by the form's field.
void addExercises(Service& service) {
  service.add({{"POST"}, exercisesPath, std::nullopt, Access::signedIn, exercisesApi});
}

}  // namespace zem::stand_in::endpoints
