/*
 * Merges the sets done in a week into the progress history and sums up the result for display.
 * process collects one Entry per exercise name, with gather keeping the best occurrence when a
 * name appears several times. merge then appends that session to a copy of the history, replaces
 * the last one, or finds it already stored. The summary is built after merging, because it shows
 * the sessions and statuses merge left in the entries, next to the exercises of the current plan
 * that have no data.
 */
#include "domains/training/week/progress_loader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "domains/training/week/model.hpp"
#include "domains/training/week/progress_history.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::progress_loader {

namespace {

using util::lenient_number::readDouble;
using namespace util::record_fields;

constexpr std::int64_t maxRir = 4;
constexpr std::int64_t maxCount = 999;
// Measured from the time of the last stored session. An update stores the newer time, so the
// window moves along with it.
constexpr std::int64_t sameTrainingSeconds = 48 * 3600;

// Rounds down and clamps before the cast, so the conversion stays in range: 8.9 gives 8, while -3
// and unreadable values give 0.
std::int64_t whole(const Json& value, std::int64_t high = maxCount) {
  auto read = readDouble(value);
  return read ? static_cast<std::int64_t>(std::clamp(std::floor(*read), 0.0, static_cast<double>(high))) : 0;
}

// A reserve as the record states it, else the one it inherits.
std::int64_t reserve(const Json& record, std::int64_t inherited) {
  // A stated 0 is a reserve too and overrides an inherited 3; only an unreadable or missing one
  // inherits.
  const Json& rir = field(record, "rir");
  return readDouble(rir) ? model::integer(rir, 0, maxRir) : inherited;
}

// An empty string counts as no text. The pointer leads into `value`, which must outlive it.
const std::string* text(const Json& value) {
  return value.is_string() && !value.get_ref<const std::string&>().empty() ? &value.get_ref<const std::string&>()
                                                                           : nullptr;
}

std::string mapCaption(const Json& planning, const std::string& name) {
  const std::string* capt = text(field(field(planning, name.c_str()), "capt"));
  return capt ? *capt : name;
}

// The planning map's caption wins over the one in the week's exercise; the name is the last
// resort.
std::string exerciseCaption(const Json& planning, const Json& exercise, const std::string& name) {
  if (const std::string* capt = text(field(field(planning, name.c_str()), "capt"))) return *capt;
  for (const char* key : {"capt", "caption"}) {
    if (const std::string* capt = text(field(exercise, key))) return *capt;
  }
  return name;
}

// Records are equal with their members in any order: the stored history keeps the order it was
// written in, which need not be the order this merge writes.
bool sameValue(const Json& a, const Json& b) {
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a.items()) {
      auto other = b.find(key);
      if (other == b.end() || !sameValue(value, *other)) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameValue);
  }
  // Numbers compare by value, so a stored 60 equals 60.0 and does not count as a change.
  return a == b;
}

// Gathers all occurrences of one exercise name in the week. `hasData` can be true without a
// `session`, namely when no set had a load above 0.
struct Entry {
  std::string name;
  std::string caption;
  std::int64_t time = 0;
  bool hasData = false;
  double bestScore = -1;
  std::optional<Json> session;  // grouped groups of the best occurrence
  const char* status = nullptr;
};

// Ignores `count` and `time`; a field missing in both groups counts as equal.
bool sameGroup(const Json& a, const Json& b) {
  for (const char* key : {"rep", "weight", "dirty", "DS", "rir"}) {
    if (!sameValue(field(a, key), field(b, key))) return false;
  }
  return true;
}

// Joins only neighbours, so the order of the sets survives: 10, 10, 8 and 10 repetitions at one
// weight become groups with counts 2, 1 and 1.
Json grouped(const std::vector<Json>& groups) {
  Json out = Json::array();
  for (const Json& group : groups) {
    if (!out.empty() && sameGroup(out.back(), group)) {
      out.back()["count"] = out.back()["count"].get<std::int64_t>() + 1;
    } else {
      out.push_back(group);
    }
  }
  return out;
}

// The share of the body weight that the week's own exercise record counts.
double exerciseShare(const Json& exercise, double bodyWeight) {
  if (!flag(exercise, "own") && !flag(exercise, "own_weight")) return 0;
  return flag(exercise, "half") || flag(exercise, "half_body") ? bodyWeight * 0.5 : bodyWeight;
}

void gather(Entry& entry, const Json& exercise, const Json& week, std::int64_t weekReserve) {
  // The latest time of all occurrences is kept, even if the best session comes from another one.
  entry.time = std::max(entry.time, static_cast<std::int64_t>(std::floor(number(exercise, "time"))));
  std::int64_t exerciseReserve = reserve(exercise, weekReserve);
  double share = exerciseShare(exercise, number(week, "body_weight"));
  std::vector<Json> groups;
  double score = -1;
  for (const auto& set : list(exercise, "sets")) {
    std::int64_t rep = whole(field(set, "rep"));
    if (rep <= 0) continue;
    double weight = number(set, "weight");
    // `DS` is read only when the set has no `dropset`.
    const Json& drop = field(set, "dropset").is_null() ? field(set, "DS") : field(set, "dropset");
    Json group = progress_history::setGroup(rep, weight, whole(field(set, "cheat_rep")), whole(drop),
                                            reserve(set, exerciseReserve));
    entry.hasData = true;
    double load = weight + share;
    // Epley's estimate on the load including body weight, with the reserve counted where setGroup
    // adds it: 60 for 8 at reserve 2 scores 60 * (1 + 10 / 30) = 80. A negative weight still
    // scores while the body-weight share outweighs it.
    if (load > 0) score = std::max(score, load * (1 + number(group, "rep") / 30));
    groups.push_back(std::move(group));
  }
  // On a tie the earlier occurrence stays. Without any load the score remains -1, equal to the
  // initial best, so no session is stored.
  if (groups.empty() || score <= entry.bestScore) return;
  entry.bestScore = score;
  entry.session = grouped(groups);
}

void merge(Json& history, Entry& entry) {
  Json& sessions = history[entry.name];
  if (!sessions.is_array()) sessions = Json::array();
  Json session = *entry.session;
  // The time has to be set before the comparison below, because the stored session has it on its
  // first group. A session from gather has at least one group, as front() requires.
  if (entry.time > 0) session.front()["time"] = entry.time;
  std::int64_t last = sessions.empty() ? 0 : progress_history::sessionTime(sessions.back());
  // Both times must be known, and the new one may be at most 48 hours after the last, both ends
  // included.
  bool sameTraining = entry.time > 0 && last > 0 && entry.time - last >= 0 && entry.time - last <= sameTrainingSeconds;
  if (!sameTraining || sessions.empty()) {
    sessions.push_back(std::move(session));
    entry.status = status::added;
  } else if (sameValue(sessions.back(), session)) {
    entry.status = status::old;
  } else {
    sessions.back() = std::move(session);
    entry.status = status::updated;
  }
  // The summary takes its sets from here, so it shows what the history now holds.
  entry.session = sessions.back();
}

std::vector<std::string> planNames(const Json& config) {
  const Json& plans = list(config, "PLANS_EXERCISES");
  double current = number(config, "CURRENT_PLAN");
  std::vector<std::string> names;
  // The index counts from 0 and is cut to a whole number; one outside the list gives no names, so
  // every exercise with data is then listed as not in the plan.
  if (current < 0 || std::floor(current) >= static_cast<double>(plans.size())) return names;
  for (const auto& lesson : list(plans[static_cast<std::size_t>(current)], "lessons")) {
    if (!lesson.is_object()) continue;
    for (const auto& [name, count] : lesson.items()) {
      // A name used in several lessons is listed once, at its first place.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

// Two sets of 10 at 20 with half of a body weight of 80 give 2 * 10 * (40 + 20) = 1200. The
// body-weight flags come from the planning map here, whereas exerciseShare reads them from the
// week's exercise.
double volumeOf(const Json& sets, const Json& meta, double bodyWeight) {
  double share = flag(meta, "own_weight") ? bodyWeight * (flag(meta, "half_body") ? 0.5 : 1) : 0;
  double volume = 0;
  for (const auto& group : sets)
    volume += number(group, "count") * number(group, "rep") * (share + number(group, "weight"));
  return volume;
}

Json item(const std::string& name, const std::string& caption, const char* itemStatus, Json sets, double volume) {
  return {{"name", name}, {"capt", caption}, {"status", itemStatus}, {"sets", std::move(sets)}, {"volume", volume}};
}

// Needs a string `capt` in every item, which item() writes. Equal captions keep their order.
void sortByCaption(Json& items) {
  std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    return a["capt"].get_ref<const std::string&>() < b["capt"].get_ref<const std::string&>();
  });
}

}  // namespace

MergeResult process(const Json& history, const Json& week, const Json& config, const Json& planning) {
  MergeResult result;
  if (history.is_object()) result.progress = history;
  std::int64_t weekReserve = model::integer(field(week, "rir_shift"), 0, maxRir);

  std::vector<Entry> entries;
  // Holds indexes rather than pointers, since `entries` may move its elements as it grows. The
  // vector keeps the order of first appearance.
  std::unordered_map<std::string, std::size_t> positions;
  for (const auto& training : list(week, "trainings")) {
    for (const auto& exercise : list(training, "exercises")) {
      const std::string* name = text(field(exercise, "name"));
      if (!name) continue;
      // For a name already known, emplace changes nothing and returns the existing position, so
      // later occurrences go into the same entry.
      auto [it, added] = positions.emplace(*name, entries.size());
      if (added) entries.push_back(Entry{*name, exerciseCaption(planning, exercise, *name)});
      gather(entries[it->second], exercise, week, weekReserve);
    }
  }

  // Only an appended or replaced session changes the history, so these alone decide `changed`.
  for (auto& entry : entries) {
    if (!entry.session) continue;
    merge(result.progress, entry);
    result.status[entry.name] = entry.status;
    result.changed = result.changed || entry.status != status::old;
  }

  // The config's body weight steps in only when the week's is unreadable; a week that states 0
  // keeps 0.
  double bodyWeight = readDouble(field(week, "body_weight")).value_or(number(config, "body_weight"));
  std::vector<std::string> plan = planNames(config);
  auto inPlan = [&](const std::string& name) { return std::find(plan.begin(), plan.end(), name) != plan.end(); };
  Json loadedInPlan = Json::array(), loadedNotInPlan = Json::array(), planNoData = Json::array();
  for (const auto& entry : entries) {
    if (!entry.hasData) continue;
    // An exercise done without any load is still listed, with no sets and a volume of 0.
    Json sets = entry.session ? *entry.session : Json::array();
    double volume = volumeOf(sets, field(planning, entry.name.c_str()), bodyWeight);
    (inPlan(entry.name) ? loadedInPlan : loadedNotInPlan)
        .push_back(item(entry.name, entry.caption, entry.status ? entry.status : status::old, std::move(sets), volume));
  }
  for (const auto& name : plan) {
    auto it = positions.find(name);
    // Skips what the loop above has listed; a plan exercise that is in the week but has no
    // completed repetitions still counts as without data.
    if (it != positions.end() && entries[it->second].hasData) continue;
    planNoData.push_back(item(name, mapCaption(planning, name), status::none, Json::array(), 0));
  }
  for (Json* items : {&loadedInPlan, &loadedNotInPlan, &planNoData}) sortByCaption(*items);
  result.summary = {{"loadedInPlan", std::move(loadedInPlan)},
                    {"loadedNotInPlan", std::move(loadedNotInPlan)},
                    {"planNoData", std::move(planNoData)}};
  return result;
}

}  // namespace zem::domains::training::week::progress_loader
