#include "apps/trainer/bootstrap.hpp"

#include "src/core/default_bootstrap.hpp"

namespace zem::apps::trainer::bootstrap {

std::shared_ptr<engine::Group> start(const core::app_context::AppContextPtr& context) {
  return core::default_bootstrap::start(context);
}

}  // namespace zem::apps::trainer::bootstrap
