#pragma once
#include <functional>

#include "engine/services.hpp"

namespace engine::qt {

// The running OS and locale; the version is the build's.
SystemInfo currentSystemInfo();

class QtSystem : public System {
 public:
  QtSystem(SystemInfo info, std::function<void()> exitApp) : info_(std::move(info)), exitApp_(std::move(exitApp)) {}
  const SystemInfo& info() const override { return info_; }
  bool openUrl(const std::string& url) override;
  // No vibration motor and no sound output on the desktop build.
  void vibrate() override {}
  void playSound(const std::string&) override {}
  void requestExit() override;
  void log(const std::string& line) override;

 private:
  SystemInfo info_;
  std::function<void()> exitApp_;
};

}  // namespace engine::qt
