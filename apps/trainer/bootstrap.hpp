#pragma once
// The trainer edition's start from its app context: its navigation runtime and the options it
// hands the signed-in shell.
#include <memory>

#include "engine/display.hpp"
#include "src/core/app_context.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/navigation/trainer_composition.hpp"

namespace zem::apps::trainer::bootstrap {

using NavigationRuntime = navigation::trainer_composition::TrainerComposition;

// The edition's routes composed with the context's schema and the effective navigation of its
// stored preferences (none when the context has no preferences).
std::shared_ptr<NavigationRuntime> navigationRuntime(const core::app_context::AppContext& context);

// What the edition hands the shell; the navigation answers go to the runtime.
features::shell::authenticated_app::Options shellOptions(const std::shared_ptr<NavigationRuntime>& navigation);

// Starts the signed-in shell and answers its root group; a configuration that asks for a
// developer gallery gets the default bootstrap instead.
std::shared_ptr<engine::Group> start(const core::app_context::AppContextPtr& context);

}  // namespace zem::apps::trainer::bootstrap
