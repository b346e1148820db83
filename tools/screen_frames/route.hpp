// A route object drawn on the shell's domain, as the training domain hands its routes to the
// shell: its height and content always, and the parts a look asks for.
#pragma once

#include <memory>
#include <optional>

#include "src/features/shell/authenticated_app.hpp"

namespace zem::screen_frames {

struct RouteParts {
  bool header = false;
  bool tabs = false;
  bool overlay = false;
  bool scroll = false;
  // The rest timer's button, which only the week route shows; the shell's route stays "week".
  bool floating = false;
};

template <RouteParts parts, class Route>
std::shared_ptr<Route> drawRoute(features::shell::authenticated_app::AuthenticatedApp& shell,
                                 std::shared_ptr<Route> route) {
  namespace domain = features::shell::domain;
  auto& d = *shell.domain();
  // Routes that fill the viewport (a load error over the whole page) also ask for its height.
  d.height = [route](const std::string&, double width, double viewportHeight, const ui::core::responsive::Metrics&) {
    if constexpr (requires { route->height(width, viewportHeight); }) return route->height(width, viewportHeight);
    else return route->height(width);
  };
  d.build = [route](const domain::BuildContext& context) { route->build(context); };
  if constexpr (!parts.floating) d.floating = nullptr;
  if constexpr (parts.header) {
    d.fixedHeader = [route](const domain::HeaderContext& context) {
      return std::optional<double>(route->header(context));
    };
  }
  if constexpr (parts.tabs) {
    d.secondaryTabs = [route](const std::string&) { return std::optional<domain::TabLevel>(route->secondaryTabs()); };
  }
  if constexpr (parts.overlay) {
    d.overlay = [route](const domain::OverlayContext& context) { route->overlay(context); };
  }
  if constexpr (parts.scroll) {
    d.scrollOptions = [route](const std::string&) {
      return std::optional<domain::ScrollOptions>(route->scrollOptions());
    };
  }
  return route;
}

}  // namespace zem::screen_frames
