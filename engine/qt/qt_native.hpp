#pragma once
// Native widgets over the canvas: text fields, non-blocking alerts, the photo chooser. This
// build has no web engine: a web view answers every load with an error. No camera, no plug-ins.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include "engine/qt/qt_text_field.hpp"
#include "engine/services.hpp"

class QMessageBox;

namespace engine::qt {

class QtNative : public Native {
 public:
  static constexpr const char* webViewUnavailable = "the in-app web view is not available in this build";

  explicit QtNative(QWidget* canvas) : canvas_(canvas) {}
  ~QtNative() override;

  std::shared_ptr<NativeTextField> newTextField(double centerX, double centerY, double width, double height,
                                                bool multiline) override;
  AlertId showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                    std::function<void(int)> done) override;
  void cancelAlert(AlertId id) override;
  std::shared_ptr<WebView> newWebView(double centerX, double centerY, double width, double height) override;
  bool hasCamera() const override { return false; }
  // The file chooser of choosePhoto stands in for the camera.
  CameraStatus cameraStatus() const override { return {true, true, false}; }
  void choosePhoto(const PhotoRequest& request, std::function<void(const PhotoResult&)> done) override;
  std::shared_ptr<NativePlugin> requirePlugin(const std::string&) override { return nullptr; }

  // Moves every live field onto its content rectangle; called every frame and on resize.
  void placeFields(const Stage& stage);

 private:
  QPointer<QWidget> canvas_;
  QObject context_;
  std::vector<std::weak_ptr<QtTextField>> fields_;
  std::map<AlertId, QPointer<QMessageBox>> alerts_;
  AlertId nextAlert_ = 1;
};

}  // namespace engine::qt
