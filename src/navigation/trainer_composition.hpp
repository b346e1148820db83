#pragma once
// The trainer edition's navigation runtime: composes the navigation config the router and the
// shell use from the edition's base config, its schema, the user's preferences and the access
// policy of the person currently shown, and answers which routes are reachable.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/json.hpp"
#include "src/navigation/effective_navigation.hpp"
#include "src/navigation/schema.hpp"

namespace zem::navigation::trainer_composition {

// An access policy is a record {top: {route: bool}, groups: {group: {route: bool}}}; an absent
// or non-boolean flag allows the route, and a policy that is not a record allows everything.

struct RuntimeState {
  std::string home;
  std::vector<std::string> top;
  std::set<std::string> topSet;
  Json access = Json::object();
};

struct Composition {
  Json config;
  EffectiveNavigation effective;
  RuntimeState runtime;
};

// Throws zem::Error with the message of the step that fails.
Composition compose(const Json& baseConfig, const Json& schema, const Json& preferences, const Json& accessPolicy);

class TrainerComposition {
 public:
  // Composed at once with an empty access policy; throws as compose does.
  TrainerComposition(Json baseConfig, Json schema, const Json& preferences);

  // The one config for the runtime's whole life, refilled in place by every recomposition.
  const std::shared_ptr<Json>& config() const { return config_; }
  const EffectiveNavigation& effective() const { return effective_; }
  const RuntimeState& runtime() const { return runtime_; }

  std::vector<std::string> topRoutes() const { return runtime_.top; }
  std::vector<std::string> childRoutes(const std::string& groupId) const;
  std::optional<std::string> collapsedChild(const std::string& groupId) const;
  bool isRouteReachable(const std::string& routeId) const;
  std::string resolveRoute(const std::string& routeId) const;
  const std::string& runtimeHome() const { return runtime_.home; }
  bool isConfiguredVisible(const std::string& routeId) const;

  // Both answer the route to show instead of the current one when it is no longer reachable.
  std::optional<std::string> apply(const Json& preferences, const std::optional<std::string>& currentRoute);
  std::optional<std::string> setAccess(const Json& accessPolicy, const std::optional<std::string>& currentRoute);

 private:
  // Takes the new composition only when it succeeds.
  void recompose(const Json& preferences, const Json& accessPolicy);
  std::optional<std::string> replacementFor(const std::optional<std::string>& currentRoute) const;
  std::optional<std::string> topRouteOf(const std::string& routeId) const;
  std::optional<std::string> childGroupOf(const std::string& routeId) const;

  Json baseConfig_;
  Json schemaRecord_;
  schema::NavigationSchema schema_;
  std::shared_ptr<Json> config_ = std::make_shared<Json>(Json::object());
  EffectiveNavigation effective_;
  RuntimeState runtime_;  // its `access` is the policy in force
};

}  // namespace zem::navigation::trainer_composition
