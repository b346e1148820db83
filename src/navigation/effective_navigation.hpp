#pragma once
// The resolved navigation preferences: every group's complete order and visibility.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::navigation {

struct GroupNavigation {
  std::vector<std::string> order;
  std::map<std::string, bool> visibility;

  bool isVisible(const std::string& routeId) const;
};

struct EffectiveNavigation {
  Json version;
  std::string home;
  std::map<std::string, GroupNavigation> groups;

  const GroupNavigation* group(const std::string& groupId) const;
  // The record form, which resolves back to the same navigation when given as preferences.
  Json toJson() const;
};

// A resolved navigation with the minimal difference from the schema's defaults to store.
struct Resolution {
  EffectiveNavigation effective;
  Json diff;
};

// A new navigation, or nothing and a lower_snake code.
struct NavigationChange {
  std::optional<Resolution> resolution;
  std::string code;

  bool ok() const { return resolution.has_value(); }
};

}  // namespace zem::navigation
