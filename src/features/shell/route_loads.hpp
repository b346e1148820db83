#pragma once
// The route load state of the main screen: ready, loading or error under a generation counter.
// Only the completion of the current generation ends a load; a watchdog ends one still unanswered
// after the domain interface's route load limit as an error, and its late answer is dropped like
// a superseded one.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/timers.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::features::shell::route_loads {

enum class LoadStatus { ready, loading, error };

class RouteLoads {
 public:
  // `changed` runs after every change of status (a redraw).
  explicit RouteLoads(std::function<void()> changed);
  ~RouteLoads();
  RouteLoads(const RouteLoads&) = delete;
  RouteLoads& operator=(const RouteLoads&) = delete;

  // New generation, status loading, `changed`; then `run` with the completion of this load.
  void start(const std::string& route, const std::function<void(domain::LoadCallback)>& run);
  // Drops every answer still to come and stops the watchdog.
  void stop();

  bool isLoading() const { return status_ == LoadStatus::loading; }
  bool isReady() const { return status_ == LoadStatus::ready; }
  LoadStatus status() const { return status_; }
  std::uint64_t generation() const { return *generation_; }

 private:
  void settle(bool ok);

  std::function<void()> changed_;
  LoadStatus status_ = LoadStatus::ready;
  // Shared with the completions, which may outlive the shell.
  std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
  engine::TimerHandle watchdog_ = 0;
};

}  // namespace zem::features::shell::route_loads
