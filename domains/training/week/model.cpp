/*
 * Derives statuses, metrics and plan outcomes from the week's JSON, and prepares sets for
 * comparison, sending and restoring. Most results rest on one chain: a set's repetitions, reserve
 * and load give an estimated one-repetition maximum, tally gathers these over an exercise, and the
 * status functions compare them with the previous result or the target. The functions keep no
 * state between calls, and applyDraft works on a copy of the week. Positions of trainings,
 * exercises and sets count from 1 throughout.
 */
#include "domains/training/week/model.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "src/util/decimal_rounding.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::week::model {

namespace {

using util::lenient_number::readDouble;
using namespace util::record_fields;

constexpr std::int64_t maxRepetitions = 999;
constexpr std::int64_t maxRir = 4;
// The range normalizeSet clamps to; setValid is stricter and accepts no negative weight.
constexpr double minWeight = -1000, maxWeight = 10000;
constexpr int removedFromPlan = 2;

// Whole and within range whatever was entered: 8.7 gives 8, -3 gives 0, 1200 gives 999, and a
// missing value gives 0.
std::int64_t repetitions(const Json& set, const char* key) { return integer(field(set, key), 0, maxRepetitions); }

// Nothing, rather than 0, when the record has no readable reserve, because 0 is a real reserve and
// would end the fallback in effectiveRir.
std::optional<std::int64_t> ownRir(const Json& record) {
  const Json& rir = field(record, "rir");
  if (!readDouble(rir)) return std::nullopt;
  return integer(rir, 0, maxRir);
}

bool isRemoved(const Json& record, const char* key) { return number(record, key) == removedFromPlan; }

// A `target_rep` of 0 or less; a missing one is no statement about the target.
bool hasNoTarget(const Json& exercise) {
  auto target = readDouble(field(exercise, "target_rep"));
  return target && *target <= 0;
}

// The share of the body weight that counts in the exercise's load.
double bodyWeightPart(const Json& week, const Json& exercise) {
  if (!flag(exercise, "own") && !flag(exercise, "own_weight")) return 0;
  double bodyWeight = number(week, "body_weight");
  // With a body weight of 80, a half exercise counts 40 and a full one 80.
  return flag(exercise, "half") ? bodyWeight * 0.5 : bodyWeight;
}

// Epley's estimate of the one-repetition maximum: 100 for 10 repetitions gives about 133.3.
double epley(double load, double reps) { return load * (1 + reps / 30); }

bool hasExtraRepetitions(const Json& set) {
  return repetitions(set, "cheat_rep") > 0 || repetitions(set, "dropset") > 0;
}

// Repetitions done plus a third of the cheat ones, plus the reserve for a plain set.
double effectiveRepetitions(const Json& week, const Json& exercise, const Json& set) {
  // The third is a whole-number division: 8 repetitions and 5 cheat ones count as 8 + 1 = 9. A
  // plain set of 8 with a reserve of 2 counts as 10.
  double reps = static_cast<double>(repetitions(set, "rep") + repetitions(set, "cheat_rep") / 3);
  if (!hasExtraRepetitions(set)) reps += static_cast<double>(effectiveRir(week, exercise, set));
  return reps;
}

double setOneRm(const Json& week, const Json& exercise, const Json& set) {
  // A result of 0 means there is no estimate, and callers test for it: no main repetitions, an
  // unacceptable weight, or no load at all.
  if (!setValid(exercise, set)) return 0;
  double reps = effectiveRepetitions(week, exercise, set);
  double load = bodyWeightPart(week, exercise) + number(set, "weight");
  if (load <= 0 || reps <= 0) return 0;
  return epley(load, reps);
}

double previousOneRm(const Json& week, const Json& exercise) {
  double reps = number(exercise, "prev_rep");
  if (reps <= 0) return 0;
  double load = bodyWeightPart(week, exercise) + number(exercise, "prev_weight");
  return load > 0 ? epley(load, reps) : 0;
}

// A set of the target's repetitions and weight under the exercise's (else the week's) reserve.
double targetOneRm(const Json& week, const Json& exercise) {
  // Without a readable target_rep above 0 the built set is not valid, so the result is 0.
  Json target = {{"rep", field(exercise, "target_rep")}, {"weight", field(exercise, "target_weight")}};
  return setOneRm(week, exercise, target);
}

// The exercise's sets not removed from the plan, as the completion and progress rules see them.
struct Tally {
  int counted = 0;
  int started = 0;
  // The sum of creditOf over the started sets, which can exceed their number.
  double credit = 0;
  double highest = 0;  // over the started sets
  double lowest = 0;
  const Json* best = nullptr;  // the first started set of the highest 1RM above 0

  // Three counted sets are complete with only two started when one of them has a credit of 2, as 1
  // + 2 = 3. An exercise with nothing started is never complete.
  bool complete() const { return started > 0 && credit >= counted - tolerance; }
};

// A strong drop-set makes up for more than one set.
double creditOf(const Json& set) {
  std::int64_t rep = repetitions(set, "rep"), dropset = repetitions(set, "dropset");
  if (rep <= 0 || dropset <= 0) return 1;
  double ratio = static_cast<double>(dropset) / static_cast<double>(rep);
  // With 10 repetitions, a drop-set of 12 gives a ratio of 1.2 and a credit of 2, one of 7 gives
  // 1.5, and one of 5 stays at 1. The tolerance keeps a ratio on the limit from falling below it
  // by rounding.
  if (ratio + tolerance >= 1.2) return 2;
  if (ratio + tolerance >= 0.7) return 1.5;
  return 1;
}

Tally tally(const Json& week, const Json& exercise) {
  Tally out;
  for (const auto& set : list(exercise, "sets")) {
    if (isRemoved(set, "plan_set_status")) continue;
    ++out.counted;
    // A set with only cheat or drop-set repetitions is started too, but its estimate is 0, so it
    // pulls the lowest value down to 0.
    bool started = repetitions(set, "rep") > 0 || hasExtraRepetitions(set);
    if (!started) continue;
    double oneRm = setOneRm(week, exercise, set);
    // The first started set provides the lowest value; compared with the initial 0, no later set
    // could ever raise it. The count must therefore go up only after this line.
    out.lowest = out.started == 0 ? oneRm : std::min(out.lowest, oneRm);
    ++out.started;
    out.credit += creditOf(set);
    if (oneRm > out.highest) {
      out.highest = oneRm;
      out.best = &set;
    }
  }
  return out;
}

bool atLeastFourFifthsOf(double value, double reference) { return value >= 0.8 * reference - tolerance; }

bool isProgress(const Tally& sets, double previous) {
  if (!sets.complete() || sets.highest <= 0) return false;
  // With no previous result to beat, a complete exercise with a usable set is progress.
  if (previous <= 0) return true;
  // The best set must beat the previous result and the weakest must not fall far behind it:
  // against 100, sets of 105 and 85 are progress, sets of 105 and 78 are not.
  return previous + tolerance < sets.highest && atLeastFourFifthsOf(sets.lowest, previous);
}

int ownStatus(const Json& week, const Json& exercise) {
  if (isRemoved(exercise, "plan_status")) return status::removed;
  Tally sets = tally(week, exercise);
  if (sets.counted == 0 || !sets.complete()) return status::notDone;
  return isProgress(sets, previousOneRm(week, exercise)) ? status::progress : status::noProgress;
}

const Json* exerciseAt(const Json& week, std::size_t trainingPosition, std::size_t exercisePosition) {
  const Json& trainings = list(week, "trainings");
  if (trainingPosition < 1 || trainingPosition > trainings.size()) return nullptr;
  const Json& exercises = list(trainings[trainingPosition - 1], "exercises");
  if (exercisePosition < 1 || exercisePosition > exercises.size()) return nullptr;
  return &exercises[exercisePosition - 1];
}

// "added" and "removed" stand for 1 and 2 here only.
double planStatusOfChanges(const Json& exercise) {
  // Read here as text or number, while isRemoved goes by the number alone.
  const Json& value = field(exercise, "plan_status");
  if (value == "added") return 1;
  if (value == "removed") return removedFromPlan;
  return readDouble(value).value_or(0);
}

const Json* textField(const Json& record, const char* key) {
  const Json& value = field(record, key);
  return value.is_string() ? &value : nullptr;
}

// A scope as text: a text itself, a number in its shortest form; nothing else is a scope.
std::optional<std::string> scopeText(const Json& scope) {
  if (!scope.is_string() && !scope.is_number()) return std::nullopt;
  return util::text_form::of(scope);
}

// The entry at a 1-based position of the record's list `key`, when it is a record.
Json* recordAt(Json* record, const char* key, std::size_t position) {
  // A null record gives null again, so setAt can chain three lookups and return the last one
  // unchecked.
  if (!record || !record->is_object()) return nullptr;
  auto it = record->find(key);
  if (it == record->end() || !it->is_array() || position < 1 || position > it->size()) return nullptr;
  Json& entry = (*it)[position - 1];
  return entry.is_object() ? &entry : nullptr;
}

// The set a dirty key names in the week, or nothing.
Json* setAt(Json& week, const std::string& key) {
  std::size_t positions[3] = {0, 0, 0};
  const char* at = key.data();
  const char* end = key.data() + key.size();
  for (int part = 0; part < 3; ++part) {
    // Fails on a missing digit and also on a number too large for the type, so an overflowing key
    // names no set.
    auto [next, error] = std::from_chars(at, end, positions[part]);
    if (error != std::errc()) return nullptr;
    at = next;
    if (part < 2) {
      if (at == end || *at != ':') return nullptr;
      ++at;
    }
  }
  // Only the form the app writes names a set: "01:1:1" or "1:1:1x" do not.
  if (key != dirtyKey(positions[0], positions[1], positions[2])) return nullptr;
  Json* training = recordAt(&week, "trainings", positions[0]);
  Json* exercise = recordAt(training, "exercises", positions[1]);
  return recordAt(exercise, "sets", positions[2]);
}

}  // namespace

// Rounds down and then clamps, with an unreadable value taken as 0. The clamp comes before the
// cast because converting a double outside the integer's range is undefined.
std::int64_t integer(const Json& value, std::int64_t low, std::int64_t high) {
  double number = std::floor(readDouble(value).value_or(0));
  return static_cast<std::int64_t>(std::clamp(number, static_cast<double>(low), static_cast<double>(high)));
}

// Fields not named here are kept, and something that is no object becomes a set of zeros. An
// unreadable reserve is erased, so that null and absent come out the same.
Json normalizeSet(const Json& set) {
  Json out = set.is_object() ? set : Json::object();
  for (const char* key : {"rep", "cheat_rep", "dropset"}) out[key] = repetitions(set, key);
  // One decimal, halves upward: 82.25 becomes 82.3.
  double weight = util::decimal_rounding::halfUp(number(set, "weight"), 1);
  out["weight"] = util::decimal_rounding::jsonNumber(std::clamp(weight, minWeight, maxWeight));
  if (auto rir = ownRir(set)) {
    out["rir"] = *rir;
  } else {
    out.erase("rir");
  }
  return out;
}

// Signatures are compared as text, so the key order and the number form must stay fixed.
// Normalizing first makes a rep of 8 and of 8.4 equal, and fields outside these five do not count
// as an edit.
std::string signature(const Json& set) {
  Json normal = normalizeSet(set);
  auto text = [&](const char* key) { return normal[key].dump(); };
  std::string rir = normal.contains("rir") ? text("rir") : "null";
  return "{\"rep\":" + text("rep") + ",\"weight\":" + text("weight") + ",\"cheat_rep\":" + text("cheat_rep") +
         ",\"dropset\":" + text("dropset") + ",\"rir\":" + rir + "}";
}

// The third set of the second training's first exercise is "2:1:3"; setAt accepts no other
// spelling.
std::string dirtyKey(std::size_t training, std::size_t exercise, std::size_t set) {
  return std::to_string(training) + ":" + std::to_string(exercise) + ":" + std::to_string(set);
}

// A non-empty week_code wins over the numbers, and the key is empty when none can be read.
// applyDraft matches a draft to its week by this text.
std::string weekKey(const Json& week) {
  const Json* code = textField(week, "week_code");
  if (code && !code->get_ref<const std::string&>().empty()) return code->get<std::string>();
  for (const char* key : {"week_no", "week_num"}) {
    if (auto number = util::lenient_number::read(field(week, key))) return util::text_form::of(*number);
  }
  return {};
}

bool hasWeek(const Json& week) { return !list(week, "trainings").empty(); }

bool hasPlan(const Json& config) { return !list(config, "PLANS_EXERCISES").empty(); }

bool hasChanges(const Json& week) {
  for (const auto& training : list(week, "trainings")) {
    for (const auto& exercise : list(training, "exercises")) {
      double planStatus = planStatusOfChanges(exercise);
      const Json& sets = list(exercise, "sets");
      bool anyDone = std::any_of(sets.begin(), sets.end(), [](const Json& set) { return repetitions(set, "rep") > 0; });
      // An added exercise is a change, and so is a removed one, but only while none of its sets
      // has repetitions; the pending flag counts in either case.
      if (planStatus == 1 || (planStatus == removedFromPlan && !anyDone) || flag(exercise, "pending_plan_change")) {
        return true;
      }
      // Flags on single sets matter only for an exercise that is itself neither added nor removed.
      if (planStatus == 0 && std::any_of(sets.begin(), sets.end(), [](const Json& set) {
            return flag(set, "plan_set_pending") || flag(set, "pending_plan_change");
          })) {
        return true;
      }
    }
  }
  return false;
}

// The nearest reserve wins: the set's, then the exercise's, then the week's. A set's own 0 is used
// and hides an exercise's 2.
std::int64_t effectiveRir(const Json& week, const Json& exercise, const Json& set) {
  if (auto rir = ownRir(set)) return *rir;
  if (auto rir = ownRir(exercise)) return *rir;
  return integer(field(week, "rir_shift"), 0, maxRir);
}

bool normalizePlanningExerciseRir(Json& exercise, std::int64_t oldWeekRir, std::int64_t newWeekRir) {
  auto rir = ownRir(exercise);
  // A reserve equal to the old or the new week's is taken out, so the exercise follows the week
  // again. When the week goes from 2 to 3, an exercise at 2 or 3 loses its own value and one at 1
  // keeps it. True means the exercise was changed.
  if (!rir || (*rir != oldWeekRir && *rir != newWeekRir)) return false;
  exercise.erase("rir");
  return true;
}

bool setValid(const Json& exercise, const Json& set) {
  if (repetitions(set, "rep") <= 0) return false;
  double weight = number(set, "weight");
  // An exercise with the body's own weight may have 0 added; any other needs a weight above 0.
  return flag(exercise, "own") || flag(exercise, "own_weight") ? weight >= 0 : weight > 0;
}

SetMetrics setMetrics(const Json& week, const Json& exercise, const Json& set) {
  double bodyWeight = bodyWeightPart(week, exercise);
  // The body weight is taken off again, so that the result speaks of the added weight: with a
  // target base of 100, a set of 80 stands at 80 percent. Without a positive base the share is 0,
  // which also avoids the division.
  double targetBase = targetOneRm(week, exercise) - bodyWeight;
  return {std::max(0.0, setOneRm(week, exercise, set) - bodyWeight),
          targetBase > 0 ? number(set, "weight") * 100 / targetBase : 0};
}

ExerciseMetrics exerciseMetrics(const Json& week, const Json& exercise) {
  double bodyWeight = bodyWeightPart(week, exercise);
  return {std::max(0.0, previousOneRm(week, exercise) - bodyWeight),
          std::max(0.0, targetOneRm(week, exercise) - bodyWeight)};
}

PlanOutcome planOutcome(const Json& week, const Json& exercise) {
  Tally sets = tally(week, exercise);
  double previous = previousOneRm(week, exercise), target = targetOneRm(week, exercise);
  PlanOutcome out;
  if (sets.best) {
    out.bestRm = sets.highest;
    out.bestRep = effectiveRepetitions(week, exercise, *sets.best);
    out.bestWeight = number(*sets.best, "weight");
  }
  out.completed = sets.complete();
  out.progress = isProgress(sets, previous);
  // The target asks for no more than last time. An absent target counts as 0 and falls under this
  // too, but it can never be met below.
  out.nonProgressive = previous > 0 && target <= previous + tolerance;
  bool met =
      sets.complete() && target > 0 && target - tolerance <= sets.highest && atLeastFourFifthsOf(sets.lowest, target);
  out.completedNonProgressive = out.nonProgressive && met;
  // Missing progress is excused only when the target asked for none and was met. With a previous
  // 100 and a target of 95, sets of 96 and 90 do not fail, as 90 is above four fifths of 95.
  out.failed = !out.progress && (!out.nonProgressive || !met);
  return out;
}

int setStatus(const Json& week, const Json& exercise, const Json& set) {
  if (isRemoved(set, "plan_set_status")) return status::removed;
  if (hasNoTarget(exercise)) return status::noTarget;
  double oneRm = setOneRm(week, exercise, set);
  // The comparison is exact because setOneRm returns a literal 0 when there is no estimate.
  if (oneRm == 0) return status::notDone;
  double previous = previousOneRm(week, exercise);
  return previous <= 0 || previous + tolerance < oneRm ? status::progress : status::noProgress;
}

namespace {

// `elsewhere(exercise, name)` tells whether another exercise of that name made progress.
template <typename Elsewhere>
int statusWith(const Json& week, std::size_t trainingPosition, std::size_t exercisePosition, Elsewhere elsewhere) {
  const Json* exercise = exerciseAt(week, trainingPosition, exercisePosition);
  if (!exercise) return status::notDone;
  // Tested before the removal, so a removed exercise with a target of 0 reports noTarget;
  // setStatus asks in the opposite order.
  if (hasNoTarget(*exercise)) return status::noTarget;
  int own = ownStatus(week, *exercise);
  // These two are final; only an exercise not done or without progress looks for its name
  // elsewhere.
  if (own == status::progress || own == status::removed) return own;
  const Json* name = textField(*exercise, "name");
  if (!name || name->get_ref<const std::string&>().empty()) return own;
  return elsewhere(*exercise, *name) ? status::progressElsewhere : own;
}

}  // namespace

int exerciseStatus(const Json& week, std::size_t trainingPosition, std::size_t exercisePosition) {
  // Told apart by address, so a second entry of the same name counts even when its content is
  // equal. Each call may go through the whole week; for many exercises the overload with collected
  // names needs that pass only once.
  return statusWith(week, trainingPosition, exercisePosition, [&week](const Json& exercise, const Json& name) {
    for (const auto& training : list(week, "trainings"))
      for (const auto& other : list(training, "exercises"))
        if (&other != &exercise && field(other, "name") == name && ownStatus(week, other) == status::progress) return true;
    return false;
  });
}

// A snapshot: it has to be collected again after the week's sets change.
ProgressedNames progressedNames(const Json& week) {
  ProgressedNames names;
  for (const auto& training : list(week, "trainings"))
    for (const auto& exercise : list(training, "exercises"))
      if (const Json* name = textField(exercise, "name"); name && ownStatus(week, exercise) == status::progress)
        names.insert(name->get<std::string>());
  return names;
}

int exerciseStatus(const Json& week, std::size_t trainingPosition, std::size_t exercisePosition,
                   const ProgressedNames& progressed) {
  // The exercise's own progress returned first, so a name found here is another's.
  return statusWith(week, trainingPosition, exercisePosition, [&progressed](const Json&, const Json& name) {
    return progressed.contains(name.get_ref<const std::string&>());
  });
}

AppliedDraft applyDraft(const Json& week, const Json& draft, const Json& scope) {
  AppliedDraft out{week};
  const Json* draftKey = textField(draft, "week_key");
  auto draftScope = scopeText(field(draft, "scope"));
  // A null scope stands for an empty one. One that is neither text nor number matches no draft, as
  // the draft's own scope must be readable.
  auto givenScope = scope.is_null() ? std::optional<std::string>("") : scopeText(scope);
  // A draft of another week or person is ignored as a whole: the week comes back unchanged with
  // nothing dirty.
  if (!draftKey || *draftKey != weekKey(week) || !draftScope || draftScope != givenScope) return out;
  const Json& dirty = field(draft, "dirty");
  if (!dirty.is_object()) return out;
  for (const auto& [key, entry] : dirty.items()) {
    // An entry whose set the week no longer has is left out of the dirty result too, so it will
    // not be sent.
    Json* set = setAt(out.week, key);
    if (!set || !entry.is_object()) continue;
    const Json& value = field(entry, "value");
    if (value.is_object()) {
      // Only the fields the draft names are overwritten; the others keep the values of the given
      // week.
      for (const auto& [name, fieldValue] : value.items()) (*set)[name] = fieldValue;
    }
    // The value is not carried over, since the week now holds it; the base and the mutation id
    // stay for the payload of the next send.
    Json pending = Json::object();
    for (const char* part : {"base", "mutation"}) {
      if (const Json* text = textField(entry, part)) pending[part] = *text;
    }
    out.dirty[key] = std::move(pending);
  }
  return out;
}

}  // namespace zem::domains::training::week::model
