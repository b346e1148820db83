/*
 * Remembers the band last built and compares reported offsets with it, arming one delayed redraw
 * when the view sticks out.
 */
#include "src/ui/core/near_viewport.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace zem::ui::core::near_viewport {

NearViewport::NearViewport(std::function<void()> redraw) : state_(std::make_shared<State>()) {
  state_->redraw = std::move(redraw);
}

std::optional<Band> NearViewport::band(double& offset, double viewportHeight, double contentHeight) {
  state_->viewport = viewportHeight;
  if (viewportHeight <= 0) return std::nullopt;
  // With a viewport of 300 and content of 1000, an offset of 900 becomes 700 and the band runs
  // from 600 to 1100; offsets from 600 to 800 then need no redraw.
  offset = std::clamp(offset, 0.0, std::max(0.0, contentHeight - viewportHeight));
  state_->built = {offset - viewportHeight / 3, offset + 4 * viewportHeight / 3};
  return state_->built;
}

void NearViewport::scrolled(double offset) {
  const State& state = *state_;
  if (state.viewport <= 0 || (offset >= state.built.top && offset + state.viewport <= state.built.bottom)) return;
  auto& timers = engine::runtime().timers();
  timers.cancel(state_->settle);
  // The weak pointer lets the timer outlive its owner without calling its redraw.
  state_->settle = timers.performWithDelay(settleMs, [weak = std::weak_ptr<State>(state_)] {
    auto owner = weak.lock();
    if (!owner) return;
    owner->settle = 0;
    if (owner->redraw) owner->redraw();
  });
}

void NearViewport::cancel() {
  if (state_->settle) engine::runtime().timers().cancel(state_->settle);
  state_->settle = 0;
}

}  // namespace zem::ui::core::near_viewport
