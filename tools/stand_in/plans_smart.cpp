/*
 * Turns the client's options into a week in three steps: the split becomes an ordered list of day
 * tags, the reference's exercises are filtered into one pool, and each day walks that pool from
 * its own starting point. A day takes an exercise while the exercise's main muscle group is still
 * owed sets. The tags tie the steps together, since they decide both which groups a day trains and
 * over how many days a group's weekly minimum is spread. Nothing is random, so equal input over
 * the same reference gives an equal week.
 */
#include "tools/stand_in/plans_smart.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/util/json_member.hpp"
#include "tools/stand_in/plans_catalogue.hpp"
#include "tools/stand_in/weights_store.hpp"

namespace zem::stand_in::plans_smart {

namespace {

constexpr std::size_t rowsPerDay = 8;
// Must stay above the highest group in groupsOfTag, whose numbers index a vector of this size.
constexpr std::int64_t groupCount = 10;

using util::json_member::member;

// Drops the fraction before clamping, so 3.9 becomes 3; a value that is no number takes the
// fallback, which is clamped too.
std::int64_t whole(const Json& value, std::int64_t fallback, std::int64_t low, std::int64_t high) {
  std::int64_t number = value.is_number() ? static_cast<std::int64_t>(value.get<double>()) : fallback;
  return std::clamp(number, low, high);
}

// The muscle groups (0-based, as the reference counts them) each day tag trains.
const std::map<std::string, std::vector<std::int64_t>>& groupsOfTag() {
  // The tags dayTags hands out must all be keys here, because generate looks them up with at(),
  // which throws on an unknown one. The empty tag is the full-body day.
  static const std::map<std::string, std::vector<std::int64_t>> table = {
      {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"upper", {0, 1, 3, 4, 5}}, {"lower", {2, 6, 7, 8, 9}},
      {"pull", {1, 2, 4}},  {"push", {0, 3, 5}},    {"legs", {7, 8, 9}},     {"chest", {3}},
      {"back", {1, 2}},     {"shoulders", {0}},     {"arms", {4, 5}},        {"legs_press", {6, 7, 8, 9}}};
  return table;
}

std::vector<std::string> dayTags(const Json& options) {
  const std::string split = member(options, "split").is_string() ? member(options, "split").get<std::string>() : "full";
  std::vector<std::string> tags;
  // Adds the tag once per day, and at least once. With "ppl" and pull_days 2, the others left out,
  // the week is pull, pull, push, legs.
  auto add = [&](const char* key, std::int64_t fallback, std::int64_t most, const char* tag) {
    tags.insert(tags.end(), static_cast<std::size_t>(whole(member(options, key), fallback, 1, most)), tag);
  };
  if (split == "upper_lower") {
    add("upper_days", 2, 3, "upper");
    add("lower_days", 2, 3, "lower");
  } else if (split == "ppl") {
    add("pull_days", 1, 2, "pull");
    add("push_days", 1, 2, "push");
    add("legs_days", 1, 2, "legs");
  } else if (split == "bro") {
    // Five fixed days; the day options are not read for this split.
    tags = {"chest", "back", "shoulders", "arms", "legs_press"};
  } else {
    add("full_days", 3, 5, "");
  }
  return tags;
}

struct Candidate {
  std::string key, base;
  Json caption;
  std::int64_t group = -1;  // the muscle group of the largest share
};

// Cuts a numbered ending so that variants of an exercise share a base: "squat_2" becomes "squat",
// while "squat2" and a key made of digits alone stay whole.
std::string baseKey(const std::string& key) {
  std::size_t digits = key.find_last_not_of("0123456789");
  if (digits == std::string::npos || digits + 1 == key.size() || key[digits] != '_') return key;
  return key.substr(0, digits);
}

std::vector<Candidate> candidates(const Json& options, const Json& config) {
  std::set<std::string> allowed;
  for (const Json& step : member(options, "allowed_steps"))
    if (step.is_string()) allowed.insert(step.get<std::string>());
  const Json& vectors = plans_catalogue::reference()["EXERCISES_GROUP_USED"];
  std::vector<Candidate> list;
  for (const Json& exercise : plans_catalogue::reference()["EXERCISES"]) {
    auto step = weights_store::stepKeyOf(exercise, config);
    // An exercise without a step key passes; with an empty allowed list, those are the ones left.
    if (step && !allowed.count(*step)) continue;
    const std::string key = exercise["name"];
    const Json& vector = member(vectors, key.c_str());
    Candidate candidate{key, baseKey(key), exercise["capt"]};
    double largest = 0;
    for (std::size_t i = 0; vector.is_array() && i < vector.size(); ++i) {
      if (vector[i].is_number() && vector[i].get<double>() > largest) {
        largest = vector[i].get<double>();
        candidate.group = static_cast<std::int64_t>(i);
      }
    }
    // Without a positive share there is no group, and generate could never match the exercise to
    // an owed one.
    if (candidate.group >= 0) list.push_back(std::move(candidate));
  }
  return list;
}

}  // namespace

Json generate(const Json& options, const Json& config, std::uint64_t variant) {
  const std::vector<std::string> tags = dayTags(options);
  const std::int64_t minSets = whole(member(options, "min_sets_ex"), 2, 1, 6);
  // Raised to the minimum when the options contradict each other, which keeps the modulus that
  // picks the sets at 1 or more.
  const std::int64_t maxSets = std::max(minSets, whole(member(options, "max_sets_ex"), 3, 1, 6));
  const std::int64_t weekly = whole(member(options, "min_sets_week"), 8, 1, 48);
  const Json& targets = member(options, "group_targets");
  std::vector<std::int64_t> daysOf(groupCount, 0);
  for (const auto& tag : tags)
    for (std::int64_t group : groupsOfTag().at(tag)) ++daysOf[static_cast<std::size_t>(group)];
  const std::vector<Candidate> pool = candidates(options, config);

  Json lessons = Json::array(), dayTagList = Json::array();
  for (std::size_t day = 0; day < tags.size(); ++day) {
    // Each day that trains a group owes its share of the group's weekly minimum.
    std::map<std::int64_t, std::int64_t> owed;
    for (std::int64_t group : groupsOfTag().at(tags[day])) {
      const auto g = static_cast<std::size_t>(group);
      const std::int64_t target = g < targets.size() ? whole(targets[g], weekly, 1, 48) : weekly;
      // Rounds up, so the days together reach the target: 8 sets over 3 days give (8 + 2) / 3 = 3
      // a day. The divisor is at least 1, since this day was itself counted in daysOf.
      owed[group] = (target + daysOf[g] - 1) / daysOf[g];
    }
    Json rows = Json::array();
    std::set<std::string> bases;
    // Visits a pool entry at most once a day, so a day may end with sets still owed. An empty pool
    // ends the loop before the modulo by its size.
    for (std::size_t i = 0; i < pool.size() && rows.size() < rowsPerDay; ++i) {
      // With a pool of 40, variant 1 and day 2 start at entry 7 + 6 = 13 and wrap around at the
      // end.
      const Candidate& candidate = pool[(i + variant * 7 + day * 3) % pool.size()];
      auto need = owed.find(candidate.group);
      if (need == owed.end() || need->second <= 0 || bases.count(candidate.base)) continue;
      // Cycles through the allowed range: with 2 to 3 sets and variant 0, the rows get 2, 3, 2 and
      // so on.
      const std::int64_t sets = minSets + static_cast<std::int64_t>(rows.size() + variant) % (maxSets - minSets + 1);
      rows.push_back({{"key", candidate.key}, {"caption", candidate.caption}, {"sets", sets}});
      bases.insert(candidate.base);
      // May fall below zero, as when 3 are owed and two exercises bring 2 each; the check above
      // therefore tests for zero or less.
      need->second -= sets;
    }
    // Added even when empty, so that lessons and day_tags stay the same length and match by
    // position.
    lessons.push_back(std::move(rows));
    dayTagList.push_back(tags[day]);
  }
  return {{"lessons", std::move(lessons)}, {"day_tags", std::move(dayTagList)}};
}

}  // namespace zem::stand_in::plans_smart
