/*
 * Picks the base address for requests; a null context or an empty server address selects
 * ZEM_SERVICE_SITE.
 */
#include "src/features/service_site.hpp"

namespace zem::features::service_site {

std::string baseUrl(const core::app_context::AppContextPtr& context) {
  if (context && !context->serverBaseUrl.empty()) return context->serverBaseUrl;
  return ZEM_SERVICE_SITE;
}

}  // namespace zem::features::service_site
