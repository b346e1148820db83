#pragma once
// The trainer edition's start from its app context.
#include <memory>

#include "engine/display.hpp"
#include "src/core/app_context.hpp"

namespace zem::apps::trainer::bootstrap {

// Answers the started screen's root group. The signed-in shell is not built yet, so every start
// goes to the default bootstrap (its galleries in development, else the diagnostic screen).
std::shared_ptr<engine::Group> start(const core::app_context::AppContextPtr& context);

}  // namespace zem::apps::trainer::bootstrap
