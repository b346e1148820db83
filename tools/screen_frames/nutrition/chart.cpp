/*
 * Fills a graph state with 365 generated days and hangs it on the shell's route. The route's
 * height and build callbacks share ownership of the state, so it lives as long as they do.
 */
#include "tools/screen_frames/nutrition/page_context.hpp"
#include "tools/screen_frames/nutrition/pages.hpp"
#include "domains/nutrition/features/graph/screen.hpp"

namespace zem::screen_frames::nutrition_pages {

using nutrition::graph::graph_state::GraphState;

std::shared_ptr<GraphState> busyChart() {
  auto state = std::make_shared<GraphState>();
  state->status = domains::nutrition::LoadStatus::ready;
  state->period = 365;
  state->visible = {{"calories", true}, {"protein", true}, {"fat", true}, {"carb", true}};
  Json points = Json::array(), body = Json::array();
  for (int i = 0; i < 365; ++i) {
    // Since 37 leaves 4 modulo 11, the wave runs -5, -1, 3, -4 and so on, staying within -5 to 5
    // and repeating after 11 days; actual_kcal thus moves between 1800 and 2400.
    const double wave = (i * 37 % 11) - 5;
    points.push_back({{"actual_kcal", 2100 + wave * 60}, {"target_kcal", 2200}, {"average_7d_kcal", 2150 + wave * 10},
                      {"protein_g", 130 + wave * 4}, {"target_protein_g", 140}, {"fat_g", 70 + wave * 3},
                      {"target_fat_g", 75}, {"carb_g", 240 + wave * 8}, {"target_carb_g", 250}});
    Json point = {{"calculated_balance_kcal", -300 + wave * 90}, {"expected_weight_kg", 90 - i * 0.03}};
    // Days 1, 4, 7 and so on get no weight_kg key at all, so the weight series has gaps.
    if (i % 3 != 1) point["weight_kg"] = 90.3 - i * 0.035 + wave * 0.1;
    body.push_back(point);
  }
  // Both dates count, which makes the period 365 days long, like the arrays.
  state->data = Json{{"period", {{"start", "2025-01-02"}, {"end", "2026-01-01"}}},
                     {"points", points},
                     {"body_points", body},
                     {"energy_readiness", {{"ready", 1}}}};
  return state;
}

void drawChart(domain::Domain& d, std::shared_ptr<GraphState> shown) {
  namespace screen = nutrition::graph::screen;
  drawPage(d, std::move(shown), screen::height, screen::build);
}

}  // namespace zem::screen_frames::nutrition_pages
