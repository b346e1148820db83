/*
 * Gives fractional milliseconds since construction for measuring intervals, and separately the
 * system's wall time, which can jump when the clock is set.
 */
#pragma once
#include <QDateTime>
#include <QElapsedTimer>

#include "engine/services.hpp"

namespace engine::qt {

class QtClock : public Clock {
 public:
  QtClock() { started_.start(); }
  double nowMs() override { return static_cast<double>(started_.nsecsElapsed()) / 1e6; }
  std::int64_t wallMs() override { return QDateTime::currentMSecsSinceEpoch(); }

 private:
  QElapsedTimer started_;
};

}  // namespace engine::qt
