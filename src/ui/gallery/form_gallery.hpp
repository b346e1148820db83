#pragma once
// The developer gallery of form controls, tabs, charts, a paged list and the drawer on the current
// theme, with a theme switch.
#include <memory>
#include <string>

#include "engine/display.hpp"
#include "src/core/app_context.hpp"

namespace zem::ui::gallery::form_gallery {

// Draws into the context's root view until the context is destroyed; answers the root group.
std::shared_ptr<engine::Group> create(zem::core::app_context::AppContext& context);

// The "Weight, kg" field takes a number above 20 and below 500.
bool isValidWeight(const std::string& text);

}  // namespace zem::ui::gallery::form_gallery
