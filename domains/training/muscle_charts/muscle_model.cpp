/*
 * Adds group sizes and captions to the group model and cuts the result into ranges. prepare fills
 * the base part through group_model::prepare; portraitParts finds the cut from the group sizes and
 * calls slice, which has sumUp recompute the totals for its own bars.
 */
#include "domains/training/muscle_charts/muscle_model.hpp"

#include <algorithm>

#include "src/util/text_form.hpp"

namespace zem::domains::training::muscle_charts::muscle_model {

namespace {

constexpr std::size_t firstPartGroups = 4;

// Turns 1-based inclusive limits into a half-open range and trims them to the list: 5 to 8 of six
// items gives the fifth and sixth, a `from` of 0 counts as 1, and a start past the end gives an
// empty list.
template <typename T>
std::vector<T> range(const std::vector<T>& list, std::size_t from, std::size_t to) {
  std::size_t first = std::max<std::size_t>(from, 1) - 1;
  std::size_t end = std::min(to, list.size());
  if (first >= end) return {};
  return {list.begin() + static_cast<std::ptrdiff_t>(first), list.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

MuscleModel prepare(const std::vector<ChartRow>& rows, const std::vector<std::string>& labels, const Json& vectors,
                    const Json& groupCounts, const Json& groupTypes) {
  MuscleModel model;
  static_cast<group_model::GroupModel&>(model) = group_model::prepare(rows, labels, vectors);
  if (groupCounts.is_array()) {
    for (const Json& count : groupCounts) model.groupCounts.push_back(group_model::number(count));
  }
  if (groupTypes.is_array()) {
    for (const Json& caption : groupTypes) model.groupTypes.push_back(util::text_form::of(caption));
  }
  return model;
}

MuscleModel slice(const MuscleModel& model, std::size_t from, std::size_t to, std::size_t groupFrom,
                  std::size_t groupTo) {
  MuscleModel part;
  part.labels = range(model.labels, from, to);
  part.effective = range(model.effective, from, to);
  part.fatigue = range(model.fatigue, from, to);
  part.groupCounts = range(model.groupCounts, groupFrom, groupTo);
  part.groupTypes = range(model.groupTypes, groupFrom, groupTo);
  part.totalSets = model.totalSets;
  group_model::sumUp(part);
  return part;
}

std::vector<MuscleModel> portraitParts(const MuscleModel& model) {
  if (model.groupCounts.size() <= firstPartGroups) return {model};
  double first = 0;
  for (std::size_t i = 0; i < firstPartGroups; ++i) first += model.groupCounts[i];
  // The model stays whole when the first four groups hold no muscles or leave none for a second
  // part.
  if (first <= 0 || model.labels.size() <= first) return {model};
  // Group sizes 3, 4, 2, 5 and 6 with 20 labels put the cut at 14, so the parts are muscles 1 to
  // 14 and 15 to 20.
  auto cut = static_cast<std::size_t>(first);
  return {slice(model, 1, cut, 1, firstPartGroups),
          slice(model, cut + 1, model.labels.size(), firstPartGroups + 1, model.groupCounts.size())};
}

}  // namespace zem::domains::training::muscle_charts::muscle_model
