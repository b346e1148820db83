#pragma once
// The current route, the back stack and the change listeners over one navigation config. The
// config is shared, not copied: the navigation runtimes refill it in place and the router sees
// each new composition at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::navigation::router {

// Called with the current route, the previous route and the reason of the change.
using RouteChange = std::function<void(const std::string& current, const std::string& previous,
                                       const std::string& reason)>;
// Listeners are told apart by identity: one listener may be registered several times.
using RouteListener = std::shared_ptr<const RouteChange>;

struct GoOptions {
  bool replace = false;  // do not push the current route onto the back stack
  bool force = false;    // move even to the current route
  std::string reason = "go";
};

class Router {
 public:
  // Throws zem::Error for a config that is not a usable navigation config.
  explicit Router(std::shared_ptr<const Json> config);

  const std::shared_ptr<const Json>& config() const { return config_; }
  // Records are copies: the config they come from may be recomposed at any time.
  std::optional<Json> route(const std::string& id) const;
  const std::string& current() const { return currentId_; }
  std::optional<Json> currentRoute() const;
  std::optional<Json> group(const std::string& id) const;
  std::optional<Json> currentGroup() const;
  const std::vector<std::string>& stack() const { return stack_; }

  RouteListener onChange(RouteListener listener);
  void offChange(const RouteListener& listener);

  bool go(const std::string& id, const GoOptions& options = {});
  bool replace(const std::string& id, const std::string& reason = "replace");
  bool openGroup(const std::string& groupId, const GoOptions& options = {});
  bool back();
  // To the config's home when no route is given.
  void reset(const std::optional<std::string>& id = std::nullopt);

  std::vector<std::string> primaryItems() const;
  std::vector<std::string> tabRoutes() const;

 private:
  void moveTo(const std::string& id, const std::string& reason);

  std::shared_ptr<const Json> config_;
  std::string currentId_;
  std::vector<std::string> stack_;
  std::vector<RouteListener> listeners_;
};

}  // namespace zem::navigation::router
