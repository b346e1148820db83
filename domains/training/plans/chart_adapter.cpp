#include "domains/training/plans/chart_adapter.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "domains/training/week/record_fields.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::chart_adapter {

namespace {

using muscle_charts::group_model::number;
using week::record_fields::field;
using week::record_fields::list;

// The member, else the fallback member, of a record; null when it has neither.
const Json& memberOr(const Json& record, const char* key, const char* fallback) {
  const Json& value = field(record, key);
  return value.is_null() ? field(record, fallback) : value;
}

std::string firstText(const Json& record, const char* key, const char* fallback) {
  return util::text_form::of(memberOr(record, key, fallback));
}

std::vector<std::string> captions(const Json& list) {
  std::vector<std::string> labels;
  if (!list.is_array()) return labels;
  for (const Json& entry : list) labels.push_back(firstText(entry, "caption", "name"));
  return labels;
}

}  // namespace

std::vector<ChartRow> rowsFromLessons(const Json& lessons) {
  std::vector<ChartRow> rows;
  if (!lessons.is_array()) return rows;
  for (std::size_t lesson = 0; lesson < lessons.size(); ++lesson) {
    if (!lessons[lesson].is_array()) continue;
    for (const Json& row : lessons[lesson]) {
      if (!row.is_object()) continue;
      std::string name = firstText(row, "key", "name");
      double sets = std::clamp(number(memberOr(row, "sets", "iters")), 0.0, muscle_charts::group_model::maxSetsPerRow);
      if (name.empty() || sets <= 0) continue;
      rows.push_back({static_cast<int>(lesson), std::move(name), sets});
    }
  }
  return rows;
}

PlanChart prepare(const Json& lessons, const Json& exercises, const Json& muscleGroups, const Json& muscles) {
  PlanChart chart;
  chart.rows = rowsFromLessons(lessons);
  chart.rowCount = chart.rows.size();

  std::vector<std::string> groupLabels = captions(muscleGroups);
  Json groupCounts = Json::array(), groupTypes = Json::array();
  if (muscleGroups.is_array()) {
    for (const Json& group : muscleGroups) {
      groupCounts.push_back(std::max(0.0, number(field(group, "count"))));
    }
  }
  for (const std::string& label : groupLabels) groupTypes.push_back(label);
  std::vector<std::string> muscleLabels = captions(muscles);
  const auto muscleCount = static_cast<double>(muscleLabels.size());

  // Only the exercises the rows name are charted: the catalogue holds hundreds.
  std::unordered_set<std::string> charted;
  for (const ChartRow& row : chart.rows) charted.insert(row.name);
  Json groupVectors = Json::object(), muscleVectors = Json::object();
  if (exercises.is_array()) {
    for (const Json& entry : exercises) {
      std::string key = firstText(entry, "key", "name");
      if (key.empty() || !charted.count(key)) continue;
      Json groupVector = Json::array();
      for (const Json& share : list(entry, "group_vector")) groupVector.push_back(number(share));
      Json muscleVector = Json::array();
      for (std::size_t i = 0; i < muscleLabels.size(); ++i) muscleVector.push_back(0.0);
      for (const Json& muscle : list(entry, "muscles")) {
        auto index = util::lenient_number::readDouble(field(muscle, "index"));
        if (!index || !std::isfinite(*index)) continue;
        double slot = std::floor(*index);
        if (slot < 0 || slot >= muscleCount) continue;
        muscleVector[static_cast<std::size_t>(slot)] = number(field(muscle, "value"));
      }
      groupVectors[key] = std::move(groupVector);
      muscleVectors[key] = std::move(muscleVector);
    }
  }
  chart.group = muscle_charts::group_model::prepare(chart.rows, groupLabels, groupVectors);
  chart.muscle =
      muscle_charts::muscle_model::prepare(chart.rows, muscleLabels, muscleVectors, groupCounts, groupTypes);
  return chart;
}

}  // namespace zem::domains::training::plans::chart_adapter
