/*
 * Runs a leave at once when nothing is dirty, otherwise holds it in pending_ until the
 * confirmation answers or back drops it.
 */
#include "domains/training/leave_guard.hpp"

namespace zem::domains::training::leave_guard {

bool LeaveGuard::request(const Intent& intent, std::function<void()> proceed) {
  if (pending_) return false;
  if (!options_.isDirty || !options_.isDirty()) {
    if (proceed) proceed();
    return true;
  }
  auto record = std::make_shared<Pending>(Pending{std::move(proceed)});
  pending_ = record;
  std::weak_ptr<Pending> weak = record;
  auto dismiss = options_.confirm(
      [this, weak](bool leave) {
        auto own = weak.lock();
        // An answer counts only while its own record is pending, so a late or repeated one does
        // nothing.
        if (!own || own != pending_) return;
        // Cleared before discard and proceed run, so either may start a new request.
        pending_.reset();
        dismiss_ = nullptr;
        if (!leave) return;
        const bool go = !options_.discard || options_.discard();
        if (go && own->proceed) own->proceed();
      },
      intent);
  // A confirmation that answered at once has no dismisser left to keep.
  if (pending_ == record) dismiss_ = std::move(dismiss);
  return false;
}

bool LeaveGuard::back() {
  if (!pending_) return false;
  pending_.reset();
  auto dismiss = std::move(dismiss_);
  dismiss_ = nullptr;
  if (dismiss) dismiss();
  return true;
}

}  // namespace zem::domains::training::leave_guard
