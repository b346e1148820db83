/*
 * Holds back keyed jobs while leases are open or a quiet period runs, then runs them from a single
 * flush timer. Releasing a lease, by its holder or by its watchdog, extends the quiet period and
 * arms that timer; flush checks the conditions again when it fires, since they may have changed
 * meanwhile. Going inactive drops the queue and all leases.
 */
#include "src/core/polling_coordinator.hpp"

#include <algorithm>
#include <exception>

#include "engine/runtime.hpp"

namespace zem::core::polling_coordinator {

namespace {

double now() { return engine::runtime().now(); }

}  // namespace

InteractionLease::InteractionLease(PollingCoordinator* coordinator, std::uint64_t id, std::string owner, double timeoutMs)
    : coordinator_(coordinator), id_(id), owner_(std::move(owner)), timeoutMs_(timeoutMs) {}

void InteractionLease::refresh() {
  if (released_) return;
  stopWatchdog();
  startWatchdog();
}

void InteractionLease::release() {
  if (released_ || !coordinator_) return;
  coordinator_->releaseLease(*this);
}

void InteractionLease::startWatchdog() {
  // The weak pointer keeps a pending timer from prolonging the lease's life. It needs a lease
  // already owned by a shared_ptr, which is why acquire starts the watchdog and the constructor
  // does not.
  watchdog_ = engine::runtime().performWithDelay(timeoutMs_, [lease = weak_from_this()] {
    if (auto held = lease.lock()) {
      // This timer has already fired, so its handle is cleared before release would try to cancel
      // it.
      held->watchdog_ = 0;
      held->release();
    }
  });
}

void InteractionLease::stopWatchdog() {
  // The process-wide coordinator is a static and may be destroyed when the runtime is already
  // gone, hence the check.
  if (watchdog_ && engine::hasRuntime()) engine::runtime().cancelTimer(watchdog_);
  watchdog_ = 0;
}

PollingCoordinator::~PollingCoordinator() {
  stopFlushTimer();
  for (auto& [id, lease] : leases_) {
    lease->released_ = true;
    lease->stopWatchdog();
    // Callers may still hold the lease; with no coordinator its release does nothing.
    lease->coordinator_ = nullptr;
  }
}

bool PollingCoordinator::defer(const std::string& key, Job job) {
  if (!job || !active_) return false;
  if (isBlocked()) {
    queue_[key] = std::move(job);
    scheduleFlush();
    return false;
  }
  // Run directly, a job that throws reaches the caller; in flush the exception is logged.
  job();
  return true;
}

void PollingCoordinator::cancel(const std::string& key) { queue_.erase(key); }

Lease PollingCoordinator::acquire(const std::string& owner, double timeoutMs) {
  auto lease = std::make_shared<InteractionLease>(this, ++leaseCounter_, owner, timeoutMs);
  leases_[lease->id()] = lease;
  lease->startWatchdog();
  return lease;
}

void PollingCoordinator::release(const Lease& lease) {
  if (lease) lease->release();
}

void PollingCoordinator::releaseLease(InteractionLease& lease) {
  auto held = leases_.find(lease.id());
  // Only the very lease stored under the id is released, so one already dropped has no effect.
  if (held == leases_.end() || held->second.get() != &lease) return;
  lease.released_ = true;
  lease.stopWatchdog();
  // The map may own the last reference, so the lease must not be used after this.
  leases_.erase(held);
  extendQuiet();
  scheduleFlush();
}

void PollingCoordinator::resetInteractions() {
  auto leases = std::move(leases_);
  leases_.clear();
  for (auto& [id, lease] : leases) {
    lease->released_ = true;
    lease->stopWatchdog();
  }
  quietUntil_ = now() + quietPeriodMs;
  scheduleFlush();
}

void PollingCoordinator::setActive(bool active) {
  active_ = active;
  if (!active) {
    stopFlushTimer();
    // The queue is emptied first, and with active_ already false the reset below cannot arm a new
    // timer.
    queue_.clear();
    resetInteractions();
    return;
  }
  quietUntil_ = now() + quietPeriodMs;
  scheduleFlush();
}

bool PollingCoordinator::isBlocked() const { return !active_ || !leases_.empty() || now() < quietUntil_; }

void PollingCoordinator::extendQuiet() { quietUntil_ = std::max(quietUntil_, now() + quietPeriodMs); }

void PollingCoordinator::scheduleFlush(std::optional<double> delayMs) {
  if (flushTimer_ || !active_ || !leases_.empty() || queue_.empty()) return;
  // With quietUntil_ at 1180 and now at 1100 the delay is 80 ms; a moment already past gives the
  // minimum of 1 ms.
  double delay = std::max(1.0, delayMs.value_or(quietUntil_ - now()));
  flushTimer_ = engine::runtime().performWithDelay(delay, [this] {
    // Cleared before flush, because scheduleFlush arms nothing while a handle is set.
    flushTimer_.reset();
    flush();
  });
}

void PollingCoordinator::stopFlushTimer() {
  if (flushTimer_ && engine::hasRuntime()) engine::runtime().cancelTimer(*flushTimer_);
  flushTimer_.reset();
}

void PollingCoordinator::flush() {
  if (!active_ || !leases_.empty()) return;
  if (double left = quietUntil_ - now(); left > 0) {
    scheduleFlush(left);
    return;
  }
  // Jobs are taken out first so that they can defer or cancel without disturbing the loop. They
  // run in key order, not in the order they were deferred.
  auto jobs = std::move(queue_);
  queue_.clear();
  for (auto& [key, job] : jobs) {
    // A job that switched the coordinator off dropped what was pending, these jobs included.
    if (!active_) break;
    if (!leases_.empty()) {
      // A job deferred again meanwhile is newer than the one taken here.
      queue_.emplace(key, std::move(job));
      continue;
    }
    try {
      job();
    } catch (const std::exception& error) {
      engine::runtime().log("[polling] " + key + ": " + error.what());
    } catch (...) {
      engine::runtime().log("[polling] " + key + ": unknown error");
    }
  }
  if (!queue_.empty()) scheduleFlush();
}

PollingCoordinator& instance() {
  static PollingCoordinator coordinator;
  return coordinator;
}

}  // namespace zem::core::polling_coordinator
