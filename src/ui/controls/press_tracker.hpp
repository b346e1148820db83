#pragma once
// One press on a control's hit area: the hit takes the touch's focus when it begins, the view
// shows the pressed opacity, and a finger that leaves the tolerance cancels the press for good.
#include <functional>
#include <memory>

#include "engine/display.hpp"
#include "engine/events.hpp"

namespace zem::ui::controls::press_tracker {

class PressTracker {
 public:
  using Tolerance = std::function<bool(const engine::Event&)>;
  PressTracker(double pressedOpacity, Tolerance withinTolerance)
      : pressedOpacity_(pressedOpacity), withinTolerance_(std::move(withinTolerance)) {}

  // Answers true when the phase ends a press that stayed within the tolerance.
  bool track(const engine::Event& event, engine::DisplayObject& view, const std::shared_ptr<engine::DisplayObject>& hit);

 private:
  double pressedOpacity_;
  Tolerance withinTolerance_;
  bool pressing_ = false;
  bool moved_ = false;
};

}  // namespace zem::ui::controls::press_tracker
