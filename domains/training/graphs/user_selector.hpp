#pragma once
// The bar above the charts for choosing whose progress is shown, offered only when the
// controller's user list has more than one person.
#include <cstdint>
#include <functional>

#include "domains/training/graphs/controller.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::graphs::user_selector {

inline constexpr double barHeight = 58;

// barHeight with more than one user option, else 0.
double height(const controller::Controller& controller);

// onChange gets the chosen user's id as text. Answers the height drawn.
double build(const features::shell::domain::AccessoryContext& context, const controller::Controller& controller,
             std::function<void(const Json& userId)> onChange);

}  // namespace zem::domains::training::graphs::user_selector
