/*
 * Builds the application, window, services and runtime in dependency order and takes them down in
 * reverse. The installed runtime owns the services, while raw pointers to it, the graphics and the
 * native layer stay here for the window and driver callbacks. start() must come before exec(),
 * whose event loop delivers the queued start event.
 */
#include "engine/qt/qt_app.hpp"

#include <QTimer>

#include "engine/qt/qt_clock.hpp"
#include "engine/qt/qt_files.hpp"
#include "engine/qt/qt_http.hpp"
#include "engine/qt/qt_system.hpp"

namespace engine::qt {

QtApp::QtApp(int& argc, char** argv, QtAppOptions options) {
  // Set before the services are made, because qtFileRoots derives folders from this name.
  QCoreApplication::setApplicationName(QString::fromStdString(options.applicationName));
  // A host that already made the application object (a test) keeps it.
  if (!QCoreApplication::instance()) application_ = std::make_unique<QApplication>(argc, argv);
  canvas_ = std::make_unique<Canvas>();
  canvas_->setWindowTitle(QString::fromStdString(options.windowTitle));
  canvas_->resize(options.windowWidth, options.windowHeight);

  auto graphics = std::make_unique<QtGraphics>();
  auto native = std::make_unique<QtNative>(canvas_.get());
  graphics_ = graphics.get();
  native_ = native.get();
  Canvas* canvas = canvas_.get();
  SystemInfo info = currentSystemInfo();
  if (options.versionName) info.versionName = *options.versionName;
  if (options.packageName) info.packageName = *options.packageName;
  // Closing waits for the event loop, so the code that asked for it returns first; with the canvas
  // as context, the call lapses if the window is already gone.
  auto system = std::make_unique<QtSystem>(std::move(info),
                                           [canvas] { QTimer::singleShot(0, canvas, [canvas] { canvas->close(); }); });
  Services services{std::make_unique<QtClock>(), std::move(graphics), std::make_unique<QtHttp>(),
                    std::make_unique<Files>(qtFileRoots(options.documentsDir)), std::move(system), std::move(native)};
  // graphics_ and native_ keep pointing at the objects made above, so an adapter may wrap those
  // two but must keep them alive.
  if (options.adaptServices) options.adaptServices(services);
  auto runtime = std::make_unique<Runtime>(std::move(services));
  runtime_ = runtime.get();
  install(std::move(runtime));
  runtime_->resized(options.windowWidth, options.windowHeight);

  canvas_->attach(*runtime_, graphics_->painter());
  canvas_->onResized = [this] { native_->placeFields(runtime_->stage()); };
  // An idle stage paints nothing; resizes and exposes repaint through the window itself.
  driver_ = std::make_unique<RuntimeDriver>(*runtime_, [this] {
    native_->placeFields(runtime_->stage());
    if (runtime_->stageChanged()) canvas_->update();
  });
  QObject::connect(qApp, &QApplication::lastWindowClosed, canvas_.get(), [] { QCoreApplication::quit(); });
}

QtApp::~QtApp() {
  // The driver refers to the runtime, and the runtime's native service holds the canvas pointer,
  // so each goes before what it uses. Widgets must be gone before the QApplication.
  driver_.reset();
  uninstall().reset();
  canvas_.reset();
  application_.reset();
}

void QtApp::start(const std::function<void()>& startApp) {
  canvas_->show();
  // If this throws, the window is already shown but the driver has not started and no start event
  // is queued.
  if (startApp) startApp();
  driver_->start();
  QTimer::singleShot(0, canvas_.get(), [this] { runtime_->systemEvent("applicationStart"); });
}

int QtApp::exec() { return QApplication::exec(); }

}  // namespace engine::qt
