#include "src/core/polling_coordinator.hpp"

namespace zem::core::polling_coordinator {

InteractionLease::InteractionLease(PollingCoordinator* coordinator, std::uint64_t id, std::string owner, double timeoutMs)
    : coordinator_(coordinator), id_(id), owner_(std::move(owner)), timeoutMs_(timeoutMs) {}
void InteractionLease::refresh() {}
void InteractionLease::release() {}
PollingCoordinator::~PollingCoordinator() = default;
bool PollingCoordinator::defer(const std::string&, Job) { return false; }
void PollingCoordinator::cancel(const std::string&) {}
Lease PollingCoordinator::acquire(const std::string& owner, double timeoutMs) {
  return std::make_shared<InteractionLease>(this, ++leaseCounter_, owner, timeoutMs);
}
void PollingCoordinator::release(const Lease&) {}
void PollingCoordinator::resetInteractions() {}
void PollingCoordinator::setActive(bool active) { active_ = active; }
bool PollingCoordinator::isBlocked() const { return !active_; }
PollingCoordinator& instance() {
  static PollingCoordinator coordinator;
  return coordinator;
}

}  // namespace zem::core::polling_coordinator
