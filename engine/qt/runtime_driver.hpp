#pragma once
// Drives the runtime from the Qt event loop: a frame every 1/60 s and one precise wake-up for
// the earliest timer, re-armed whenever the schedule changes.
#include <QObject>
#include <QTimer>

#include <functional>

#include "engine/runtime.hpp"

namespace engine::qt {

class RuntimeDriver {
 public:
  // afterFrame runs after each frame's listeners (placing native fields, repainting).
  RuntimeDriver(Runtime& runtime, std::function<void()> afterFrame);
  ~RuntimeDriver();
  void start();

 private:
  void armTimers();
  void frame();

  Runtime& runtime_;
  std::function<void()> afterFrame_;
  QTimer frameTimer_, wakeTimer_;
  double nextFrameAt_ = 0;
};

}  // namespace engine::qt
