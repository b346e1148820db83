#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace engine {

using TimerHandle = std::uint64_t;

// Timers in due order; the backend says what time it is and arms a wake-up for nextDue().
// Timers due at the same moment fire in the order they were set.
class Timers {
 public:
  // iterations: 1 = one shot, 0 or less = repeat until cancelled.
  TimerHandle performWithDelay(double delayMs, std::function<void()> callback, int iterations = 1);
  // Harmless for a finished, cancelled or unknown handle.
  void cancel(TimerHandle handle);
  bool isActive(TimerHandle handle) const;
  double nextDue() const;
  // Fires every timer due at or before `now`, also those that firing makes due.
  void runDue(double now);
  void clear();
  std::size_t count() const { return timers_.size(); }
  // The backend re-arms its wake-up when the earliest due time may have changed.
  std::function<void()> onScheduleChanged;
  // The current time, read when a timer is set.
  std::function<double()> clock;

 private:
  struct Timer {
    double delay;
    int remaining;  // <= 0 repeats
    std::function<void()> callback;
    std::pair<double, std::uint64_t> key;
  };
  std::map<TimerHandle, Timer> timers_;
  std::map<std::pair<double, std::uint64_t>, TimerHandle> queue_;
  std::uint64_t nextHandle_ = 1;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace engine
