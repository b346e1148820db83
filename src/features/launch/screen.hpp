#pragma once
// The launch screen: the edition's picture, its title and a progress bar that fills once over
// the minimum launch time. It is shown while the session is checked and the domain prepares its
// first route.
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::launch::screen {

struct Options {
  engine::Group* parent = nullptr;  // required
  ui::design::theme::ThemePtr theme;  // required
  std::optional<ui::core::responsive::Metrics> metrics;  // required
  shell::domain::Add add;
  std::optional<std::string> image, title;  // required
  bool hueAdaptive = false;
  double sourceHue = 0;  // the hue the picture was drawn in
  double alpha = 0.8;
  double duration = 1100;  // ms for the bar to fill
};

// Raises "launch screen requires parent, theme, metrics, image and title" when one is missing.
void build(const Options& options);

}  // namespace zem::features::launch::screen
