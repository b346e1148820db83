/*
 * Follows a touch from began to ended or cancelled, and answers true only on an ended that still
 * counts as a tap.
 */
#include "src/ui/controls/tap_tracker.hpp"

#include <cmath>

#include "engine/runtime.hpp"

namespace zem::ui::controls::tap_tracker {

bool TapTracker::track(const engine::Event& event, const std::shared_ptr<engine::DisplayObject>& hit) {
  auto& stage = engine::runtime().stage();
  if (event.phase == "began") {
    stage.setFocus(hit, event.id);
    tracking_ = true;
    moved_ = false;
    startX_ = event.x;
    startY_ = event.y;
    return false;
  }
  if (!tracking_) return false;
  bool within = std::abs(event.y - startY_) <= tolerance_;
  if (event.phase == "moved") {
    bool strayed = anyDirection_ ? std::hypot(event.x - startX_, event.y - startY_) > tolerance_ : !within;
    if (strayed) moved_ = true;
    return false;
  }
  if (event.phase != "ended" && event.phase != "cancelled") return false;
  stage.setFocus(nullptr, event.id);
  tracking_ = false;
  // The end position is tested too, since a touch can end far away without a moved before it: at
  // tolerance 12, ending 20 lower is no tap.
  return event.phase == "ended" && !moved_ && within;
}

}  // namespace zem::ui::controls::tap_tracker
