#pragma once
// One tap on a selection control: the hit takes the touch's focus when it begins, and a finger
// that strays vertically beyond the tolerance turns the touch into a drag for good. Unlike a
// button press it leaves the control's look alone.
#include <memory>

#include "engine/display.hpp"
#include "engine/events.hpp"

namespace zem::ui::controls::tap_tracker {

class TapTracker {
 public:
  // With `anyDirection`, straying beyond the tolerance sideways ends the tap too.
  explicit TapTracker(double tolerance = 12, bool anyDirection = false)
      : tolerance_(tolerance), anyDirection_(anyDirection) {}

  // Answers true when the phase ends a tap: ended, never moved beyond the tolerance, within it.
  bool track(const engine::Event& event, const std::shared_ptr<engine::DisplayObject>& hit);

 private:
  double tolerance_;
  bool anyDirection_;
  bool tracking_ = false;
  bool moved_ = false;
  double startX_ = 0, startY_ = 0;
};

}  // namespace zem::ui::controls::tap_tracker
