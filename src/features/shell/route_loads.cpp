/*
 * Runs one route load at a time. Starting a load raises the shared generation, reports loading,
 * arms the watchdog and hands the caller a completion bound to that generation; the completion or
 * the watchdog then settles the status and reports it. A new start, a timeout or a stop raises the
 * counter again, which is what makes earlier completions harmless.
 */
#include "src/features/shell/route_loads.hpp"

#include "engine/runtime.hpp"

namespace zem::features::shell::route_loads {

RouteLoads::RouteLoads(std::function<void()> changed) : changed_(std::move(changed)) {}

RouteLoads::~RouteLoads() { stop(); }

void RouteLoads::start(const std::string& route, const std::function<void(domain::LoadCallback)>& run) {
  engine::runtime().cancelTimer(watchdog_);
  const std::uint64_t generation = ++*generation_;
  status_ = LoadStatus::loading;
  watchdog_ = engine::runtime().performWithDelay(domain::routeLoadLimitMs, [this, generation, route] {
    watchdog_ = 0;
    if (generation != *generation_) return;
    engine::runtime().log("[shell] route load timed out: " + route);
    // Raised before settling, so an answer that arrives after the timeout no longer matches its
    // generation.
    ++*generation_;
    settle(false);
  });
  // Reported before run, because run may answer at once from a cache, and its ready report has to
  // come after the loading one.
  changed_();
  std::weak_ptr<std::uint64_t> current = generation_;
  run([this, current, generation](const domain::LoadResult& result) {
    // An expired pointer means this object is gone, so the test must come before any use of this.
    auto alive = current.lock();
    if (!alive || *alive != generation) return;
    settle(result.ok);
  });
}

void RouteLoads::settle(bool ok) {
  engine::runtime().cancelTimer(watchdog_);
  watchdog_ = 0;
  status_ = ok ? LoadStatus::ready : LoadStatus::error;
  changed_();
}

void RouteLoads::stop() {
  ++*generation_;
  // The destructor also ends here and may run when there is no runtime left to ask.
  if (engine::hasRuntime()) engine::runtime().cancelTimer(watchdog_);
  watchdog_ = 0;
}

}  // namespace zem::features::shell::route_loads
