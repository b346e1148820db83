/*
 * Merges the training reference with a user's configuration into one new document. A Merge serves
 * a single build: run() loads the reference exercises, then applies either overrides and custom
 * exercises or a legacy snapshot, depending on the schema. The steps are merged next, and the
 * exercises' step keys are checked after that because the check needs the final step table. The
 * phases share exercises_, whose reference entries stay in front, and diagnostics_, which collects
 * what was dropped or ignored.
 */
#include "domains/training/graphs/effective_reference.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::graphs::effective_reference {

using util::record_fields::field;

namespace {

constexpr const char* whiteSpace = " \t\n\r\f\v";

// One static object backs the empty results, so functions here can return it by reference without
// dangling.
const Json& emptyRecord() {
  static const Json record = Json::object();
  return record;
}

const Json& recordOr(const Json& value) { return value.is_object() ? value : emptyRecord(); }

using util::text_form::trimmed;

// Anything but a string counts as blank, so a false result also proves that get<std::string>()
// will work; settleStepKeys relies on that.
bool isBlank(const Json& value) {
  return !value.is_string() || value.get_ref<const std::string&>().find_first_not_of(whiteSpace) == std::string::npos;
}

struct Exercise {
  Json record;
  std::string source;
};

// The work of one build: the exercises in their final order and the diagnostics as they arise.
class Merge {
 public:
  // Keeps references only, so both arguments must live until run() returns.
  Merge(const Json& reference, const Json& cfg) : reference_(recordOr(reference)), cfg_(recordOr(cfg)) {}

  Json run() {
    for (auto& record : normalised(field(reference_, "EXERCISES"), "reference")) {
      exercises_.push_back({std::move(record), "system"});
    }
    // Taken before anything is appended: it marks the end of the reference entries, which is as
    // far as referenceExercise searches.
    referenceCount_ = exercises_.size();
    // A schema that yields no number counts as 1 and takes the legacy path, as does any value
    // below 2.
    double schema = util::lenient_number::readDouble(field(cfg_, "schema")).value_or(1);
    if (schema >= 2) {
      applyOverrides();
      appendCustom();
    } else {
      applyLegacySnapshot();
    }
    Json steps = recordOr(field(reference_, "STEPS"));
    Json captions = recordOr(field(reference_, "STEPS_CAPT"));
    mergeUserSteps(steps, captions);
    settleStepKeys(steps);

    Json exercises = Json::array(), map = Json::object(), sources = Json::object();
    for (auto& exercise : exercises_) {
      const std::string name = exercise.record["name"].get<std::string>();
      // Copied before the record is moved into the list below. Names are unique by now, so no
      // entry replaces another.
      map[name] = exercise.record;
      sources[name] = exercise.source;
      exercises.push_back(std::move(exercise.record));
    }
    return {{"EXERCISES", std::move(exercises)},
            {"EXERCISE_MAP", std::move(map)},
            {"EXERCISE_SOURCE", std::move(sources)},
            {"STEPS", std::move(steps)},
            {"STEPS_CAPT", std::move(captions)},
            {"MUSCLES_EXERCISES", mergedMap("MUSCLES_EXERCISES")},
            {"EXERCISES_GROUP_USED", mergedMap("EXERCISES_GROUP_USED")},
            {"PULL_PUSH_LEGS", mergedMap("PULL_PUSH_LEGS")},
            {"diagnostics", std::move(diagnostics_)}};
  }

 private:
  void report(Json diagnostic) { diagnostics_.push_back(std::move(diagnostic)); }

  // Copies of the list's records with trimmed names; nameless and repeated ones are dropped.
  std::vector<Json> normalised(const Json& list, const std::string& source) {
    std::vector<Json> records;
    if (!list.is_array()) return records;
    // Tracks names within this list only; clashes with the reference are left to the callers. The
    // first of two equal names wins, and "Squat" equals " Squat " after trimming.
    std::set<std::string> taken;
    for (const auto& entry : list) {
      if (!entry.is_object()) continue;
      const Json& given = field(entry, "name");
      std::string name = trimmed(util::text_form::of(given));
      if (name.empty()) {
        report({{"code", "exercise_name_missing"}, {"source", source}});
        continue;
      }
      if (!taken.insert(name).second) {
        report({{"code", "duplicate_exercise_name"}, {"name", name}, {"source", source}});
        continue;
      }
      Json record = entry;
      if (record.erase("iters") > 0) {
        report({{"code", "legacy_exercise_iters_ignored"}, {"name", util::text_form::of(given)}, {"source", source}});
      }
      // The trimmed text replaces whatever the name was, so later code can read it as a string
      // without checking.
      record["name"] = name;
      records.push_back(std::move(record));
    }
    return records;
  }

  // Searches the reference entries only, never appended custom ones. The pointer goes into
  // exercises_, so a later push_back may invalidate it; callers look it up afresh for each name.
  Exercise* referenceExercise(const std::string& name) {
    auto end = exercises_.begin() + static_cast<std::ptrdiff_t>(referenceCount_);
    auto it = std::find_if(exercises_.begin(), end, [&](const Exercise& e) { return e.record["name"] == name; });
    return it == end ? nullptr : &*it;
  }

  void applyOverrides() {
    for (const auto& [name, override] : recordOr(field(cfg_, "EXERCISE_OVERRIDES")).items()) {
      Exercise* exercise = referenceExercise(name);
      if (!exercise) {
        report({{"code", "unknown_exercise_override"}, {"name", name}});
        continue;
      }
      for (const auto& [field, value] : recordOr(override).items()) {
        if (std::find(OVERRIDE_FIELDS.begin(), OVERRIDE_FIELDS.end(), field) == OVERRIDE_FIELDS.end()) {
          report({{"code", "exercise_override_field_ignored"}, {"name", name}, {"field", field}});
          continue;
        }
        exercise->record[field] = value;
      }
      exercise->source = "system_override";
    }
  }

  // The reference wins a name conflict, and the custom record is dropped. With three reference
  // exercises, the first accepted custom one lands at index 3.
  void appendCustom() {
    for (auto& record : normalised(field(cfg_, "CUSTOM_EXERCISES"), "custom")) {
      std::string name = record["name"].get<std::string>();
      if (referenceExercise(name)) {
        report({{"code", "custom_exercise_name_conflict"}, {"name", name}});
        continue;
      }
      exercises_.push_back({std::move(record), "custom"});
    }
  }

  // Unlike an override, a snapshot replaces the whole record of the same name, which keeps its
  // position in the list; names the reference lacks are appended as custom.
  void applyLegacySnapshot() {
    for (auto& record : normalised(field(cfg_, "EXERCISES"), "legacy_config")) {
      if (Exercise* exercise = referenceExercise(record["name"].get<std::string>())) {
        *exercise = {std::move(record), "legacy_system_snapshot"};
      } else {
        exercises_.push_back({std::move(record), "custom"});
      }
    }
  }

  // A user step is taken only whole: a list (or record) of weights with a non-blank caption.
  void mergeUserSteps(Json& steps, Json& captions) {
    const Json& userSteps = recordOr(field(cfg_, "STEPS"));
    const Json& userCaptions = recordOr(field(cfg_, "STEPS_CAPT"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : userSteps.items()) keys.push_back(key);
    for (const auto& [key, value] : userCaptions.items()) {
      if (!userSteps.contains(key)) keys.push_back(key);
    }
    for (const auto& key : keys) {
      const Json& weights = field(userSteps, key);
      const Json& caption = field(userCaptions, key);
      // An empty list still passes as weights. A rejected pair leaves the reference's step of that
      // key untouched.
      if ((weights.is_array() || weights.is_object()) && !isBlank(caption)) {
        steps[key] = weights;
        captions[key] = caption;
      } else {
        report({{"code", "incomplete_user_step_pair"}, {"key", key}});
      }
    }
  }

  // An exercise whose step key names no step falls back to its reference exercise's steps.
  void settleStepKeys(const Json& steps) {
    for (auto& exercise : exercises_) {
      Json& record = exercise.record;
      const Json& key = field(record, "steps");
      // Inline lists and blank keys need no lookup. The blank test must come first, as it guards
      // the string conversion.
      if (isBlank(key) || steps.contains(key.get<std::string>())) continue;
      const std::string name = record["name"].get<std::string>();
      // Reads the untouched reference, since the merged record may already carry an overriding
      // key. A custom exercise has no entry there to fall back on.
      const Json& fallback = field(rawReferenceExercise(name), "steps");
      bool namesStep = fallback.is_string() && steps.contains(fallback.get<std::string>());
      if (namesStep || (fallback.is_array() && !fallback.empty())) {
        // key refers into record, so it has to be reported before the assignment below overwrites
        // it.
        report({{"code", "exercise_step_key_missing_fallback"},
                {"name", name},
                {"key", key},
                {"fallback", namesStep ? fallback : Json("[inline]")}});
        record["steps"] = fallback;
      } else {
        report({{"code", "exercise_step_key_missing"}, {"name", name}, {"key", key}});
      }
    }
  }

  // Trims and takes the first match just as normalised does, so it finds the entry that the
  // reference exercise of this name was made from.
  const Json& rawReferenceExercise(const std::string& name) const {
    const Json& list = field(reference_, "EXERCISES");
    if (list.is_array()) {
      for (const auto& entry : list) {
        if (entry.is_object() && trimmed(util::text_form::of(field(entry, "name"))) == name) return entry;
      }
    }
    return emptyRecord();
  }

  // Entries of the configuration's map replace the reference's whole, never merged.
  Json mergedMap(const std::string& key) const {
    Json map = recordOr(field(reference_, key));
    for (const auto& [name, value] : recordOr(field(cfg_, key)).items()) map[name] = value;
    return map;
  }

  const Json& reference_;
  const Json& cfg_;
  std::vector<Exercise> exercises_;
  std::size_t referenceCount_ = 0;
  Json diagnostics_ = Json::array();
};

}  // namespace

Json build(const Json& reference, const Json& cfg) { return Merge(reference, cfg).run(); }

}  // namespace zem::domains::training::graphs::effective_reference
