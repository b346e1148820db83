/*
 * Moves numeric display properties from their current values to targets as time is stepped. `to`
 * queues a transition, and each `step` writes the interpolated values, drops the finished entries
 * and only then runs their completions. Objects are held weakly, so a transition does not keep its
 * object alive.
 */
#include "engine/transitions.hpp"

#include <algorithm>

namespace engine {

double ease(Easing easing, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (easing) {
    case Easing::linear: return t;
    case Easing::outQuad: return -t * (t - 2);
    case Easing::inOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

namespace {

// The index order here must match `target`, since `step` pairs the two by index.
double* property(DisplayObject& o, int index) {
  double* fields[6] = {&o.x, &o.y, &o.alpha, &o.rotation, &o.xScale, &o.yScale};
  return fields[index];
}

const std::optional<double>& target(const TransitionParams& p, int index) {
  const std::optional<double>* targets[6] = {&p.x, &p.y, &p.alpha, &p.rotation, &p.xScale, &p.yScale};
  return *targets[index];
}

}  // namespace

TransitionHandle Transitions::to(const std::shared_ptr<DisplayObject>& object, TransitionParams params, double now) {
  TransitionHandle handle = nextHandle_++;
  // The caller still gets a handle, but nothing is queued, so onComplete never runs.
  if (!object) return handle;
  running_.push_back({handle, object, object.get(), std::move(params), now, false, {}});
  return handle;
}

void Transitions::cancel(TransitionHandle handle) {
  std::erase_if(running_, [handle](const Running& r) { return r.handle == handle; });
  std::erase_if(finishing_, [handle](const auto& f) { return f.first == handle; });
}

void Transitions::cancelAll(const DisplayObject* object) {
  std::erase_if(running_, [object](const Running& r) { return r.identity == object; });
  std::erase_if(finishing_, [object](const auto& f) { return f.second == object; });
}

void Transitions::step(double now) {
  std::vector<std::pair<TransitionHandle, std::function<void()>>> completions;
  std::vector<TransitionHandle> finished;
  for (auto& r : running_) {
    auto object = r.object.lock();
    if (!object) {
      finished.push_back(r.handle);
      continue;
    }
    double begin = r.startAt + r.params.delay;
    if (now < begin) continue;
    if (!r.started) {
      r.started = true;
      for (int i = 0; i < 6; ++i) r.from[i] = *property(*object, i);
    }
    // A time of zero or less finishes at once, which also avoids dividing by zero.
    double progress = r.params.time <= 0 ? 1.0 : (now - begin) / r.params.time;
    double eased = progress >= 1 ? 1.0 : ease(r.params.easing, progress);
    for (int i = 0; i < 6; ++i) {
      // Properties without a target are left alone. From 10 to 20 with outQuad, half the time
      // gives an eased 0.75 and so 17.5.
      if (const auto& t = target(r.params, i)) *property(*object, i) = progress >= 1 ? *t : r.from[i] + (*t - r.from[i]) * eased;
    }
    if (progress >= 1) {
      finished.push_back(r.handle);
      if (r.params.onComplete) {
        completions.emplace_back(r.handle, r.params.onComplete);
        finishing_.emplace_back(r.handle, r.identity);
      }
    }
  }
  // Removed before any completion runs, so a completion may start or cancel transitions without
  // disturbing a loop over `running_`.
  std::erase_if(running_, [&](const Running& r) {
    return std::find(finished.begin(), finished.end(), r.handle) != finished.end();
  });
  for (auto& [handle, done] : completions) {
    auto pending = std::find_if(finishing_.begin(), finishing_.end(), [handle](const auto& f) { return f.first == handle; });
    // No entry left means that an earlier completion cancelled this one or cleared everything.
    if (pending == finishing_.end()) continue;
    finishing_.erase(pending);
    done();
  }
}

}  // namespace engine
