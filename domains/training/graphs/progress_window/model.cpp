/*
 * Turns a user's training config into the figures behind the progress corridor. `prepare` reads
 * the policy, sorts the plan's exercises into push, pull and legs, and builds one list of percent
 * changes that the overall corridor and the cluster corridors both draw on. Each step of a
 * corridor is condensed into two percentiles and a mean, and the newest changes go into a snapshot
 * from which a cluster's recommendation follows. `policyForRecommendation` goes the other way,
 * from a chosen window back to stored fractions. Inside, limits are percentages, while the config
 * holds fractions, so 0.014 is read as 1.4.
 */
#include "domains/training/graphs/progress_window/model.hpp"

#include <algorithm>
#include <cmath>

#include "domains/training/graphs/one_rm/model.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::graphs::progress_window::model {

namespace {

using util::json_member::member;

constexpr double maxLimitPct = 50;
constexpr double defaultMin = 0.01, defaultMax = 0.03;

// Drops infinities and NaN as well as unreadable values, so that callers fall back instead of
// carrying a non-finite number into the rounding and clamping.
std::optional<double> numberOf(const Json& value) {
  auto number = util::lenient_number::readDouble(value);
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

// Keeps the `PolicyView` invariant: both values lie in 0..50 and the maximum is never below the
// minimum. A missing minimum counts as 0 and a missing maximum as the minimum. A reversed pair is
// not swapped, its maximum is raised: (4, 2) gives {4, 4} and (2, 60) gives {2, 50}.
Limits normalizePair(std::optional<double> a, std::optional<double> b) {
  auto clamped = [](double value) { return std::clamp(oneDecimal(value), 0.0, maxLimitPct); };
  double lo = a ? clamped(*a) : 0;
  double hi = b ? clamped(*b) : lo;
  return {lo, std::max(lo, hi)};
}

// One decimal of 100 × the stored fraction when it is above 0, else of 100 × the fallback.
double percentOf(const Json& stored, double fallback) {
  // A stored zero or negative number counts as not set. The fallback is taken without that test,
  // so a negative one is first caught by the clamp in `normalizePair`.
  auto value = numberOf(stored);
  return oneDecimal(100 * (value && *value > 0 ? *value : fallback));
}

// The result is still a fraction, because `percentOf` multiplies whichever value it picks by 100.
double fallbackOf(const Json& cfg, const char* key, double otherwise) {
  return numberOf(member(cfg, key)).value_or(otherwise);
}

// Each bound is looked up on its own: the cluster's key, then the common key, then the default. A
// cluster with only its maximum stored therefore still takes its minimum from the common policy.
Limits clusterLimits(const Json& cfg, const std::string& cluster) {
  double min = percentOf(member(cfg, "min_progress_" + cluster), fallbackOf(cfg, "min_progress", defaultMin));
  double max = percentOf(member(cfg, "max_progress_" + cluster), fallbackOf(cfg, "max_progress", defaultMax));
  return normalizePair(min, max);
}

// Mirrors `getLimits`: a name other than "push" or "pull" writes the legs pair. The two must
// agree, or a pair would be written to one cluster and read from another.
void setLimits(PolicyView& view, const std::string& cluster, Limits limits) {
  if (cluster == "push") std::tie(view.min_progress_push_view, view.max_progress_push_view) = std::pair(limits.min, limits.max);
  else if (cluster == "pull") std::tie(view.min_progress_pull_view, view.max_progress_pull_view) = std::pair(limits.min, limits.max);
  else std::tie(view.min_progress_legs_view, view.max_progress_legs_view) = std::pair(limits.min, limits.max);
}

// The common range is the envelope of the three clusters, so it must be recomputed after a
// cluster's pair changes. With 1..3, 0.5..2 and 1..4 it becomes 0.5..4.
void commonFromClusters(PolicyView& view) {
  view.min_progress_view = std::min({view.min_progress_pull_view, view.min_progress_push_view, view.min_progress_legs_view});
  view.max_progress_view = std::max({view.max_progress_pull_view, view.max_progress_push_view, view.max_progress_legs_view});
}

double meanOf(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// Picks the series for `names` in that order and skips names that are unknown or have no changes.
// `kept` receives a name for exactly those series that are returned, so both lists can be read
// with the same index.
std::vector<ExerciseSeries> withChanges(const std::vector<std::string>& names,
                                        const std::vector<std::pair<std::string, ExerciseSeries>>& all,
                                        std::vector<std::string>* kept = nullptr) {
  std::vector<ExerciseSeries> series;
  for (const auto& name : names) {
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.first == name; });
    // Empty series must go before `overallWindowSeries`, which takes its number of steps from the
    // second longest length: lengths 5 and 0 would give no steps at all.
    if (it == all.end() || it->second.ys.empty()) continue;
    series.push_back(it->second);
    if (kept) kept->push_back(name);
  }
  return series;
}

// The snapshot must hold values, since `low`, `high` and `mean` are dereferenced unchecked;
// `prepare` calls this only when `low` is set.
Recommendation recommendationFor(const Snapshot& snapshot, std::optional<double> trendMean, Limits limits) {
  Recommendation rec = recommendWindow(*snapshot.low, *snapshot.high, *snapshot.mean, trendMean, limits.min, limits.max);
  // Weak is tested before the cap, so a window of 0..6 is weak rather than active. Applying is
  // possible only in the last case, and there only if the window differs from the current limits.
  rec.negativeProgress = rec.recMinPct < 0.1 || rec.recMaxPct < 0.3;
  if (rec.negativeProgress) {
    rec.status = Status::weak;
  } else if (rec.recMinPct > SAFE_CAP_PCT || rec.recMaxPct > SAFE_CAP_PCT) {
    rec.status = Status::active;
  } else {
    rec.status = Status::expected;
    rec.canApply = !rec.unchanged;
  }
  return rec;
}

}  // namespace

// Halves go up, also below zero: 1.25 gives 1.3 and -0.25 gives -0.2.
double oneDecimal(double value) {
  double rounded = std::floor(10 * value + 0.5) / 10;
  return rounded == 0 ? 0 : rounded;
}

PolicyView readProfile(const Json& cfg) {
  PolicyView view;
  // This switch decides which keys count. When it is off, stored cluster limits are ignored and
  // the common pair is copied to the three clusters, so `getLimits` works the same in both modes.
  view.custom_type_progress = util::truthiness::isTrueOrOne(member(cfg, "custom_type_progress"));
  if (view.custom_type_progress) {
    for (const char* cluster : clusterKeys) setLimits(view, cluster, clusterLimits(cfg, cluster));
    commonFromClusters(view);
  } else {
    Limits common = normalizePair(percentOf(member(cfg, "min_progress"), defaultMin),
                                  percentOf(member(cfg, "max_progress"), defaultMax));
    view.min_progress_view = common.min;
    view.max_progress_view = common.max;
    for (const char* cluster : clusterKeys) setLimits(view, cluster, common);
  }
  view.freeze_progress = util::truthiness::isTrueOrOne(member(cfg, "freeze_progress"));
  view.freeze_progress_pull = util::truthiness::isTrueOrOne(member(cfg, "freeze_progress_pull"));
  view.freeze_progress_push = util::truthiness::isTrueOrOne(member(cfg, "freeze_progress_push"));
  view.freeze_progress_legs = util::truthiness::isTrueOrOne(member(cfg, "freeze_progress_legs"));
  return view;
}

Limits getLimits(const PolicyView& view, const std::string& cluster) {
  if (cluster == "push") return {view.min_progress_push_view, view.max_progress_push_view};
  if (cluster == "pull") return {view.min_progress_pull_view, view.max_progress_pull_view};
  return {view.min_progress_legs_view, view.max_progress_legs_view};
}

// Starts from the full current profile and replaces one cluster's pair, because the patch turns
// cluster limits on and the other two must keep what applied to them so far. With a common policy
// of 1..3, applying 0.5..1.9 to push stores 0.005 and 0.019 for push, 0.01 and 0.03 for pull and
// legs, and 0.005 and 0.03 as the common pair.
Json policyForRecommendation(const Json& cfg, const std::string& cluster, double minPct, double maxPct) {
  PolicyView view = readProfile(cfg);
  auto finite = [](double value) { return std::isfinite(value) ? std::optional(value) : std::nullopt; };
  setLimits(view, cluster, normalizePair(finite(minPct), finite(maxPct)));
  commonFromClusters(view);
  // Three decimals hold a one-decimal percentage exactly, so 1.4 % is stored as 0.014.
  auto fraction = [](double pct) { return util::decimal_rounding::jsonNumber(util::decimal_rounding::halfUp(oneDecimal(pct) / 100, 3)); };
  return Json{{"custom_type_progress", true},
              {"min_progress", fraction(view.min_progress_view)},
              {"max_progress", fraction(view.max_progress_view)},
              {"min_progress_pull", fraction(view.min_progress_pull_view)},
              {"max_progress_pull", fraction(view.max_progress_pull_view)},
              {"min_progress_push", fraction(view.min_progress_push_view)},
              {"max_progress_push", fraction(view.max_progress_push_view)},
              {"min_progress_legs", fraction(view.min_progress_legs_view)},
              {"max_progress_legs", fraction(view.max_progress_legs_view)}};
}

// Names without a text entry in the map, or with another kind, land in no cluster and so are
// missing from the overall corridor too. The order of `names` is kept within a cluster.
Clusters splitByPpl(const std::vector<std::string>& names, const Json& clusterMap) {
  Clusters clusters;
  for (const auto& name : names) {
    const Json& kind = member(clusterMap, name);
    if (!kind.is_string()) continue;
    const auto& text = kind.get_ref<const std::string&>();
    if (text == "push") clusters.push.push_back(name);
    else if (text == "pull") clusters.pull.push_back(name);
    else if (text == "legs") clusters.legs.push_back(name);
  }
  return clusters;
}

// A change needs two values, so shorter input gives an empty series. Older changes are cut from
// the front: with 15 changes `first` is 3, and the 12 that remain are renumbered 1 to 12.
ExerciseSeries percentSeriesFrom1Rm(const std::vector<int>&, const std::vector<double>& values) {
  if (values.size() < 2) return {};
  ExerciseSeries series;
  auto changes = power::model::pctSeriesFrom1pm(values);
  std::size_t first = changes.size() > MAX_POINTS ? changes.size() - MAX_POINTS : 0;
  series.ys.assign(changes.begin() + static_cast<std::ptrdiff_t>(first), changes.end());
  for (std::size_t i = 0; i < series.ys.size(); ++i) series.xs.push_back(static_cast<int>(i) + 1);
  return series;
}

// The more values there are, the further out the percentiles lie: 9 values use 20 and 80, 10 and
// 20 values use 15 and 85, and 21 use 10 and 90.
std::pair<double, double> pickQuantilesByN(std::size_t n) {
  if (n < 10) return {20, 80};
  if (n <= 20) return {15, 85};
  return {10, 90};
}

// Interpolates linearly between neighbours in sorted order. For {1, 2, 4} and p = 20, r is 0.4, so
// the result is 1 × 0.6 + 2 × 0.4 = 1.4. The list is taken by value because it is changed and
// sorted here.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  for (double& value : values) {
    // NaN has no place in an ordering, and sorting with it would be undefined behaviour.
    if (!std::isfinite(value)) value = 0;
  }
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 1) return values[0];
  double r = static_cast<double>(n - 1) * p / 100;
  auto k = static_cast<std::size_t>(std::floor(r));  // 0-based here
  double f = r - std::floor(r);
  // At p = 100 k is already the last index, and the `std::min` keeps the upper neighbour inside
  // the list.
  return values[k] * (1 - f) + values[std::min(k + 1, n - 1)] * f;
}

// Lines the series up at their newest change, not at their first, so the last step covers each
// non-empty series and earlier steps cover fewer.
WindowSeries overallWindowSeries(const std::vector<ExerciseSeries>& series) {
  WindowSeries window;
  if (series.empty()) return window;
  std::vector<std::size_t> lengths;
  for (const auto& one : series) lengths.push_back(one.ys.size());
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  // The second longest length ends the corridor where at least two series still reach; a lone
  // series is used in full. Lengths 5, 3 and 2 give three steps, the first with two values and the
  // last with three.
  const std::size_t steps = lengths.size() >= 2 ? lengths[1] : lengths[0];
  for (std::size_t i = 1; i <= steps; ++i) {
    const std::size_t fromEnd = steps - i + 1;
    std::vector<double> values;
    for (const auto& one : series) {
      if (one.ys.size() >= fromEnd) values.push_back(one.ys[one.ys.size() - fromEnd]);
    }
    window.xs.push_back(static_cast<int>(i));
    if (values.empty()) {
      window.ylo.push_back(0);
      window.yhi.push_back(0);
      window.ymean.push_back(0);
      window.meta.push_back({});
      continue;
    }
    auto [ql, qh] = pickQuantilesByN(values.size());
    window.ylo.push_back(percentile(values, ql));
    window.yhi.push_back(percentile(values, qh));
    window.ymean.push_back(meanOf(values));
    window.meta.push_back({ql, qh, static_cast<int>(values.size())});
  }
  return window;
}

// `low`, `high` and `mean` are set together or not at all, so testing `low` is enough to tell
// whether there is data.
Snapshot snapshotStats(const std::vector<ExerciseSeries>& series) {
  std::vector<double> latest;
  for (const auto& one : series) {
    if (!one.ys.empty()) latest.push_back(one.ys.back());
  }
  Snapshot snapshot;
  if (latest.empty()) return snapshot;
  std::tie(snapshot.ql, snapshot.qh) = pickQuantilesByN(latest.size());
  snapshot.low = percentile(latest, snapshot.ql);
  snapshot.high = percentile(latest, snapshot.qh);
  snapshot.mean = meanOf(latest);
  snapshot.n = static_cast<int>(latest.size());
  return snapshot;
}

std::optional<double> lastKMeanPoints(const std::vector<double>& values, double k) {
  if (values.empty()) return std::nullopt;
  const double wanted = std::isfinite(k) ? std::max(1.0, std::floor(k)) : 3;
  const std::size_t take = std::min(values.size(), static_cast<std::size_t>(wanted));
  return meanOf({values.end() - static_cast<std::ptrdiff_t>(take), values.end()});
}

bool sameWindow(double min, double max, std::optional<double> currentMin, std::optional<double> currentMax) {
  if (!currentMin || !currentMax) return false;
  // Both sides go through the same rounding, so comparing doubles for equality is sound here: 1.42
  // and 1.38 both become 1.4 and match.
  return oneDecimal(min) == oneDecimal(*currentMin) && oneDecimal(max) == oneDecimal(*currentMax);
}

// Blends the newest mean with the trend and keeps the window near that centre. With low 0.5, high
// 3, mean 2 and trend 1 the centre is 1.65; the minimum is min(0.5, 1.4025) = 0.5 and the maximum
// min(3, 1.8975), shown as 1.9.
Recommendation recommendWindow(double low, double high, double mean, std::optional<double> trendMean,
                               std::optional<double> currentMin, std::optional<double> currentMax) {
  const double centre = trendMean ? 0.65 * mean + 0.35 * *trendMean : mean;
  double recMin = std::min(low, 0.85 * centre);
  // A negative centre turns the factors round: at -1 they give -0.85 and -1.15. The outer
  // `std::max` then keeps the maximum from falling below the minimum.
  double recMax = std::max(recMin, std::min(high, 1.15 * centre));
  Recommendation rec;
  rec.recMinPct = oneDecimal(recMin);
  rec.recMaxPct = oneDecimal(recMax);
  rec.targetMin = currentMin;
  rec.targetMax = currentMax;
  rec.unchanged = sameWindow(rec.recMinPct, rec.recMaxPct, currentMin, currentMax);
  rec.canAdvise = rec.recMinPct <= SAFE_CAP_PCT && rec.recMaxPct <= SAFE_CAP_PCT;
  return rec;
}

Result prepare(const GraphContext* context) {
  // Without a context the profile comes from an empty config, which means limits of 1..3 %, and
  // there are no corridors.
  Result result;
  if (!context) {
    result.profile = readProfile(Json::object());
    return result;
  }
  const Json& cfg = context->cfgObj;
  const Json& progress = one_rm::model::getProgress(cfg);
  const double bodyWeight = one_rm::model::getBodyWeight(cfg);
  const Json& exerciseMap = member(context->effective, "EXERCISE_MAP");
  result.profile = readProfile(cfg);

  const auto planNames = context_model::rowNames(context_model::activePlanRows(cfg));
  const Clusters clusters = splitByPpl(planNames, member(context->effective, "PULL_PUSH_LEGS"));
  std::vector<std::pair<std::string, ExerciseSeries>> all;
  std::vector<std::string> overallNames;
  for (const auto* list : {&clusters.push, &clusters.pull, &clusters.legs}) {
    for (const auto& name : *list) {
      // An exercise listed more than once enters the overall corridor once, so it does not weigh
      // double there, and its series is computed a single time.
      if (std::find(overallNames.begin(), overallNames.end(), name) != overallNames.end()) continue;
      overallNames.push_back(name);
      auto values = one_rm::model::seriesForExercise(name, progress, bodyWeight, exerciseMap, false);
      all.emplace_back(name, percentSeriesFrom1Rm(values.xs, values.ys));
    }
  }

  const auto overallSeries = withChanges(overallNames, all);
  auto window = overallWindowSeries(overallSeries);
  result.overall = {window.xs, window.ylo, window.yhi, window.ymean, snapshotStats(overallSeries),
                    lastKMeanPoints(window.ymean, 3)};

  for (const char* key : clusterKeys) {
    const auto& names = key == std::string("push") ? clusters.push : key == std::string("pull") ? clusters.pull : clusters.legs;
    ClusterWindow cluster;
    cluster.key = key;
    cluster.names = names;
    cluster.count = static_cast<int>(names.size());
    const Limits limits = getLimits(result.profile, key);
    cluster.minLine = limits.min;
    cluster.maxLine = limits.max;
    // `kept[i]` names `series[i]`; the loop over the exercises below relies on this.
    std::vector<std::string> kept;
    const auto series = withChanges(names, all, &kept);
    auto clusterWindow = overallWindowSeries(series);
    cluster.xs = std::move(clusterWindow.xs);
    cluster.ylo = std::move(clusterWindow.ylo);
    cluster.yhi = std::move(clusterWindow.yhi);
    cluster.ymean = std::move(clusterWindow.ymean);
    cluster.snapshot = snapshotStats(series);
    cluster.trendMean = lastKMeanPoints(cluster.ymean, 3);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      cluster.exercises.push_back(
          {kept[i], context_model::captionOf(context->captions, kept[i]), series[i].xs, series[i].ys});
    }
    // Has to follow the snapshot and the trend mean, which it reads. A cluster without changes
    // gets no recommendation, and the page then leaves out that card.
    if (cluster.snapshot.low) cluster.recommendation = recommendationFor(cluster.snapshot, cluster.trendMean, limits);
    result.clusters.push_back(std::move(cluster));
  }
  return result;
}

}  // namespace zem::domains::training::graphs::progress_window::model
