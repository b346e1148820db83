/*
 * Creates a named, coloured rectangle whose listeners mark touches and taps as handled.
 */
#include "src/ui/primitives/blocker.hpp"

namespace zem::ui::primitives::blocker {

std::shared_ptr<engine::Rect> add(engine::Group& parent, const std::string& name, double x, double y, double width,
                                  double height, engine::Color color) {
  auto rect = engine::Rect::create(&parent, x, y, width, height);
  rect->name = name;
  rect->fill = engine::Paint::solid(color);
  rect->isHitTestable = true;
  // Touch and tap are separate events, so each needs its own listener; returning true is what
  // stops the event from travelling further.
  rect->addEventListener("touch", [](const engine::Event&) { return true; });
  rect->addEventListener("tap", [](const engine::Event&) { return true; });
  return rect;
}

}  // namespace zem::ui::primitives::blocker
