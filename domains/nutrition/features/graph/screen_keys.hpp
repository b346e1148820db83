#pragma once
// What the chart page's files share: the four intake series with their fields and colours, the
// meaningful colours, the page's text lookup and lenient access to the reply.
#include <array>
#include <string>

#include "domains/nutrition/features/graph/graph_state.hpp"
#include "engine/color.hpp"
#include "engine/json.hpp"

namespace zem::domains::nutrition::features::graph::screen::keys {

using graph_state::GraphState;

struct Block {
  const char *key, *actual, *target, *average, *label;
  engine::Color color;
};

inline const std::array<Block, 4> blocks = {{
    {"calories", "actual_kcal", "target_kcal", "average_7d_kcal", "block_calories", {0.25, 0.52, 0.9, 1}},
    {"protein", "protein_g", "target_protein_g", "average_7d_protein_g", "block_protein", {0.2, 0.68, 0.4, 1}},
    {"fat", "fat_g", "target_fat_g", "average_7d_fat_g", "block_fat", {0.9, 0.36, 0.37, 1}},
    {"carb", "carb_g", "target_carb_g", "average_7d_carb_g", "block_carb", {0.62, 0.35, 0.86, 1}},
}};

inline constexpr engine::Color weightColor{0.08, 0.62, 0.45, 1}, expectedColor{0.48, 0.3, 0.92, 1},
    averageColor{0.46, 0.56, 0.68, 1}, deficitColor{0.48, 0.68, 0.88, 1};

// The web text of the key in the chart's namespace.
std::string text(const std::string& key);
// The state's data, an empty record when it has none.
const Json& dataOf(const GraphState& state);
// The list under key, an empty list when the record has none.
const Json& list(const Json& record, const char* key);

}  // namespace zem::domains::nutrition::features::graph::screen::keys
