#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace engine {

// The 360 x 780 content area shown letterboxed and centred in the window, the topmost group,
// hit testing and the focus of touches.
class Stage {
 public:
  static constexpr double contentWidth = 360;
  static constexpr double contentHeight = 780;

  Stage();
  Group& root() { return *root_; }
  const std::shared_ptr<Group>& rootPtr() const { return root_; }

  // Window size and safe-area insets, in window pixels.
  void setWindowSize(double width, double height);
  void setSafeInsets(double left, double top, double right, double bottom);
  double windowWidth() const { return windowWidth_; }
  double windowHeight() const { return windowHeight_; }
  // Window pixels per content unit.
  double scale() const;
  Point windowToContent(Point window) const;
  Point contentToWindow(Point content) const;
  // The whole window in content units (letterbox bars included).
  Bounds screen() const;
  // The safe part of the window in content units.
  Bounds safeArea() const;
  std::string orientation() const;

  Color backgroundColor{0, 0, 0, 1};

  // Objects under a content point, topmost first; a group follows its hit children, and
  // what lies below follows that, so an unconsumed touch falls through.
  std::vector<ObjectPtr> hitTest(Point content) const;
  // What is drawn on top at a content point among the hit objects; nullptr where none is.
  ObjectPtr topmostAt(Point content) const;

  // Gives one touch id (or, with no id, every touch) to an object; nullptr releases.
  void setFocus(const std::shared_ptr<DisplayObject>& object, std::optional<int> touchId = std::nullopt);
  std::shared_ptr<DisplayObject> focusFor(int touchId) const;
  void releaseTouch(int touchId);

 private:
  std::shared_ptr<Group> root_;
  double windowWidth_ = contentWidth, windowHeight_ = contentHeight;
  double insets_[4] = {0, 0, 0, 0};
  std::weak_ptr<DisplayObject> globalFocus_;
  std::map<int, std::weak_ptr<DisplayObject>> touchFocus_;
};

}  // namespace engine
