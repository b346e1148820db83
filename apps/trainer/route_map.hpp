#pragma once
// Which of the composition's domains serves each workspace route, under which route of its own,
// and, for the six training charts, which chart kind. The shell's own routes and any other id
// are unmapped.
#include <optional>
#include <string>
#include <vector>

namespace zem::apps::trainer::route_map {

enum class Slot { trainer, nutrition, training };

struct Entry {
  std::string appRoute;
  Slot slot;
  std::string domainRoute;
  std::optional<std::string> graphKind;
};

// The 18 workspace routes in the edition's route order.
const std::vector<Entry>& entries();
const Entry* find(const std::string& appRoute);
// "trainer", "nutrition" or "training".
const char* slotName(Slot slot);
// A domain's own route back to the app route; `graphKind` is the training domain's current
// chart ("group" when empty). None for a route the domain does not have.
std::optional<std::string> appRoute(Slot slot, const std::string& domainRoute, const std::string& graphKind);
// Whether the route is one of the seven chart routes.
bool isChart(const std::string& appRoute);

}  // namespace zem::apps::trainer::route_map
