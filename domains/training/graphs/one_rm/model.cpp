/*
 * Reduces stored sessions to one estimate each, cuts the list to the chosen depth, and derives a
 * trend and a phase for every step between neighbouring points. `prepare` runs the whole path:
 * `namesForMode` picks the exercises, `seriesForExercise` and `applyDepth` build the points, then
 * `trendLine` and `buildFatigueSegments` read the cut lists. The x and y lists stay parallel
 * throughout, and an x keeps its session position after the cut. A null context or too few points
 * give empty results.
 */
#include "domains/training/graphs/one_rm/model.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "domains/training/graphs/set_fields.hpp"
#include "domains/training/week/progress_history.hpp"
#include "src/util/ascii_case.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::graphs::one_rm::model {

using util::record_fields::field;

namespace progress_history = week::progress_history;

namespace {

// Static, so that `getProgress` can hand out a reference that stays valid after it returns.
const Json& emptyRecord() {
  static const Json record = Json::object();
  return record;
}

double finiteOr0(double value) { return std::isfinite(value) ? value : 0; }

// Names ordered by their caption with ASCII letters lower-cased, equal captions by name.
void sortByCaption(std::vector<std::string>& names, const context_model::CaptionMap& captions) {
  std::vector<std::pair<std::string, std::string>> keyed;
  for (auto& name : names) keyed.emplace_back(util::ascii_case::lowerCase(context_model::captionOf(captions, name)), name);
  std::sort(keyed.begin(), keyed.end());
  names.clear();
  for (auto& [key, name] : keyed) names.push_back(std::move(name));
}

std::vector<std::string> planNames(const GraphContext& context) {
  return context_model::rowNames(context_model::activePlanRows(context.cfgObj));
}

// The part of the body weight an exercise's load includes.
double bodyPartOf(const Json& exercise, double bodyWeight) {
  if (util::record_fields::flag(exercise, "half_body")) return 0.5 * bodyWeight;
  return util::record_fields::flag(exercise, "own_weight") ? bodyWeight : 0;
}

// Estimates each usable row and keeps the highest; none when no row is an object with at least one
// whole repetition. With `noRir`, 8 repetitions at 100 with a reserve of 2 count as 6 and give 120
// instead of about 126.7.
std::optional<BestSet> bestSet(const Json& session, double bodyPart, bool noRir) {
  if (!session.is_array()) return std::nullopt;
  // Strictly greater than the best so far, which starts below every estimate: the first wins a tie.
  BestSet best{.rm = -1};
  const Json* bestRow = nullptr;
  bool bestMarked = false;
  for (const auto& row : session) {
    if (!row.is_object()) continue;
    auto fields = set_fields::read(row);
    double rep = std::floor(fields.rep);
    if (rep <= 0) continue;
    // Whole steps from 0 to 3: a stored 0.5 becomes 0, and 4.7 becomes 3.
    double reserve = fields.rir > 0 ? std::min(std::floor(fields.rir), 3.0) : 0;
    double repEff = rep;
    // At least one repetition remains, so 2 repetitions with a reserve of 3 are estimated as 1.
    if (noRir && reserve > 0 && set_fields::isPlain(row, fields)) repEff = std::max(1.0, rep - reserve);
    double rm = oneRm(repEff, bodyPart + fields.weight);
    if (rm > best.rm) {
      bestRow = &row;
      bestMarked = fields.marked;
      best = {rep, repEff, fields.weight, bodyPart + fields.weight, reserve, false, false, rm};
    }
  }
  if (!bestRow) return std::nullopt;
  // The marks are looked up once, for the winning row; `bestRow` points into `session`, which
  // outlives this call.
  if (bestMarked) {
    best.dirty = progress_history::hasCheat(*bestRow);
    best.ds = progress_history::hasDropSet(*bestRow);
  }
  return best;
}

}  // namespace

double oneRm(double repetitions, double weight) { return finiteOr0(weight * (1 + repetitions / 30)); }

// The first positive number wins, top-level keys before the nested records, so a stored 0 falls
// through to the next place. 0 means no weight was found.
double getBodyWeight(const Json& cfg) {
  for (const char* key : {"body_weight", "BODY_WEIGHT"}) {
    if (double weight = util::record_fields::number(cfg, key); weight > 0) return weight;
  }
  for (const char* parent : {"user", "USER", "PROFILE", "USER_PROFILE"}) {
    if (double weight = util::record_fields::number(field(cfg, parent), "body_weight"); weight > 0) return weight;
  }
  return 0;
}

const Json& getProgress(const Json& cfg) {
  for (const char* key : {"progress", "PROGRESS"}) {
    if (const Json& history = field(cfg, key); history.is_object()) return history;
  }
  return emptyRecord();
}

std::optional<BestSet> bestSetFromSession(const Json& session, double bodyWeight, const Json& exercise, bool noRir) {
  return bestSet(session, bodyPartOf(exercise, bodyWeight), noRir);
}

// The body part is worked out once for all sessions. A session without a positive estimate is
// skipped but still counts as a position: estimates in sessions 1 and 3 give xs {1, 3}.
Series seriesForExercise(const std::string& name, const Json& progress, double bodyWeight, const Json& exerciseMap,
                         bool noRir) {
  Series series;
  double bodyPart = bodyPartOf(field(exerciseMap, name.c_str()), bodyWeight);
  const Json& sessions = progress_history::sessions(progress, name);
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    auto best = bestSet(sessions[i], bodyPart, noRir);
    if (best && best->rm > 0) {
      series.xs.push_back(static_cast<int>(i) + 1);
      series.ys.push_back(best->rm);
    }
  }
  return series;
}

Series applyDepth(const Series& series, const Json& depth) {
  double d = std::floor(util::lenient_number::readDouble(depth).value_or(0));
  std::size_t count = std::min(series.xs.size(), series.ys.size());
  // Compared as doubles before the cast below, so a huge depth returns the whole series instead of
  // overflowing the conversion.
  if (d <= 0 || d >= static_cast<double>(count)) return series;
  auto keep = static_cast<std::ptrdiff_t>(d);
  return {{series.xs.end() - keep, series.xs.end()}, {series.ys.end() - keep, series.ys.end()}};
}

// Has one value per point, which the drawing relies on. For 90, 96, 102 it gives 90, then 30 + 64
// = 94, then 15 + 32 + 51 = 98. The positions are ignored, so a gap between sessions does not
// change the weights.
std::optional<std::vector<double>> trendLine(const std::vector<int>&, const std::vector<double>& ys) {
  if (ys.size() < 2) return std::nullopt;
  // Weights 1, 2, 3 from the oldest point of the window; each term is divided first so that
  // large values cannot overflow the sum.
  std::vector<double> trend = {ys[0], ys[0] / 3 + ys[1] / 3 * 2};
  for (std::size_t i = 2; i < ys.size(); ++i) trend.push_back(ys[i - 2] / 6 + ys[i - 1] / 3 + ys[i] / 2);
  return trend;
}

// Change per session position, not per point: 100 at session 3 and 104 at session 5 give 2.
// Indexes out of range are clamped, and a reversed or empty span gives 0.
double segmentSlope(const std::vector<int>& xs, const std::vector<double>& ys, int from, int to) {
  int count = static_cast<int>(std::min(xs.size(), ys.size()));
  if (count == 0) return 0;
  int a = std::clamp(from, 1, count), b = std::clamp(to, 1, count);
  if (b <= a || xs[b - 1] == xs[a - 1]) return 0;
  return finiteOr0((ys[b - 1] - ys[a - 1]) / (xs[b - 1] - xs[a - 1]));
}

// A fall steeper than the threshold is a decline whatever the score. The remaining bounds are
// tested from the top down, so their order matters.
std::string_view fatigueKind(double score, double currentSlope, double threshold) {
  if (currentSlope < -threshold) return "decline";
  if (score >= 1.35) return "supercompensation";
  if (score >= 0.75) return "high_adaptation";
  if (score >= 0.25) return "slowing";
  if (score >= -0.1) return "plateau";
  return "decline";
}

// Makes one segment per pair of neighbouring points and judges its slope against up to two before
// it. For 100, 102, 104, 108 at sessions 1 to 4 the slopes are 2, 2, 4; the last has threshold
// 0.24, previous mean 2 and score 2, hence "supercompensation".
std::vector<FatigueSegment> buildFatigueSegments(const std::vector<int>& xs, const std::vector<double>& ys) {
  std::vector<FatigueSegment> segments;
  int count = static_cast<int>(std::min(xs.size(), ys.size()));
  if (count < 2) return segments;
  // slopes[j] belongs to the segment that ends at point j + 2.
  std::vector<double> slopes;
  for (int i = 2; i <= count; ++i) slopes.push_back(segmentSlope(xs, ys, i - 1, i));
  segments.reserve(slopes.size());
  for (std::size_t j = 0; j < slopes.size(); ++j) {
    double current = slopes[j];
    // The slopes of the two segments before, as far as they exist.
    std::size_t previousCount = std::min<std::size_t>(j, 2);
    const double* previous = slopes.data() + j - previousCount;
    // The lower middle of the sizes of the previous slopes and the current one.
    double middle = std::abs(current);
    if (previousCount == 1) middle = std::min(middle, std::abs(previous[0]));
    if (previousCount == 2) {
      double a = std::abs(previous[0]), b = std::abs(previous[1]);
      middle = std::max(std::min(a, b), std::min(std::max(a, b), middle));
    }
    // What counts as a real change grows with the value at the segment's end and with the usual
    // slope. An end value of 108 and a middle of 2 give max(0.05, 0.108, 0.24) = 0.24. The fixed
    // 0.05 also keeps the division by the threshold below away from zero.
    double threshold = std::max({0.05, 0.001 * std::max(1.0, std::abs(ys[j + 1])), 0.12 * middle});
    double rising = 0;
    int risingCount = 0;
    for (std::size_t k = 0; k < previousCount; ++k) {
      if (previous[k] > threshold) {
        rising += previous[k];
        ++risingCount;
      }
    }
    // Flat and falling predecessors are left out of the mean, so they cannot shrink the base that
    // a rise is compared with.
    double prevSlope = risingCount > 0 ? rising / risingCount : 0;
    // A slope up to the threshold scores as a fraction of it, a steeper one as a multiple of the
    // earlier rise. A rise with no earlier rise to compare with scores 1, which is
    // "high_adaptation".
    double score = current <= threshold ? current / threshold : prevSlope > threshold ? current / prevSlope : 1;
    score = finiteOr0(score);
    int end = static_cast<int>(j) + 2;
    segments.push_back({end - 1, end, fatigueKind(score, current, threshold), score, current, prevSlope});
  }
  return segments;
}

std::vector<std::string> progressNames(const GraphContext& context) {
  std::vector<std::string> names;
  for (const auto& [name, sessions] : getProgress(context.cfgObj).items()) {
    if (sessions.is_array() && !sessions.empty()) names.push_back(name);
  }
  sortByCaption(names, context.captions);
  return names;
}

// The plan keeps its own order; progress and the union are sorted by caption. Any other source
// text means the union, where `seen` lets a name in once.
std::vector<std::string> sourceNames(const GraphContext* context, const std::string& source) {
  if (!context) return {};
  if (source == "plan") return planNames(*context);
  if (source == "progress") return progressNames(*context);
  std::vector<std::string> names = planNames(*context);
  std::set<std::string> seen(names.begin(), names.end());
  for (auto& name : progressNames(*context)) {
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  sortByCaption(names, context->captions);
  return names;
}

std::vector<Option> exerciseItems(const GraphContext* context, const std::string& source) {
  std::vector<Option> items;
  for (const auto& name : sourceNames(context, source)) {
    items.push_back({name, context_model::exerciseOptionText(context->captions, name)});
  }
  return items;
}

// Only the remaining mode looks at the source: a lesson takes its names from the resolved rows,
// and a single exercise is returned as selected, even if it has no history.
std::vector<std::string> namesForMode(const GraphContext* context, const Selections& selections) {
  if (!context) return {};
  if (selections.detail == "lesson") {
    return context_model::rowNames(context_model::resolveRows(context->cfgObj, "lesson", selections.lesson, nullptr));
  }
  if (selections.detail == "exercise") {
    if (selections.exercise.empty()) return {};
    return {selections.exercise};
  }
  return sourceNames(context, selections.source);
}

Result prepare(const GraphContext* context, const Selections& selections) {
  Result result;
  if (!context) return result;
  const Json& progress = getProgress(context->cfgObj);
  result.bodyWeight = getBodyWeight(context->cfgObj);
  const Json& exerciseMap = field(context->effective, "EXERCISE_MAP");
  result.names = namesForMode(context, selections);
  for (const auto& name : result.names) {
    // The cut comes before the trend and phases, so both start afresh at the first point kept.
    Series series = applyDepth(seriesForExercise(name, progress, result.bodyWeight, exerciseMap, selections.noRir),
                               selections.depth);
    Card card{name, context_model::captionOf(context->captions, name), std::move(series.xs), std::move(series.ys)};
    card.trend = trendLine(card.xs, card.ys);
    if (card.trend) card.fatigue = buildFatigueSegments(card.xs, card.ys);
    result.cards.push_back(std::move(card));
  }
  return result;
}

}  // namespace zem::domains::training::graphs::one_rm::model
