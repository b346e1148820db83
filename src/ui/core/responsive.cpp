/*
 * Derives layout figures from the safe area and tells observers when it may have changed. Resize
 * and orientation events and `refresh` go through `trigger`, which either starts a 1 ms timer or,
 * under a layout lock, parks the observer until the last release. The metrics are read when the
 * timer fires, so a callback sees the state at that moment and not at the event.
 */
#include "src/ui/core/responsive.hpp"

#include <algorithm>
#include <cmath>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/core/app_context.hpp"

namespace zem::ui::core::responsive {

// Shared by the runtime listeners, the pending timer, the owner's destroy handler and the
// `Observer`, so the caller may drop the `Observer` and still be called back.
struct ObserverState {
  std::function<void(const Metrics&)> callback;
  bool dead = false;
  engine::TimerHandle pending = 0;
  engine::ListenerHandle resizeListener, orientationListener;
};

namespace {

using StatePtr = std::shared_ptr<ObserverState>;

struct Locks {
  int count = 0;
  std::vector<StatePtr> held;
};

Locks& locks() {
  static Locks instance;
  return instance;
}

void schedule(const StatePtr& observer) {
  auto& rt = engine::runtime();
  // Restarting the timer folds a resize and an orientation change that arrive together into one
  // callback.
  rt.cancelTimer(observer->pending);
  observer->pending = rt.performWithDelay(1, [observer] {
    observer->pending = 0;
    if (!observer->dead) observer->callback(metrics());
  });
}

void trigger(const StatePtr& observer) {
  if (observer->dead) return;
  if (locks().count > 0) {
    auto& held = locks().held;
    if (std::find(held.begin(), held.end(), observer) == held.end()) held.push_back(observer);
    return;
  }
  schedule(observer);
}

void retire(const StatePtr& observer) {
  observer->dead = true;
  engine::runtime().cancelTimer(observer->pending);
  observer->pending = 0;
  observer->resizeListener.remove();
  observer->orientationListener.remove();
  // Without this the last lock release would schedule an observer whose owner is gone.
  std::erase(locks().held, observer);
}

}  // namespace

Metrics metricsOf(double left, double top, double width, double height) {
  Metrics m;
  m.left = left;
  m.top = top;
  m.width = width;
  m.height = height;
  m.right = left + width;
  m.bottom = top + height;
  m.centerX = left + width * 0.5;
  m.centerY = top + height * 0.5;
  // A square area counts as portrait.
  bool landscape = height < width;
  m.orientation = landscape ? "landscape" : "portrait";
  m.aspectRatio = width / std::max(1.0, height);
  if (!landscape) {
    m.aspectTier = "portrait";
    m.contentMultiplier = 1;
  } else if (m.aspectRatio <= 1.5) {
    m.aspectTier = "standard";
    m.contentMultiplier = 1;
  } else if (m.aspectRatio <= 2) {
    m.aspectTier = "wide";
    m.contentMultiplier = m.aspectRatio;
  } else {
    m.aspectTier = "ultrawide";
    // The multiplier jumps at the tier's edge: 1600 by 800 is wide with 2, while 1680 by 800, a
    // ratio of 2.1, is ultrawide with 2.5.
    m.contentMultiplier = std::max(2.5, m.aspectRatio);
  }
  m.compactHeight = height < 480;
  return m;
}

Metrics metrics() {
  engine::Bounds safe = engine::runtime().stage().safeArea();
  return metricsOf(safe.xMin, safe.yMin, safe.width(), safe.height());
}

int contentColumns(const Metrics& metrics, int base, std::optional<int> max) {
  int b = std::max(1, base);
  // Rounds halves up: base 2 with a multiplier of 1.6 gives 3.2 and so 3 columns. The maximum is
  // applied last and can push the result below the base.
  int n = std::max(b, static_cast<int>(std::floor(b * metrics.contentMultiplier + 0.5)));
  return max ? std::min(n, *max) : n;
}

Frame contentFrame(const Metrics& metrics, const FrameOptions& options) {
  double left = metrics.left + options.leftInset.value_or(options.inset);
  double right = metrics.right - options.rightInset.value_or(options.inset);
  double top = options.top.value_or(metrics.top);
  double bottom = options.bottom.value_or(metrics.bottom);
  for (const auto& exclusion : options.exclusions) {
    double exTop = exclusion.top.value_or(metrics.top);
    double exBottom = exclusion.bottom.value_or(metrics.bottom);
    // An exclusion that only touches the band's top or bottom edge does not count.
    if (!(exTop < bottom && top < exBottom)) continue;
    double exLeft = exclusion.left.value_or(metrics.left);
    double exRight = exclusion.right.value_or(metrics.right);
    // Only exclusions within one unit of a side edge narrow the frame; one floating in the middle
    // is ignored. With the left edge at 0, an exclusion from 0 to 44 with padding 10 moves the
    // left to 54.
    if (exLeft <= metrics.left + 1 && left <= exRight) left = exRight + exclusion.padding;
    if (metrics.right - 1 <= exRight && exLeft <= right) right = exLeft - exclusion.padding;
  }
  // Exclusions from both sides can cross over; the left edge then wins and the width is 1.
  if (right < left + 1) right = left + 1;
  return {left, right, right - left, (left + right) / 2};
}

bool Observer::refresh() {
  trigger(state_);
  return true;
}

Observer observe(zem::core::app_context::AppContext& owner, std::function<void(const Metrics&)> callback) {
  if (!callback) throw Error("responsive callback is required");
  auto observer = std::make_shared<ObserverState>();
  observer->callback = std::move(callback);
  auto& rt = engine::runtime();
  auto onChange = [observer](const engine::Event&) {
    trigger(observer);
    return false;
  };
  observer->resizeListener = rt.addEventListener("resize", onChange);
  observer->orientationListener = rt.addEventListener("orientation", onChange);
  owner.onDestroy([observer] { retire(observer); });
  return Observer(observer);
}

void LayoutLock::release() {
  // The flag is shared by all copies of a lock, so together they lower the count once.
  if (*released_) return;
  *released_ = true;
  auto& state = locks();
  // The floor matters after `reset`, when a lock taken earlier may still be released.
  state.count = std::max(0, state.count - 1);
  if (state.count > 0) return;
  auto held = std::move(state.held);
  state.held.clear();
  for (const auto& observer : held) schedule(observer);
}

LayoutLock acquireLayoutLock() {
  // Dropping a lock does not release it: the count stays up until `release` is called.
  ++locks().count;
  return LayoutLock();
}

void reset() { locks() = Locks{}; }

}  // namespace zem::ui::core::responsive
