#pragma once
// The safe-area frame of the display with orientation, aspect tier and content columns; size and
// orientation changes told to observers, coalesced, and held back while a layout lock is held.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zem::core::app_context { class AppContext; }

namespace zem::ui::core::responsive {

// In content units.
struct Metrics {
  double left = 0, top = 0, width = 0, height = 0;
  double right = 0, bottom = 0;
  double centerX = 0, centerY = 0;
  std::string orientation;  // "landscape" when height < width, else "portrait"
  double aspectRatio = 1;   // width / max(1, height)
  std::string aspectTier;   // "portrait", "standard", "wide" or "ultrawide"
  double contentMultiplier = 1;
  bool compactHeight = false;  // height < 480
};

// A rectangle content must avoid; missing edges default to the metrics' edges.
struct Exclusion {
  std::optional<double> top, bottom, left, right;
  double padding = 0;
};

struct FrameOptions {
  double inset = 0;
  std::optional<double> leftInset, rightInset;  // default: inset
  std::optional<double> top, bottom;            // default: the metrics'
  std::vector<Exclusion> exclusions;
};

struct Frame {
  double left = 0, right = 0, width = 0, centerX = 0;
};

// Computed afresh from the display on every call.
Metrics metrics();
// Metrics of a safe area given in content units.
Metrics metricsOf(double left, double top, double width, double height);

int contentColumns(const Metrics& metrics, int base, std::optional<int> max = std::nullopt);
// The horizontal band content may use between the options' top and bottom, never narrower than 1.
Frame contentFrame(const Metrics& metrics, const FrameOptions& options = {});

struct ObserverState;

class Observer {
 public:
  explicit Observer(std::shared_ptr<ObserverState> state) : state_(std::move(state)) {}
  // Runs the same path as a resize; answers true.
  bool refresh();

 private:
  std::shared_ptr<ObserverState> state_;
};

// Calls back with fresh metrics 1 ms after resizes and orientation changes (those that arrive
// together give one call) until the owner is destroyed. Raises "responsive callback is required".
Observer observe(zem::core::app_context::AppContext& owner, std::function<void(const Metrics&)> callback);

class LayoutLock {
 public:
  LayoutLock() : released_(std::make_shared<bool>(false)) {}
  // The second release (of this lock or a copy) does nothing.
  void release();

 private:
  std::shared_ptr<bool> released_;
};

// While any lock is held, observers' runs are held (once per observer) until the last release.
LayoutLock acquireLayoutLock();

// Forgets the lock count and held runs; for a fresh runtime (tests).
void reset();

}  // namespace zem::ui::core::responsive
