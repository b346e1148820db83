#pragma once
// The repetition wave chart: per exercise of the active plan, one value in repetitions per
// session (the first set, the best set, or the mean of the sets near the best) against the
// exercise's target range, and on request an aggregate: the mean percentage of the range
// centre over all exercises, aligned at their newest sessions. The estimate, depth cut and
// readers are the 1RM model's. Pure: no state, no I/O, nothing raised.
#include <optional>
#include <string>
#include <vector>

#include "domains/training/graphs/context_model.hpp"
#include "domains/training/graphs/one_rm/model.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::graphs::wave::model {

using context_model::GraphContext;
using context_model::Option;
using one_rm::model::applyDepth;
using one_rm::model::Series;

inline constexpr const char* CALC_ORDER_FIRST = "first";
inline constexpr const char* CALC_ORDER_BEST = "best";
inline constexpr const char* CALC_ORDER_AVG80 = "avg80";

// What the graphs controller holds for the wave page.
struct Selections {
  std::string detail = "all";  // "lesson", "exercise", else all
  std::string lesson = "0";    // 0-based workout index
  std::string exercise;
  std::string depth = "0";                 // 0 = whole history, else the last n points
  std::string order = CALC_ORDER_FIRST;    // "first", "avg80", else best
  bool showTotal = false;                  // the aggregate, unless one exercise is shown
  bool operator==(const Selections&) const = default;
};

struct Range {
  double min = 0, max = 0, mid = 0;
};

struct Entry {
  bool isTotal = false;
  std::string name, caption, subtitle;
  std::vector<int> xs;
  std::vector<double> ys;
  std::optional<double> rmin, rmax, rmid;
};

struct Result {
  std::vector<Entry> entries;  // the aggregate first when there is one
  std::vector<std::string> names;
  double bodyWeight = 0;
};

// The record's `reps` when it holds two numbers first; none otherwise.
std::optional<Range> rangeForExercise(const Json& exercise);
// Repetitions done: the stored ones less the reserve (0..4) unless a cheat or drop set.
double repActualForSet(const Json& set);
// Repetitions the set's strength is estimated over: the stored ones plus the reserve.
double repEffForSet(const Json& set);
double effectiveWeightForSet(const Json& set, double bodyWeight, bool ownWeight, bool halfBody);
double rmForSet(const Json& set, double bodyWeight, bool ownWeight, bool halfBody);
double sessionValueReps(const Json& session, double bodyWeight, const Json& exercise, const std::string& order = CALC_ORDER_FIRST);
Series seriesForExercise(const std::string& name, const Json& progress, double bodyWeight, const Json& exerciseMap,
                         const std::string& order);
// Positions 1..L and the mean per position of the lists aligned at their last elements;
// elements that are not finite take no part.
Series alignedMeanPercent(const std::vector<std::vector<double>>& lists);
std::vector<std::string> namesForMode(const GraphContext* context, const Selections& selections);
std::vector<Option> exerciseItems(const GraphContext* context);
Result prepare(const GraphContext* context, const Selections& selections);

}  // namespace zem::domains::training::graphs::wave::model
