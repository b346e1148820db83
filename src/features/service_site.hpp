#pragma once
// Where the shared features' calls go: the context's server, else the service's own site.
#include <string>

#include "src/core/app_context.hpp"

namespace zem::features::service_site {

std::string baseUrl(const core::app_context::AppContextPtr& context);

}  // namespace zem::features::service_site
