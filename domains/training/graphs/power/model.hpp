#pragma once
// The productive tension index: one series combining how fast the estimated 1RM of the active
// plan's exercises grows, how widely their gains spread and how large a share of them declines,
// with the series it is built from and a level for its latest value. It keeps its own best-set
// rules (any present flag counts, the stored repetitions are used as they stand); only the
// estimate and the body-weight reader are the 1RM model's. Pure: no state, no I/O, no texts.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domains/training/graphs/context_model.hpp"
#include "domains/training/graphs/one_rm/model.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::graphs::power::model {

using context_model::GraphContext;
using one_rm::model::getBodyWeight;
using one_rm::model::oneRm;

struct Constants {
  int MAX_POINTS = 12;      // percent changes kept per exercise, the latest
  int SMA_GROWTH = 3;       // window of the mean smoothing the median into the growth line
  int SMA_INDEX = 2;        // window of the mean smoothing the raw index
  double K_VOL = 0.45;      // weight of the diversity term
  double VOL_REF = 5;       // percentage points of spread worth one unit of diversity
  double G_REF = 1;         // percent of growth at which the growth factor saturates
  double P_NEG_P0 = 0.35;   // decline share up to which no penalty applies
  double P_NEG_SPAN = 0.25; // width of the decline-share ramp
  double EPS_ZERO = 0.05;   // percent: below −EPS_ZERO a decline, up to EPS_ZERO no growth bonus
  double ZONE_LOW = 0.5;
  double ZONE_OK = 1.5;
  double ZONE_HIGH = 3;
};
inline constexpr Constants constants{};

// Error codes of `prepare`, in the order they are checked.
inline constexpr const char* noPlanExercisesCode = "no_plan_exercises";
inline constexpr const char* noExercisesWithDataCode = "no_exercises_with_data";
inline constexpr const char* no1rmDataCode = "no_1rm_data";
inline constexpr const char* insufficientCode = "insufficient";
inline constexpr const char* computeCode = "compute";

struct BestSet {
  double rep = 0, weight = 0, effectiveWeight = 0, rm = 0;
};

// (exercise name, percent change)
using Contribution = std::pair<std::string, double>;

struct Aligned {
  std::vector<int> xs;
  std::vector<double> q25, q50, q75, pNeg;
  std::vector<int> counts;
  std::vector<std::vector<Contribution>> contributors;
};

struct IndexLines {
  std::vector<double> gLine, vLine, siLine;
};

// On failure only `error` is set.
struct Result : Aligned, IndexLines {
  std::string error;
  std::vector<double> gNorm, vNorm;
  int exerciseCount = 0;
  double current = 0, currentGrowth = 0, currentDiversity = 0, currentDeclines = 0;
  std::string level;
};

Result prepare(const GraphContext& context);
std::optional<BestSet> bestSetFromSession(const Json& session, double bodyWeight, const Json& exercise);
std::vector<double> seriesForExercise(const std::string& name, const Json& progress, double bodyWeight,
                                      const Json& exerciseMap);
std::vector<double> pctSeriesFrom1pm(const std::vector<double>& values);
std::map<std::string, double> buildExerciseWeights(const std::vector<std::string>& names, const Json& groupTypes,
                                                   const Json& coefficients);
// Entries are (value, weight).
double weightedPercentile(const std::vector<std::pair<double, double>>& entries, double p);
std::vector<double> sma(const std::vector<double>& values, int window);
std::optional<Aligned> overallSeries(const std::map<std::string, std::vector<double>>& changes, int maxPoints,
                                     const std::map<std::string, double>& weights);
std::optional<IndexLines> computePowerIndex(const std::vector<double>& q25, const std::vector<double>& q50,
                                            const std::vector<double>& q75, const std::vector<double>& pNeg);
// "low", "ok", "high" or "very_high".
std::string levelBySi(double value);

}  // namespace zem::domains::training::graphs::power::model
