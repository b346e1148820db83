/*
 * Reads loosely typed lesson and catalogue records, keeps the rows that carry load, and feeds them
 * with per-exercise share vectors to the two chart models. Rows are filtered first, then the
 * catalogue is narrowed to the exercises those rows name, and the vectors are built from that
 * narrowed list. Rows and vectors meet by the same text, the key or else the name, while muscles
 * and groups meet by position, so labels, counts and vectors must keep the order of their lists.
 */
#include "domains/training/plans/chart_adapter.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::chart_adapter {

namespace {

using muscle_charts::group_model::number;
using util::record_fields::field;
using util::record_fields::list;

// The member, else the fallback member, of a record; null when it has neither.
const Json& memberOr(const Json& record, const char* key, const char* fallback) {
  // A null member counts as absent, but 0 does not: sets null with iters 3 gives 3, while sets 0
  // with iters 3 gives 0.
  const Json& value = field(record, key);
  return value.is_null() ? field(record, fallback) : value;
}

std::string firstText(const Json& record, const char* key, const char* fallback) {
  return util::text_form::of(memberOr(record, key, fallback));
}

std::vector<std::string> captions(const Json& list) {
  std::vector<std::string> labels;
  if (!list.is_array()) return labels;
  // An entry without a caption still takes its place, because a label's position is the index the
  // muscles refer to.
  for (const Json& entry : list) labels.push_back(firstText(entry, "caption", "name"));
  return labels;
}

// The row as the charts count it, when it carries load.
std::optional<ChartRow> chartRow(std::size_t lesson, const Json& row) {
  if (!row.is_object()) return std::nullopt;
  std::string name = firstText(row, "key", "name");
  // Sets of 9 count as 6, and negative sets become 0, which the next line drops.
  double sets = std::clamp(number(memberOr(row, "sets", "iters")), 0.0, muscle_charts::group_model::maxSetsPerRow);
  if (name.empty() || sets <= 0) return std::nullopt;
  return ChartRow{static_cast<int>(lesson), std::move(name), sets};
}

// Calls `visit` with each row that carries load until it answers false.
template <typename Visit>
void eachChartRow(const Json& lessons, Visit visit) {
  if (!lessons.is_array()) return;
  // The lesson number is the position in the input, so a skipped lesson leaves a gap rather than
  // shifting the later ones.
  for (std::size_t lesson = 0; lesson < lessons.size(); ++lesson) {
    if (!lessons[lesson].is_array()) continue;
    for (const Json& row : lessons[lesson]) {
      if (auto charted = chartRow(lesson, row); charted && !visit(std::move(*charted))) return;
    }
  }
}

// Calls `visit` with each catalogue entry `rows` name, in catalogue order, until it answers false.
template <typename Visit>
void eachChartedEntry(const std::vector<ChartRow>& rows, const Json& exercises, Visit visit) {
  if (!exercises.is_array() || rows.empty()) return;
  // The views point into the names held by rows, which must stay unchanged while the set is in
  // use.
  std::unordered_set<std::string_view> named;
  for (const ChartRow& row : rows) named.insert(row.name);
  for (const Json& entry : exercises) {
    if (entry.is_object() && named.count(firstText(entry, "key", "name")) && !visit(entry)) return;
  }
}

}  // namespace

std::vector<ChartRow> rowsFromLessons(const Json& lessons) {
  std::vector<ChartRow> rows;
  eachChartRow(lessons, [&](ChartRow row) {
    rows.push_back(std::move(row));
    return true;
  });
  return rows;
}

bool hasChartRows(const Json& lessons) {
  bool found = false;
  eachChartRow(lessons, [&](const ChartRow&) {
    found = true;
    return false;  // one is enough
  });
  return found;
}

Json chartedEntries(const std::vector<ChartRow>& rows, const Json& exercises) {
  Json entries = Json::array();
  eachChartedEntry(rows, exercises, [&](const Json& entry) {
    entries.push_back(entry);
    return true;
  });
  return entries;
}

PlanChart prepare(const Json& lessons, const Json& exercises, const Json& muscleGroups, const Json& muscles) {
  std::vector<ChartRow> rows = rowsFromLessons(lessons);
  const Json entries = chartedEntries(rows, exercises);
  return prepare(std::move(rows), entries, muscleGroups, muscles);
}

PlanChart prepare(std::vector<ChartRow> rows, const Json& chartedEntries, const Json& muscleGroups, const Json& muscles) {
  PlanChart chart;
  chart.rows = std::move(rows);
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

  Json groupVectors = Json::object(), muscleVectors = Json::object();
  for (const Json& entry : chartedEntries) {
    std::string key = firstText(entry, "key", "name");
    Json groupVector = Json::array();
    for (const Json& share : list(entry, "group_vector")) groupVector.push_back(number(share));
    Json muscleVector = Json::array();
    // Each muscle gets a slot, so one the entry does not list counts as 0: with four muscles and
    // only index 1 given at 0.5, the vector is 0, 0.5, 0, 0.
    for (std::size_t i = 0; i < muscleLabels.size(); ++i) muscleVector.push_back(0.0);
    for (const Json& muscle : list(entry, "muscles")) {
      auto index = util::lenient_number::readDouble(field(muscle, "index"));
      if (!index || !std::isfinite(*index)) continue;
      double slot = std::floor(*index);
      // Index 2.7 lands in slot 2, while -0.5 floors to -1 and is skipped; the test has to come
      // before the cast to an unsigned position.
      if (slot < 0 || slot >= muscleCount) continue;
      muscleVector[static_cast<std::size_t>(slot)] = number(field(muscle, "value"));
    }
    // When two entries share a key, the later one replaces the earlier.
    groupVectors[key] = std::move(groupVector);
    muscleVectors[key] = std::move(muscleVector);
  }
  chart.group = muscle_charts::group_model::prepare(chart.rows, groupLabels, groupVectors);
  chart.muscle =
      muscle_charts::muscle_model::prepare(chart.rows, muscleLabels, muscleVectors, groupCounts, groupTypes);
  return chart;
}

}  // namespace zem::domains::training::plans::chart_adapter
