#pragma once
// Long scrolled lists build only what lies near the viewport: from a third of a viewport above
// it to a third below, so ordinary scrolling shows no gap. The owner keeps its scroll offset,
// asks for the band at each drawing and hands on what its scroller reports; once an offset
// leaves the band, one redraw follows when the scrolling has settled for 150 ms (a redraw under
// a moving finger would end its drag), and that redraw builds the band around the new offset.
#include <functional>
#include <memory>
#include <optional>

#include "engine/timers.hpp"

namespace zem::ui::core::near_viewport {

inline constexpr double settleMs = 150;

// Content y from the top.
struct Band {
  double top = 0, bottom = 0;
  // Whether a part from `from` to `to` (content y) reaches into the band.
  bool reaches(double from, double to) const { return to >= top && from <= bottom; }
};

class NearViewport {
 public:
  explicit NearViewport(std::function<void()> redraw);
  // Owners hand it a redraw of themselves.
  NearViewport(const NearViewport&) = delete;
  NearViewport& operator=(const NearViewport&) = delete;

  // At a drawing: clamps the offset into the content (the scroller clamps an offset kept from
  // a longer list) and answers the band to build; none, build everything, while the viewport
  // is not known.
  std::optional<Band> band(double& offset, double viewportHeight, double contentHeight);
  // An offset the scroller reported; arms the settle redraw when the view left the band.
  void scrolled(double offset);
  // Forgets a pending redraw (a reset, the owner going).
  void cancel();

 private:
  struct State {
    std::function<void()> redraw;
    double viewport = 0;
    Band built;
    engine::TimerHandle settle = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace zem::ui::core::near_viewport
