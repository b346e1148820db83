/*
 * Turns the reply into the series of the two line charts. Intake is expressed as a percentage of
 * each day's own target, which lets calories and grams share one scale. The balance chart puts
 * energy bars beside weight lines on the right axis. Within a chart the series hold one value per
 * point, gaps included, so the same index means the same day in each.
 */
#include <cmath>

#include "domains/nutrition/features/graph/scale.hpp"
#include "domains/nutrition/features/graph/screen.hpp"
#include "domains/nutrition/features/graph/screen_keys.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::graph::screen {

namespace {

using util::lenient_number::readDouble;

// Missing, unreadable and non-finite values all end as none, so the callers need a single test.
std::optional<double> number(const Json& point, const char* key) {
  if (!point.is_object()) return std::nullopt;
  auto it = point.find(key);
  if (it == point.end()) return std::nullopt;
  auto value = readDouble(*it);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// actual / target x 100 where the target is above 0 (a missing actual counts as 0), else a gap.
Json percentages(const Json& points, const char* actual, const char* target) {
  Json values = Json::array();
  for (const Json& point : points) {
    const auto goal = number(point, target);
    // 60 g of a target of 80 g gives 75. The test for a target above 0 also keeps the division
    // from producing infinity.
    values.push_back(goal && *goal > 0 ? Json(number(point, actual).value_or(0) / *goal * 100) : Json());
  }
  return values;
}

}  // namespace

std::vector<chart::Series> percentSeries(const GraphState& state, engine::Color targetColor) {
  const Json& points = keys::list(keys::dataOf(state), "points");
  std::vector<chart::Series> series;
  for (const keys::Block& block : keys::blocks) {
    if (!graph_state::shown(state, block.key)) continue;
    series.push_back({.values = percentages(points, block.actual, block.target), .color = block.color,
                      .label = keys::text(block.label), .width = 2.5});
    // The target and average lines belong to calories and disappear when that series is hidden.
    // With the default flags the result is calories, target, average, protein.
    if (std::string(block.key) != "calories") continue;
    Json target = Json::array();
    // A flat line at 100, broken where the point has no readable target.
    for (const Json& point : points) target.push_back(number(point, "target_kcal") ? Json(100) : Json());
    series.push_back({.values = std::move(target), .color = targetColor, .label = keys::text("target")});
    // The seven-day average is divided by the target of the point's own day, so a changed target
    // moves this line even when the average stays the same.
    series.push_back({.values = percentages(points, block.average, block.target), .color = keys::averageColor,
                      .label = keys::text("average_7d")});
  }
  return series;
}

std::vector<chart::Series> balanceSeries(const Json& data) {
  const Json& points = keys::list(data, "body_points");
  // One shared cut for the three series keeps their indexes aligned. If the first value of any of
  // them is at the fourth point, from is 3 and all start there; with no values at all, the three
  // series are empty.
  const std::size_t from = scale::leadingEmpty(points, {"weight_kg", "expected_weight_kg", "calculated_balance_kcal"});
  return {
      {.values = scale::denseValues(points, "calculated_balance_kcal", from), .color = keys::deficitColor,
       .label = keys::text("calculated_balance"), .bars = true},
      {.values = scale::denseValues(points, "weight_kg", from), .color = keys::weightColor, .label = keys::text("weight"),
       .width = 2.5, .rightAxis = true, .connectGaps = true},
      {.values = scale::denseValues(points, "expected_weight_kg", from), .color = keys::expectedColor,
       .label = keys::text("expected_weight_line"), .width = 2, .rightAxis = true, .connectGaps = true},
  };
}

}  // namespace zem::domains::nutrition::features::graph::screen
