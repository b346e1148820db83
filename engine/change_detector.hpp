#pragma once
// Tells whether the stage would now paint differently from when it was last painted, so that a
// backend repaints only then. It fingerprints everything the painter reads (the background, the
// window's size and insets, and every shown object's transform, opacity, geometry, fills, text
// and image), so it sees a change however it was made: a redraw, a transition, a frame listener
// or a timer writing a property directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/stage.hpp"

namespace engine {

// Equal fingerprints paint equal pictures. What the painter skips (an invisible or fully
// transparent object and everything below it) does not count.
std::uint64_t fingerprint(const Stage& stage);

// Stands for the version of a file that a paint would show now; equal while it is not written anew.
using FileVersion = std::function<std::uint64_t(const std::string& path, Dir dir)>;
// The fingerprint of what is painted before `last`, in paint order: everything under it, with
// `last` and what follows it left out. Every image file it passes mixes in its version, so a
// picture written anew counts as a change.
std::uint64_t fingerprintBefore(const Stage& stage, const DisplayObject& last, const FileVersion& fileVersion);

class ChangeDetector {
 public:
  // True on the first call and whenever the fingerprint differs from the one of the call
  // before; the caller then paints.
  bool changed(const Stage& stage);

 private:
  std::optional<std::uint64_t> painted_;
};

}  // namespace engine
