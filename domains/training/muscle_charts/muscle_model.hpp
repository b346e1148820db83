#pragma once
// Per-muscle load: the group model over the muscles, plus how many muscles each group has so the
// muscle chart can head its bars by group, and the cut of the chart in two for narrow screens.
#include <vector>

#include "domains/training/muscle_charts/group_model.hpp"

namespace zem::domains::training::muscle_charts::muscle_model {

using group_model::ChartRow;

struct MuscleModel : group_model::GroupModel {
  std::vector<double> groupCounts;      // muscles per group, groups in order
  std::vector<std::string> groupTypes;  // the groups' captions
};

// groupCounts and groupTypes are lists; an entry that is no number counts 0, a missing caption is "".
MuscleModel prepare(const std::vector<ChartRow>& rows, const std::vector<std::string>& labels, const Json& vectors,
                    const Json& groupCounts, const Json& groupTypes);

// Muscles from..to and groups groupFrom..groupTo, 1-based and inclusive; the slice's own totals,
// scale and efficiency, the whole model's sets, no systematicity.
MuscleModel slice(const MuscleModel& model, std::size_t from, std::size_t to, std::size_t groupFrom,
                  std::size_t groupTo);

// The model alone, or its muscles of the first four groups and the rest.
std::vector<MuscleModel> portraitParts(const MuscleModel& model);

}  // namespace zem::domains::training::muscle_charts::muscle_model
