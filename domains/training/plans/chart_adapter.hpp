#pragma once
// Plan lessons as the plans API carries them, with the plans catalogue, turned into the numbers of
// the muscle-load charts. Replies are outside input: a lesson, row or entry of an unexpected type
// is skipped, never an error.
#include <cstddef>
#include <vector>

#include "domains/training/muscle_charts/group_model.hpp"
#include "domains/training/muscle_charts/muscle_model.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::plans::chart_adapter {

using muscle_charts::group_model::ChartRow;

struct PlanChart {
  std::size_t rowCount = 0;
  std::vector<ChartRow> rows;
  muscle_charts::group_model::GroupModel group;
  muscle_charts::muscle_model::MuscleModel muscle;
};

// The rows that carry load: a name (`key`, else `name`) and sets (`sets`, else `iters`) above 0,
// clamped to 6.
std::vector<ChartRow> rowsFromLessons(const Json& lessons);
// Whether one row carries load: all a height asks, without the rows.
bool hasChartRows(const Json& lessons);
// The catalogue entries (see `prepare`) that `rows` name, in catalogue order: all of the catalogue
// a chart reads.
Json chartedEntries(const std::vector<ChartRow>& rows, const Json& exercises);

// exercises: catalogue entries with `key` (else `name`), `group_vector` and `muscles`
// ({`index`, `value`}); muscleGroups: {`caption` or `name`, `count`}; muscles: {`caption` or `name`}.
PlanChart prepare(const Json& lessons, const Json& exercises, const Json& muscleGroups, const Json& muscles);
PlanChart prepare(std::vector<ChartRow> rows, const Json& chartedEntries, const Json& muscleGroups, const Json& muscles);

}  // namespace zem::domains::training::plans::chart_adapter
