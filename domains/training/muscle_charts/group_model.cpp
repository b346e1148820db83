/*
 * Weights each row's sets by its exercise's load vector and adds them up per label as effective
 * and fatigue load. prepare splits each vector cell with splitEffectiveTail and then calls sumUp,
 * which rebuilds the totals from the per-label lists and so has to run after they are filled.
 */
#include "domains/training/muscle_charts/group_model.hpp"

#include <algorithm>
#include <cmath>

#include "src/util/lenient_number.hpp"

namespace zem::domains::training::muscle_charts::group_model {

double number(const Json& value) {
  auto read = util::lenient_number::readDouble(value);
  return read && std::isfinite(*read) ? *read : 0;
}

Split splitEffectiveTail(const Json& value) {
  double share = number(value);
  if (share <= 0) return {};
  share = std::min(share, 1.0);
  // A small share only tires; from 0.8 on everything builds.
  double factor = share < 0.2 ? 0 : share < 0.4 ? 0.35 : share < 0.6 ? 0.55 : share < 0.8 ? 0.8 : 1;
  // A share of 0.5 takes the factor 0.55 and gives 0.275 effective and 0.225 fatigue; the parts
  // add up to the capped share.
  double effective = share * factor;
  return {effective, share - effective};
}

void sumUp(GroupModel& model) {
  model.totalEffective = model.totalFatigue = 0;
  model.maxY = 1;
  for (std::size_t i = 0; i < model.labels.size(); ++i) {
    model.totalEffective += model.effective[i];
    model.totalFatigue += model.fatigue[i];
    model.maxY = std::max(model.maxY, model.effective[i] + model.fatigue[i]);
  }
  double load = model.totalEffective + model.totalFatigue;
  model.efficiency = load > 0 ? model.totalEffective / load * 100 : 0;
}

GroupModel prepare(const std::vector<ChartRow>& rows, const std::vector<std::string>& labels, const Json& vectors) {
  GroupModel model;
  model.labels = labels;
  model.effective.assign(labels.size(), 0);
  model.fatigue.assign(labels.size(), 0);
  for (const ChartRow& row : rows) {
    // A non-finite count becomes 0 before the clamp, and 9 sets count as 6.
    double sets = std::clamp(std::isfinite(row.iters) ? row.iters : 0, 0.0, maxSetsPerRow);
    model.totalSets += sets;
    if (sets <= 0 || !vectors.is_object()) continue;
    auto vector = vectors.find(row.name);
    if (vector == vectors.end() || !vector->is_array()) continue;
    // Surplus vector cells are dropped; labels beyond a short vector get nothing from this row.
    std::size_t count = std::min(vector->size(), labels.size());
    for (std::size_t i = 0; i < count; ++i) {
      Split split = splitEffectiveTail((*vector)[i]);
      model.effective[i] += split.effective * sets;
      model.fatigue[i] += split.fatigue * sets;
    }
  }
  sumUp(model);
  model.systematicity = model.totalSets > 0 ? model.totalEffective / model.totalSets * 100 : 0;
  return model;
}

}  // namespace zem::domains::training::muscle_charts::group_model
