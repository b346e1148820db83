/*
 * Maps between window pixels and content units, finds the objects under a point and tracks which
 * object holds a touch. Conversions derive scale and letterbox offsets from the current window
 * size on each call, so nothing needs refreshing after a resize. Hit lists own their objects,
 * while focus is held weakly and lapses when its object goes.
 */
#include "engine/stage.hpp"

#include <algorithm>

namespace engine {

namespace {

// Appends the hits under one object, front to back, and tells whether there were any. Each level
// converts the point into its own space; where that conversion gives nothing, the whole subtree is
// skipped.
bool collectHits(const DisplayObject& object, Point inParent, std::vector<ObjectPtr>& hits) {
  if (!object.hitTestEnabled) return false;
  bool shown = object.isVisible && object.alpha > 0;
  auto local = object.fromParent(inParent);
  if (!local) return false;
  auto kind = object.kind();
  if (kind == DisplayObject::Kind::group || kind == DisplayObject::Kind::container) {
    if (!shown && !object.isHitTestable) return false;
    // A container limits its children to its own area: a point outside it cannot hit a child that
    // sticks out.
    if (kind == DisplayObject::Kind::container && !object.hitsLocal(*local)) return false;
    const auto& group = static_cast<const Group&>(object);
    bool any = false;
    const auto& children = group.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      // The recursive call stands first so that || cannot skip it; siblings behind a hit one must
      // be listed too.
      any = collectHits(**it, *local, hits) || any;
    }
    // A plain group is hit only through a child, a container also on its empty area.
    if (any || kind == DisplayObject::Kind::container) {
      hits.push_back(std::const_pointer_cast<DisplayObject>(object.shared_from_this()));
      return true;
    }
    return false;
  }
  if (!shown && !object.isHitTestable) return false;
  if (!object.hitsLocal(*local)) return false;
  hits.push_back(std::const_pointer_cast<DisplayObject>(object.shared_from_this()));
  return true;
}

}  // namespace

Stage::Stage() : root_(Group::create()) { root_->isStageRoot = true; root_->anchorX = 0; root_->anchorY = 0; }

void Stage::setWindowSize(double width, double height) {
  // A minimum of 1 keeps scale() above zero, as windowToContent() divides by it.
  windowWidth_ = std::max(1.0, width);
  windowHeight_ = std::max(1.0, height);
}

void Stage::setSafeInsets(double left, double top, double right, double bottom) {
  insets_[0] = left;
  insets_[1] = top;
  insets_[2] = right;
  insets_[3] = bottom;
}

double Stage::scale() const { return std::min(windowWidth_ / contentWidth, windowHeight_ / contentHeight); }

Point Stage::windowToContent(Point w) const {
  double s = scale();
  // The space left over is split evenly. A 720 x 780 window has scale 1 and offsetX 180, so window
  // x = 0 is content x = -180.
  double offsetX = (windowWidth_ - contentWidth * s) / 2, offsetY = (windowHeight_ - contentHeight * s) / 2;
  return {(w.x - offsetX) / s, (w.y - offsetY) / s};
}

Point Stage::contentToWindow(Point c) const {
  double s = scale();
  double offsetX = (windowWidth_ - contentWidth * s) / 2, offsetY = (windowHeight_ - contentHeight * s) / 2;
  return {c.x * s + offsetX, c.y * s + offsetY};
}

Bounds Stage::screen() const {
  Point topLeft = windowToContent({0, 0});
  Point bottomRight = windowToContent({windowWidth_, windowHeight_});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

Bounds Stage::safeArea() const {
  Point topLeft = windowToContent({insets_[0], insets_[1]});
  Point bottomRight = windowToContent({windowWidth_ - insets_[2], windowHeight_ - insets_[3]});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// A square window counts as portrait.
std::string Stage::orientation() const { return windowWidth_ > windowHeight_ ? "landscapeRight" : "portrait"; }

std::vector<ObjectPtr> Stage::hitTest(Point content) const {
  std::vector<ObjectPtr> hits;
  const auto& children = root_->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) collectHits(**it, content, hits);
  return hits;
}

ObjectPtr Stage::topmostAt(Point content) const {
  for (const auto& object : hitTest(content)) {
    if (!object->isRemoved()) return object;
  }
  return nullptr;
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& object, std::optional<int> touchId) {
  if (touchId) {
    if (object) {
      touchFocus_[*touchId] = object;
    } else {
      touchFocus_.erase(*touchId);
    }
  } else {
    // Setting a global focus leaves per-touch entries in place, and these win in focusFor();
    // passing null without an id clears both.
    globalFocus_ = object;
    if (!object) touchFocus_.clear();
  }
}

std::shared_ptr<DisplayObject> Stage::focusFor(int touchId) const {
  auto live = [](const std::weak_ptr<DisplayObject>& weak) -> std::shared_ptr<DisplayObject> {
    auto object = weak.lock();
    return object && !object->isRemoved() ? object : nullptr;
  };
  if (auto it = touchFocus_.find(touchId); it != touchFocus_.end()) {
    // An entry whose object is gone or removed falls through to the global focus.
    if (auto object = live(it->second)) return object;
  }
  return live(globalFocus_);
}

void Stage::releaseTouch(int touchId) { touchFocus_.erase(touchId); }

}  // namespace engine
