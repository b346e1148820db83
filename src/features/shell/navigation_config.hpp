#pragma once
// The navigation config of an edition with one section: the section's route as home and only
// tab, the shell routes beside it and a drawer that leads to all of them.
#include <functional>
#include <string>

#include "engine/json.hpp"

namespace zem::features::shell::navigation_config {

// The section fields of a placeholder domain, or of any domain that names one section.
struct Section {
  std::string id;     // section (group) id
  std::string route;  // its route id
  std::string titleKind = "web";
  std::string tabTitle;  // catalog key of the tab title
  std::string tabIcon;   // image path
  std::string sectionTitleKind = "web";
  std::string sectionTitle;  // catalog key of the drawer entry
  std::string sectionIcon;   // image path
};

// Resolves the names of shared icons to image paths.
using CommonAsset = std::function<std::string(const std::string& name)>;

// Raises "domain navigation is required" without a section and "common asset resolver is
// required" without a resolver.
Json create(const Section* domain, const CommonAsset& commonAsset);

}  // namespace zem::features::shell::navigation_config
