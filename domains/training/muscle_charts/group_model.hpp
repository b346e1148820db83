#pragma once
// Muscle-group load of a training plan: the sets of each exercise spread over the muscle groups by
// the exercise's load vector, each contribution split into an effective part (what builds) and a
// fatigue part (what only tires). The plans page, the smart plan and the load charts draw these
// numbers. Pure: arguments are only read, every number through one rule (`number`).
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::domains::training::muscle_charts::group_model {

inline constexpr double maxSetsPerRow = 6;

// One exercise of the plan as the charts count it.
struct ChartRow {
  int lessonIndex = 0;  // 0-based lesson of the plan
  std::string name;     // the exercise key
  double iters = 0;     // its sets
  bool operator==(const ChartRow&) const = default;
};

struct Split {
  double effective = 0;
  double fatigue = 0;
};

struct GroupModel {
  std::vector<std::string> labels;
  std::vector<double> effective, fatigue;  // one per label
  double totalSets = 0;                    // rows without a vector count too
  double totalEffective = 0, totalFatigue = 0;
  std::optional<double> systematicity;  // none on a slice
  double efficiency = 0;
  double maxY = 1;
};

// A number or a numeric text; anything else, NaN and infinity are 0.
double number(const Json& value);

Split splitEffectiveTail(const Json& value);

// vectors: exercise name -> list of shares, one per label in label order; a missing or non-record
// value counts as no vectors.
GroupModel prepare(const std::vector<ChartRow>& rows, const std::vector<std::string>& labels, const Json& vectors);

// The totals, efficiency and scale of the bars as they stand.
void sumUp(GroupModel& model);

}  // namespace zem::domains::training::muscle_charts::group_model
