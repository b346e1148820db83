#pragma once
// Runs keyed background jobs only while the app is in the foreground, no interaction lease is
// held and a quiet period has passed since the last interaction ended or the app became active.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/timers.hpp"

namespace zem::core::polling_coordinator {

inline constexpr double quietPeriodMs = 180;
inline constexpr double defaultLeaseTimeoutMs = 15000;

class PollingCoordinator;

// Held by a control the user is working with; background jobs wait until it is released or its
// watchdog releases it.
class InteractionLease : public std::enable_shared_from_this<InteractionLease> {
 public:
  InteractionLease(PollingCoordinator* coordinator, std::uint64_t id, std::string owner, double timeoutMs);

  std::uint64_t id() const { return id_; }
  const std::string& owner() const { return owner_; }
  double timeoutMs() const { return timeoutMs_; }
  bool released() const { return released_; }

  // Restarts the watchdog with the full time-out while the lease is held.
  void refresh();
  void release();

 private:
  friend class PollingCoordinator;
  void startWatchdog();
  void stopWatchdog();

  PollingCoordinator* coordinator_;
  std::uint64_t id_;
  std::string owner_;
  double timeoutMs_;
  bool released_ = false;
  engine::TimerHandle watchdog_ = 0;
};

using Lease = std::shared_ptr<InteractionLease>;
using Job = std::function<void()>;

class PollingCoordinator {
 public:
  PollingCoordinator() = default;
  ~PollingCoordinator();
  PollingCoordinator(const PollingCoordinator&) = delete;
  PollingCoordinator& operator=(const PollingCoordinator&) = delete;

  // Runs the job at once (true) when nothing blocks; else queues it under the key, replacing
  // the job queued there (false). While inactive the job is lost (false).
  bool defer(const std::string& key, Job job);
  void cancel(const std::string& key);
  Lease acquire(const std::string& owner, double timeoutMs = defaultLeaseTimeoutMs);
  void release(const Lease& lease);
  void resetInteractions();
  void setActive(bool active);
  bool isBlocked() const;

  bool isActive() const { return active_; }
  bool hasQueued(const std::string& key) const { return queue_.count(key) > 0; }

 private:
  friend class InteractionLease;
  void releaseLease(InteractionLease& lease);
  void extendQuiet();
  void scheduleFlush(std::optional<double> delayMs = std::nullopt);
  void stopFlushTimer();
  void flush();

  bool active_ = true;
  std::map<std::uint64_t, Lease> leases_;
  std::uint64_t leaseCounter_ = 0;
  std::map<std::string, Job> queue_;
  std::optional<engine::TimerHandle> flushTimer_;
  double quietUntil_ = 0;
};

// The one coordinator of the process.
PollingCoordinator& instance();

}  // namespace zem::core::polling_coordinator
