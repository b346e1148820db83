/*
 * Translates between the app's route ids and each domain's own route names by a single static
 * table. Going from app route to domain is a lookup by id; going back picks the row by slot and
 * domain route, with the training charts handled apart because six rows share the domain route
 * graphs. Returned entries point into that table and stay valid while the program runs.
 */
#include "apps/trainer/route_map.hpp"

namespace zem::apps::trainer::route_map {

const std::vector<Entry>& entries() {
  static const std::vector<Entry> table{
      {"trainer.console", Slot::trainer, "console", std::nullopt},
      {"nutrition.today", Slot::nutrition, "today", std::nullopt},
      {"nutrition.foods", Slot::nutrition, "foods", std::nullopt},
      {"nutrition.collections", Slot::nutrition, "collections", std::nullopt},
      {"nutrition.settings", Slot::nutrition, "settings", std::nullopt},
      {"nutrition.history", Slot::nutrition, "history", std::nullopt},
      {"training.week", Slot::training, "week", std::nullopt},
      {"training.plans", Slot::training, "plans", std::nullopt},
      {"training.exercises", Slot::training, "exercises", std::nullopt},
      {"training.weights", Slot::training, "weights", std::nullopt},
      {"training.results", Slot::training, "strength_results", std::nullopt},
      {"graphs.training.group", Slot::training, "graphs", "group"},
      {"graphs.training.muscle", Slot::training, "graphs", "muscle"},
      {"graphs.training.power", Slot::training, "graphs", "power"},
      {"graphs.training.one_rm", Slot::training, "graphs", "one_rm"},
      {"graphs.training.wave", Slot::training, "graphs", "wave"},
      {"graphs.training.progress_window", Slot::training, "graphs", "progress_window"},
      {"graphs.nutrition.balance", Slot::nutrition, "graph", std::nullopt},
  };
  return table;
}

const Entry* find(const std::string& appRoute) {
  for (const Entry& entry : entries()) {
    if (entry.appRoute == appRoute) return &entry;
  }
  return nullptr;
}

const char* slotName(Slot slot) {
  switch (slot) {
    case Slot::trainer: return "trainer";
    case Slot::nutrition: return "nutrition";
    case Slot::training: return "training";
  }
  return "";
}

// The trainer slot has one route, so its domain route is ignored. For training, strength_results
// gives training.results, and graphs with an empty kind gives graphs.training.group; the kind is
// joined on without a check, so callers pass a known one.
std::optional<std::string> appRoute(Slot slot, const std::string& domainRoute, const std::string& graphKind) {
  if (slot == Slot::trainer) return "trainer.console";
  if (slot == Slot::training && domainRoute == "graphs") {
    return "graphs.training." + (graphKind.empty() ? std::string("group") : graphKind);
  }
  for (const Entry& entry : entries()) {
    // Rows with a chart kind are skipped, since their domain route alone does not tell them apart.
    if (entry.slot == slot && entry.domainRoute == domainRoute && !entry.graphKind) return entry.appRoute;
  }
  return std::nullopt;
}

// Both names count: graphs for the training charts, graph for the nutrition balance.
bool isChart(const std::string& appRoute) {
  const Entry* entry = find(appRoute);
  return entry && (entry->domainRoute == "graphs" || entry->domainRoute == "graph");
}

}  // namespace zem::apps::trainer::route_map
