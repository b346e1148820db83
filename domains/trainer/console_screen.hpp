#pragma once
// Draws the coach console from the controller's state: a header with the search, the two
// filters and the settings button, one card per athlete that passes them, and the settings
// dialog as an overlay. It keeps nothing between drawings; every press goes to the actions.
#include <string>

#include "domains/trainer/console_actions.hpp"
#include "domains/trainer/console_controller.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::trainer::console_screen {

// Below this content width the cards and header stack (the compact layout).
inline constexpr double wideFrom = 560;
inline constexpr double minimumNotificationsWidth = 46;

double height(const console_controller::ConsoleController& controller, double width);
// The height `height` counts for one athlete's card.
double cardHeight(const console_controller::ConsoleController& controller, const Json& athlete, bool wide);

// Only the cards that reach into `near` are built (all without it); the header always is, so a
// focused search keeps its field.
void build(const features::shell::domain::BuildContext& context,
           const console_controller::ConsoleController& controller, const console_actions::Actions& actions,
           const std::optional<ui::core::scroll_window::Range>& near = std::nullopt);
void overlay(const features::shell::domain::OverlayContext& context,
             const console_controller::ConsoleController& controller, const console_actions::Actions& actions);

// The parts of a card whose look the data decides, for the screen and its tests.
struct Chip {
  double width = 0;
  std::string color;  // a theme colour name
  std::string label;
};
Chip chip(const Json& session, std::size_t sessions, double rowWidth, bool wide);
// The chat badge: none for no unread message, else the count, "9+" above 9.
std::string badge(const Json& unread);
// The weight line's change: its sign always written, one decimal.
std::string signedChange(double kilograms);
// Profile, week, charts, the diary when the athlete allows it, and chat.
int buttonCount(const Json& athlete);
// The width left to the notifications area in a compact card of that content width (0 when
// it is too narrow to draw).
double compactNotificationsWidth(const Json& athlete, double width);

}  // namespace zem::domains::trainer::console_screen
