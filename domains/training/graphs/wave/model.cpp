#include "domains/training/graphs/wave/model.hpp"

#include <algorithm>
#include <cmath>

#include "domains/training/week/progress_history.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::graphs::wave::model {

namespace progress_history = week::progress_history;

namespace {

const Json& member(const Json& record, const char* key) {
  static const Json none;
  if (!record.is_object()) return none;
  auto it = record.find(key);
  return it == record.end() ? none : *it;
}

double numberOr0(const Json& value) { return util::lenient_number::readDouble(value).value_or(0); }

// The stored repetitions moved by the reserve (`sign` -1 takes it off, +1 adds it); cheat and
// drop sets were stored without their reserve, so it does not move them.
double repetitionsWithReserve(const Json& set, double sign) {
  double rep = std::floor(numberOr0(member(set, "rep")));
  double reserve = std::clamp(std::floor(numberOr0(member(set, "rir"))), 0.0, 4.0);
  if (reserve > 0 && !progress_history::hasCheat(set) && !progress_history::hasDropSet(set)) rep += sign * reserve;
  return std::max(0.0, rep);
}

struct Flags {
  bool ownWeight = false, halfBody = false;
};

Flags flagsOf(const Json& exercise) {
  return {util::truthiness::isTrueOrOne(member(exercise, "own_weight")),
          util::truthiness::isTrueOrOne(member(exercise, "half_body"))};
}

// The mean of the values, each divided first so that large ones cannot overflow the sum.
double mean(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value / static_cast<double>(values.size());
  return sum;
}

struct Candidate {
  double actual = 0, rm = 0;
};

}  // namespace

std::optional<Range> rangeForExercise(const Json& exercise) {
  const Json& reps = member(exercise, "reps");
  if (!reps.is_array() || reps.size() < 2) return std::nullopt;
  auto low = util::lenient_number::readDouble(reps[0]), high = util::lenient_number::readDouble(reps[1]);
  if (!low || !high) return std::nullopt;
  return Range{*low, *high, *low / 2 + *high / 2};
}

double repActualForSet(const Json& set) { return repetitionsWithReserve(set, -1); }

double repEffForSet(const Json& set) { return repetitionsWithReserve(set, +1); }

double effectiveWeightForSet(const Json& set, double bodyWeight, bool ownWeight, bool halfBody) {
  double weight = numberOr0(member(set, "weight"));
  if (ownWeight) weight += halfBody ? bodyWeight / 2 : bodyWeight;
  return std::max(0.0, weight);
}

double rmForSet(const Json& set, double bodyWeight, bool ownWeight, bool halfBody) {
  double repetitions = repEffForSet(set);
  double load = effectiveWeightForSet(set, bodyWeight, ownWeight, halfBody);
  if (repetitions <= 0 || load <= 0) return 0;
  return one_rm::model::oneRm(repetitions, load);
}

double sessionValueReps(const Json& session, double bodyWeight, const Json& exercise, const std::string& order) {
  std::vector<const Json*> rows;
  if (session.is_array()) {
    for (const auto& row : session) {
      if (row.is_object()) rows.push_back(&row);
    }
  } else if (session.is_object() && (session.contains("rep") || session.contains("weight"))) {
    rows.push_back(&session);
  }
  if (order == CALC_ORDER_FIRST) {
    for (const Json* row : rows) {
      if (double actual = repActualForSet(*row); actual > 0) return actual;
    }
    return 0;
  }
  Flags flags = flagsOf(exercise);
  std::vector<Candidate> candidates;
  for (const Json* row : rows) {
    double actual = repActualForSet(*row);
    if (actual <= 0 || repEffForSet(*row) <= 0) continue;
    if (double rm = rmForSet(*row, bodyWeight, flags.ownWeight, flags.halfBody); rm > 0) candidates.push_back({actual, rm});
  }
  if (candidates.empty()) return 0;
  // The first of equally strong candidates gives the value.
  auto strongest = std::max_element(candidates.begin(), candidates.end(),
                                    [](const Candidate& a, const Candidate& b) { return a.rm < b.rm; });
  if (order != CALC_ORDER_AVG80) return strongest->actual;
  std::vector<double> near;
  for (const auto& candidate : candidates) {
    if (candidate.rm >= 0.8 * strongest->rm) near.push_back(candidate.actual);
  }
  return mean(near);
}

Series seriesForExercise(const std::string& name, const Json& progress, double bodyWeight, const Json& exerciseMap,
                         const std::string& order) {
  Series series;
  const Json& exercise = member(exerciseMap, name.c_str());
  const Json& sessions = progress_history::sessions(progress, name);
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    if (double value = sessionValueReps(sessions[i], bodyWeight, exercise, order); value > 0) {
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
    std::vector<double> column;
    for (const auto& list : lists) {
      // The list's element at this column when the list reaches back that far.
      if (list.size() + i <= length) continue;
      double value = list[list.size() + i - length - 1];
      if (std::isfinite(value)) column.push_back(value);
    }
    aligned.xs.push_back(static_cast<int>(i));
    aligned.ys.push_back(mean(column));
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
  const Json& exerciseMap = member(context->effective, "EXERCISE_MAP");
  result.names = namesForMode(context, selections);
  bool aggregate = selections.showTotal && selections.detail != "exercise";
  std::vector<std::vector<double>> percentages;
  for (const auto& name : result.names) {
    Series series = applyDepth(seriesForExercise(name, progress, result.bodyWeight, exerciseMap, selections.order),
                               selections.depth);
    if (series.xs.empty()) continue;
    auto range = rangeForExercise(member(exerciseMap, name.c_str()));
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
      entry.rmid = 100;
      result.entries.insert(result.entries.begin(), std::move(entry));
    }
  }
  return result;
}

}  // namespace zem::domains::training::graphs::wave::model
