/*
 * Turns one exercise's base 1RM into a ranked list of rep and weight pairs, then picks from it.
 * build settles the base from the previous set, the last session in the history or the plan
 * itself, inverts the Epley formula to find weights worth trying, and passes each pair through
 * Builder, which drops duplicates and tags the rest. Its list comes out sorted from the highest
 * 1RM down, and selectAutomatic depends on that order. Repetitions inside variants include the
 * reserve, while an exercise's target repetitions do not, so the reserve is added on the way in
 * and taken off again by target.
 */
#include "domains/training/week/variant_model.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "domains/training/week/progress_history.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::week::variant_model {

namespace {

using model::tolerance;
using util::lenient_number::readDouble;
using namespace util::record_fields;

// Hard limits on planned repetitions: candidates outside them are dropped, and forced progress
// stops at the upper one.
constexpr std::int64_t minRep = 1, maxRep = 40;
constexpr std::int64_t maxSpread = 4;

// Tells a key that is present, even with a null value, from one that is absent; overrides and
// suffixed settings depend on that difference.
bool has(const Json& record, const std::string& key) { return record.is_object() && record.contains(key); }

// The result is a reference, so the planning document must outlive its use. Callers treat null as
// an exercise without planning data.
const Json& planningOf(const Json& planning, const Json& exercise) {
  const Json& name = field(exercise, "name");
  return name.is_string() ? field(planning, name.get_ref<const std::string&>()) : none();
}

std::string nameOf(const Json& exercise) {
  const Json& name = field(exercise, "name");
  return name.is_string() ? name.get<std::string>() : std::string();
}

// half_body is tested first, so it wins when both flags are set: at a body weight of 80 the share
// is 40, not 80.
double bodyShare(const Json& meta, double bodyWeight) {
  if (flag(meta, "half_body")) return bodyWeight * 0.5;
  return flag(meta, "own_weight") ? bodyWeight : 0;
}

// A negative weight takes load off: a share of 80 with a weight of -20 is a load of 60. The load
// is cut off at 0, and a 1RM of 0 means "no estimate" to the callers. Example: 10 repetitions at
// 75 give 75 * (1 + 10 / 30) = 100.
double epley(double share, double reps, double weight) {
  double load = std::max(0.0, share + weight);
  if (reps <= 0 || load <= 0) return 0;
  return load * (1 + reps / 30);
}

// Any readable number in the week wins, even 0; the config is asked only when the week has none.
double bodyWeightOf(const Json& week, const Json& config) {
  if (auto weight = readDouble(field(week, "body_weight"))) return *weight;
  return number(config, "body_weight");
}

std::int64_t reserveOf(const Json& week, const Json& exercise) { return model::effectiveRir(week, exercise, none()); }

struct RepRange {
  std::int64_t lo = 8, hi = 12;
};

// The bounds are the smallest and largest readable values, in whatever order they are listed,
// rounded down: [10, 6.5] gives 6 to 10, and a single value gives a range of one. With nothing
// readable the 8 to 12 default stands.
RepRange repRange(const Json& meta) {
  const Json& reps = field(meta, "reps");
  std::vector<double> values;
  if (reps.is_array()) {
    for (const auto& value : reps) {
      if (auto rep = readDouble(value)) values.push_back(*rep);
    }
  }
  if (values.empty()) return {};
  auto [low, high] = std::minmax_element(values.begin(), values.end());
  return {std::max<std::int64_t>(minRep, static_cast<std::int64_t>(std::floor(*low))),
          std::min<std::int64_t>(maxRep, static_cast<std::int64_t>(std::floor(*high)))};
}

// Modes "low" and "high" centre on three repetition counts moved outwards from the range by delta;
// any other mode takes the whole range. For a range of 8 to 12 with delta 2, "low" has centres 5,
// 6 and 7, and a spread of 1 widens them to 4 through 8.
std::vector<std::int64_t> repCandidates(const Json& exercise, const RepRange& range) {
  const Json& mode = field(exercise, "mode");
  std::string modeText = mode.is_string() ? mode.get<std::string>() : std::string();
  auto delta = static_cast<std::int64_t>(std::floor(number(exercise, "delta")));
  std::vector<std::int64_t> centres;
  std::int64_t spread = 0;
  if (modeText == "low" || modeText == "high") {
    std::int64_t middle = modeText == "low" ? range.lo - delta : range.hi + delta;
    centres = {middle - 1, middle, middle + 1};
    spread = model::integer(field(exercise, "reps_size_pm"), 0, maxSpread);
  } else {
    for (std::int64_t rep = range.lo; rep <= range.hi; ++rep) centres.push_back(rep);
  }
  std::vector<std::int64_t> out;
  for (std::int64_t centre : centres) {
    for (std::int64_t rep = centre - spread; rep <= centre + spread; ++rep) {
      if (rep >= minRep && rep <= maxRep) out.push_back(rep);
    }
  }
  // Neighbouring centres overlap once there is a spread, and unique removes only adjacent equals,
  // so the sort must come first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The loadable weights, sorted, with 0 for an exercise that counts its own weight.
std::vector<double> sortedSteps(const Json& meta) {
  // The order matters beyond tidiness: weightCandidates runs a binary search on this list, and
  // build takes its last element as the heaviest load available.
  std::vector<double> steps;
  const Json& list = field(meta, "steps");
  if (list.is_array()) {
    for (const auto& step : list) {
      if (auto weight = readDouble(step)) steps.push_back(*weight);
    }
  }
  // Adding 0 before the sort lets the bare body weight compete as a load of its own. half_body
  // alone does not add it.
  if (flag(meta, "own_weight")) steps.push_back(0);
  std::sort(steps.begin(), steps.end());
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
  return steps;
}

// Two steps below the first one at or above the wanted weight, that one and one above.
std::vector<double> weightCandidates(const std::vector<double>& steps, double wanted) {
  // Without this return, stepping the pivot back below would leave an empty range.
  if (steps.empty()) return {};
  auto pivot = std::lower_bound(steps.begin(), steps.end(), wanted);
  // A wanted weight above every step falls back to the heaviest. With steps 50, 55, 60, 65, 70 a
  // wanted 80 gives 60, 65, 70, and a wanted 61 gives 55, 60, 65, 70.
  if (pivot == steps.end()) --pivot;
  auto first = pivot - std::min<std::ptrdiff_t>(2, pivot - steps.begin());
  auto last = pivot + std::min<std::ptrdiff_t>(2, steps.end() - pivot);
  return {first, last};
}

// Finds the best set of the last session, skipping rows without repetitions. On a tie within the
// tolerance the earlier row stays.
std::optional<BestPrevious> historyBest(const Json& config, const std::string& name, const Json& meta,
                                        double bodyWeight) {
  const Json& session = progress_history::lastSession(progress_history::of(config), name);
  std::optional<BestPrevious> best;
  for (const auto& row : session) {
    double rep = number(row, "rep");
    if (rep <= 0) continue;
    double weight = number(row, "weight");
    auto cheatRep = readDouble(field(row, "cheat_rep"));
    double cheat = cheatRep ? *cheatRep : progress_history::cheatCount(row);
    // Three cheat repetitions count as one clean one, so 8 with 3 cheats is estimated as 9. The
    // stored pair keeps the plain 8, so its 1RM can be higher than the pair alone would give.
    double rm = estimateOneRm(rep + cheat / 3, weight, meta, bodyWeight);
    if (!best || rm > best->rm + tolerance) best = BestPrevious{{rep, weight}, rm};
  }
  return best;
}

// A percentage applied to the base; an unreadable value means 100, which leaves the base as it is.
double strengthScale(const Json& week) {
  const Json& scale = field(week, "strength_scale_pct");
  return readDouble(scale) ? static_cast<double>(model::integer(scale, 50, 110)) : 100.0;
}

// Absent and empty differ here: policy looks the cluster up in the config only when this is
// absent, and an empty string counts as a group that matches no cluster.
std::optional<std::string> groupOf(const Json& meta) {
  const Json& group = field(meta, "group");
  if (group.is_string()) return group.get<std::string>();
  return std::nullopt;
}

constexpr std::string_view valuePlaceholder = "{value}";

// "≈1RM {value}" in the user's language, its placeholder kept to be filled per variant;
// "1RM {value}" where no message lookup is installed.
std::string estimateTemplate() {
  auto& lookup = i18n::runtime::instance();
  std::string text =
      lookup.isConfigured() ? lookup.webT("preview.estimated_1rm", {{"value", std::string(valuePlaceholder)}}) : "";
  return text.empty() || text == i18n::runtime::noText ? "1RM " + std::string(valuePlaceholder) : text;
}

// The search resumes after the inserted value, so a value that itself held the placeholder could
// not cause an endless loop.
std::string filled(std::string text, const std::string& value) {
  for (auto at = text.find(valuePlaceholder); at != std::string::npos;
       at = text.find(valuePlaceholder, at + value.size())) {
    text.replace(at, valuePlaceholder.size(), value);
  }
  return text;
}

std::string describeWith(const std::string& estimate, double rep, double weight, std::int64_t reserve) {
  std::string weightText = util::text_form::ofNumber(util::decimal_rounding::halfUp(weight, 2));
  double targetRep = rep - static_cast<double>(reserve);
  return util::text_form::ofNumber(rep) + "(-" + std::to_string(reserve) + ")@" + weightText + " → " +
         (targetRep < 1 ? std::string("—") : util::text_form::ofNumber(targetRep)) + "@" + weightText + " (" +
         estimate + ")";
}

// Appends to a list it does not own and keeps references to that list and its window, so both must
// outlive it. The list's baseRm, above 0, and rir must be set before the first add, since tagging
// divides by the one and the filter compares with the other.
class Builder {
 public:
  Builder(VariantList& list, const ProgressWindow& window, double share)
      : list_(list), window_(window), share_(share) {}

  void add(double rep, double weight, bool alternative, bool currentOnly, bool autoEligible) {
    addEstimated(rep, weight, estimate(rep, weight), alternative, currentOnly, autoEligible);
  }

  // Works on the relative change: with a base of 100 and a window of 0.01 to 0.03, a 1RM of 102 is
  // a change of 0.02 and fits. The tolerance keeps values on an edge from falling out through
  // rounding.
  bool inBand(double rm) const {
    double change = (rm - list_.baseRm) / list_.baseRm;
    return window_.minimum - tolerance <= change && change <= window_.maximum + tolerance;
  }

  double estimate(double rep, double weight) const { return epley(share_, rep, weight); }

  // Left out when its target would fall below one repetition, or when the key is taken.
  void addEstimated(double rep, double weight, double rm, bool alternative, bool currentOnly, bool autoEligible) {
    if (rep <= static_cast<double>(list_.rir)) return;
    std::string key = variantKey(rep, weight);
    // The first pair with a key keeps its flags and later ones are ignored, so the order of the
    // calls in build decides whether a pair counts as a regular candidate, the current plan or an
    // alternative.
    if (!keys_.insert(key).second) return;
    double change = (rm - list_.baseRm) / list_.baseRm;
    // Red is what remains when the change is neither inside the window nor above it.
    const char* tagText = tag::red;
    if (inBand(rm)) {
      tagText = window_.frozen ? tag::frozen : tag::green;
    } else if (change > window_.maximum) {
      tagText = tag::violet;
    }
    list_.items.push_back(Variant{rep, weight, rm, tagText,
                                  describeWith(filled(estimate_, formatOneRm(rm)), rep, weight, list_.rir), alternative,
                                  currentOnly, autoEligible, false, std::move(key)});
  }

 private:
  VariantList& list_;
  const ProgressWindow& window_;
  double share_;
  std::unordered_set<std::string> keys_;
  std::string estimate_ = estimateTemplate();  // looked up once per list
};

// Highest 1RM first; among equals within the tolerance, fewer repetitions and then the lighter
// weight come first.
bool precedes(const Variant& a, const Variant& b) {
  if (std::abs(a.rm - b.rm) >= tolerance) return a.rm > b.rm;
  if (a.rep != b.rep) return a.rep < b.rep;
  return a.weight < b.weight;
}

// Of n green items: the lowest 1RM in mode "low", else the middle one (the lower of two).
const Variant* pickGreen(const std::vector<const Variant*>& items, const std::string& mode) {
  if (items.empty()) return nullptr;
  // The items arrive highest first, so of 103, 102.5, 102 and 101 index 2 takes 102, and the last
  // is the lowest.
  return mode == "low" ? items.back() : items[items.size() / 2];
}

// The entry of that name in a list of records with `name`, or in a record keyed by name.
const Json* entryNamed(const Json& collection, const std::string& name) {
  if (collection.is_object()) {
    auto it = collection.find(name);
    return it == collection.end() ? nullptr : &*it;
  }
  if (!collection.is_array()) return nullptr;
  for (const auto& entry : collection) {
    const Json& entryName = field(entry, "name");
    if (entryName.is_string() && entryName.get_ref<const std::string&>() == name) return &entry;
  }
  return nullptr;
}

// Steps may be given directly or as the name of a shared list under STEPS, where the config's list
// wins over the reference's. Anything else ends as an empty array, which leaves the exercise
// without weight candidates.
Json stepsFor(const Json& value, const Json& config, const Json& reference) {
  if (value.is_array()) return value;
  if (value.is_string() || value.is_number()) {
    std::string key = util::text_form::of(value);
    for (const Json* source : {&config, &reference}) {
      const Json& steps = field(field(*source, "STEPS"), key);
      if (steps.is_array()) return steps;
    }
  }
  return Json::array();
}

}  // namespace

// Repetitions are rounded to a whole number and weights to four decimals, so pairs closer than
// that share a key. to_chars ignores the locale, so the decimal sign is a point everywhere and
// keys compare equal across settings.
std::string variantKey(double rep, double weight) {
  char text[64];
  char* end = std::to_chars(text, text + sizeof text, std::llround(rep)).ptr;
  *end++ = ':';
  end = std::to_chars(end, text + sizeof text, weight, std::chars_format::fixed, 4).ptr;
  return std::string(text, end);
}

double estimateOneRm(double reps, double weight, const Json& meta, double bodyWeight) {
  return epley(bodyShare(meta, bodyWeight), reps, weight);
}

// In separate mode a cluster of "legs" reads freeze_progress_legs, min_progress_legs and
// max_progress_legs. An exercise of no known cluster is then never frozen and uses the shared
// bounds.
ProgressWindow policy(const Json& config, const std::string& name, const std::optional<std::string>& group) {
  bool separate = flag(config, "custom_type_progress");
  std::string suffix;
  if (separate) {
    std::string cluster;
    if (group) {
      cluster = *group;
    } else if (const Json& entry = field(field(config, "PULL_PUSH_LEGS"), name); entry.is_string()) {
      cluster = entry.get<std::string>();
    }
    if (cluster == "pull" || cluster == "push" || cluster == "legs") suffix = "_" + cluster;
  }
  ProgressWindow window;
  window.frozen = !(separate && suffix.empty()) && flag(config, ("freeze_progress" + suffix).c_str());
  auto bound = [&](const std::string& key, double fallback) {
    // A suffixed key that is present but unreadable leads to the built-in fallback, not to the
    // shared key.
    std::string chosen = has(config, key + suffix) ? key + suffix : key;
    return has(config, chosen) ? readDouble(field(config, chosen)).value_or(fallback) : fallback;
  };
  window.minimum = bound("min_progress", 0.01);
  window.maximum = bound("max_progress", 0.03);
  // Freezing overrides the configured bounds with one percent either way.
  if (window.frozen) {
    window.minimum = -0.01;
    window.maximum = 0.01;
  }
  // The swap has to precede the raise to 0: bounds given as 0.02 and -0.01 become -0.01 to 0.02
  // and then 0 to 0.02.
  if (window.maximum < window.minimum) std::swap(window.minimum, window.maximum);
  if (!window.frozen && window.minimum < 0) window.minimum = 0;
  return window;
}

// A set counts as begun by any trace of work. The weight is compared by size, so a negative one
// counts too.
bool hasStarted(const Json& exercise) {
  const Json& sets = field(exercise, "sets");
  if (!sets.is_array()) return false;
  return std::any_of(sets.begin(), sets.end(), [](const Json& set) {
    return number(set, "rep") > 0 || std::abs(number(set, "weight")) > tolerance || number(set, "cheat_rep") > 0 ||
           number(set, "dropset") > 0;
  });
}

// Builds one entry per exercise name, from its first appearance in the week. A custom exercise
// hides a reference exercise of the same name, and a name found in neither gets no entry.
Json planningFromReference(const Json& reference, const Json& config, const Json& week) {
  Json map = Json::object();
  const Json& trainings = field(week, "trainings");
  if (!trainings.is_array()) return map;
  for (const auto& training : trainings) {
    const Json& exercises = field(training, "exercises");
    if (!exercises.is_array()) continue;
    for (const auto& exercise : exercises) {
      std::string name = nameOf(exercise);
      if (name.empty() || map.contains(name)) continue;
      const Json* base = entryNamed(field(config, "CUSTOM_EXERCISES"), name);
      if (!base) base = entryNamed(field(reference, "EXERCISES"), name);
      if (!base) continue;
      const Json& overrides = field(field(config, "EXERCISE_OVERRIDES"), name);
      Json entry = {{"name", name}};
      // An override that is present replaces the base steps even if it is null, which then yields
      // an empty list.
      entry["steps"] =
          stepsFor(has(overrides, "steps") ? field(overrides, "steps") : field(*base, "steps"), config, reference);
      const Json& configGroup = field(field(config, "PULL_PUSH_LEGS"), name);
      const Json& referenceGroup = field(field(reference, "PULL_PUSH_LEGS"), name);
      const Json& baseGroup = field(*base, "group");
      // The config's cluster comes first, then the reference's, then the exercise's own. Since the
      // result is always stored as a string, policy will not look it up again.
      const Json& group = configGroup.is_string()      ? configGroup
                          : referenceGroup.is_string() ? referenceGroup
                                                       : baseGroup;
      entry["group"] = group.is_string() ? group : Json("");
      if (has(overrides, "reps")) {
        entry["reps"] = field(overrides, "reps");
      } else if (has(*base, "reps")) {
        entry["reps"] = field(*base, "reps");
      } else {
        entry["reps"] = {8, 12};
      }
      entry["own_weight"] = flag(*base, "own_weight") || flag(*base, "own");
      entry["half_body"] = flag(*base, "half_body") || flag(*base, "half");
      map[name] = std::move(entry);
    }
  }
  return map;
}

BuildResult build(const Json& config, const Json& week, const Json& exercise, const Json& planning) {
  const Json& meta = planningOf(planning, exercise);
  if (meta.is_null()) return {std::nullopt, unavailableCode};

  VariantList list;
  list.meta = meta;
  list.bodyWeight = bodyWeightOf(week, config);
  list.rir = reserveOf(week, exercise);
  double targetRep = number(exercise, "target_rep");
  // Moves the target onto the variants' scale: a target of 8 with a reserve of 2 is a set that
  // could go to 10.
  double effectiveTarget = std::max(1.0, targetRep + static_cast<double>(list.rir));
  double targetWeight = number(exercise, "target_weight");

  double base = 0;
  // The previous set written on the exercise takes precedence; the history is searched only when
  // it has no repetitions.
  if (double prevRep = number(exercise, "prev_rep"); prevRep > 0) {
    list.previous = Pair{prevRep, number(exercise, "prev_weight")};
    base = estimateOneRm(prevRep, list.previous->weight, meta, list.bodyWeight);
  } else if (auto best = historyBest(config, nameOf(exercise), meta, list.bodyWeight)) {
    list.previous = best->pair;
    base = best->rm;
  }
  if (base > 0) {
    // A scale of 90 turns a base of 120 into 108, and the whole window moves with it.
    base = base * strengthScale(week) / 100;
  } else {
    // Without a previous result the plan is its own base, unscaled.
    base = targetRep > 0 ? estimateOneRm(effectiveTarget, targetWeight, meta, list.bodyWeight) : 0;
  }

  // Set before the early return so that a list without a base still identifies the current plan.
  list.currentKey = list.selectedKey = variantKey(effectiveTarget, targetWeight);
  if (base <= 0) {
    // A previous set with no load estimates to 0, so it may be filled in here although there is no
    // base to go with it.
    list.previous.reset();
    return {std::move(list), noHistoryCode};
  }

  ProgressWindow window = policy(config, nameOf(exercise), groupOf(meta));
  list.hasBase = true;
  list.baseRm = base;
  list.minRm = base * (1 + window.minimum);
  list.maxRm = base * (1 + window.maximum);
  list.frozen = window.frozen;

  RepRange range = repRange(meta);
  std::vector<double> steps = sortedSteps(meta);
  double share = bodyShare(meta, list.bodyWeight);
  Builder builder(list, window, share);

  for (std::int64_t rep : repCandidates(exercise, range)) {
    double r = static_cast<double>(rep);
    // Solves Epley for the bar weight: a base of 100 at 10 repetitions needs 75 in total, less the
    // body share. The result can be negative for body-weight exercises, and the search then starts
    // at the lightest step.
    for (double weight : weightCandidates(steps, base / (1 + r / 30) - share))
      builder.add(r, weight, false, false, false);
  }
  // Marked currentOnly so that the automatic choice passes over it. If the same pair is already a
  // candidate, this call adds nothing and the pair stays open to that choice.
  builder.add(effectiveTarget, targetWeight, true, true, false);

  std::int64_t altMin = has(exercise, "alternative_min_rep")
                            ? model::integer(field(exercise, "alternative_min_rep"), minRep, maxRep)
                            : std::clamp(range.lo, minRep, maxRep);
  std::int64_t altMax = has(exercise, "alternative_max_rep")
                            ? model::integer(field(exercise, "alternative_max_rep"), minRep, maxRep)
                            : std::clamp(range.hi, minRep, maxRep);
  if (altMax < altMin) std::swap(altMin, altMax);
  // Only alternatives inside both ranges may be chosen automatically: 8 to 12 against 6 to 10
  // leaves 8 to 10. Against 15 to 20 nothing overlaps, so the planning range returns and none of
  // those alternatives qualifies.
  std::int64_t autoLo = std::max(range.lo, altMin), autoHi = std::min(range.hi, altMax);
  if (autoLo > autoHi) {
    autoLo = range.lo;
    autoHi = range.hi;
  }
  // Tries every step rather than the few near the ideal weight, and keeps only pairs inside the
  // window.
  for (std::int64_t rep = altMin; rep <= altMax; ++rep) {
    double r = static_cast<double>(rep);
    for (double weight : steps) {
      double rm = builder.estimate(r, weight);
      if (builder.inBand(rm)) builder.addEstimated(r, weight, rm, true, false, rep >= autoLo && rep <= autoHi);
    }
  }

  std::optional<std::string> forcedKey;
  // At the heaviest step progress can come only from repetitions. After 12 at the top step with a
  // range of 8 to 12, 13 is forced and weightRangeExhausted is set. From 40 upwards the count
  // stays at 40 and repCeilingReached is set.
  if (!window.frozen && list.previous && !steps.empty() &&
      std::abs(list.previous->weight - steps.back()) <= tolerance) {
    std::int64_t done = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(list.previous->rep)));
    std::int64_t forced = std::min(maxRep, done + 1);
    list.weightRangeExhausted = forced > range.hi || done >= maxRep;
    list.repCeilingReached = done >= maxRep;
    builder.add(static_cast<double>(forced), steps.back(), false, false, false);
    forcedKey = variantKey(static_cast<double>(forced), steps.back());
  }

  // Must run before the forced item's position is recorded, as sorting moves the items. The item
  // is found by key because the pair may have been in the list already; if the reserve filter
  // dropped it, forcedProgress stays unset.
  std::stable_sort(list.items.begin(), list.items.end(), precedes);
  if (forcedKey) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      if (list.items[i].key != *forcedKey) continue;
      list.items[i].forcedProgress = true;
      list.forcedProgress = i;
      break;
    }
  }
  // planRm is estimated with the reserve included, while planRep keeps the bare target.
  list.planRm = estimateOneRm(effectiveTarget, targetWeight, meta, list.bodyWeight);
  list.planRep = targetRep;
  list.planWeight = targetWeight;
  return {std::move(list), {}};
}

// Sorts the items into groups by tag and takes the first rule that applies. Every group keeps the
// list's order, so its front is the highest 1RM and its back the lowest.
std::optional<Variant> selectAutomatic(const VariantList& list, const std::string& mode) {
  std::vector<const Variant*> green, altGreen, frozen, violet, red;
  for (const auto& item : list.items) {
    if (item.currentOnly) continue;
    // Alternatives are a last resort, used only when no regular candidate exists.
    if (item.alternative) {
      if (item.tag == tag::green && item.autoEligible) altGreen.push_back(&item);
      continue;
    }
    if (item.tag == tag::green) {
      green.push_back(&item);
    } else if (item.tag == tag::frozen) {
      frozen.push_back(&item);
    } else if (item.tag == tag::violet) {
      violet.push_back(&item);
    } else {
      red.push_back(&item);
    }
  }
  const Variant* chosen = nullptr;
  // In a frozen window the pair nearest the base wins; on a tie within the tolerance the earlier
  // one, with the higher 1RM, is kept.
  if (!frozen.empty()) {
    for (const Variant* item : frozen) {
      if (!chosen || std::abs(item->rm - list.baseRm) < std::abs(chosen->rm - list.baseRm) - tolerance) chosen = item;
    }
  } else if (list.frozen) {
    // Nothing lies inside the frozen window, so the closest pair below it is preferred to the
    // closest above.
    chosen = !red.empty() ? red.front() : !violet.empty() ? violet.back() : nullptr;
  } else if (list.forcedProgress) {
    // Outranks the green items, since a heavier weight is no longer available.
    chosen = &list.items[*list.forcedProgress];
  } else if (!green.empty()) {
    chosen = pickGreen(green, mode);
  } else if (!violet.empty()) {
    chosen = violet.back();
  } else if (!red.empty()) {
    chosen = red.front();
  } else {
    chosen = pickGreen(altGreen, mode);
  }
  if (!chosen) return std::nullopt;
  // Returns a copy, so the choice does not depend on the list's lifetime.
  return *chosen;
}

Target target(const Variant& variant, std::int64_t reserve) {
  double rep = variant.rep - static_cast<double>(reserve);
  if (rep < 1) return {std::nullopt, invalidTargetRepCode};
  return {Pair{rep, variant.weight}, {}};
}

std::optional<OneRmPoint> comebackTarget(const Json&, const model::PlanOutcome& outcome) {
  if (!outcome.failed || outcome.bestRm <= 0) return std::nullopt;
  return OneRmPoint{outcome.bestRm, outcome.bestRep, outcome.bestWeight};
}

// Finds the loadable pair closest to a given 1RM. A pair at or below it is preferred however near
// a higher one comes; the higher ones serve only when nothing else exists. Null planning or a 1RM
// not above 0 gives no choice.
std::optional<OneRmChoice> selectForOneRm(const Json& week, const Json& exercise, const Json& planning, double rm,
                                          std::optional<double> refRep, std::optional<double> refWeight) {
  const Json& meta = planningOf(planning, exercise);
  if (meta.is_null() || rm <= 0) return std::nullopt;
  double bodyWeight = number(week, "body_weight");
  auto reserve = static_cast<double>(reserveOf(week, exercise));
  double share = bodyShare(meta, bodyWeight);
  std::vector<double> steps = sortedSteps(meta);

  // Distance to the wanted 1RM decides first, then closeness to the reference pair, then fewer
  // repetitions.
  auto beats = [](const OneRmChoice& candidate, const std::optional<OneRmChoice>& held) {
    if (!held) return true;
    if (std::abs(candidate.score - held->score) > tolerance) return candidate.score < held->score;
    if (std::abs(candidate.pairScore - held->pairScore) > tolerance) return candidate.pairScore < held->pairScore;
    return candidate.rep < held->rep;
  };
  std::optional<OneRmChoice> atOrBelow, above;
  for (std::int64_t rep : repCandidates(exercise, repRange(meta))) {
    double r = static_cast<double>(rep);
    if (r <= reserve) continue;
    for (double weight : weightCandidates(steps, rm / (1 + r / 30) - share)) {
      OneRmChoice candidate{r, weight, epley(share, r, weight), 0, 0};
      candidate.score = std::abs(candidate.rm - rm);
      // Ten units of weight weigh as much as one repetition: against a reference of 10 at 70, 8 at
      // 75 scores 2 + 0.5 = 2.5. A reference weight without reference repetitions is ignored.
      if (refRep) candidate.pairScore = std::abs(r - *refRep) + (refWeight ? std::abs(weight - *refWeight) / 10 : 0);
      auto& slot = candidate.rm <= rm + tolerance ? atOrBelow : above;
      if (beats(candidate, slot)) slot = candidate;
    }
  }
  return atOrBelow ? atOrBelow : above;
}

// Rounds down, so 83.33 shows as 83; the tolerance keeps a value a hair under a whole number from
// losing a full unit.
std::string formatOneRm(double value) { return util::text_form::ofNumber(std::floor(value + tolerance)); }

std::string describe(double rep, double weight, std::int64_t reserve, double rm) {
  return describeWith(filled(estimateTemplate(), formatOneRm(rm)), rep, weight, reserve);
}

std::optional<BestPrevious> bestPrevious(const Json& config, const Json& week, const Json& exercise,
                                         const Json& planning) {
  return historyBest(config, nameOf(exercise), planningOf(planning, exercise), bodyWeightOf(week, config));
}

// Freezing is reported before a missing previous set. The plan counts with its reserve, so after 8
// at 60 (76) the same target with a reserve of 1 is 9 at 60 (78) and reads as "progress". "repeat"
// also covers a plan below the previous result.
std::string previewDecision(const Json& config, const Json& week, const Json& exercise, const Json& planning) {
  const Json& meta = planningOf(planning, exercise);
  if (policy(config, nameOf(exercise), groupOf(meta)).frozen) return "frozen";
  double prevRep = number(exercise, "prev_rep");
  if (prevRep <= 0) return "new";
  double bodyWeight = bodyWeightOf(week, config);
  auto reserve = static_cast<double>(reserveOf(week, exercise));
  double planned =
      estimateOneRm(number(exercise, "target_rep") + reserve, number(exercise, "target_weight"), meta, bodyWeight);
  double previous = estimateOneRm(prevRep, number(exercise, "prev_weight"), meta, bodyWeight);
  return planned > previous + tolerance ? "progress" : "repeat";
}

}  // namespace zem::domains::training::week::variant_model
