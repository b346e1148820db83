/*
 * Moves between the routes of one navigation config and tells listeners about each move. The
 * constructor checks the config and starts at its home; later lookups read the shared config
 * afresh, so they follow a config that is refilled in place. go, back and reset all end in moveTo,
 * the one place where the current route changes after construction and listeners run, while
 * replace and openGroup pass through go. go and reset check the target before they touch the back
 * stack, so an unknown route leaves the router as it was.
 */
#include "src/navigation/router.hpp"

#include <algorithm>
#include <utility>

#include "engine/error.hpp"
#include "src/navigation/json_values.hpp"
#include "src/navigation/navigation_config.hpp"

namespace zem::navigation::router {

namespace {

using json_values::field;

bool namesRoute(const Json& config, const Json& id) {
  return id.is_string() && navigation_config::route(config, id.get<std::string>()) != nullptr;
}

// Runs from the constructor alone, so code that refills the shared config later has to keep these
// rules itself. A group without an items list passes, but its home must still name a route.
void validate(const std::shared_ptr<const Json>& config) {
  if (!config || !config->is_object()) throw Error("navigation config is required");
  if (!field(*config, "routes").is_object()) throw Error("navigation routes are required");
  const Json& groups = field(*config, "groups");
  if (!groups.is_object()) throw Error("navigation groups are required");
  if (!namesRoute(*config, field(*config, "home"))) throw Error("navigation home route is invalid");
  for (const auto& [groupId, group] : groups.items()) {
    if (!namesRoute(*config, field(group, "home"))) throw Error("invalid home for group " + groupId);
    const Json& items = field(group, "items");
    if (!items.is_array()) continue;
    for (const Json& item : items) {
      if (!namesRoute(*config, item)) {
        throw Error("unknown route " + json_values::describe(item) + " in group " + groupId);
      }
    }
  }
}

std::optional<Json> copyOf(const Json& record) {
  if (record.is_null()) return std::nullopt;
  return record;
}

std::vector<std::string> routeIds(const Json& list) {
  std::vector<std::string> ids;
  if (!list.is_array()) return ids;
  for (const Json& id : list) {
    if (id.is_string()) ids.push_back(id.get<std::string>());
  }
  return ids;
}

}  // namespace

Router::Router(std::shared_ptr<const Json> config) : config_(std::move(config)) {
  // Checks the member because the parameter has already been moved from.
  validate(config_);
  currentId_ = (*config_)["home"].get<std::string>();
}

std::optional<Json> Router::route(const std::string& id) const {
  const Json* record = navigation_config::route(*config_, id);
  return record != nullptr ? std::optional(*record) : std::nullopt;
}

std::optional<Json> Router::currentRoute() const { return route(currentId_); }

std::optional<Json> Router::group(const std::string& id) const {
  return copyOf(field(field(*config_, "groups"), id));
}

std::optional<Json> Router::currentGroup() const {
  const Json& groupId = field(field(field(*config_, "routes"), currentId_), "primaryGroup");
  return groupId.is_string() ? group(groupId.get<std::string>()) : std::nullopt;
}

// The returned pointer is the handle for offChange. Both a null pointer and an empty function are
// refused here, since moveTo calls every listener without a test.
RouteListener Router::onChange(RouteListener listener) {
  if (!listener || !*listener) throw Error("router listener must be a function");
  listeners_.push_back(listener);
  return listener;
}

// Removes every registration of this pointer, so a listener added twice is gone after one call.
void Router::offChange(const RouteListener& listener) { std::erase(listeners_, listener); }

bool Router::go(const std::string& id, const GoOptions& options) {
  if (navigation_config::route(*config_, id) == nullptr) throw Error("unknown route " + id);
  if (id == currentId_ && !options.force) return false;
  // Has to come before moveTo, which overwrites currentId_. From "a", go("b") pushes "a", and back
  // then returns there.
  if (!options.replace) stack_.push_back(currentId_);
  moveTo(id, options.reason);
  return true;
}

bool Router::replace(const std::string& id, const std::string& reason) {
  return go(id, {.replace = true, .force = true, .reason = reason});
}

bool Router::openGroup(const std::string& groupId, const GoOptions& options) {
  auto record = group(groupId);
  if (!record) throw Error("unknown group " + groupId);
  return go(json_values::describe(field(*record, "home")), options);
}

bool Router::back() {
  if (stack_.empty()) return false;
  // A copy is needed because pop_back destroys the string that back() refers to.
  std::string previous = stack_.back();
  stack_.pop_back();
  moveTo(previous, "back");
  return true;
}

void Router::reset(const std::optional<std::string>& id) {
  const std::string target = id.value_or(json_values::describe(field(*config_, "home")));
  if (navigation_config::route(*config_, target) == nullptr) throw Error("unknown reset route " + target);
  stack_.clear();
  // Listeners are told even when the target is already the current route, as moveTo makes no such
  // comparison.
  moveTo(target, "reset");
}

std::vector<std::string> Router::primaryItems() const {
  auto group = currentGroup();
  return group ? routeIds(field(*group, "items")) : std::vector<std::string>{};
}

// A primary route, or a group with alwaysPrimaryTabs, shows the group's items. Other routes get a
// pair: themselves and the home to return to, which is the config's home when the route has no
// group.
std::vector<std::string> Router::tabRoutes() const {
  auto group = currentGroup();
  if (!group) return {currentId_, json_values::describe(field(*config_, "home"))};
  if (json_values::isTrue(field(*group, "alwaysPrimaryTabs")) ||
      json_values::isTrue(field(field(field(*config_, "routes"), currentId_), "primary"))) {
    return routeIds(field(*group, "items"));
  }
  return {currentId_, json_values::describe(field(*group, "home"))};
}

void Router::moveTo(const std::string& id, const std::string& reason) {
  std::string previous = std::exchange(currentId_, id);
  // A listener may register or remove listeners; this change reaches those registered now.
  const std::vector<RouteListener> listeners = listeners_;
  for (const RouteListener& listener : listeners) (*listener)(currentId_, previous, reason);
}

}  // namespace zem::navigation::router
