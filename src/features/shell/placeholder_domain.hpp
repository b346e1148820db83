#pragma once
// The smallest complete domain: one section whose only route shows the placeholder card. Every
// operation but height, build, prepare, reset and destroy is left out, so the shell's defaults
// serve them.
#include <memory>
#include <optional>

#include "src/features/shell/domain.hpp"
#include "src/features/shell/navigation_config.hpp"
#include "src/features/shell/placeholder_screen.hpp"

namespace zem::features::shell::placeholder_domain {

struct Options : navigation_config::Section {
  std::optional<placeholder_screen::Banner> banner;
};

// A domain record that also keeps its section, for the one-section navigation config.
struct PlaceholderDomain : domain::Domain {
  Options section;
};

// Raises "<field> is required" for a missing id, route, tabTitle, tabIcon, sectionTitle or
// sectionIcon.
std::shared_ptr<PlaceholderDomain> create(const Options& options);

}  // namespace zem::features::shell::placeholder_domain
