/*
 * Follows one press from began to its end, dimming the view meanwhile, and answers true only on
 * the phase that completes it.
 */
#include "src/ui/controls/press_tracker.hpp"

#include "engine/runtime.hpp"

namespace zem::ui::controls::press_tracker {

bool PressTracker::track(const engine::Event& event, engine::DisplayObject& view,
                         const std::shared_ptr<engine::DisplayObject>& hit) {
  auto& stage = engine::runtime().stage();
  if (event.phase == "began") {
    stage.setFocus(hit, event.id);
    pressing_ = true;
    moved_ = false;
    view.alpha = pressedOpacity_;
    return false;
  }
  // Phases without a began before them are ignored.
  if (!pressing_) return false;
  bool within = withinTolerance_(event);
  if (event.phase == "moved") {
    if (!within) {
      // Coming back within the tolerance neither dims the view again nor makes the press count.
      moved_ = true;
      view.alpha = 1;
    }
    return false;
  }
  if (event.phase != "ended" && event.phase != "cancelled") return false;
  stage.setFocus(nullptr, event.id);
  pressing_ = false;
  view.alpha = 1;
  return event.phase == "ended" && !moved_ && within;
}

}  // namespace zem::ui::controls::press_tracker
