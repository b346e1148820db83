/*
 * Scrolling is the movement of one content group along y between two rest positions, and offsets
 * are derived from that y instead of being stored. Touches, wheel turns and animated moves all end
 * up writing content y, so each cancels the running transition before it takes over. A touch runs
 * through began, moved and finished, which share the drag record, while a lease from the polling
 * coordinator is held until the finger lifts or the wheel rests. Scrollers must come from create,
 * because the marker that lets controls and anchors find them is attached there.
 */
#include "src/ui/core/scroll_container.hpp"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/runtime.hpp"

namespace zem::ui::core::scroll_container {

namespace {

// Share of the finger's travel beyond a rest that the content still follows.
constexpr double rubberBand = 0.28;
constexpr double velocitySmoothing = 0.72;
// A fling aims where the release velocity would carry the content in this many milliseconds.
constexpr double flingLookAheadMs = 260;
constexpr double defaultAnimationMs = 260;
constexpr double refreshReturnMs = 120;
constexpr double springBackMs = 220;
constexpr double indicatorFallbackHeight = 30;
// A wheel turns in steps: the lease outlasts the gap between two of them.
constexpr double wheelStillMs = 180;

// What the content group carries so controls and anchors inside it find their scroller.
struct Markers {
  // Weak, because the scroller owns the content group that carries this marker, and a strong
  // pointer would keep both alive forever.
  std::weak_ptr<ScrollContainer> owner;
};

// Walks from the object up through its parents to the nearest live scroller. The pointer form of
// any_cast gives null for any other attachment, so those are passed over, and an expired or
// destroyed owner lets the search go on outwards.
std::shared_ptr<ScrollContainer> scrollerAt(const engine::DisplayObject* object) {
  for (; object; object = object->parent()) {
    if (const auto* markers = std::any_cast<Markers>(&object->attachment)) {
      if (auto owner = markers->owner.lock(); owner && !owner->destroyed) return owner;
    }
  }
  return nullptr;
}

}  // namespace

ScrollContainer::ScrollContainer(const Options& options)
    : Component({options.enabled, options.disabledOpacity}),
      height_(options.height),
      onScroll_(options.onScroll),
      pull_(options.pullToRefresh) {
  double width = options.width;
  double contentHeight = options.contentHeight.value_or(options.height);
  if (contentHeight > height_) {
    // The content's origin is its centre. Content of 600 in a viewport of 400 rests at 100 with
    // its top edges aligned and at -100 with its bottom edges aligned.
    topRest = (contentHeight - height_) / 2;
    bottomRest = -topRest;
  } else {
    // Short content has a single rest: 300 in 400 gives -50 when aligned to the top, otherwise 0.
    // Equal rests are also how handleWheel recognises that there is nothing to scroll.
    topRest = options.alignTop ? -(height_ - contentHeight) / 2 : 0;
    bottomRest = topRest;
  }

  viewport = engine::Container::create(view.get(), width, height_);
  auto indicatorLayer = engine::Group::create(viewport.get());
  content = engine::Group::create(viewport.get());
  // Spans the whole content and moves with it, so a drag can also start between the controls.
  hit = engine::Rect::create(content.get(), 0, 0, width, contentHeight);
  hit->fill = engine::Paint::solid(0, 0, 0, 1);
  hit->alpha = 0.01;
  listen(hit.get(), "touch", [this](const engine::Event& event) { return handleTouch(event, false); });
  listen(viewport.get(), "wheel", [this](const engine::Event& event) { return handleWheel(event); });

  if (pull_ && pull_->image) {
    indicator = engine::Image::create(indicatorLayer.get(), *pull_->image, engine::Dir::resource, pull_->iconSize,
                                      pull_->iconSize);
  }
  resetIndicator();
  content->y = clampY(topRest - options.initialOffset);
}

// std::clamp needs its bounds in order, so bottomRest must never exceed topRest.
double ScrollContainer::clampY(double y) const { return std::clamp(y, bottomRest, topRest); }

// With rests at 100 and -100, y = -100 answers 200. A pull beyond the top answers 0, but a stretch
// beyond the bottom is not cut off.
double ScrollContainer::getOffset() const { return content ? std::max(0.0, topRest - content->y) : 0; }

void ScrollContainer::report() {
  if (onScroll_) onScroll_(getOffset(), *this);
}

double ScrollContainer::syncOffset() {
  stopAnimation();
  content->y = clampY(content->y);
  resetIndicator();
  report();
  return getOffset();
}

void ScrollContainer::setOffset(double offset, bool animate) {
  // The offset is limited before it becomes a y: with rests at 100 and -100, an offset of 250
  // becomes 200 and the target -100.
  double target = topRest - std::clamp(offset, 0.0, std::max(0.0, topRest - bottomRest));
  if (!animate) {
    stopAnimation();
    content->y = target;
    resetIndicator();
    report();
    return;
  }
  animateTo(target, defaultAnimationMs);
}

void ScrollContainer::scrollTo(double position, bool animate) {
  if (!animate) {
    stopAnimation();
    // A jump takes the position as given, while the animated way is clamped in animateTo.
    content->y = position;
    return;
  }
  animateTo(position, defaultAnimationMs);
}

bool ScrollContainer::handleTouch(const engine::Event& event, bool forwarded) {
  // onRefresh and onScroll may redraw the screen, which destroys this scroller.
  auto keepAlive = shared_from_this();
  // Touches are answered as handled even when ignored, as are moves and endings without a began
  // before them.
  if (destroyed) return true;
  if (event.phase == "began") {
    began(event, forwarded);
  } else if (drag_.focused && event.phase == "moved") {
    moved(event);
  } else if (drag_.focused && (event.phase == "ended" || event.phase == "cancelled")) {
    finished(event, forwarded);
  }
  return true;
}

bool ScrollContainer::handleWheel(const engine::Event& event) {
  auto keepAlive = shared_from_this();
  if (destroyed || topRest == bottomRest) return false;
  // The finger that holds the content wins over the wheel.
  if (drag_.focused) return true;
  // Each turn restarts the rest timer, so turns at 0, 100 and 200 ms let the lease go at 380 ms.
  holdLeaseWhileTurning();
  stopAnimation();
  content->y = clampY(content->y + event.deltaY);
  report();
  return true;
}

void ScrollContainer::holdLeaseWhileTurning() {
  auto& rt = engine::runtime();
  if (lease_) {
    lease_->refresh();
  } else {
    lease_ = zem::core::polling_coordinator::instance().acquire("scroll_container");
  }
  rt.cancelTimer(wheelStill_);
  // The timer holds the scroller weakly, so a pending one does not prolong its life.
  std::weak_ptr<ScrollContainer> weak = std::static_pointer_cast<ScrollContainer>(shared_from_this());
  wheelStill_ = rt.performWithDelay(wheelStillMs, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->wheelStill_ = 0;
    self->releaseLease();
  });
}

void ScrollContainer::began(const engine::Event& event, bool forwarded) {
  // Drops a wheel's lease together with its rest timer, which would otherwise release the new
  // drag's lease under the finger.
  releaseLease();
  lease_ = zem::core::polling_coordinator::instance().acquire("scroll_container");
  // Must come before content y is read below, so the finger catches gliding content where it is.
  stopAnimation();
  resetIndicator();
  if (!forwarded) engine::runtime().stage().setFocus(hit, event.id);
  drag_ = {};
  drag_.focused = true;
  drag_.touchId = event.id;
  drag_.startFingerY = event.y;
  drag_.startContentY = content->y;
  drag_.lastTime = event.time > 0 ? event.time : engine::runtime().now();
  drag_.lastContentY = content->y;
}

void ScrollContainer::moved(const engine::Event& event) {
  if (lease_) lease_->refresh();
  // Measured from the start of the drag and not from the last event, so the rubber band's damping
  // does not add up from move to move.
  double proposed = drag_.startContentY + (event.y - drag_.startFingerY);
  double y = proposed;
  if (proposed > topRest) {
    // Only a drag that began at the top, within half a unit, pulls to refresh; one that arrives
    // there from further down just stretches.
    bool pullsFromTop = pull_ && drag_.startContentY >= topRest - 0.5;
    if (pullsFromTop) {
      // The pull counts undamped finger travel: 50 units beyond a rest of 100 record a pull of 50,
      // while the content shows at 114.
      followPull(proposed - topRest);
    } else {
      resetIndicator();
    }
    y = topRest + (proposed - topRest) * rubberBand;
  } else if (proposed < bottomRest) {
    resetIndicator();
    y = bottomRest + (proposed - bottomRest) * rubberBand;
  } else {
    resetIndicator();
  }
  content->y = y;

  double time = event.time > 0 ? event.time : engine::runtime().now();
  // At least 1 ms, so two events with the same time do not divide by zero.
  double dt = std::max(1.0, time - drag_.lastTime);
  double instant = (y - drag_.lastContentY) / dt;
  // Smoothing evens out jittery events: a steady 1 unit per ms from standstill gives 0.28, then
  // 0.4816.
  drag_.velocity = velocitySmoothing * drag_.velocity + (1 - velocitySmoothing) * instant;
  drag_.lastTime = time;
  drag_.lastContentY = y;
  if (onScroll_) onScroll_(std::max(0.0, topRest - y), *this);
}

void ScrollContainer::finished(const engine::Event& event, bool forwarded) {
  releaseLease();
  if (!forwarded) engine::runtime().stage().setFocus(nullptr, event.id);
  drag_.focused = false;
  // Decided before resetIndicator, which sets the pull to 0. A cancelled touch never refreshes.
  bool refreshDue = event.phase == "ended" && pull_ && drag_.pull >= pull_->threshold;
  resetIndicator();
  double y = content->y;
  if (refreshDue) {
    animateTo(topRest, refreshReturnMs);
    // Comes last, since the callback may destroy this scroller; handleTouch keeps the object
    // itself alive until it returns.
    if (pull_->onRefresh) pull_->onRefresh(*this);
  } else if (y > topRest || y < bottomRest) {
    animateTo(y > topRest ? topRest : bottomRest, springBackMs);
  } else {
    // From y = 100 at -1 unit per ms the aim is -160, clamped to a bottom rest of -100; those 200
    // units take 180 + 140 = 320 ms.
    double target = clampY(y + drag_.velocity * flingLookAheadMs);
    animateTo(target, std::clamp(180 + 0.7 * std::abs(target - y), 180.0, 520.0));
  }
}

void ScrollContainer::animateTo(double y, double timeMs) {
  stopAnimation();
  std::weak_ptr<ScrollContainer> weak = std::static_pointer_cast<ScrollContainer>(shared_from_this());
  engine::TransitionParams params;
  params.y = clampY(y);
  params.time = timeMs;
  params.easing = engine::Easing::outQuad;
  params.onComplete = [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    self->report();
  };
  engine::runtime().transitionTo(content, std::move(params));
}

void ScrollContainer::stopAnimation() {
  if (content) engine::runtime().cancelTransitions(content.get());
}

void ScrollContainer::resetIndicator() {
  // Cleared before the image check, because a pull counts without an indicator too.
  drag_.pull = 0;
  if (!indicator) return;
  indicator->alpha = 0;
  indicator->rotation = 0;
  indicator->y = -height_ / 2 - (indicator->height > 0 ? indicator->height : indicatorFallbackHeight);
}

void ScrollContainer::followPull(double distance) {
  drag_.pull = distance;
  if (!indicator) return;
  // Halfway to a threshold of 76, at 38, alpha is 0.675, the turn 90 degrees and the indicator
  // 13.68 below the viewport's top edge.
  double progress = std::clamp(distance / pull_->threshold, 0.0, 1.0);
  indicator->alpha = std::min(1.0, 1.35 * progress);
  indicator->rotation = 180 * progress;
  indicator->y = -height_ / 2 + std::min(28.0, 0.36 * distance);
}

// The wheel's rest timer only lets the lease go, so it goes with it.
void ScrollContainer::releaseLease() {
  engine::runtime().cancelTimer(wheelStill_);
  wheelStill_ = 0;
  if (lease_) lease_->release();
  lease_.reset();
}

void ScrollContainer::destroy() {
  if (destroyed) return;
  // From here on, scrollerAt no longer finds this scroller from inside its content.
  if (content) content->attachment.reset();
  releaseLease();
  resetIndicator();
  auto& stage = engine::runtime().stage();
  // Gives the focus back only while it is still on the hit area; in a forwarded drag it belongs to
  // the control.
  if (drag_.focused && hit && stage.focusFor(drag_.touchId) == hit) stage.setFocus(nullptr, drag_.touchId);
  drag_.focused = false;
  stopAnimation();
  Component::destroy();
}

std::shared_ptr<ScrollContainer> create(const Options& options) {
  auto scroller = std::make_shared<ScrollContainer>(options);
  // Cannot happen in the constructor, where no shared_ptr owns the scroller yet.
  scroller->content->attachment = Markers{scroller};
  return scroller;
}

bool forwardTouch(const engine::DisplayObject& object, const engine::Event& event) {
  // Starts at the parent, so an object that is itself a scroller's content reaches the scroller
  // around it.
  auto scroller = scrollerAt(object.parent());
  if (!scroller) return false;
  scroller->handleTouch(event, true);
  return true;
}

bool forwardTouch(const component::Component& control, const engine::Event& event) {
  return control.view && forwardTouch(*control.view, event);
}

std::optional<ScrollAnchor> captureAnchor(const engine::DisplayObject& view, const std::string& key) {
  auto scroller = scrollerAt(&view);
  if (!scroller || view.isRemoved()) return std::nullopt;
  // Stops a glide first, so the recorded position is not one the view is just passing through.
  scroller->syncOffset();
  return ScrollAnchor{key, view.localToContent({0, 0}).y};
}

bool restoreAnchor(const engine::DisplayObject& view, const std::optional<ScrollAnchor>& anchor) {
  if (!anchor) return false;
  auto scroller = scrollerAt(&view);
  if (!scroller) return false;
  // A view recorded at 120 and now at 150 gives a shift of 30; raising the offset by 30 moves it
  // back up to 120, unless a rest stops it earlier. Without a recorded y the current offset is
  // simply applied again.
  double shift = anchor->screenY ? view.localToContent({0, 0}).y - *anchor->screenY : 0;
  scroller->setOffset(scroller->getOffset() + shift, false);
  return true;
}

}  // namespace zem::ui::core::scroll_container
