/*
 * Shapes reply points into chart input without failing on malformed ones. A null counts as missing
 * throughout, so the cut of leading days and the filling of gaps agree on what an empty value is.
 */
#include "domains/nutrition/features/graph/scale.hpp"

#include <algorithm>
#include <cmath>

#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::graph::scale {

namespace {

const Json* valueOf(const Json& point, const std::string& key) {
  if (!point.is_object()) return nullptr;
  auto it = point.find(key);
  // The pointer leads into the point itself, so it is valid just while the point is.
  return it == point.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

std::optional<std::pair<double, double>> weightRange(const Json& values) {
  if (!values.is_array()) return std::nullopt;
  std::optional<double> low, high;
  for (const Json& entry : values) {
    const auto number = util::lenient_number::readDouble(entry);
    if (!number || !std::isfinite(*number)) continue;
    low = std::min(low.value_or(*number), *number);
    high = std::max(high.value_or(*number), *number);
  }
  if (!low) return std::nullopt;
  const double span = *high - *low;
  // Weights from 80 to 82 give 79.8 to 82.2. A single weight of 80 has no span and gets 79.5 to
  // 80.5, which keeps the range from collapsing to zero.
  const double pad = span < 0.001 ? 0.5 : span / 10;
  return std::pair{*low - pad, *high + pad};
}

Json denseValues(const Json& points, const std::string& key, std::size_t from) {
  Json values = Json::array();
  if (!points.is_array()) return values;
  for (std::size_t i = from; i < points.size(); ++i) {
    const Json* value = valueOf(points[i], key);
    // Skipping a missing value instead would shift the later ones to the wrong day.
    values.push_back(value ? *value : Json(false));
  }
  return values;
}

std::size_t leadingEmpty(const Json& points, const std::vector<std::string>& keys) {
  if (!points.is_array()) return 0;
  auto first = std::find_if(points.begin(), points.end(), [&](const Json& point) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return valueOf(point, key); });
  });
  return static_cast<std::size_t>(first - points.begin());
}

}  // namespace zem::domains::nutrition::features::graph::scale
