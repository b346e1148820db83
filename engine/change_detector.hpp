#pragma once
// Tells whether the stage would now paint differently from when it was last painted, so that a
// backend repaints only then. It fingerprints everything the painter reads (the background, the
// window's size and insets, and every shown object's transform, opacity, geometry, fills, text
// and image), so it sees a change however it was made: a redraw, a transition, a frame listener
// or a timer writing a property directly.
#include <cstdint>
#include <optional>

#include "engine/stage.hpp"

namespace engine {

// Equal fingerprints paint equal pictures. What the painter skips (an invisible or fully
// transparent object and everything below it) does not count.
std::uint64_t fingerprint(const Stage& stage);

class ChangeDetector {
 public:
  // True on the first call and whenever the fingerprint differs from the one of the call
  // before; the caller then paints.
  bool changed(const Stage& stage);

 private:
  std::optional<std::uint64_t> painted_;
};

}  // namespace engine
