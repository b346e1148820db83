#pragma once
// The Qt backend as a whole: the application object, the runtime with the Qt services, the
// window and its driver. The app's `main` and the screenshot tool both start through it.
#include <QApplication>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/qt/canvas.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "engine/qt/qt_native.hpp"
#include "engine/qt/runtime_driver.hpp"
#include "engine/runtime.hpp"

namespace engine::qt {

struct QtAppOptions {
  std::string applicationName = "zembrik-trainer";
  std::string windowTitle = "Zembrik Trainer";
  // Instead of the app's private data folder.
  std::optional<std::string> documentsDir;
  // What the system reports as the app's version and package, instead of the build's defaults.
  std::optional<std::string> versionName, packageName;
  int windowWidth = static_cast<int>(Stage::contentWidth);
  int windowHeight = static_cast<int>(Stage::contentHeight);
  // A tool that acts as the user (the step driver) puts its own services in front of the
  // backend's here, before the runtime is made (the browser, alerts, file choosers, clock, network).
  std::function<void(Services&)> adaptServices;
};

class QtApp {
 public:
  QtApp(int& argc, char** argv, QtAppOptions options = {});
  ~QtApp();
  QtApp(const QtApp&) = delete;
  QtApp& operator=(const QtApp&) = delete;

  // Shows the window, runs the app's start-up (what it throws reaches the caller), then starts
  // frames and timers; "applicationStart" follows from the event loop.
  void start(const std::function<void()>& startApp);
  int exec();

  Runtime& runtime() { return *runtime_; }
  QtGraphics& graphics() { return *graphics_; }
  Canvas& canvas() { return *canvas_; }
  // The stage as the window shows it.
  QImage renderStage() { return graphics_->renderStage(runtime_->stage()); }

 private:
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<Canvas> canvas_;
  Runtime* runtime_ = nullptr;
  QtGraphics* graphics_ = nullptr;
  QtNative* native_ = nullptr;
  std::unique_ptr<RuntimeDriver> driver_;
};

}  // namespace engine::qt
