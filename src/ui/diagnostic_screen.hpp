#pragma once
// Says that the application's frame runs and which edition, environment and version it is;
// shown when nothing else can serve the start. Drawn once, with no controls and no timers.
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "src/core/app_context.hpp"

namespace zem::ui::diagnostic_screen {

struct Options {
  std::optional<std::string> shortName;  // on the accent square; default "ZEM"
};

// Draws into the context's root view and answers the screen's group.
std::shared_ptr<engine::Group> create(zem::core::app_context::AppContext& context, const Options& options = {});

}  // namespace zem::ui::diagnostic_screen
