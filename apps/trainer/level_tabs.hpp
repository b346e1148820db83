#pragma once
// The tab bars the trainer edition adds under the primary tabs: the chosen routes of the
// nutrition and training groups, the seven chart tabs, and the training domain's own level (plan
// sections, result modes), with the pictures and texts of each route.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/trainer/route_map.hpp"
#include "src/features/shell/domain.hpp"
#include "src/navigation/trainer_composition.hpp"

namespace zem::apps::trainer::level_tabs {

namespace shell = features::shell::domain;
using Runtime = navigation::trainer_composition::TrainerComposition;

// The picture of a nutrition or training group route; none for any other.
std::optional<shell::NavigationVisual> navigationVisual(const std::string& groupId, const std::string& routeId);
// The diary's and the week's own tab while their group is collapsed into them.
std::optional<shell::TabVisual> primaryTabVisual(const Runtime& runtime, const std::string& routeId);
// The seven chart routes in tab order.
const std::vector<std::string>& chartRoutes();

struct Query {
  const route_map::Entry* entry = nullptr;  // of the resolved route
  std::string route;                        // the resolved route
  // The training domain's own level for the entry's domain route, when it has one.
  std::optional<shell::TabLevel> trainingLevel;
  // The shell's navigate with the reason of the bar.
  std::function<void(const std::string& route, const std::string& reason)> navigate;
};

std::optional<std::vector<shell::TabLevel>> navigationLevels(const Runtime& runtime, const Query& query);

}  // namespace zem::apps::trainer::level_tabs
