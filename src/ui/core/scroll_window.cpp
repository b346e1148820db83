#include "src/ui/core/scroll_window.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace zem::ui::core::scroll_window {

namespace {

constexpr double longestGlideMs = 600;  // the scroller's glides take at most 520 ms

// Redraws once nothing glides, or once `waited` has grown past the longest glide. The handle is
// the window's, which cancels it before it goes.
void settleLater(engine::TimerHandle& handle, double waited, std::function<void()> redraw) {
  handle = engine::runtime().timers().performWithDelay(settleMs, [&handle, waited, redraw = std::move(redraw)] {
    handle = 0;
    if (engine::runtime().transitions().count() > 0 && waited < settleMs + longestGlideMs) {
      settleLater(handle, waited + settleMs, redraw);
      return;
    }
    redraw();
  });
}

}  // namespace

double Window::place(double offset, double viewportHeight, double contentHeight) {
  viewport_ = std::max(0.0, viewportHeight);
  if (viewport_ <= 0) return offset;
  offset = std::clamp(offset, 0.0, std::max(0.0, contentHeight - viewport_));
  built_ = {offset - viewport_ / 3, offset + 4 * viewport_ / 3};
  return offset;
}

std::optional<Range> Window::built() const {
  if (viewport_ <= 0) return std::nullopt;
  return built_;
}

void Window::scrolled(double offset, std::function<void()> redraw) {
  if (viewport_ <= 0 || (offset >= built_.top && offset + viewport_ <= built_.bottom)) return;
  cancel();
  settleLater(settle_, settleMs, std::move(redraw));
}

void Window::cancel() {
  if (settle_ == 0) return;
  // A window may outlive the runtime in a test's teardown.
  if (engine::hasRuntime()) engine::runtime().timers().cancel(settle_);
  settle_ = 0;
}

}  // namespace zem::ui::core::scroll_window
