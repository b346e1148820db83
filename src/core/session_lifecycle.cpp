/*
 * Ends a session by moving the epoch on and running the cancellations registered for it, each at
 * most once per registration. The epoch and the destroyed flag live in a shared state that guards
 * watch through a weak pointer.
 */
#include "src/core/session_lifecycle.hpp"

#include "engine/error.hpp"

namespace zem::core::session_lifecycle {

SessionLifecycle::SessionLifecycle() : state_(std::make_shared<State>()) {}

std::function<void()> SessionLifecycle::onInvalidate(std::function<void()> cancellation) {
  if (!cancellation) throw Error("session cancellation must be a function");
  cancellations_.push_back(cancellation);
  return cancellation;
}

void SessionLifecycle::invalidate() {
  // The epoch moves before the cancellations run, so guards of the old session are already dead
  // for them.
  ++state_->epoch;
  confirmedUserId_.reset();
  // The list is emptied first: a cancellation registered from inside another one waits for the
  // next session's end.
  auto cancellations = std::move(cancellations_);
  cancellations_.clear();
  for (auto& cancellation : cancellations) {
    try {
      cancellation();
    } catch (...) {
      // A failing cancellation must not keep the others from running.
    }
  }
}

void SessionLifecycle::destroy() {
  if (state_->destroyed) return;
  invalidate();
  state_->destroyed = true;
}

}  // namespace zem::core::session_lifecycle
