/*
 * Keeps at most one popup in a process-wide record and decides after each touch whether it stays
 * open. A touch observer on the runtime starts a 1 ms check at the end of a touch; `markInside`
 * must come before that check to keep the popup. The check, `activate` for another owner and
 * `close` all end a popup through `forgetAndClose`.
 */
#include "src/ui/core/focus_manager.hpp"

#include <optional>

#include "engine/error.hpp"
#include "engine/runtime.hpp"

namespace zem::ui::core::focus_manager {

namespace {

struct Popup {
  Owner owner;
  std::function<void()> close;
  bool inside = false;
};

struct State {
  std::optional<Popup> popup;
  engine::TimerHandle pendingCheck = 0;
  engine::ListenerHandle observer;
  bool observing = false;
};

State& state() {
  static State instance;
  return instance;
}

void closeGuarded(const std::function<void()>& close) {
  try {
    close();
  } catch (...) {
    // A failing popup must not break the touch that closed it.
  }
}

void forgetAndClose() {
  // The popup leaves the record before its close runs, so a close that calls `release` or `close`
  // finds nothing and cannot run twice. A moved-from optional still holds a value, hence the
  // reset.
  auto popup = std::move(state().popup);
  state().popup.reset();
  if (popup) closeGuarded(popup->close);
}

void check() {
  state().pendingCheck = 0;
  auto& popup = state().popup;
  if (!popup) return;
  if (popup->inside) {
    // The mark is good for one touch: the next one must set it again or the popup closes.
    popup->inside = false;
    return;
  }
  forgetAndClose();
}

// The popup's own handlers run on the ending touch first and mark it inside; the decision waits
// 1 ms for them. Touches that controls consumed are seen too.
void observeTouches() {
  if (state().observing) return;
  state().observing = true;
  state().observer = engine::runtime().addEventListener("touch", [](const engine::Event& event) {
    if ((event.phase == "ended" || event.phase == "cancelled") && state().popup) {
      auto& rt = engine::runtime();
      // Touches ending within the same millisecond share one check; a second would find the mark
      // spent and close the popup.
      rt.cancelTimer(state().pendingCheck);
      state().pendingCheck = rt.performWithDelay(1, check);
    }
    return false;
  });
}

}  // namespace

void activate(Owner owner, std::function<void()> close) {
  if (!close) throw Error("");
  observeTouches();
  auto& popup = state().popup;
  if (popup && popup->owner != owner) forgetAndClose();
  // Starts as inside, so the check after the opening touch uses up the mark instead of closing.
  // Activating again for the same owner replaces the close without calling the old one.
  state().popup = Popup{owner, std::move(close), true};
}

void markInside(Owner owner) {
  if (state().popup && state().popup->owner == owner) state().popup->inside = true;
}

void release(Owner owner) {
  if (state().popup && state().popup->owner == owner) state().popup.reset();
}

bool handOver(Owner from, Owner to, std::function<void()> close) {
  if (!close) throw Error("");
  auto& popup = state().popup;
  if (!popup || popup->owner != from) return false;
  popup->owner = to;
  popup->close = std::move(close);
  return true;
}

void close(Owner owner) {
  if (state().popup && (!owner || state().popup->owner == owner)) forgetAndClose();
}

bool isOpen() { return state().popup.has_value(); }

void reset() { state() = State{}; }

}  // namespace zem::ui::core::focus_manager
