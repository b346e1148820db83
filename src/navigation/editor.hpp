#pragma once
// The editing rules of the navigation preferences: showing and hiding routes, moving them and
// choosing the home. Edits work on a copy and answer a freshly resolved navigation, so the
// schema's rules hold after every edit.
#include <string>
#include <vector>

#include "engine/json.hpp"
#include "src/navigation/effective_navigation.hpp"
#include "src/navigation/schema.hpp"

namespace zem::navigation::editor {

// Allowed, or refused with a lower_snake code.
struct Permission {
  bool allowed = true;
  std::string code;
};

Permission canSetVisibility(const schema::NavigationSchema& schema, const EffectiveNavigation& effective,
                            const std::string& groupId, const std::string& routeId, bool visible);
NavigationChange setVisibility(const schema::NavigationSchema& schema, const EffectiveNavigation& effective,
                               const std::string& groupId, const std::string& routeId, bool visible);

// Steps: -1 or 1 (also as a text that reads as one), "begin"/"to_begin", "end"/"to_end".
Permission canMove(const schema::NavigationSchema& schema, const EffectiveNavigation& effective,
                   const std::string& groupId, const std::string& routeId, const Json& step);
NavigationChange move(const schema::NavigationSchema& schema, const EffectiveNavigation& effective,
                      const std::string& groupId, const std::string& routeId, const Json& step);

std::vector<std::string> homeRoutes(const schema::NavigationSchema& schema, const EffectiveNavigation& effective);
NavigationChange setHome(const schema::NavigationSchema& schema, const EffectiveNavigation& effective,
                         const std::string& routeId);

}  // namespace zem::navigation::editor
