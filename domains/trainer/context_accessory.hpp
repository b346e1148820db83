#pragma once
// The subject bar: the dropdown with which the coach picks whose data the screens show, with a
// button that lists what the selected person shares. Drawn by the composition above the primary
// tabs, or under them on the chart routes.
#include <functional>

#include "domains/trainer/context_controller.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::trainer::context_accessory {

inline constexpr double barHeight = 38;
inline constexpr double inset = 7;
inline constexpr double buttonSize = 30;
inline constexpr double fieldButtonGap = 5;
inline constexpr const char* permissionsImage = "assets/common/images/ui/tab_permissions.png";

// X positions relative to the bar's centre.
struct Layout {
  double width = 1, fieldWidth = 1, fieldX = 0, buttonSize = context_accessory::buttonSize, permissionsX = 0,
         inset = context_accessory::inset;
};

// `width` below 1 (or not a number) counts as 1.
Layout layout(double width, bool withButton);

struct Options {
  bool force = false;  // drawn only for two subjects or more
  bool showPermissions = true;
};

// Draws the bar under the accessory's top and answers its height: 0 while the context is not
// ready (or, forced, holds fewer than two subjects), else 38. A choice calls onSelect with the
// chosen `user_id` as text, also for the subject already selected.
double build(const features::shell::domain::AccessoryContext& accessory,
             const context_controller::ContextController& controller,
             std::function<void(const Json& userId)> onSelect, std::function<void()> onPermissions,
             const Options& options = {});

}  // namespace zem::domains::trainer::context_accessory
