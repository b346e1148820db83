#pragma once
// The striped backdrop behind another user's charts, so a coach never takes an athlete's charts
// for their own. It covers the whole content behind the page.
#include <string>

#include "engine/color.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::graphs::foreign_background {

struct Style {
  engine::Color base, stripes;
  double stripeWidth = 20, gapWidth = 20;
  double angle = 45;  // degrees
};

// "light" has the light style; every other theme the dark one.
Style spec(const std::string& themeName);

void build(const features::shell::domain::BuildContext& context);

}  // namespace zem::domains::training::graphs::foreign_background
