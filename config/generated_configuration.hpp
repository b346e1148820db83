#pragma once
// The generated application configuration of this build (made by CMake from its cache
// variables), which `main` hands to the application runtime.
#include "engine/json.hpp"

namespace zem::config::generated_configuration {

Json configuration();

}  // namespace zem::config::generated_configuration
