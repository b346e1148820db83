#pragma once
// The one open popup of the process (a dropdown list, a native field over a text field) and its
// closing when a touch ends outside it.
#include <functional>

namespace zem::ui::core::focus_manager {

// Any address that identifies the popup's owner, in practice the control.
using Owner = const void*;

// Whether a touch now running opened the popup; that touch's end does not close it. A popup
// opened otherwise (an edit taken over after a redraw) closes at the next touch ending outside.
enum class Opening { byTouch, withoutTouch };

// Opens the owner's popup; another owner's popup is forgotten and closed first. Raises (without
// a message) when `close` is empty.
void activate(Owner owner, std::function<void()> close, Opening opening = Opening::byTouch);
// The touch now running began or moved inside the owner's popup.
void markInside(Owner owner);
// The owner's popup closed by itself: forget it without calling its close.
void release(Owner owner);
// Closes the open popup when it is the owner's, or whatever popup is open when owner is null.
void close(Owner owner = nullptr);
// Whether a popup is open.
bool isOpen();

// Forgets the popup, the pending check and the touch observer without calling anything; for a
// fresh runtime (tests).
void reset();

}  // namespace zem::ui::core::focus_manager
