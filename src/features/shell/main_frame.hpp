#pragma once
// What one drawing of the main screen knows as it goes down its layers; shared by the files that
// draw them.
#include <string>

#include "src/features/shell/domain.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::shell::authenticated_app {

struct MainFrame {
  ui::core::responsive::Metrics m;
  ui::design::theme::ThemePtr theme;
  domain::Add add;
  std::string route;
  bool loading = false, ready = false;
  engine::Group* root = nullptr;
  // The bar area, growing down from its top as its rows are drawn.
  double barLeft = 0, barWidth = 0, barCenterX = 0, barTop = 0, barHeight = 0;
  // The content area.
  double top = 0, width = 0, centerX = 0, viewport = 0, footerHeight = 0;
  bool socialFabVisible = false;
  bool modal = false;

  double barBottom(double gap = 0) const { return barTop + barHeight + gap; }
  // A drawing context of the domain interface with the fields every one carries.
  template <typename Context>
  Context context() const {
    Context made;
    made.theme = theme;
    made.add = add;
    made.route = route;
    return made;
  }
};

}  // namespace zem::features::shell::authenticated_app
