#pragma once
// The reminder dialog: a dimmed screen and a panel that names the idle activity, lets the user
// switch its reminders or change their period, and offers "Later" or going to its screen.
#include <functional>
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "src/features/reminders/model.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::features::reminders::modal {

using DrawingContext = shell::domain::OverlayContext;

struct Actions {
  std::function<model::Settings()> settings;
  std::function<void(const std::string& kind, bool on)> setEnabled;
  std::function<void(const std::string& kind, const Json& days)> setPeriod;
  std::function<void()> close;
  std::function<void()> solve;
};

// Draws nothing without a kind.
void build(const DrawingContext& context, const std::optional<std::string>& kind, const Actions& actions);

}  // namespace zem::features::reminders::modal
