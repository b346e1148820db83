#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/display.hpp"

namespace engine {

enum class Easing { linear, outQuad, inOutQuad };

double ease(Easing easing, double progress);

struct TransitionParams {
  std::optional<double> x, y, alpha, rotation, xScale, yScale;
  double time = 500;  // ms
  double delay = 0;   // ms
  Easing easing = Easing::linear;
  std::function<void()> onComplete;
};

using TransitionHandle = std::uint64_t;

// Property animations stepped by the frame clock. Start values are read when the delay ends;
// the last step sets the exact targets, then onComplete runs. An object that is gone ends its
// transitions silently.
class Transitions {
 public:
  TransitionHandle to(const std::shared_ptr<DisplayObject>& object, TransitionParams params, double now);
  void cancel(TransitionHandle handle);
  void cancelAll(const DisplayObject* object);
  void step(double now);
  void clear() {
    running_.clear();
    finishing_.clear();
  }
  std::size_t count() const { return running_.size(); }

 private:
  struct Running {
    TransitionHandle handle;
    std::weak_ptr<DisplayObject> object;
    const DisplayObject* identity;
    TransitionParams params;
    double startAt;
    bool started = false;
    double from[6] = {};
  };
  std::vector<Running> running_;
  // Finished in this step, completion not yet run: an earlier completion may still cancel them.
  std::vector<std::pair<TransitionHandle, const DisplayObject*>> finishing_;
  TransitionHandle nextHandle_ = 1;
};

}  // namespace engine
