#pragma once
// A short quarantine that swallows touches after a modal layer disappears, so that the lifting
// finger does not press what was underneath.
#include <optional>

namespace zem::ui::core::interaction_guard {

inline constexpr double defaultQuarantineMs = 250;

// Replaces a blocker still up with a new one over the safe area for the duration (250 ms when
// none or not a number is given).
void quarantine(std::optional<double> milliseconds = std::nullopt);
// Removes the blocker and stops its timer at once.
void clear();

// Forgets the blocker and its timer without touching the runtime; for a fresh runtime (tests).
void reset();

}  // namespace zem::ui::core::interaction_guard
