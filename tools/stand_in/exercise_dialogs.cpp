// /training_exercises_api.php, the actions of the exercise dialogs: the progress history of one
// exercise (the `progress` entry of the subject's training config under the exercise key) and
// its biomechanics, the loads per muscle group and per muscle. The reference's
// EXERCISES_GROUP_USED and MUSCLES_EXERCISES hold the system's loads; the subject's own live
// under the same names in their config and count as an override while they differ.
//
// Reads need the coach relation when a coach names an athlete; writes and the history's
// `can_edit` also need the athlete's allow_trainer_edit_plan. Every write names the config
// revision it read.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "src/util/json_member.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/plans_catalogue.hpp"
#include "tools/stand_in/social_settings.hpp"
#include "tools/stand_in/training_configs.hpp"

namespace zem::stand_in::endpoints {

namespace {

using util::json_member::member;

constexpr std::size_t groupSlots = 10, muscleSlots = 45;

HttpError invalidInput(const std::string& why) { return HttpError(400, "invalid_exercise_input", why); }

struct Subject {
  std::int64_t user = 0;
  bool canEdit = false;
};

Subject subjectOf(Call& call) {
  const std::int64_t self = call.user().id;
  const std::int64_t user = call.coachedUser();
  return {user, user == self || social_settings::isEnabled(call.db, user, "allow_trainer_edit_plan")};
}

Subject editor(Call& call) {
  Subject subject = subjectOf(call);
  if (!subject.canEdit) throw HttpError(403, "plan_edit_denied", "the athlete does not let the coach edit this");
  return subject;
}

// The exercise key of the call, known to the catalogue.
std::string exerciseKey(Call& call) {
  std::string key = field(call, "key");
  if (!plans_catalogue::caption(key)) throw HttpError(404, "unknown_exercise", "no such exercise");
  return key;
}

Json bodyWeight(Database& db, std::int64_t user) {
  Json row = db.queryOne("SELECT weight_kg FROM body_weights WHERE user_id = ? ORDER BY measured_on DESC LIMIT 1", {user});
  return row.is_null() ? Json(0) : row["weight_kg"];
}

// Changes the subject's config under the revision the call names.
template <typename Change>
StoredConfig write(Call& call, std::int64_t user, Change change) {
  const std::string sent = field(call, "config_rev");
  call.db.transaction([&] {
    StoredConfig config = storedConfig(call.db, user);
    if (sent != std::to_string(config.revision))
      throw HttpError(409, "config_revision_conflict", "the configuration changed since it was read");
    change(config.document);
    call.db.execute(
        "INSERT INTO training_configs (user_id, document, config_rev) VALUES (?, ?, 1)"
        " ON CONFLICT (user_id) DO UPDATE SET document = excluded.document, config_rev = config_rev + 1",
        {user, config.document.dump()});
  });
  return storedConfig(call.db, user);
}

// History

Json historyReply(Call& call, const Subject& subject, const std::string& key) {
  const StoredConfig stored = storedConfig(call.db, subject.user);
  const Json& sessions = member(member(stored.document, "progress"), key);
  return {{"ok", true},
          {"config_rev", stored.revision},
          {"sessions", sessions.is_array() ? sessions : Json::array()},
          {"body_weight", bodyWeight(call.db, subject.user)},
          {"can_edit", subject.canEdit}};
}

bool isNumber(const Json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// A list of sessions, each a list of rows with a numeric rep of 0 or more, a numeric weight and
// a count of 1 or more; the rows' other fields stay as they came.
Json checkedSessions(const std::string& text) {
  Json sessions = Json::parse(text, nullptr, false);
  if (!sessions.is_array()) throw invalidInput("sessions must be a list");
  for (const Json& session : sessions) {
    if (!session.is_array()) throw invalidInput("a session must be a list of sets");
    for (const Json& row : session) {
      if (!row.is_object()) throw invalidInput("a set must be a record");
      const Json& rep = member(row, "rep");
      const Json& count = member(row, "count");
      if (!isNumber(rep) || rep.get<double>() < 0) throw invalidInput("rep must be a number of 0 or more");
      if (!isNumber(member(row, "weight"))) throw invalidInput("weight must be a number");
      if (!count.is_null() && (!isNumber(count) || count.get<double>() < 1))
        throw invalidInput("count must be a number of 1 or more");
    }
  }
  return sessions;
}

void progress(Call& call) {
  const Subject subject = subjectOf(call);
  call.replyJson(historyReply(call, subject, exerciseKey(call)));
}

void saveProgress(Call& call) {
  const Subject subject = subjectOf(call);
  if (!subject.canEdit) throw HttpError(403, "progress_edit_forbidden", "the history is not yours to change");
  const std::string key = exerciseKey(call);
  const Json sessions = checkedSessions(field(call, "sessions"));
  write(call, subject.user, [&](Json& config) {
    if (!config["progress"].is_object()) config["progress"] = Json::object();
    config["progress"][key] = sessions;
  });
  call.replyJson(historyReply(call, subject, key));
}

// Biomechanics

struct VectorKind {
  const char* configName;  // the reference's and the config's table of vectors by exercise key
  std::size_t slots;
};
const VectorKind groupVectors{"EXERCISES_GROUP_USED", groupSlots};
const VectorKind muscleVectors{"MUSCLES_EXERCISES", muscleSlots};

Json systemVector(const VectorKind& kind, const std::string& key) {
  const Json& stored = member(member(plans_catalogue::reference(), kind.configName), key);
  Json vector = Json::array();
  for (std::size_t i = 0; i < kind.slots; ++i)
    vector.push_back(stored.is_array() && i < stored.size() && isNumber(stored[i]) ? stored[i] : Json(0));
  return vector;
}

Json vectorsReply(const VectorKind& kind, const StoredConfig& stored, const std::string& key, const std::string& language) {
  const Json system = systemVector(kind, key);
  const Json& own = member(member(stored.document, kind.configName), key);
  const bool overridden = own.is_array() && own.size() == kind.slots;
  Json groups = Json::array();
  for (const Json& group : plans_catalogue::muscleGroups(language)) groups.push_back({{"caption", group["caption"]}});
  Json reply = {{"ok", true},
                {"config_rev", stored.revision},
                {"effective", overridden ? own : system},
                {"system", system},
                {"groups", groups},
                {"has_override", overridden}};
  if (kind.slots == muscleSlots) {
    Json muscles = Json::array();
    for (const Json& muscle : plans_catalogue::muscles(language))
      muscles.push_back({{"caption", muscle["caption"]}, {"group_index", muscle["group_index"]}});
    reply["muscles"] = muscles;
  }
  return reply;
}

void readVectors(Call& call, const VectorKind& kind) {
  const Subject subject = subjectOf(call);
  const std::string key = exerciseKey(call);
  call.replyJson(vectorsReply(kind, storedConfig(call.db, subject.user), key, call.locale()));
}

// The slots' loads, each a finite number in 0..1.
Json checkedVector(const std::string& text, std::size_t slots) {
  Json vector = Json::parse(text, nullptr, false);
  if (!vector.is_array() || vector.size() != slots)
    throw invalidInput("vector must list " + std::to_string(slots) + " loads");
  for (const Json& value : vector)
    if (!isNumber(value) || value.get<double>() < 0 || value.get<double>() > 1)
      throw invalidInput("a load must be a number from 0 to 1");
  return vector;
}

bool sameLoads(const Json& a, const Json& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].get<double>() - b[i].get<double>()) > 0.0001) return false;
  return true;
}

void saveVector(Call& call, const VectorKind& kind) {
  const Subject subject = editor(call);
  const std::string key = exerciseKey(call);
  const Json vector = checkedVector(field(call, "vector"), kind.slots);
  const bool system = sameLoads(vector, systemVector(kind, key));
  const StoredConfig stored = write(call, subject.user, [&](Json& config) {
    Json& table = config[kind.configName];
    if (!table.is_object()) table = Json::object();
    if (system) {
      table.erase(key);  // the system's values again: no override left
    } else {
      table[key] = vector;
    }
  });
  call.replyJson(vectorsReply(kind, stored, key, call.locale()));
}

}  // namespace

bool exerciseDialogAction(Call& call, const std::string& action) {
  static const std::map<std::string, std::function<void(Call&)>> handlers{
      {"progress", progress},
      {"save_progress", saveProgress},
      {"biomechanics_groups", [](Call& c) { readVectors(c, groupVectors); }},
      {"biomechanics_muscles", [](Call& c) { readVectors(c, muscleVectors); }},
      {"save_group_vector", [](Call& c) { saveVector(c, groupVectors); }},
      {"save_muscle_vector", [](Call& c) { saveVector(c, muscleVectors); }},
  };
  auto handler = handlers.find(action);
  if (handler == handlers.end()) return false;
  handler->second(call);
  return true;
}

}  // namespace zem::stand_in::endpoints
