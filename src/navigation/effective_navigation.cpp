/*
 * Answers look-ups in a resolved navigation without adding to its maps, and writes it out as a
 * record.
 */
#include "src/navigation/effective_navigation.hpp"

namespace zem::navigation {

// A route without an entry counts as hidden.
bool GroupNavigation::isVisible(const std::string& routeId) const {
  auto found = visibility.find(routeId);
  return found != visibility.end() && found->second;
}

// The pointer refers into this navigation's own map, so it must not outlive the navigation.
const GroupNavigation* EffectiveNavigation::group(const std::string& groupId) const {
  auto found = groups.find(groupId);
  return found == groups.end() ? nullptr : &found->second;
}

Json EffectiveNavigation::toJson() const {
  Json groupRecords = Json::object();
  for (const auto& [groupId, group] : groups) {
    groupRecords[groupId] = {{"order", group.order}, {"visibility", group.visibility}};
  }
  return {{"version", version}, {"home", home}, {"groups", groupRecords}};
}

}  // namespace zem::navigation
