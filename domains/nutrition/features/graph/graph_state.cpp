/*
 * Builds the chart state from the stored record and reads its flags, falling back to defaults for
 * parts that are missing or mistyped.
 */
#include "domains/nutrition/features/graph/graph_state.hpp"

#include <cmath>

#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::graph::graph_state {

double periodOf(const Json& value) {
  const auto number = util::lenient_number::readDouble(value);
  return number && std::isfinite(*number) ? *number : defaultPeriod;
}

GraphState initial(const Json& stored) {
  GraphState state;
  if (!stored.is_object()) return state;
  if (auto period = stored.find("period"); period != stored.end()) state.period = periodOf(*period);
  // The stored object replaces the default flags whole: after {"fat": true}, carb has no flag and
  // counts as shown, though its default is false.
  if (auto visible = stored.find("visible"); visible != stored.end() && visible->is_object()) state.visible = *visible;
  return state;
}

bool shown(const GraphState& state, const char* key) {
  if (!state.visible.is_object()) return true;
  auto flag = state.visible.find(key);
  return flag == state.visible.end() || !(flag->is_boolean() && !flag->get<bool>());
}

}  // namespace zem::domains::nutrition::features::graph::graph_state
