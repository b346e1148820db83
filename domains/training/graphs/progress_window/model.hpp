#pragma once
// The progress corridor of the active plan: how the estimated 1RM of each exercise changed from
// session to session, gathered per step into a low and a high percentile and a mean, for the
// whole plan and for its push, pull and legs clusters. Each cluster gets a recommended window
// for the next period, set against the user's progress policy, and the policy record that
// applying it stores. Pure: no state, no requests, no texts; malformed config values fall back.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domains/training/graphs/context_model.hpp"
#include "domains/training/graphs/power/model.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::graphs::progress_window::model {

using context_model::GraphContext;
using power::model::sma;

inline constexpr std::size_t MAX_POINTS = 12;  // percent changes kept per exercise, the latest
inline constexpr double SAFE_CAP_PCT = 5;       // percent; a recommended bound above it is not applied
inline constexpr std::array<const char*, 3> clusterKeys{"push", "pull", "legs"};

// The stored policy in percent, one decimal, 0..50, each maximum at least its minimum.
struct PolicyView {
  bool custom_type_progress = false;
  bool freeze_progress = false, freeze_progress_pull = false, freeze_progress_push = false,
       freeze_progress_legs = false;
  double min_progress_view = 1, max_progress_view = 3;
  double min_progress_pull_view = 1, max_progress_pull_view = 3;
  double min_progress_push_view = 1, max_progress_push_view = 3;
  double min_progress_legs_view = 1, max_progress_legs_view = 3;
};

struct Limits {
  double min = 0, max = 0;
};

// Percent changes of one exercise, `xs` numbering them 1..n.
struct ExerciseSeries {
  std::vector<int> xs;
  std::vector<double> ys;
};

struct StepMeta {
  double ql = 0, qh = 0;
  int n = 0;
};

struct WindowSeries {
  std::vector<int> xs;
  std::vector<double> ylo, yhi, ymean;
  std::vector<StepMeta> meta;
};

// The latest change of every exercise; `low`, `high` and `mean` absent when there is none.
struct Snapshot {
  std::optional<double> low, high, mean;
  int n = 0;
  double ql = 0, qh = 0;
};

// What a recommendation says: progress too small (weak), a window beyond the safe cap (active),
// or one within it (expected).
enum class Status { weak, active, expected };

struct Recommendation {
  double recMinPct = 0, recMaxPct = 0;
  std::optional<double> targetMin, targetMax;  // the cluster's current limits
  bool unchanged = false;
  bool canAdvise = false;  // both bounds within the safe cap
  bool negativeProgress = false;
  Status status = Status::expected;
  bool canApply = false;
};

struct ExerciseChart {
  std::string name, caption;
  std::vector<int> xs;
  std::vector<double> ys;
};

struct ClusterWindow {
  std::string key;
  std::vector<std::string> names;  // the cluster's plan exercises, with or without history
  int count = 0;
  double minLine = 0, maxLine = 0;
  std::vector<int> xs;
  std::vector<double> ylo, yhi, ymean;
  Snapshot snapshot;
  std::optional<double> trendMean;
  std::vector<ExerciseChart> exercises;
  std::optional<Recommendation> recommendation;
};

struct Overall {
  std::vector<int> xs;
  std::vector<double> ylo, yhi, ymean;
  Snapshot last;
  std::optional<double> trendMean;
};

struct Result {
  PolicyView profile;
  Overall overall;
  std::vector<ClusterWindow> clusters;  // push, pull, legs; none without a context
};

struct Clusters {
  std::vector<std::string> push, pull, legs;
};

// ⌊10x + 0.5⌋ / 10, never -0.
double oneDecimal(double value);

Result prepare(const GraphContext* context);
PolicyView readProfile(const Json& cfg);
// The patch of the stored config's progress policy keys (fractions), freeze flags left out.
Json policyForRecommendation(const Json& cfg, const std::string& cluster, double minPct, double maxPct);
// "push" and "pull" name their own limits, anything else the legs limits.
Limits getLimits(const PolicyView& view, const std::string& cluster);
Clusters splitByPpl(const std::vector<std::string>& names, const Json& clusterMap);
ExerciseSeries percentSeriesFrom1Rm(const std::vector<int>& positions, const std::vector<double>& values);
WindowSeries overallWindowSeries(const std::vector<ExerciseSeries>& series);
Snapshot snapshotStats(const std::vector<ExerciseSeries>& series);
// Without `negativeProgress` and `canApply`; its `status` is left expected.
Recommendation recommendWindow(double low, double high, double mean, std::optional<double> trendMean,
                               std::optional<double> currentMin, std::optional<double> currentMax);
bool sameWindow(double min, double max, std::optional<double> currentMin, std::optional<double> currentMax);
double percentile(std::vector<double> values, double p);
std::pair<double, double> pickQuantilesByN(std::size_t n);
// A k that is not finite counts as 3; none for an empty list.
std::optional<double> lastKMeanPoints(const std::vector<double>& values, double k);

}  // namespace zem::domains::training::graphs::progress_window::model
