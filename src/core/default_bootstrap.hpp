#pragma once
// The edition-neutral bootstrap: opens a developer screen instead of an edition's shell.
#include <memory>

#include "engine/display.hpp"
#include "src/core/app_context.hpp"

namespace zem::core::default_bootstrap {

enum class Screen { diagnostic, componentGallery, formGallery };

// The component gallery for "components" and the form gallery for "forms", both only in the
// "development" environment; the diagnostic screen in every other case.
Screen choose(const app_context::AppContext& context);

// Creates the chosen screen in the context's root view and answers its group.
std::shared_ptr<engine::Group> start(const app_context::AppContextPtr& context);

}  // namespace zem::core::default_bootstrap
