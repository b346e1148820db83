/*
 * Works on a full copy of the base week and rewrites that copy exercise by exercise. buildWeek
 * first puts the week-level choices into the copy, because planExercise reads them back from
 * there, and then pairs each exercise with the one at the same position of the untouched base.
 * planExercise settles the reserve before the target, which is then carried over, set as a
 * comeback after a failure, or taken from an automatically chosen variant. A new week gets its
 * number and creation time last.
 */
#include "domains/training/week/planning.hpp"

#include <algorithm>

#include "domains/training/week/model.hpp"
#include "domains/training/week/progress_history.hpp"
#include "domains/training/week/variant_model.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::planning {
namespace {

using util::record_fields::field;
using util::record_fields::number;
using util::decimal_rounding::jsonNumber;

void setTarget(Json& exercise, const variant_model::Pair& pair) {
  exercise["target_rep"] = jsonNumber(pair.rep);
  exercise["target_weight"] = jsonNumber(pair.weight);
}

// Leaves the present target as it is when the variant yields none for this reserve.
void setTargetOf(Json& exercise, const variant_model::Variant& variant, std::int64_t reserve) {
  auto chosen = variant_model::target(variant, reserve);
  if (chosen.value) setTarget(exercise, *chosen.value);
}

std::string nameOf(const Json& exercise) {
  const Json& name = field(exercise, "name");
  return name.is_string() ? name.get<std::string>() : std::string();
}

// Keeps the number of sets but none of their values: three sets become `set_no` 1, 2 and 3 with
// zeros. An empty or unreadable list still gives one set.
Json freshSets(const Json& sets) {
  Json fresh = Json::array();
  const std::size_t count = std::max<std::size_t>(1, sets.is_array() ? sets.size() : 0);
  for (std::size_t i = 1; i <= count; ++i)
    fresh.push_back({{"set_no", i}, {"rep", 0}, {"weight", 0}, {"cheat_rep", 0}, {"dropset", 0}});
  return fresh;
}

// What every exercise of the planned week is planned with.
struct Plan {
  std::int64_t oldReserve = 0, newReserve = 0;
  std::int64_t minRep = 7, maxRep = 18;
  bool merge = false;
};

// One exercise of the planned week, from the exercise at the same place of the base week.
void planExercise(const Source& source, const Json& planned, const Plan& plan, const Json& from, Json& exercise) {
  const bool merge = plan.merge;
  const bool started = variant_model::hasStarted(from);
  // The default outcome has every flag false, so a first-week draft or an exercise not started
  // counts below as neither failed nor completed.
  const model::PlanOutcome outcome =
      source.continues && started ? model::planOutcome(source.week, from) : model::PlanOutcome{};
  const std::int64_t fromReserve = model::effectiveRir(source.week, from, Json::object());
  const double targetRep = number(from, "target_rep");
  // Adding the reserve lets the target be restated for another one: 8 repetitions at reserve 2
  // count as 10, which at a new reserve of 1 become 9. Zero stands for no target.
  const double effectiveTarget = targetRep > 0 ? targetRep + static_cast<double>(fromReserve) : 0;

  const bool carried = source.continues && !merge && !started && effectiveTarget > 0;
  const bool failed = source.continues && !merge && started && outcome.failed;
  std::optional<variant_model::OneRmPoint> comeback;
  if (failed)
    comeback = variant_model::comebackTarget(
        progress_history::sessions(progress_history::of(source.config), nameOf(exercise)), outcome);

  if (carried) exercise["carried_target"] = true;
  else exercise.erase("carried_target");
  // The merge ran first, so for a continuing week the history already holds its session.
  if (auto best = variant_model::bestPrevious(source.config, planned, exercise, source.planning); best && !carried) {
    exercise["prev_rep"] = jsonNumber(best->pair.rep);
    exercise["prev_weight"] = jsonNumber(best->pair.weight);
  }
  // The planned week already has the new reserve, which a started exercise without its own would
  // now inherit; writing the old one into it keeps the reserve its sets were done with.
  if (merge && started && field(exercise, "rir").is_null()) exercise["rir"] = plan.oldReserve;
  exercise["mode"] = planned["mode"];
  exercise["delta"] = planned["delta"];
  exercise["reps_size_pm"] = planned["reps_size_pm"];
  exercise["alternative_min_rep"] = plan.minRep;
  exercise["alternative_max_rep"] = plan.maxRep;
  // Both marks may have come along in the copy; they return below only if the new variant list
  // reports them.
  exercise.erase("weight_range_exhausted");
  exercise.erase("rep_ceiling_reached");

  if (!merge || !started) {
    // Without a reserve of its own the exercise follows the new week reserve.
    if (carried || failed) exercise.erase("rir");
    else model::normalizePlanningExerciseRir(exercise, plan.oldReserve, plan.newReserve);
    std::int64_t reserve = model::effectiveRir(planned, exercise, Json::object());
    if (effectiveTarget > 0) {
      // A target the new reserve would leave without repetitions keeps the reserve it was set at.
      if (effectiveTarget <= static_cast<double>(reserve)) {
        // Target 3 at reserve 1 counts as 4; a new reserve of 4 would leave 0, so the exercise
        // gets `rir` 1 and its target stays 3.
        exercise["rir"] = fromReserve;
        reserve = fromReserve;
      }
      exercise["target_rep"] = jsonNumber(effectiveTarget - static_cast<double>(reserve));
    }
    if (comeback) {
      // The comeback's repetitions include the reserve: 10 at 60 with reserve 2 gives a target of
      // 8 at 60. If the reserve uses them all up, a choice made for the comeback's 1RM is tried,
      // and without one the target written above stays.
      if (static_cast<double>(reserve) < comeback->rep) {
        setTarget(exercise, {comeback->rep - static_cast<double>(reserve), comeback->weight});
      } else if (auto choice = variant_model::selectForOneRm(planned, exercise, source.planning, comeback->rm,
                                                              comeback->rep, comeback->weight)) {
        variant_model::Variant variant;
        variant.rep = choice->rep;
        variant.weight = choice->weight;
        setTargetOf(exercise, variant, reserve);
      }
    } else if (!carried && !failed) {
      // A failed exercise for which no comeback was found does not get here; it keeps its old
      // target, restated for the reserve.
      auto variants = variant_model::build(source.config, planned, exercise, source.planning);
      if (variants.list && variants.list->previous) {
        const auto& list = *variants.list;
        auto chosen = variant_model::selectAutomatic(list, outcome.completedNonProgressive ? "low" : "normal");
        if (list.weightRangeExhausted) exercise["weight_range_exhausted"] = true;
        if (list.repCeilingReached) exercise["rep_ceiling_reached"] = true;
        if (chosen) setTargetOf(exercise, *chosen, list.rir);
      }
    }
  }
  // A merge leaves the sets and the values entered in them untouched.
  if (!merge) exercise["sets"] = freshSets(field(from, "sets"));
}

}  // namespace

Json buildWeek(const Source& source, const Choices& choices, bool merge, std::int64_t nowSeconds) {
  Json planned = source.week;
  const Plan plan{model::integer(field(source.week, "rir_shift"), 0, 4), std::clamp<std::int64_t>(choices.rir, 0, 4),
                  choices.minRep, choices.maxRep, merge};
  const std::string mode = choices.mode.empty() ? "mid" : choices.mode;
  const bool mid = mode == "mid";
  // These fields must be written before the loop, since planExercise copies three of them into
  // each exercise and derives reserves from this week.
  planned["rir_shift"] = plan.newReserve;
  planned["mode"] = mode;
  planned["delta"] = mid ? 0 : choices.delta;
  planned["reps_size_pm"] = mid ? 0 : choices.size;
  planned["strength_scale_pct"] = choices.strength;

  Json& trainings = planned["trainings"];
  const Json& baseTrainings = util::record_fields::list(source.week, "trainings");
  for (std::size_t t = 0; trainings.is_array() && t < trainings.size(); ++t) {
    Json& exercises = trainings[t]["exercises"];
    const Json& baseExercises = util::record_fields::list(baseTrainings[t], "exercises");
    for (std::size_t e = 0; exercises.is_array() && e < exercises.size(); ++e) {
      if (!exercises[e].is_object()) continue;
      planExercise(source, planned, plan, baseExercises[e], exercises[e]);
    }
  }
  if (!merge) {
    // Week 12 is followed by 13 with code "week13", while a first-week draft keeps its own number.
    // An unreadable number counts as 0.
    const Json& numbered = field(source.week, "week_no").is_null() ? field(source.week, "week_num") : field(source.week, "week_no");
    const std::int64_t weekNumber =
        static_cast<std::int64_t>(util::lenient_number::readDouble(numbered).value_or(0)) + (source.continues ? 1 : 0);
    planned["week_no"] = weekNumber;
    planned["week_num"] = weekNumber;
    planned["week_code"] = "week" + std::to_string(weekNumber);
    planned["created_at"] = nowSeconds;
  }
  return planned;
}

}  // namespace zem::domains::training::week::planning
