#pragma once
// The sign-in screen: a title, one line saying where the browser sign-in stands, and after a
// failure the button that opens the sign-in page again.
#include <functional>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::auth::screen {

struct Texts {
  std::string title, waiting, checking, error, required, open;
};

struct State {
  bool waiting = false, checking = false;
  std::optional<std::string> error;  // a code; only its presence is shown
};

struct Options {
  engine::Group* parent = nullptr;  // required
  ui::design::theme::ThemePtr theme;  // required
  std::optional<ui::core::responsive::Metrics> metrics;  // required
  shell::domain::Add add;
  Texts texts;
  std::function<void()> onRetry;
};

// The line under the title for a state: waiting, else checking, else the error, else required.
const std::string& statusText(const Texts& texts, const State& state);

// Raises "sign-in screen requires parent, theme and metrics" when one is missing.
void build(const Options& options, const State& state);

}  // namespace zem::features::auth::screen
