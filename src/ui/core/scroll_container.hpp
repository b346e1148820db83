#pragma once
// The one vertical scroller: a clipped viewport over a content group, dragged with the finger
// or turned with the mouse wheel, with a rubber band at both ends, a momentum fling,
// pull-to-refresh and scroll anchors. It
// lives for one drawing; callers keep the offset through `onScroll` and hand it back as
// `initialOffset` to the next one.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/events.hpp"
#include "engine/timers.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/ui/core/component.hpp"

namespace zem::ui::core::scroll_container {

class ScrollContainer;

struct PullToRefresh {
  double threshold = 76;
  std::optional<std::string> image;  // the indicator; without one the pull still refreshes
  double iconSize = 30;
  std::function<void(ScrollContainer&)> onRefresh;
};

struct Options {
  double width = 0, height = 0;  // the viewport
  std::optional<double> contentHeight;  // default: height
  // Content not taller than the viewport sits at its top instead of its centre.
  bool alignTop = false;
  double initialOffset = 0;
  std::function<void(double offset, ScrollContainer&)> onScroll;
  std::optional<PullToRefresh> pullToRefresh;
  bool enabled = true;
  std::optional<double> disabledOpacity;
};

class ScrollContainer : public component::Component {
 public:
  explicit ScrollContainer(const Options& options);

  // 0 at the top, contentHeight - height at the bottom.
  double getOffset() const;
  // Stops an animation, clamps the content into its rests, reports and answers the offset.
  double syncOffset();
  // Jumps (and reports) when `animate` is false, else animates there in 260 ms.
  void setOffset(double offset, bool animate = true);
  // Moves the content group to a y position; a jump does not report.
  void scrollTo(double position, bool animate = true);
  // One phase of a touch on the content; forwarded touches leave the focus to their control.
  bool handleTouch(const engine::Event& event, bool forwarded);
  // A wheel turn over the viewport moves the content as a drag of its length would, clamped
  // at the rests without the rubber band and never pulling to refresh. Content with nothing
  // to scroll leaves the wheel to a scroller around it.
  bool handleWheel(const engine::Event& event);
  void destroy() override;

  // Callers draw here, the content's centre as origin.
  std::shared_ptr<engine::Group> content;
  std::shared_ptr<engine::Container> viewport;
  std::shared_ptr<engine::Rect> hit;
  std::shared_ptr<engine::Image> indicator;  // nullptr without a pull-to-refresh image
  // Content y at the top and at the bottom rest.
  double topRest = 0, bottomRest = 0;

 private:
  struct Drag {
    bool focused = false;
    int touchId = 0;
    double startFingerY = 0, startContentY = 0;
    double lastTime = 0, lastContentY = 0;
    double velocity = 0;  // smoothed, units per millisecond
    double pull = 0;
  };
  void began(const engine::Event& event, bool forwarded);
  void moved(const engine::Event& event);
  void finished(const engine::Event& event, bool forwarded);
  void animateTo(double y, double timeMs);
  void stopAnimation();
  void resetIndicator();
  void followPull(double distance);
  void releaseLease();
  void holdLeaseWhileTurning();
  void report();
  double clampY(double y) const;

  double height_;
  std::function<void(double, ScrollContainer&)> onScroll_;
  std::optional<PullToRefresh> pull_;
  Drag drag_;
  zem::core::polling_coordinator::Lease lease_;
  // Lets the lease go once the wheel has stood still for a while.
  engine::TimerHandle wheelStill_ = 0;
};

// Where the scroller's content sits before a redraw, to keep a control still across it.
struct ScrollAnchor {
  std::string key;
  std::optional<double> screenY;
};

// `new` of the module.
std::shared_ptr<ScrollContainer> create(const Options& options);

// Hands a control's touch to the scroller around it, so a drag that starts on the control
// scrolls while the control keeps the touch. False when no scroller holds the control.
bool forwardTouch(const component::Component& control, const engine::Event& event);
bool forwardTouch(const engine::DisplayObject& object, const engine::Event& event);

// Syncs the view's scroller and records the screen y of the view's origin; nothing when the
// view is in no scroller or is no longer shown.
std::optional<ScrollAnchor> captureAnchor(const engine::DisplayObject& view, const std::string& key);
// Scrolls, without animation, by how far the view moved on screen since the anchor.
bool restoreAnchor(const engine::DisplayObject& view, const std::optional<ScrollAnchor>& anchor);

}  // namespace zem::ui::core::scroll_container
