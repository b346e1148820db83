/*
 * Turns stored progress into the points of the wave chart. Each set row becomes a `SetValues`, a
 * session's rows are reduced to one number by the chosen order, and an exercise's sessions form a
 * series that is then cut to the chosen depth. `prepare` runs this for each selected name, adds
 * the target range, and collects percentages of the range centre for the aggregate. A value of 0
 * means "nothing usable" throughout: such sets and sessions are dropped instead of being drawn.
 */
#include "domains/training/graphs/wave/model.hpp"

#include <algorithm>
#include <cmath>

#include "domains/training/graphs/set_fields.hpp"
#include "domains/training/week/progress_history.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::graphs::wave::model {

using util::record_fields::field;

namespace progress_history = week::progress_history;

namespace {

struct Flags {
  bool ownWeight = false, halfBody = false;
};

Flags flagsOf(const Json& exercise) {
  return {util::record_fields::flag(exercise, "own_weight"), util::record_fields::flag(exercise, "half_body")};
}

// What one set row counts for, from one reading of it.
struct SetValues {
  double actual = 0;    // repetitions done
  double strength = 0;  // repetitions the strength is estimated over
  double load = 0;
  double rm = 0;
};

// Cheat and drop sets were stored without their reserve, so it moves only the other sets'
// repetitions: off them for what was done, onto them for the strength.
SetValues valuesOf(const Json& set, double bodyWeight, Flags flags) {
  // Eight repetitions with a reserve of 2 give 6 done and 10 for the strength; on a cheat or drop
  // set both are 8. The reserve is rounded down and capped at 4, so 0.5 counts as none.
  auto fields = set_fields::read(set);
  double rep = std::floor(fields.rep);
  double reserve = fields.rir > 0 ? std::min(std::floor(fields.rir), 4.0) : 0;
  // `isPlain` may search the row again, so it is asked only when there is a reserve to cancel.
  if (reserve > 0 && !set_fields::isPlain(set, fields)) reserve = 0;
  SetValues values;
  values.actual = std::max(0.0, rep - reserve);
  values.strength = std::max(0.0, rep + reserve);
  // With a body weight of 80 and a stored weight of 10, the load is 90, or 50 for a half-body
  // exercise. A negative stored weight lowers the load, but not below 0.
  double bodyPart = flags.ownWeight ? (flags.halfBody ? bodyWeight / 2 : bodyWeight) : 0;
  values.load = std::max(0.0, fields.weight + bodyPart);
  // The estimate is asked for only with positive input; otherwise `rm` stays 0, which keeps the
  // set from becoming a candidate.
  if (values.strength > 0 && values.load > 0) values.rm = one_rm::model::oneRm(values.strength, values.load);
  return values;
}

// Calls `visit` with each set row of the session until it answers false; a session stored as a
// single row record is a session of that row.
template <typename Visit>
void eachSet(const Json& session, Visit visit) {
  if (session.is_array()) {
    for (const auto& row : session) {
      // Elements that are not records are passed over without ending the walk.
      if (row.is_object() && !visit(row)) return;
    }
  } else if (session.is_object() && (session.contains("rep") || session.contains("weight"))) {
    visit(session);
  }
}

// A mean that cannot overflow, whatever the size of the values.
class RunningMean {
 public:
  // Each value moves the mean by its share: after 6, adding 8 gives 6 + 2 / 2 = 7. The count rises
  // before the division, so the divisor is at least 1. With nothing added the mean is 0.
  void add(double value) { mean_ += (value - mean_) / static_cast<double>(++count_); }
  double value() const { return mean_; }

 private:
  double mean_ = 0;
  std::size_t count_ = 0;
};

// `candidates` is the caller's buffer, kept across sessions so that a series allocates once.
double sessionValue(const Json& session, double bodyWeight, Flags flags, const std::string& order,
                    std::vector<SetValues>& candidates) {
  if (order == CALC_ORDER_FIRST) {
    double first = 0;
    eachSet(session, [&](const Json& row) {
      first = valuesOf(row, bodyWeight, flags).actual;
      // Goes on until a set has repetitions done, so leading empty sets are skipped; if none has
      // any, the result is 0.
      return first <= 0;
    });
    return first;
  }
  // Candidates have repetitions done, repetitions to estimate over and a strength; the first of
  // equally strong ones is the strongest.
  candidates.clear();
  // Points into `candidates`, so it may be set only once the buffer is full: a later `push_back`
  // could move the elements and leave it dangling.
  const SetValues* strongest = nullptr;
  eachSet(session, [&](const Json& row) {
    SetValues values = valuesOf(row, bodyWeight, flags);
    if (values.actual > 0 && values.strength > 0 && values.rm > 0) candidates.push_back(values);
    return true;
  });
  for (const auto& candidate : candidates) {
    if (!strongest || candidate.rm > strongest->rm) strongest = &candidate;
  }
  if (!strongest) return 0;
  // Any order other than "first" and "avg80" ends here as the best set.
  if (order != CALC_ORDER_AVG80) return strongest->actual;
  RunningMean near;
  for (const auto& candidate : candidates) {
    // The strongest set always passes its own threshold, so the mean has at least one value. With
    // strengths 100, 85 and 70 and repetitions 5, 8 and 10, the limit is 80 and the result 6.5,
    // where the best set alone gives 5.
    if (candidate.rm >= 0.8 * strongest->rm) near.add(candidate.actual);
  }
  return near.value();
}

}  // namespace

std::optional<Range> rangeForExercise(const Json& exercise) {
  const Json& reps = field(exercise, "reps");
  if (!reps.is_array() || reps.size() < 2) return std::nullopt;
  auto low = util::lenient_number::readDouble(reps[0]), high = util::lenient_number::readDouble(reps[1]);
  if (!low || !high) return std::nullopt;
  // Halving before adding keeps the centre of two very large numbers from overflowing. [6, 10]
  // gives 8; the bounds are taken in stored order.
  return Range{*low, *high, *low / 2 + *high / 2};
}

// Body weight enters only the load and the strength, so 0 and no flags do for the repetitions.
double repActualForSet(const Json& set) { return valuesOf(set, 0, {}).actual; }

double repEffForSet(const Json& set) { return valuesOf(set, 0, {}).strength; }

double effectiveWeightForSet(const Json& set, double bodyWeight, bool ownWeight, bool halfBody) {
  return valuesOf(set, bodyWeight, {ownWeight, halfBody}).load;
}

double rmForSet(const Json& set, double bodyWeight, bool ownWeight, bool halfBody) {
  return valuesOf(set, bodyWeight, {ownWeight, halfBody}).rm;
}

double sessionValueReps(const Json& session, double bodyWeight, const Json& exercise, const std::string& order) {
  std::vector<SetValues> candidates;
  return sessionValue(session, bodyWeight, flagsOf(exercise), order, candidates);
}

Series seriesForExercise(const std::string& name, const Json& progress, double bodyWeight, const Json& exerciseMap,
                         const std::string& order) {
  Series series;
  Flags flags = flagsOf(field(exerciseMap, name.c_str()));
  const Json& sessions = progress_history::sessions(progress, name);
  std::vector<SetValues> candidates;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    if (double value = sessionValue(sessions[i], bodyWeight, flags, order, candidates); value > 0) {
      // The position is that of the session in the history, so dropped sessions leave gaps: values
      // 8, 0, 7 give the positions 1 and 3.
      series.xs.push_back(static_cast<int>(i) + 1);
      series.ys.push_back(value);
    }
  }
  return series;
}

Series alignedMeanPercent(const std::vector<std::vector<double>>& lists) {
  std::size_t length = 0;
  for (const auto& list : lists) length = std::max(length, list.size());
  Series aligned;
  for (std::size_t i = 1; i <= length; ++i) {
    RunningMean column;
    for (const auto& list : lists) {
      // The list's element at this column when the list reaches back that far.
      if (list.size() + i <= length) continue;
      double value = list[list.size() + i - length - 1];
      if (std::isfinite(value)) column.add(value);
    }
    aligned.xs.push_back(static_cast<int>(i));
    // A column without a finite value is kept as 0, so the positions run on without a gap.
    aligned.ys.push_back(column.value());
  }
  return aligned;
}

std::vector<std::string> namesForMode(const GraphContext* context, const Selections& selections) {
  // The wave has no source choice: the plan's exercises only.
  return one_rm::model::namesForMode(
      context, {.source = "plan", .detail = selections.detail, .lesson = selections.lesson, .exercise = selections.exercise});
}

std::vector<Option> exerciseItems(const GraphContext* context) {
  if (!context) return {};
  return context_model::exerciseItems(context->cfgObj, context->captions);
}

Result prepare(const GraphContext* context, const Selections& selections) {
  Result result;
  if (!context) return result;
  const Json& progress = one_rm::model::getProgress(context->cfgObj);
  result.bodyWeight = one_rm::model::getBodyWeight(context->cfgObj);
  const Json& exerciseMap = field(context->effective, "EXERCISE_MAP");
  result.names = namesForMode(context, selections);
  // For a single exercise the aggregate is left out even when asked for.
  bool aggregate = selections.showTotal && selections.detail != "exercise";
  std::vector<std::vector<double>> percentages;
  for (const auto& name : result.names) {
    // The depth cut comes before the percentages are taken, so the aggregate covers the same
    // points as the exercises' own charts.
    Series series = applyDepth(seriesForExercise(name, progress, result.bodyWeight, exerciseMap, selections.order),
                               selections.depth);
    // The exercise gets no entry, but its name stays in `result.names`.
    if (series.xs.empty()) continue;
    auto range = rangeForExercise(field(exerciseMap, name.c_str()));
    // A centre above 0 is needed as the divisor; an exercise without one still gets its own entry
    // below. At a centre of 8, a value of 9 counts as 112.5 percent. This must run before the
    // series is moved into the entry.
    if (aggregate && range && range->mid > 0) {
      std::vector<double>& list = percentages.emplace_back();
      for (double value : series.ys) list.push_back(100 * value / range->mid);
    }
    Entry entry{false, name, context_model::captionOf(context->captions, name), "", std::move(series.xs),
                std::move(series.ys)};
    if (range) {
      entry.rmin = range->min;
      entry.rmax = range->max;
      entry.rmid = range->mid;
    }
    result.entries.push_back(std::move(entry));
  }
  if (aggregate) {
    Series total = alignedMeanPercent(percentages);
    if (!total.xs.empty()) {
      Entry entry{true, "", webT("gwave.total_chart"), webT("gwave.total_subtitle"), std::move(total.xs),
                  std::move(total.ys)};
      // The aggregate is in percent of each range centre, so its own centre is 100; it has no
      // lower or upper bound.
      entry.rmid = 100;
      result.entries.insert(result.entries.begin(), std::move(entry));
    }
  }
  return result;
}

}  // namespace zem::domains::training::graphs::wave::model
