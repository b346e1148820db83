/*
 * Computes the layout of a message thread from numbers alone: cached body heights, the stacked
 * rows, and the offset each drawing starts from. A scroll that needs more bubbles sets `keep_` and
 * redraws, and `place` then reuses the stored offset instead of going to the bottom.
 */
#include "src/features/social/thread_rows.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace zem::features::social::thread_rows {

namespace {

// Bodies of many chats read in one session stay bounded.
constexpr std::size_t keptBodies = 4096;

}  // namespace

Stack stack(const std::vector<double>& bubbleHeights) {
  Stack made;
  made.rows.reserve(bubbleHeights.size());
  for (double height : bubbleHeights) {
    // The row's top is the total so far, so it is stored before the total grows. Heights 20 and 50
    // give tops 0 and 36 (27 is raised to `minRow`) and a total of 93.
    made.rows.push_back({made.total, height});
    made.total += std::max(minRow, height + rowGap);
  }
  return made;
}

double BodyHeights::of(const std::string& body, double wrap) {
  // The key is the body alone, so heights of another width must go before the lookup.
  if (wrap != wrap_ || kept_.size() >= keptBodies) {
    kept_.clear();
    wrap_ = wrap;
  }
  auto found = kept_.find(body);
  if (found == kept_.end()) {
    const double height = engine::runtime().graphics().measureText(body, engine::Font::system(), bodyFont, wrap).height;
    found = kept_.emplace(body, height).first;
  }
  return found->second;
}

double Scroll::place(double viewportHeight, double contentHeight) {
  const double start = keep_ ? offset_ : contentHeight - viewportHeight;
  // A drawing at the bottom leaves the place a pending scroll would have drawn.
  if (!keep_) window_.cancel();
  offset_ = window_.place(start, viewportHeight, contentHeight);
  return offset_;
}

void Scroll::scrolled(double offset, std::function<void()> redraw) {
  offset_ = offset;
  window_.scrolled(offset, [this, redraw = std::move(redraw)] {
    // Set before `redraw`, because the drawing it starts reads the flag in `place`. The callback
    // holds `this`, so the object must outlive a pending scroll or cancel it.
    keep_ = true;
    redraw();
  });
}

}  // namespace zem::features::social::thread_rows
