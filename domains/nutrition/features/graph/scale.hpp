#pragma once
// Preparing the weight-and-balance series for drawing: the padded range of the weight scale, one
// value per point so positions stay aligned, and the cut of the leading days that hold nothing.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.hpp"

namespace zem::domains::nutrition::features::graph::scale {

// Smallest and largest of the entries that read as numbers, padded by a tenth of the span (0.5
// when the span is below 0.001); none when no entry is a number.
std::optional<std::pair<double, double>> weightRange(const Json& values);

// The value under key of each point from the one at `from`, false where the point or the value
// is missing.
Json denseValues(const Json& points, const std::string& key, std::size_t from = 0);

// How many points come before the first one that holds a value under one of the keys: all of
// them when none does. A series drawn from there leaves out the days before the first value.
std::size_t leadingEmpty(const Json& points, const std::vector<std::string>& keys);

}  // namespace zem::domains::nutrition::features::graph::scale
