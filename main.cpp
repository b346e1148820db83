// The app: the Qt backend with the engine configuration, the build's generated configuration
// handed to the application runtime, and the URL that opened the app as its launch argument.
#include <QStringList>

#include <iostream>

#include "config/engine_config.hpp"
#include "config/generated_configuration.hpp"
#include "engine/qt/qt_app.hpp"
#include "engine/qt/single_instance.hpp"
#include "src/core/app_runtime.hpp"

namespace {

// The desktop's URL handler passes the URL that opened the app as the only argument.
zem::Json launchArguments() {
  const QStringList arguments = QCoreApplication::arguments();
  zem::Json launch = zem::Json::object();
  if (arguments.size() > 1) launch["url"] = arguments.at(1).toStdString();
  return launch;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = zem::config::engine_config::qtAppOptions();
  engine::qt::QtApp app(argc, argv, options);
  const zem::Json launch = launchArguments();

  const QString instanceName = engine::qt::singleInstanceName(options.applicationName);
  if (launch.contains("url") && engine::qt::forwardToRunningInstance(instanceName, launch["url"])) return 0;
  engine::qt::SingleInstance instance(instanceName, app.runtime());

  try {
    app.start([&] { zem::core::app_runtime::start(zem::config::generated_configuration::configuration(), launch); });
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return app.exec();
}
