#pragma once
// The one open popup of the process (a dropdown list, a native field over a text field) and its
// closing when a touch ends outside it.
#include <functional>

namespace zem::ui::core::focus_manager {

// Any address that identifies the popup's owner, in practice the control.
using Owner = const void*;

// Opens the owner's popup; another owner's popup is forgotten and closed first. The touch that
// opens it does not close it. Raises (without a message) when `close` is empty.
void activate(Owner owner, std::function<void()> close);
// The touch now running began or moved inside the owner's popup.
void markInside(Owner owner);
// The owner's popup closed by itself: forget it without calling its close.
void release(Owner owner);
// The owner's open popup passes to another owner with another close, the touch under way
// counting for it as it did; false when the owner has no popup open.
bool handOver(Owner from, Owner to, std::function<void()> close);
// Closes the open popup when it is the owner's, or whatever popup is open when owner is null.
void close(Owner owner = nullptr);
// Whether a popup is open.
bool isOpen();

// Forgets the popup, the pending check and the touch observer without calling anything; for a
// fresh runtime (tests).
void reset();

}  // namespace zem::ui::core::focus_manager
