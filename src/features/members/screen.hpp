#pragma once
// The members table: heading, legend, a header band of five columns and the scrolling rows,
// each with the member's number, person, role, status, social statuses and action icons.
#include <functional>
#include <string>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/features/members/controller.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::members::screen {

// Registers a component with the screen host, its centre at x, y of the parent.
using Add = std::function<void(const ui::core::component::ComponentPtr&, engine::Group* parent, double x, double y)>;

struct BuildOptions {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;  // its origin is the centre of the viewport-high content box
  double viewportHeight = 0;
  Add add;
  std::string baseUrl;
  std::function<void()> onRetry;
  std::function<void(const Json& row)> onProfile;
  std::function<void(const Json& row, const Json& memberAction)> onAction;
};

// The route always takes exactly the viewport; the table scrolls inside it.
double height(const controller::State& state, double width, double viewportHeight);
// Below 700 wide rows are taller; rows with both social statuses and actions more so.
double rowHeight(const Json& row, double width);
// The name shown for a row: the trimmed name when it is set and differs from the trimmed login.
std::string displayName(const Json& row);
void build(const BuildOptions& options, const controller::State& state);

}  // namespace zem::features::members::screen
