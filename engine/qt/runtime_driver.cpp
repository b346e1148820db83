#include "engine/qt/runtime_driver.hpp"

#include <algorithm>
#include <cmath>

namespace engine::qt {

RuntimeDriver::RuntimeDriver(Runtime& runtime, std::function<void()> afterFrame)
    : runtime_(runtime), afterFrame_(std::move(afterFrame)) {
  for (QTimer* timer : {&frameTimer_, &wakeTimer_}) {
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
  }
  QObject::connect(&frameTimer_, &QTimer::timeout, [this] { frame(); });
  QObject::connect(&wakeTimer_, &QTimer::timeout, [this] { runtime_.timers().runDue(runtime_.now()); });
  runtime_.timers().onScheduleChanged = [this] { armTimers(); };
}

RuntimeDriver::~RuntimeDriver() { runtime_.timers().onScheduleChanged = nullptr; }

void RuntimeDriver::start() {
  nextFrameAt_ = runtime_.now() + Runtime::frameIntervalMs;
  frameTimer_.start(static_cast<int>(Runtime::frameIntervalMs));
  armTimers();
}

void RuntimeDriver::armTimers() {
  double due = runtime_.timers().nextDue();
  if (std::isinf(due)) {
    wakeTimer_.stop();
    return;
  }
  // Never early: a timer due in 0.3 ms waits a whole millisecond, not none.
  double wait = std::max(0.0, std::ceil(due - runtime_.now()));
  wakeTimer_.start(static_cast<int>(std::min(wait, 2.0e9)));
}

void RuntimeDriver::frame() {
  runtime_.frame();
  if (afterFrame_) afterFrame_();
  double now = runtime_.now();
  // Keep the 60 fps cadence; after a stall, start again from now instead of catching up.
  nextFrameAt_ = std::max(nextFrameAt_ + Runtime::frameIntervalMs, now + 1);
  frameTimer_.start(static_cast<int>(std::max(0.0, std::round(nextFrameAt_ - now))));
}

}  // namespace engine::qt
