#pragma once
// Long scrolled pages build only what lies near the viewport: the viewport and a third of it on
// either side, so ordinary scrolling shows no gap. While the viewport stays inside what was
// built nothing happens; once a scroll leaves it, the page is redrawn when the scrolling has
// rested for `settleMs`, never under a moving finger (a redraw would end its drag). A scroller's
// glide after the finger lifts reports only where it ends, so while anything glides the settle
// waits on, no longer than the longest glide (a redraw mid-glide would put the page back where
// the finger left it).
//
// The owner keeps one window per page, places it at every build and reports every scroll.
#include <functional>
#include <memory>
#include <optional>

#include "engine/timers.hpp"

namespace zem::ui::core::scroll_window {

inline constexpr double settleMs = 150;

// Content y from the top of the page.
struct Range {
  double top = 0, bottom = 0;
  // Whether a piece spanning top..bottom reaches into the range.
  bool reaches(double pieceTop, double pieceBottom) const { return pieceBottom >= top && pieceTop <= bottom; }
};

// Whether a build over `range` (Window::built) builds the piece spanning top..bottom: every
// piece is built when it covers everything.
inline bool builds(const std::optional<Range>& range, double pieceTop, double pieceBottom) {
  return !range || range->reaches(pieceTop, pieceBottom);
}

// Whether a build over `range` ends above `pieceTop`: a page laid out downwards builds no piece
// from there on, so it need not measure them.
inline bool endsAbove(const std::optional<Range>& range, double pieceTop) { return range && pieceTop > range->bottom; }

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { cancel(); }

  // At a build: answers the kept offset clamped into the content (the scroller clamps an offset
  // kept from a longer page, so must the range) and takes the range to build around it. Without
  // a viewport height nothing is known: every piece is built.
  double place(double offset, double viewportHeight, double contentHeight);
  // The range the last build covered; none when it built everything.
  std::optional<Range> built() const;
  // Every scroll of the page; `redraw` runs once, after the settle, when the viewport left the range.
  void scrolled(double offset, std::function<void()> redraw);
  // Drops a pending settle redraw.
  void cancel();

 private:
  double viewport_ = 0;
  Range built_;
  engine::TimerHandle settle_ = 0;
};

// The scroll report of a page whose owner keeps its offset and its window as members: it keeps
// the offset for the next build and runs the owner's `redraw` once a scroll has left what was
// built. It does nothing once the owner is gone.
template <typename Owner>
std::function<void(double offset)> follow(std::weak_ptr<Owner> owner, double Owner::*offset, Window Owner::*window,
                                          void (Owner::*redraw)() const) {
  return [owner, offset, window, redraw](double at) {
    auto self = owner.lock();
    if (!self) return;
    (*self).*offset = at;
    ((*self).*window).scrolled(at, [owner, redraw] {
      if (auto again = owner.lock()) ((*again).*redraw)();
    });
  };
}

}  // namespace zem::ui::core::scroll_window
