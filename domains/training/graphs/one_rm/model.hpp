#pragma once
// The one-repetition-maximum chart: per exercise, the estimated 1RM (Epley) of every session's
// best set, a weighted trend over it and how each step of it stands (supercompensation down to
// decline). Also the readers of the progress history and the body weight, the estimate and the
// depth cut that the wave and progress-window models share. Pure: no state, no I/O, nothing
// raised; an estimate that is not finite counts as none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domains/training/graphs/context_model.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::graphs::one_rm::model {

using context_model::GraphContext;
using context_model::Option;

// What the graphs controller holds for the 1RM page.
struct Selections {
  std::string source = "plan";  // "plan", "progress", else the union
  std::string detail = "all";   // "lesson", "exercise", else all
  std::string lesson = "0";     // 0-based workout index
  std::string exercise;
  std::string depth = "0";  // 0 = whole history, else the last n points
  bool noRir = false;       // take the reserve off the stored repetitions
  bool operator==(const Selections&) const = default;
};

struct BestSet {
  double rep = 0;     // stored repetitions, floored
  double repEff = 0;  // repetitions the estimate is made of
  double weight = 0;
  double effectiveWeight = 0;  // with the body-weight part
  double rir = 0;              // 0..3
  bool dirty = false;
  bool ds = false;
  double rm = 0;
};

// Parallel lists: 1-based session positions (a session without a best set leaves a gap) and values.
struct Series {
  std::vector<int> xs;
  std::vector<double> ys;
};

struct FatigueSegment {
  int i0 = 0, i1 = 0;  // 1-based indexes into the card's points
  std::string_view kind;  // "supercompensation", "high_adaptation", "slowing", "plateau", "decline"
  double score = 0, currSlope = 0, prevSlope = 0;
};

struct Card {
  std::string name, caption;
  std::vector<int> xs;
  std::vector<double> ys;
  std::optional<std::vector<double>> trend;  // none below two points
  std::vector<FatigueSegment> fatigue;
};

struct Result {
  std::vector<Card> cards;  // one per name, also without data
  std::vector<std::string> names;
  double bodyWeight = 0;
};

// Epley: weight × (1 + repetitions / 30); 0 when that is not finite.
double oneRm(double repetitions, double weight);
double getBodyWeight(const Json& cfg);
// `progress`, else `PROGRESS`, when a record; else an empty record.
const Json& getProgress(const Json& cfg);
std::optional<BestSet> bestSetFromSession(const Json& session, double bodyWeight, const Json& exercise, bool noRir);
Series seriesForExercise(const std::string& name, const Json& progress, double bodyWeight, const Json& exerciseMap,
                         bool noRir);
// The last `depth` points (read as a number, floored) when fewer than all; else a copy.
Series applyDepth(const Series& series, const Json& depth);
std::optional<std::vector<double>> trendLine(const std::vector<int>& xs, const std::vector<double>& ys);
// Indexes are 1-based; 0 when the slope is undefined.
double segmentSlope(const std::vector<int>& xs, const std::vector<double>& ys, int from, int to);
std::string_view fatigueKind(double score, double currentSlope, double threshold);
std::vector<FatigueSegment> buildFatigueSegments(const std::vector<int>& xs, const std::vector<double>& ys);

std::vector<std::string> progressNames(const GraphContext& context);
std::vector<std::string> sourceNames(const GraphContext* context, const std::string& source);
std::vector<Option> exerciseItems(const GraphContext* context, const std::string& source);
std::vector<std::string> namesForMode(const GraphContext* context, const Selections& selections);
Result prepare(const GraphContext* context, const Selections& selections);

}  // namespace zem::domains::training::graphs::one_rm::model
