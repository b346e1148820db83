/*
 * Builds the catalogue answers by laying a user's plans and training config over the training
 * reference. The reference is read from disk once and kept for the life of the process; a copy per
 * language is made from it on first request and kept as well. The list functions take captions
 * from the language copy and counts from the plain reference, which works because renaming changes
 * neither keys nor the order of the lists. Callers get references or pointers into these kept
 * documents, so they must not outlive them or be modified.
 */
#include "tools/stand_in/plans_catalogue.hpp"

#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "src/util/ascii_case.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"
#include "tools/stand_in/data_files.hpp"
#include "tools/stand_in/web_catalogs.hpp"

namespace zem::stand_in::plans_catalogue {

namespace {

// The picker's exercise groups and the muscle-group slots (1-based) each of them covers.
struct ExerciseGroup {
  const char* key;
  const char* caption;
  // 1-based, so that 0 stays free in groupOf to mean that no share was found.
  std::vector<std::size_t> slots;
};

const std::vector<ExerciseGroup>& exerciseGroups() {
  static const std::vector<ExerciseGroup> table = {
      {"shoulders", "Shoulders", {1}}, {"back", "Back", {2, 3}},  {"chest", "Chest", {4}},
      {"arms", "Arms", {5, 6}},        {"press", "Abs", {7}},     {"legs", "Legs", {8, 9, 10}}};
  return table;
}

using util::json_member::member;

// The group of the exercise's largest share.
std::string groupOf(const Json& vector) {
  // Stays 0 when the vector is no array or has no positive share; no slot is 0, so the answer is
  // then an empty group. The comparison is strict, so the first of equal shares wins: {0, 0.2,
  // 0.5, 0.5} gives slot 3, which is "back".
  std::size_t best = 0;
  double largest = 0;
  for (std::size_t i = 0; vector.is_array() && i < vector.size(); ++i) {
    if (vector[i].is_number() && vector[i].get<double>() > largest) {
      largest = vector[i].get<double>();
      best = i + 1;
    }
  }
  for (const auto& group : exerciseGroups()) {
    for (std::size_t slot : group.slots) {
      if (slot == best) return group.key;
    }
  }
  return "";
}

// Counts rows, not plans: an exercise standing twice in one lesson and once in another plan counts
// 3.
std::size_t inPlanCount(const Json& plans, const std::string& key) {
  std::size_t count = 0;
  for (const Json& plan : plans) {
    for (const Json& lesson : member(plan, "lessons")) {
      if (!lesson.is_array()) continue;
      for (const Json& row : lesson) count += member(row, "key") == key;
    }
  }
  return count;
}

// "82.5 × 8": the heaviest set of the last session, the most repetitions among equals.
std::string bestOfLastSession(const Json& sessions) {
  if (!sessions.is_array() || sessions.empty() || !sessions.back().is_array()) return "";
  // Points into the caller's sessions rather than copying the set, so it holds just as long as
  // they do.
  const Json* best = nullptr;
  for (const Json& set : sessions.back()) {
    if (!member(set, "weight").is_number() || !member(set, "rep").is_number()) continue;
    // Pairs compare by weight first and by repetitions when the weights are equal: 82.5 × 8 beats
    // both 82.5 × 6 and 80 × 12. Both members must already be known to be numbers, which the check
    // above ensures.
    auto heavier = [](const Json& a, const Json& b) {
      return std::pair(a["weight"].get<double>(), a["rep"].get<double>()) >
             std::pair(b["weight"].get<double>(), b["rep"].get<double>());
    };
    if (!best || heavier(set, *best)) best = &set;
  }
  if (!best) return "";
  return util::text_form::of((*best)["weight"]) + " × " + util::text_form::of((*best)["rep"]);
}

}  // namespace

const Json& reference() {
  // A static's initializer runs once, even with several threads calling; if it throws, the static
  // stays uninitialized and the next call tries to read the file again.
  static const Json document = [] {
    std::ifstream in(data_files::referenceFile(), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + data_files::referenceFile().string());
    return Json::parse(in);
  }();
  return document;
}

const Json& reference(const std::string& language) {
  static std::mutex guard;
  static std::map<std::string, Json> named;
  // Held while a language is built, so a second caller waits for the finished copy. The reference
  // returned stays valid after the lock is released, because a std::map does not move its entries
  // when others are added.
  std::lock_guard lock(guard);
  auto [it, added] = named.try_emplace(language);
  if (!added) return it->second;
  Json document = reference();
  for (Json& exercise : document["EXERCISES"]) {
    // Just the caption changes; "name" is the key by which plans, progress and load vectors find
    // the exercise.
    if (auto name = web_catalogs::text(language, "exercises", exercise["name"].get<std::string>())) exercise["capt"] = *name;
  }
  for (auto& [key, caption] : document["STEPS_CAPT"].items()) {
    if (auto name = web_catalogs::text(language, "step_type", key)) caption = *name;
  }
  // These two lists have no keys, so their entries are translated by position.
  for (const auto& [list, space] : {std::pair{"MUSCLES", "muscle"}, std::pair{"MUSCLE_GROUP_TYPES", "muscle_group"}}) {
    Json& names = document[list];
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (auto name = web_catalogs::entry(language, space, i)) names[i] = *name;
    }
  }
  it->second = std::move(document);
  return it->second;
}

std::string nameOf(const std::string& key, const std::string& language) {
  if (auto name = web_catalogs::text(language, "exercises", key)) return *name;
  const Json* known = caption(key);
  return known && known->is_string() ? known->get<std::string>() : key;
}

// Compares the keys one by one; the pointer leads into the kept reference and stays valid after
// the call.
const Json* caption(const std::string& key) {
  for (const Json& exercise : reference()["EXERCISES"]) {
    if (exercise["name"] == key) return &exercise["capt"];
  }
  return nullptr;
}

Json exercises(const Json& plans, const Json& config, const std::string& language) {
  const Json& progress = member(config, "progress");
  const Json& named = reference(language);
  const Json& groupVectors = named["EXERCISES_GROUP_USED"];
  const Json& muscleVectors = named["MUSCLES_EXERCISES"];
  Json list = Json::array();
  for (const Json& exercise : named["EXERCISES"]) {
    const std::string key = exercise["name"];
    const Json& vector = member(groupVectors, key);
    Json worked = Json::array();
    const Json& shares = member(muscleVectors, key);
    for (std::size_t i = 0; shares.is_array() && i < shares.size(); ++i) {
      // Zero shares are left out, but the rest keep their 0-based position: {0, 0.4, 0, 0.6} gives
      // the indexes 1 and 3.
      if (shares[i].is_number() && shares[i].get<double>() != 0) worked.push_back({{"index", i}, {"value", shares[i]}});
    }
    const Json& sessions = member(progress, key);
    const std::string caption = exercise["capt"];
    list.push_back({{"key", key},
                    {"caption", caption},
                    {"search_text", util::ascii_case::lowerCase(caption)},
                    {"group", groupOf(vector)},
                    {"group_vector", vector.is_array() ? vector : Json::array()},
                    {"muscles", std::move(worked)},
                    {"favorite", false},
                    {"in_plan_count", inPlanCount(plans, key)},
                    {"has_progress", sessions.is_array() && !sessions.empty()},
                    {"current", bestOfLastSession(sessions)}});
  }
  return list;
}

Json groups() {
  Json list = Json::array();
  for (const auto& group : exerciseGroups()) list.push_back({{"key", group.key}, {"caption", group.caption}});
  return list;
}

Json muscleGroups(const std::string& language) {
  Json list = Json::array();
  const Json& types = reference(language)["MUSCLE_GROUP_TYPES"];
  // Types and counts are parallel lists: entry i of both describes the same muscle group.
  const Json& counts = reference()["MUSCLE_GROUP_COUNTS"];
  for (std::size_t i = 0; i < types.size(); ++i) {
    list.push_back({{"caption", types[i]}, {"count", counts[i]}, {"index", i}});
  }
  return list;
}

Json muscles(const std::string& language) {
  Json list = Json::array();
  const Json& names = reference(language)["MUSCLES"];
  const Json& counts = reference()["MUSCLE_GROUP_COUNTS"];
  // The muscles stand in group order, so the counts alone tell where a group ends. With counts {2,
  // 0, 3}, muscles 0 and 1 get group 0, the empty group 1 is passed over, and muscles 2 to 4 get
  // group 2.
  std::size_t group = 0, left = counts.empty() ? 0 : counts[0].get<std::size_t>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    while (left == 0 && group + 1 < counts.size()) left = counts[++group].get<std::size_t>();
    list.push_back({{"index", i}, {"caption", names[i]}, {"group_index", group}});
    // Muscles beyond the sum of the counts stay in the last group; the check keeps the unsigned
    // counter from wrapping below zero there.
    if (left > 0) --left;
  }
  return list;
}

}  // namespace zem::stand_in::plans_catalogue
