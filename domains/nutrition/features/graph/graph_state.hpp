#pragma once
// What the nutrition chart shows: the chosen period of days ending today, which intake series the
// percent-of-target chart draws, and the last chart reply. The nutrition domain owns the record;
// the chart controller writes it and the screen reads it.
#include <optional>
#include <string>

#include "domains/nutrition/load_status.hpp"
#include "engine/json.hpp"

namespace zem::domains::nutrition::features::graph::graph_state {

inline constexpr const char* settingKey = "nutritionGraph";
inline constexpr double defaultPeriod = 30;

struct GraphState {
  LoadStatus status = LoadStatus::idle;
  double period = defaultPeriod;
  // Flags `calories`, `protein`, `fat`, `carb`; only false hides a series.
  Json visible = {{"calories", true}, {"protein", true}, {"fat", false}, {"carb", false}};
  std::optional<Json> data;  // the last successful reply, kept through failures and reloads
  std::string code;          // of the last failed load
};

// The state a domain starts from and returns to at its reset, from the stored `nutritionGraph`
// record (anything else counts as an empty record).
GraphState initial(const Json& stored);

// The series flag of the key: shown unless it is false.
bool shown(const GraphState& state, const char* key);

// The period as text or number, 30 when it does not read as a number.
double periodOf(const Json& value);

}  // namespace zem::domains::nutrition::features::graph::graph_state
