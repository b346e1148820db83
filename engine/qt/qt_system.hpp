#pragma once
#include <functional>

#include "engine/qt/qt_sounds.hpp"
#include "engine/services.hpp"

namespace engine::qt {

// The running OS and locale; the version is the build's.
SystemInfo currentSystemInfo();

class QtSystem : public System {
 public:
  QtSystem(SystemInfo info, std::function<void()> exitApp)
      : info_(std::move(info)), exitApp_(std::move(exitApp)), sounds_(runtimePaths()) {}
  const SystemInfo& info() const override { return info_; }
  bool openUrl(const std::string& url) override;
  // No vibration motor on the desktop build.
  void vibrate() override {}
  void playSound(const std::string& path) override { sounds_.play(path); }
  void requestExit() override;
  void log(const std::string& line) override;

 private:
  SystemInfo info_;
  std::function<void()> exitApp_;
  QtSounds sounds_;
};

}  // namespace engine::qt
