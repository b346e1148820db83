#pragma once
// The developer gallery of buttons and switches on the current theme, with a theme switch.
#include <memory>

#include "engine/display.hpp"
#include "src/core/app_context.hpp"

namespace zem::ui::gallery::component_gallery {

// Draws into the context's root view until the context is destroyed; answers the root group.
std::shared_ptr<engine::Group> create(zem::core::app_context::AppContext& context);

}  // namespace zem::ui::gallery::component_gallery
