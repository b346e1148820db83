#pragma once
// Keeps unsaved training edits from being left by accident: a leave of any kind asks first while
// something is dirty, and only one confirmation is ever pending. The confirmation itself is the
// caller's (an alert in the app, a recorder in tests); the guard only sequences it.
#include <functional>
#include <memory>

#include "src/features/shell/domain.hpp"

namespace zem::domains::training::leave_guard {

using Intent = features::shell::domain::LeaveIntent;
using Done = std::function<void(bool leave)>;
// Shows the confirmation, calls done once with the decision and answers what dismisses it.
using Confirm = std::function<std::function<void()>(Done done, const Intent& intent)>;

struct Options {
  std::function<bool()> isDirty;
  std::function<bool()> discard;  // false stops the leave
  Confirm confirm;
};

class LeaveGuard {
 public:
  explicit LeaveGuard(Options options) : options_(std::move(options)) {}

  // Proceeds at once when clean (true); else asks and answers false. While a confirmation is
  // pending another request answers false and never proceeds.
  bool request(const Intent& intent, std::function<void()> proceed);
  // Dismisses a pending confirmation: true when one was pending; its late answer is ignored.
  bool back();
  bool destroy() { return back(); }
  bool pending() const { return pending_ != nullptr; }

 private:
  struct Pending {
    std::function<void()> proceed;
  };
  Options options_;
  std::shared_ptr<Pending> pending_;
  std::function<void()> dismiss_;
};

}  // namespace zem::domains::training::leave_guard
