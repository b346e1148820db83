#pragma once
// An invisible rectangle that reports taps: a whole row or cell made pressable without drawing
// anything. Inside a scroller, drags that start on it still scroll.
#include <functional>
#include <memory>

#include "engine/display.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/component.hpp"

namespace zem::ui::controls::tap_area {

struct Options {
  double width = 0, height = 0;
  std::function<void()> onTap;
};

class TapArea : public core::component::Component {
 public:
  explicit TapArea(const Options& options);
  std::shared_ptr<engine::Rect> hit;

 private:
  bool handleTouch(const engine::Event& event);
  std::function<void()> onTap_;
  tap_tracker::TapTracker tap_;
};

std::shared_ptr<TapArea> create(const Options& options);

}  // namespace zem::ui::controls::tap_area
