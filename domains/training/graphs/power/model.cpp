/*
 * Combines the progress of the active plan's exercises into one index over time. `prepare` turns
 * each exercise's best sets into percentage changes, weights the exercises by their coefficients,
 * and has `overallSeries` align the changes at the latest one. Each step then holds weighted
 * quartiles and the share of declines, from which `computePowerIndex` forms the smoothed growth,
 * the spread and the index. A stage that ends up with nothing stops the path, and the result then
 * carries only an error code.
 */
#include "domains/training/graphs/power/model.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "domains/training/graphs/set_fields.hpp"
#include "domains/training/week/progress_history.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::graphs::power::model {

using util::record_fields::field;

namespace {

double finiteOr0(double value) { return std::isfinite(value) ? value : 0; }

// The index's own flag rule: any present value but false, 0 and the empty text.
bool isSet(const Json& flag) {
  switch (flag.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return false;
    case Json::value_t::boolean: return flag.get<bool>();
    // Any text with characters counts, even "0" or "false".
    case Json::value_t::string: return !flag.get_ref<const std::string&>().empty();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return flag.get<double>() != 0;
    // Arrays and objects count as set even when they are empty.
    default: return true;
  }
}

// The mean of the values, each divided first so that large ones cannot overflow the sum.
double meanOf(std::vector<double>::const_iterator first, std::vector<double>::const_iterator last) {
  double count = static_cast<double>(last - first), sum = 0;
  for (auto it = first; it != last; ++it) sum += *it / count;
  return sum;
}

Result failure(const char* code) {
  Result result;
  result.error = code;
  return result;
}

// The half flag wins when both are set: with a body weight of 80 the part is 40, not 80.
double bodyPartOf(const Json& exercise, double bodyWeight) {
  if (isSet(field(exercise, "half_body"))) return bodyWeight / 2;
  return isSet(field(exercise, "own_weight")) ? bodyWeight : 0;
}

// The repetitions count as stored, with no reserve taken off. The first set wins a tie; 5
// repetitions at 90 give 105 and lose to 3 at 100 with 110.
std::optional<BestSet> bestSet(const Json& session, double bodyPart) {
  if (!session.is_array()) return std::nullopt;
  std::optional<BestSet> best;
  for (const auto& row : session) {
    if (!row.is_object()) continue;
    auto fields = set_fields::read(row);
    double rep = std::trunc(fields.rep);
    if (rep <= 0) continue;
    BestSet set{rep, fields.weight, bodyPart + fields.weight, oneRm(rep, bodyPart + fields.weight)};
    if (!best || set.rm > best->rm) best = set;
  }
  return best;
}

}  // namespace

std::optional<BestSet> bestSetFromSession(const Json& session, double bodyWeight, const Json& exercise) {
  return bestSet(session, bodyPartOf(exercise, bodyWeight));
}

// Sessions without a positive estimate leave no trace here, so the next step compares neighbouring
// estimates even if sessions lie between them.
std::vector<double> seriesForExercise(const std::string& name, const Json& progress, double bodyWeight,
                                      const Json& exerciseMap) {
  std::vector<double> values;
  double bodyPart = bodyPartOf(field(exerciseMap, name.c_str()), bodyWeight);
  for (const auto& session : week::progress_history::sessions(progress, name)) {
    auto best = bestSet(session, bodyPart);
    if (best && best->rm > 0) values.push_back(best->rm);
  }
  return values;
}

// Percentage change from each value to the next: 100, 105, 102.9 give +5 and -2. A single value
// gives nothing, and a pair that starts at 0 or below is skipped.
std::vector<double> pctSeriesFrom1pm(const std::vector<double>& values) {
  std::vector<double> changes;
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (values[i - 1] <= 0) continue;
    double change = (values[i] - values[i - 1]) / values[i - 1] * 100;
    if (std::isfinite(change)) changes.push_back(change);
  }
  return changes;
}

// Sums each exercise's positive coefficients and divides by the mean sum, so that an average
// exercise weighs 1. Sums of 3 and 1 have the mean 2 and give 1.5 and 0.5. Without group types or
// a coefficient record every exercise weighs 1.
std::map<std::string, double> buildExerciseWeights(const std::vector<std::string>& names, const Json& groupTypes,
                                                   const Json& coefficients) {
  std::map<std::string, double> weights;
  std::size_t groups = groupTypes.is_array() || groupTypes.is_object() ? groupTypes.size() : 0;
  if (groups == 0 || !coefficients.is_object()) {
    for (const auto& name : names) weights[name] = 1;
    return weights;
  }
  std::map<std::string, double> raw;
  double mean = 0;
  for (const auto& name : names) {
    double sum = 0;
    const Json& list = field(coefficients, name.c_str());
    if (list.is_array()) {
      // Entries beyond the number of group types are ignored.
      for (std::size_t i = 0; i < std::min(groups, list.size()); ++i) {
        if (list[i].is_number() && list[i].get<double>() > 0) sum += list[i].get<double>();
      }
    }
    // Huge coefficients can add up to infinity; the cap keeps the later division by the mean from
    // becoming infinity over infinity.
    sum = std::min(sum, std::numeric_limits<double>::max());
    // An exercise without usable coefficients gets a raw sum of 1 before the scaling, so its final
    // weight still depends on the others.
    raw[name] = sum <= 1e-9 ? 1 : sum;
    mean += raw[name] / static_cast<double>(names.size());
  }
  // The bounds keep one exercise from dominating the index or vanishing from it.
  for (const auto& [name, value] : raw) weights[name] = std::clamp(value / (mean == 0 ? 1 : mean), 0.5, 3.0);
  return weights;
}

// Returns the first sorted value at which the running weight reaches p percent of the total,
// without interpolating. For values -1, 2, 5 with weights 1, 1, 2 the targets are 1, 2 and 3, so p
// = 25, 50, 75 give -1, 2, 5. With no usable entry it returns 0.
double weightedPercentile(const std::vector<std::pair<double, double>>& entries, double p) {
  std::vector<std::pair<double, double>> kept;
  double total = 0;
  for (const auto& [value, weight] : entries) {
    if (std::isfinite(value) && weight > 0 && std::isfinite(weight)) {
      kept.emplace_back(value, weight);
      total += weight;
    }
  }
  if (kept.empty()) return 0;
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (total <= 1e-12) return kept[kept.size() / 2].first;
  if (p <= 0) return kept.front().first;
  if (p >= 100) return kept.back().first;
  double target = total * p / 100, running = 0;
  for (const auto& [value, weight] : kept) {
    running += weight;
    if (running >= target) return value;
  }
  // `total` was summed in another order, so rounding can leave the running weight just short of
  // the target.
  return kept.back().first;
}

// The result is as long as the input, because the first means cover only the values there are: 1,
// 2, 6 with a window of 2 give 1, 1.5, 4.
std::vector<double> sma(const std::vector<double>& values, int window) {
  if (values.empty() || window <= 1) return values;
  std::vector<double> means;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::size_t first = i + 1 >= static_cast<std::size_t>(window) ? i + 1 - static_cast<std::size_t>(window) : 0;
    means.push_back(meanOf(values.begin() + static_cast<std::ptrdiff_t>(first), values.begin() + static_cast<std::ptrdiff_t>(i) + 1));
  }
  return means;
}

// Cuts each list to its latest `maxPoints` changes, then walks the steps from the oldest to the
// newest. None when no list has anything left.
std::optional<Aligned> overallSeries(const std::map<std::string, std::vector<double>>& changes, int maxPoints,
                                     const std::map<std::string, double>& weights) {
  std::vector<std::pair<std::string, std::vector<double>>> lists;
  std::vector<std::size_t> lengths;
  for (const auto& [name, list] : changes) {
    std::size_t keep = std::min(list.size(), static_cast<std::size_t>(std::max(0, maxPoints)));
    if (keep == 0) continue;
    lists.emplace_back(name, std::vector<double>(list.end() - static_cast<std::ptrdiff_t>(keep), list.end()));
    lengths.push_back(keep);
  }
  if (lists.empty()) return std::nullopt;
  std::sort(lengths.rbegin(), lengths.rend());
  // Aligned at the latest changes: an exercise with a longer history than the runner-up's adds
  // only its latest ones.
  std::size_t length = lengths.size() >= 2 ? lengths[1] : lengths[0];
  Aligned aligned;
  for (std::size_t i = 1; i <= length; ++i) {
    // Counts back from the newest change: with three steps, step 1 reads the third from the end
    // and step 3 the last. A shorter list simply does not take part in the early steps.
    std::size_t fromEnd = length - i + 1;
    std::vector<std::pair<double, double>> entries;
    std::vector<Contribution> contributors;
    double total = 0, declining = 0;
    for (const auto& [name, list] : lists) {
      if (list.size() < fromEnd) continue;
      double value = list[list.size() - fromEnd];
      auto weight = weights.find(name);
      double w = weight == weights.end() ? 1 : weight->second;
      if (!std::isfinite(value) || !(w > 0) || !std::isfinite(w)) continue;
      entries.emplace_back(value, w);
      contributors.emplace_back(name, value);
      total += w;
      // A weighted share, not a head count: if weights 1.5 and 0.5 take part and only the second
      // declines, `pNeg` is 0.25.
      if (value < -constants.EPS_ZERO) declining += w;
    }
    aligned.xs.push_back(static_cast<int>(i));
    // A step without usable entries still adds zeros to every list, as they must stay parallel for
    // `computePowerIndex` and the chart.
    bool empty = entries.empty() || total <= 1e-12;
    aligned.q25.push_back(empty ? 0 : weightedPercentile(entries, 25));
    aligned.q50.push_back(empty ? 0 : weightedPercentile(entries, 50));
    aligned.q75.push_back(empty ? 0 : weightedPercentile(entries, 75));
    aligned.pNeg.push_back(empty ? 0 : declining / total);
    aligned.counts.push_back(empty ? 0 : static_cast<int>(entries.size()));
    aligned.contributors.push_back(empty ? std::vector<Contribution>{} : std::move(contributors));
  }
  return aligned;
}

// Multiplies the smoothed median growth by a bonus for spread, by a factor from 0.5 to 1 for the
// size of the growth, and by a penalty for declines. Steps without growth score 0, and the
// products are smoothed once more at the end.
std::optional<IndexLines> computePowerIndex(const std::vector<double>& q25, const std::vector<double>& q50,
                                            const std::vector<double>& q75, const std::vector<double>& pNeg) {
  std::size_t steps = std::min({q25.size(), q50.size(), q75.size(), pNeg.size()});
  if (steps == 0) return std::nullopt;
  IndexLines lines;
  lines.gLine = sma({q50.begin(), q50.begin() + static_cast<std::ptrdiff_t>(steps)}, constants.SMA_GROWTH);
  std::vector<double> raw;
  for (std::size_t i = 0; i < steps; ++i) {
    double growth = lines.gLine[i];
    double diversity = q75[i] - q25[i];
    double growthFactor = growth <= constants.EPS_ZERO ? 0 : std::clamp(growth / constants.G_REF, 0.0, 1.0);
    // Falls in a straight line from 1 at `P_NEG_P0` to 0 at `P_NEG_P0 + P_NEG_SPAN`; a share
    // halfway between gives 0.5.
    double penaltyFactor = pNeg[i] <= constants.P_NEG_P0                       ? 1
                           : pNeg[i] >= constants.P_NEG_P0 + constants.P_NEG_SPAN ? 0
                                                                                 : 1 - (pNeg[i] - constants.P_NEG_P0) / constants.P_NEG_SPAN;
    raw.push_back(finiteOr0(std::max(0.0, growth) * (1 + constants.K_VOL * std::max(0.0, diversity / constants.VOL_REF)) *
                            (0.5 + 0.5 * growthFactor) * penaltyFactor));
    lines.vLine.push_back(diversity);
  }
  lines.siLine = sma(raw, constants.SMA_INDEX);
  return lines;
}

// A value exactly on a bound belongs to the higher level, and one that is not finite is read as 0.
std::string levelBySi(double value) {
  value = finiteOr0(value);
  if (value < constants.ZONE_LOW) return "low";
  if (value < constants.ZONE_OK) return "ok";
  if (value < constants.ZONE_HIGH) return "high";
  return "very_high";
}

Result prepare(const GraphContext& context) {
  std::vector<std::string> names = context_model::rowNames(context_model::activePlanRows(context.cfgObj));
  if (names.empty()) return failure(noPlanExercisesCode);
  const Json& coefficients = field(context.effective, "EXERCISES_GROUP_USED");
  if (coefficients.is_object() && !coefficients.empty()) {
    // Exercises missing from the coefficients are dropped, but only when there is a filled record;
    // without one all names stay.
    std::erase_if(names, [&](const std::string& name) { return !coefficients.contains(name); });
    if (names.empty()) return failure(noExercisesWithDataCode);
  }
  const Json& progress = one_rm::model::getProgress(context.cfgObj);
  double bodyWeight = getBodyWeight(context.cfgObj);
  const Json& exerciseMap = field(context.effective, "EXERCISE_MAP");
  std::map<std::string, std::vector<double>> changes;
  for (const auto& name : names) {
    auto list = pctSeriesFrom1pm(seriesForExercise(name, progress, bodyWeight, exerciseMap));
    // An exercise needs two positive estimates to have a change, so those with fewer drop out
    // here.
    if (!list.empty()) changes[name] = std::move(list);
  }
  if (changes.empty()) return failure(no1rmDataCode);
  // Only exercises with changes go into the weights, so the mean weight is not shifted by ones
  // that contribute nothing.
  std::vector<std::string> kept;
  for (const auto& [name, list] : changes) kept.push_back(name);
  auto weights = buildExerciseWeights(kept, field(context.referenceJson, "MUSCLE_GROUP_TYPES"), coefficients);
  auto aligned = overallSeries(changes, constants.MAX_POINTS, weights);
  if (!aligned) return failure(insufficientCode);
  auto lines = computePowerIndex(aligned->q25, aligned->q50, aligned->q75, aligned->pNeg);
  if (!lines) return failure(computeCode);

  Result result;
  // Each cast assigns just that base part of the result. The moves must come after
  // `computePowerIndex`, which still reads the lists of `aligned`.
  static_cast<Aligned&>(result) = std::move(*aligned);
  static_cast<IndexLines&>(result) = std::move(*lines);
  result.exerciseCount = static_cast<int>(changes.size());
  for (double g : result.gLine) result.gNorm.push_back(g / constants.G_REF);
  for (double v : result.vLine) result.vNorm.push_back(v / constants.VOL_REF);
  result.current = result.siLine.empty() ? 0 : result.siLine.back();
  // `computePowerIndex` answers only for at least one step, so these lists have a last value.
  result.currentGrowth = result.gLine.back();
  result.currentDiversity = result.vLine.back();
  result.currentDeclines = result.pNeg.back();
  result.level = levelBySi(result.current);
  return result;
}

}  // namespace zem::domains::training::graphs::power::model
