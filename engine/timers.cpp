/*
 * Keeps callbacks in due order using two maps, one from handle to timer and one from due time plus
 * sequence number to handle. Each timer stores its own queue key, so cancelling finds its queue
 * entry directly, and both maps must change together.
 */
#include "engine/timers.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TimerHandle Timers::performWithDelay(double delayMs, std::function<void()> callback, int iterations) {
  double now = clock ? clock() : 0;
  // A repeating timer of no delay would never let time move on; a delay that is not a number
  // counts as none, since it cannot be ordered among the others.
  double delay = std::max(std::isnan(delayMs) ? 0.0 : delayMs, iterations == 1 ? 0.0 : 1.0);
  TimerHandle handle = nextHandle_++;
  std::pair<double, std::uint64_t> key{now + delay, nextSequence_++};
  timers_[handle] = Timer{delay, iterations, std::move(callback), key};
  queue_[key] = handle;
  if (onScheduleChanged) onScheduleChanged();
  return handle;
}

void Timers::cancel(TimerHandle handle) {
  auto it = timers_.find(handle);
  if (it == timers_.end()) return;
  queue_.erase(it->second.key);
  timers_.erase(it);
}

bool Timers::isActive(TimerHandle handle) const { return timers_.count(handle) > 0; }

double Timers::nextDue() const {
  return queue_.empty() ? std::numeric_limits<double>::infinity() : queue_.begin()->first.first;
}

void Timers::runDue(double now) {
  while (!queue_.empty() && queue_.begin()->first.first <= now) {
    // Copied rather than referenced, because the next line erases the entry they come from.
    auto [key, handle] = *queue_.begin();
    queue_.erase(queue_.begin());
    auto& timer = timers_.at(handle);
    std::function<void()> callback;
    if (timer.remaining == 1) {
      callback = std::move(timer.callback);
      timers_.erase(handle);
    } else {
      if (timer.remaining > 1) --timer.remaining;
      // Counted from the planned time, not from `now`: a 100 ms timer due at 200 but run at 350 is
      // queued for 300 and fires again in this loop.
      timer.key = {key.first + timer.delay, nextSequence_++};
      queue_[timer.key] = handle;
      callback = timer.callback;
    }
    callback();
  }
  if (onScheduleChanged) onScheduleChanged();
}

void Timers::clear() {
  timers_.clear();
  queue_.clear();
}

}  // namespace engine
