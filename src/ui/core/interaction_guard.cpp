/*
 * Lays one nearly transparent rectangle over the safe area, which consumes touches and taps until
 * its timer or `clear` takes it away. The rectangle and its timer live in one process-wide record.
 */
#include "src/ui/core/interaction_guard.hpp"

#include <cmath>
#include <memory>

#include "engine/runtime.hpp"

namespace zem::ui::core::interaction_guard {

namespace {

struct State {
  std::shared_ptr<engine::Rect> blocker;
  engine::TimerHandle timer = 0;
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

void quarantine(std::optional<double> milliseconds) {
  // The old timer must go first: it acts on whatever blocker is recorded and would remove the new
  // one early.
  clear();
  auto& rt = engine::runtime();
  engine::Bounds area = rt.stage().safeArea();
  auto blocker = engine::Rect::create(&rt.stage().root(), (area.xMin + area.xMax) / 2, (area.yMin + area.yMax) / 2,
                                      area.width(), area.height());
  blocker->fill = engine::Paint::solid(0, 0, 0, 1);
  // Invisible yet hit: it must catch the finger that is still coming down.
  blocker->alpha = 0.01;
  blocker->name = "interaction_guard.blocker";
  auto swallow = [](const engine::Event&) { return true; };
  blocker->addEventListener("touch", swallow);
  blocker->addEventListener("tap", swallow);
  state().blocker = blocker;

  // NaN and infinity fall back to the default; zero and negative durations are handed on as they
  // are.
  double duration = milliseconds && std::isfinite(*milliseconds) ? *milliseconds : defaultQuarantineMs;
  state().timer = rt.performWithDelay(duration, [] {
    // The timer has fired, so zero tells a later `clear` that there is nothing to cancel.
    state().timer = 0;
    if (state().blocker) state().blocker->removeSelf();
    state().blocker.reset();
  });
}

void clear() {
  if (state().timer != 0) engine::runtime().cancelTimer(state().timer);
  if (state().blocker) state().blocker->removeSelf();
  state() = State{};
}

void reset() { state() = State{}; }

}  // namespace zem::ui::core::interaction_guard
