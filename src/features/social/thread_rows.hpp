#pragma once
// Where a message thread's bubbles sit, known before any of them is built: a long thread builds
// only the bubbles near its viewport, so every height comes from the message alone, and wrapping
// the bodies (the costly part of a height) happens once per body and width. Across drawings the
// thread starts at its newest message; only the drawing that a scroll past the built bubbles
// asks for is drawn where that scroll rested.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/ui/core/scroll_window.hpp"

namespace zem::features::social::thread_rows {

inline constexpr double bodyFont = 11, rowGap = 7, minRow = 36;

// A bubble's top from the content's top, and its height.
struct Row {
  double top = 0, height = 0;
};

// The rows of bubbles of these heights from the top, each as high as its bubble plus the gap
// (at least `minRow`); `total` is the content they fill.
struct Stack {
  std::vector<Row> rows;
  double total = 0;
};
Stack stack(const std::vector<double>& bubbleHeights);

// Wrapped heights of bodies in the system font at `bodyFont`, measured at the first asking for
// each body and kept while the wrap width stays.
class BodyHeights {
 public:
  double of(const std::string& body, double wrap);

 private:
  double wrap_ = -1;
  std::unordered_map<std::string, double> kept_;
};

// The scrolling of the thread shown, across its drawings.
class Scroll {
 public:
  // At a drawing: the offset to start at, the bottom unless this is the drawing a scroll asked
  // for, and the range of content to build around it.
  double place(double viewportHeight, double contentHeight);
  std::optional<ui::core::scroll_window::Range> built() const { return window_.built(); }
  // Every scroll of the thread; `redraw` runs once the scroll rests past the built range.
  void scrolled(double offset, std::function<void()> redraw);
  // A drawing is over: a kept offset served it.
  void drawn() { keep_ = false; }
  void cancel() { window_.cancel(); }

 private:
  ui::core::scroll_window::Window window_;
  double offset_ = 0;
  bool keep_ = false;
};

}  // namespace zem::features::social::thread_rows
