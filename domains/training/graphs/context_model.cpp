/*
 * Derives from a user's configuration and the exercise reference what the graph pages select and
 * label by: the active plan, its rows, option lists, captions and user names. `build` gathers the
 * fixed part into one GraphContext, while the list functions work on a configuration passed in.
 * The rows of `activePlanRows` are the common basis of the exercise list and of the selection in
 * `resolveRows`. Numbers are read leniently and unusable input falls back to a default or an empty
 * result. Nothing changes between calls, as the functions share no mutable state.
 */
#include "domains/training/graphs/context_model.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "domains/training/graphs/effective_reference.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/ascii_case.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::graphs::context_model {

using util::record_fields::field;

namespace {

// A number leniently read, floored and clamped; `fallback` when it is none.
int clampedWhole(const Json& value, int fallback, int low, int high) {
  // Clamping happens while the value is still a double, so a number too large for int is cut
  // before the cast. In the range 1 to 6, 7.9 is floored to 7 and becomes 6. `low` must not exceed
  // `high`.
  auto number = util::lenient_number::readDouble(value);
  if (!number) return fallback;
  return static_cast<int>(std::clamp(std::floor(*number), static_cast<double>(low), static_cast<double>(high)));
}

const Json& plans(const Json& cfg) { return field(cfg, "PLANS_EXERCISES"); }

// The active plan's `lessons` list, or null.
const Json& lessons(const Json& cfg) {
  // A static null gives the function something lasting to return by reference when there is no
  // list.
  static const Json none;
  const Json& list = plans(cfg);
  if (!list.is_array() || list.empty()) return none;
  // The index needs no further check: the list is not empty here and `activePlanIndex` clamps to
  // its last entry.
  const Json& entries = field(list[static_cast<std::size_t>(activePlanIndex(cfg))], "lessons");
  return entries.is_array() ? entries : none;
}

std::string workoutLabel(int index) { return webT("graphs.shared.workout_number", {{"n", index + 1}}); }

// An unreadable value gives an empty optional, which compares unequal to 1.0 and so counts as
// false.
bool readsAsOne(const Json& value) { return util::lenient_number::readDouble(value) == 1.0; }

// The first of the record's fields that is a non-empty text in text form.
std::string firstText(const Json& record, std::initializer_list<const char*> keys) {
  // The order of the keys is the order of preference.
  for (const char* key : keys) {
    std::string text = util::text_form::of(field(record, key));
    if (!text.empty()) return text;
  }
  return {};
}

// A copy of the entry whose `is_self` is the given reading.
UserOption userOption(const Json& entry, const Json& id, Json isSelf) {
  // `is_self` has to be set before the label is made, because `userLabel` reads it from the
  // record. The braces below evaluate left to right, so the label is finished before `user` is
  // moved away.
  Json user = entry;
  user["is_self"] = std::move(isSelf);
  return {util::text_form::of(id), userLabel(user, true), std::move(user)};
}

Json numberOr0(const Json& value) { return util::lenient_number::read(value).value_or(Json(0)); }

// An entry's id: the first of `user_id` and `id` that reads as a number.
std::optional<Json> entryId(const Json& entry) {
  // A `user_id` that reads as a number wins even when it is 0 or negative; `id` is then not tried.
  if (auto id = util::lenient_number::read(field(entry, "user_id"))) return id;
  return util::lenient_number::read(field(entry, "id"));
}

}  // namespace

// With three plans a CURRENT_PLAN of 5 gives 2, and -1 or unreadable text gives 0. Without plans
// the result is 0 too, so a caller must still test the list before indexing it.
int activePlanIndex(const Json& cfg) {
  const Json& list = plans(cfg);
  if (!list.is_array() || list.empty()) return 0;
  return clampedWhole(field(cfg, "CURRENT_PLAN"), 0, 0, static_cast<int>(list.size()) - 1);
}

std::optional<Json> activePlan(const Json& cfg) {
  const Json& list = plans(cfg);
  if (!list.is_array() || list.empty()) return std::nullopt;
  return list[static_cast<std::size_t>(activePlanIndex(cfg))];
}

// Falls back to the numbered name when the caption is empty or there are no plans; index 0 is then
// shown as plan 1.
std::string activePlanName(const Json& cfg) {
  int index = activePlanIndex(cfg);
  const Json& list = plans(cfg);
  if (list.is_array() && !list.empty()) {
    std::string caption = util::text_form::of(field(list[static_cast<std::size_t>(index)], "capt"));
    if (!caption.empty()) return caption;
  }
  return webT("graphs.shared.plan_number", {{"n", index + 1}});
}

std::vector<PlanRow> activePlanRows(const Json& cfg) {
  std::vector<PlanRow> rows;
  const Json& entries = lessons(cfg);
  if (!entries.is_array()) return rows;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Skipping an empty workout does not renumber the following ones: for [{}, {"a": 3}] the
    // single row has index 1 and the label of workout 2.
    if (!entries[i].is_object() || entries[i].empty()) continue;
    int index = static_cast<int>(i);
    std::string label = workoutLabel(index);
    // The set count is kept within 1 to 6: 0 and unreadable values become 1, and 9 becomes 6.
    for (const auto& [name, count] : entries[i].items()) rows.push_back({index, label, name, clampedWhole(count, 1, 1, 6)});
  }
  return rows;
}

// Empty workouts are listed as well, though they yield no rows. The option's value is the 0-based
// index and its text counts from 1.
std::vector<Option> lessonItems(const Json& cfg) {
  std::vector<Option> items;
  const Json& entries = lessons(cfg);
  if (!entries.is_array()) return items;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    items.push_back({std::to_string(i), workoutLabel(static_cast<int>(i))});
  }
  return items;
}

std::string captionOf(const CaptionMap& captions, const std::string& name) {
  auto it = captions.find(name);
  return it == captions.end() ? name : it->second;
}

std::string exerciseOptionText(const CaptionMap& captions, const std::string& name) {
  return captionOf(captions, name) + " [" + name + "]";
}

std::vector<Option> exerciseItems(const Json& cfg, const CaptionMap& captions) {
  std::vector<std::pair<std::string, Option>> keyed;
  // `rowNames` has removed repeats, so an exercise found in several workouts gives one option.
  for (const auto& name : rowNames(activePlanRows(cfg))) {
    std::string text = exerciseOptionText(captions, name);
    keyed.emplace_back(util::ascii_case::lowerCase(text), Option{name, std::move(text)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Option> items;
  for (auto& [key, item] : keyed) items.push_back(std::move(item));
  return items;
}

// A `detail` other than "lesson" or "exercise" leaves all rows of the active plan in place.
std::vector<PlanRow> resolveRows(const Json& cfg, const std::string& detail, const Json& lesson, const Json& exercise) {
  std::vector<PlanRow> rows = activePlanRows(cfg);
  if (detail == "lesson") {
    // An unreadable lesson selects the first workout. The index stays a double, so 1.5 matches no
    // row instead of being rounded to one.
    double index = util::lenient_number::readDouble(lesson).value_or(0);
    std::erase_if(rows, [&](const PlanRow& row) { return row.lessonIndex != index; });
  } else if (detail == "exercise") {
    std::string name = util::text_form::of(exercise);
    // An empty exercise name clears the list rather than lifting the filter.
    std::erase_if(rows, [&](const PlanRow& row) { return name.empty() || row.name != name; });
  }
  return rows;
}

std::vector<std::string> rowNames(const std::vector<PlanRow>& rows) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const auto& row : rows) {
    // The set serves to spot repeats; the vector keeps the names in the order they first appear in
    // the plan.
    if (!row.name.empty() && seen.insert(row.name).second) names.push_back(row.name);
  }
  return names;
}

// The caption is chosen in the order catalogue text, the exercise's own `capt`, plain name. A
// custom exercise skips the catalogue step.
CaptionMap buildCaptionMap(const Json& effective) {
  CaptionMap captions;
  const Json& exercises = field(effective, "EXERCISES");
  if (!exercises.is_array()) return captions;
  const Json& sources = field(effective, "EXERCISE_SOURCE");
  for (const auto& exercise : exercises) {
    std::string name = util::text_form::of(field(exercise, "name"));
    if (name.empty()) continue;
    std::string caption = util::text_form::of(field(exercise, "capt"));
    if (caption.empty()) caption = name;
    // Custom exercises are the user's own: the catalog's text for a like-named one is not theirs.
    if (field(sources, name) != "custom") {
      std::string catalogText = webTE("exercise", name);
      if (catalogText != i18n::runtime::noText) caption = std::move(catalogText);
    }
    // When a name occurs twice, the later entry's caption replaces the earlier one.
    captions[name] = std::move(caption);
  }
  return captions;
}

std::string roleCaption(const Json& roleCode) {
  // A null code counts as an athlete. Lower-casing lets "Trainer" find the same text as "trainer".
  std::string code = roleCode.is_null() ? "athlete" : util::ascii_case::lowerCase(util::text_form::of(roleCode));
  if (code == "trainer" || code == "admin" || code == "athlete") {
    std::string text = webT("public_user.roles." + code);
    if (text != i18n::runtime::noText) return text;
  }
  // Also reached by a known role whose text is missing. An unknown code such as "coach" shows as
  // "COACH".
  return util::ascii_case::upperCase(code);
}

std::string userLabel(const Json& user, bool withSuffix) {
  if (user.is_null()) return "—";
  std::string name = firstText(user, {"login", "display_short", "display_label"});
  std::string role = roleCaption(field(user, "role_code"));
  // Needs both the caller's wish and an `is_my_athlete` that reads as 1; otherwise the suffix is
  // empty and adds nothing to the label.
  std::string suffix = withSuffix && readsAsOne(field(user, "is_my_athlete")) ? webT("graphs.user.athlete_suffix") : "";
  if (readsAsOne(field(user, "is_self"))) {
    return webT("graphs.user.you", {{"login", name}, {"role", role}, {"suffix", suffix}});
  }
  return name + " - " + role + suffix;
}

// The current user comes first, then the friends in their given order. The first entry of an id
// wins, so a current user who also appears among the friends stays marked as self.
std::vector<UserOption> userOptions(const Json& payload, const Json& fallbackUser) {
  std::vector<UserOption> options;
  // Ids are compared as doubles, so 7 and 7.0 are one user.
  std::set<double> added;
  auto add = [&](const Json& entry, bool self) {
    if (!entry.is_object()) return;
    auto id = entryId(entry);
    // The insertion stands last, so an id of 0 or below is turned away without being recorded.
    if (!id || id->get<double>() <= 0 || !added.insert(id->get<double>()).second) return;
    options.push_back(userOption(entry, *id, self ? Json(1) : numberOr0(field(entry, "is_self"))));
  };
  add(field(payload, "current_user"), true);
  const Json& friends = field(payload, "friends");
  if (friends.is_array()) {
    for (const auto& entry : friends) add(entry, false);
  }
  // The fallback user serves only when nothing was accepted above. It bypasses the id check, and
  // without a readable id it is listed under 0.
  if (options.empty() && fallbackUser.is_object()) {
    const Json& isSelf = field(fallbackUser, "is_self");
    options.push_back(userOption(fallbackUser, entryId(fallbackUser).value_or(Json(0)),
                                 readsAsOne(isSelf) ? Json(1) : numberOr0(isSelf)));
  }
  return options;
}

GraphContext build(Json cfg, const Json& reference, const Json& viewedUser, const Json& configRev) {
  GraphContext context;
  // `cfg` is moved from here, so the later steps must read `context.cfgObj`. Input that is not an
  // object leaves the member at its default.
  if (cfg.is_object()) context.cfgObj = std::move(cfg);
  if (reference.is_object()) context.referenceJson = reference;
  // Must follow the two assignments above and precede the captions, which are read from the
  // effective reference.
  context.effective = effective_reference::build(context.referenceJson, context.cfgObj);
  context.captions = buildCaptionMap(context.effective);
  if (viewedUser.is_object()) context.viewedUser = viewedUser;
  context.selectedUserLabel = userLabel(context.viewedUser, false);
  context.activePlanIndex = activePlanIndex(context.cfgObj);
  context.activePlanName = activePlanName(context.cfgObj);
  context.configRev = numberOr0(configRev);
  return context;
}

}  // namespace zem::domains::training::graphs::context_model
