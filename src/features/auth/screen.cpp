/*
 * Draws the sign-in page for one given state: title, status line and, once there is an error, a
 * button that calls the retry callback. statusText picks the line, and build uses the same choice
 * to decide its colour. Nothing is kept between calls, so a changed state shows after build runs
 * again.
 */
#include "src/features/auth/screen.hpp"

#include <algorithm>

#include "engine/error.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/primitives/label.hpp"

namespace zem::features::auth::screen {

namespace {

// Lifts are distances above the screen's centre, the drop is below it.
constexpr double titleSize = 24, titleLift = 90;
constexpr double statusSize = 14, statusLift = 36, statusMaxWidth = 330, statusMargin = 40;
constexpr double buttonDrop = 38;

}  // namespace

// Returns a reference into texts, so it is valid as long as texts lives. The order matters: a
// retry can run while the old error is still set, and its progress then wins over the error.
const std::string& statusText(const Texts& texts, const State& state) {
  if (state.waiting) return texts.waiting;
  if (state.checking) return texts.checking;
  if (state.error) return texts.error;
  return texts.required;
}

void build(const Options& options, const State& state) {
  if (!options.parent || !options.theme || !options.metrics) {
    throw Error("sign-in screen requires parent, theme and metrics");
  }
  const auto& m = *options.metrics;
  options.add(ui::primitives::label::create({.theme = options.theme,
                                             .text = options.texts.title,
                                             .font = engine::Font::bold(),
                                             .fontSize = titleSize,
                                             .align = engine::TextAlign::center,
                                             .anchorX = 0.5}),
              options.parent, m.centerX, m.centerY - titleLift);
  // Taken from the error itself, not from the line shown, so the button stays in place while
  // waiting or checking hides the error text.
  const bool failed = state.error.has_value();
  // Red only for the error line itself: while a new sign-in runs, the line says so in grey.
  const bool errorShown = &statusText(options.texts, state) == &options.texts.error;
  options.add(ui::primitives::label::create({.theme = options.theme,
                                             .text = statusText(options.texts, state),
                                             .fontSize = statusSize,
                                             .align = engine::TextAlign::center,
                                             .width = std::min(statusMaxWidth, m.width - statusMargin),
                                             .anchorX = 0.5,
                                             .color = errorShown ? "danger" : "textMuted"}),
              options.parent, m.centerX, m.centerY - statusLift);
  if (!failed) return;
  // Greyed out during checking but still pressable while waiting, so the sign-in page can be
  // opened again if the browser was closed.
  options.add(ui::controls::action_button::create({.theme = options.theme,
                                                   .text = options.texts.open,
                                                   .enabled = !state.checking,
                                                   .onPress = [retry = options.onRetry](auto&) {
                                                     if (retry) retry();
                                                   }}),
              options.parent, m.centerX, m.centerY + buttonDrop);
}

}  // namespace zem::features::auth::screen
