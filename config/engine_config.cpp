/*
 * Builds the Qt options from the configuration's compile-time constants, cutting the content's
 * fractional type to whole window units and copying the string views.
 */
#include "config/engine_config.hpp"

namespace zem::config::engine_config {

engine::qt::QtAppOptions qtAppOptions() {
  engine::qt::QtAppOptions options;
  options.windowWidth = static_cast<int>(content.width);
  options.windowHeight = static_cast<int>(content.height);
  options.versionName = std::string(build.appVersion);
  options.packageName = std::string(build.appPackageId);
  return options;
}

}  // namespace zem::config::engine_config
