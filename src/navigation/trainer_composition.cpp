/*
 * Builds the navigation config for an edition with a configurable home from the schema, the user's
 * preferences and an access policy. compose chooses the top routes first, then a home among them,
 * and makes the workspace group, the primary flags and the drawer match. TrainerComposition puts
 * the result into its one shared config and keeps the effective navigation and the runtime state
 * beside it. apply changes the preferences under the kept policy, and setAccess changes the policy
 * under the kept preferences; both then return a replacement when the current route can no longer
 * be reached. The reachability queries read the kept state and so describe the last composition
 * that succeeded.
 */
#include "src/navigation/trainer_composition.hpp"

#include <algorithm>

#include "engine/error.hpp"
#include "src/navigation/customization.hpp"
#include "src/navigation/json_values.hpp"
#include "src/navigation/navigation_config.hpp"

namespace zem::navigation::trainer_composition {

namespace {

using json_values::field;
using schema::NavigationSchema;

// The top group is the schema's home group; its flags sit in the policy's `top`.
bool allows(const Json& policy, const NavigationSchema& schema, const std::string& groupId,
            const std::string& routeId) {
  const Json& flag = groupId == schema.homeGroup ? field(field(policy, "top"), routeId)
                                                 : field(field(field(policy, "groups"), groupId), routeId);
  // A route is refused by an explicit false; one the policy does not mention is allowed. The empty
  // policy used by the constructor therefore refuses nothing.
  return !flag.is_boolean() || flag.get<bool>();
}

// Returns at least one route or throws, which lets chooseHome use top.front(). Suppose a is
// visible but refused, and b is hidden, allowed and not home-capable: the filter finds nothing and
// the fallback gives {b}.
std::vector<std::string> chooseTopRoutes(const NavigationSchema& schema, const EffectiveNavigation& effective,
                                         const Json& policy) {
  const schema::Group& topGroup = schema.groups.at(schema.homeGroup);
  const GroupNavigation& resolved = effective.groups.at(schema.homeGroup);
  auto allowed = [&](const std::string& routeId) { return allows(policy, schema, schema.homeGroup, routeId); };
  std::vector<std::string> top;
  std::copy_if(resolved.order.begin(), resolved.order.end(), std::back_inserter(top),
               [&](const std::string& routeId) { return resolved.isVisible(routeId) && allowed(routeId); });
  if (!top.empty()) return top;
  // A policy that refuses every visible top route still leaves one route to stand on: one that
  // is not a home candidate first, whether the user hid it or not.
  auto fallback = std::find_if(resolved.order.begin(), resolved.order.end(), [&](const std::string& routeId) {
    return !topGroup.items.at(routeId).homeCapable && allowed(routeId);
  });
  // The second search drops the home-capable condition but still respects the policy.
  if (fallback == resolved.order.end()) fallback = std::find_if(resolved.order.begin(), resolved.order.end(), allowed);
  if (fallback == resolved.order.end()) throw Error("trainer runtime has no accessible top-level route");
  return {*fallback};
}

// The result is always one of the top routes. The user's home wins if it is in top and
// home-capable, then the first home-capable top route, then simply the first. With top [a, b], a
// home refused by the policy and only b home-capable, the answer is b.
std::string chooseHome(const NavigationSchema& schema, const EffectiveNavigation& effective,
                       const std::vector<std::string>& top) {
  const schema::Group& topGroup = schema.groups.at(schema.homeGroup);
  auto homeCapable = [&](const std::string& routeId) { return topGroup.items.at(routeId).homeCapable; };
  if (std::find(top.begin(), top.end(), effective.home) != top.end() && homeCapable(effective.home)) {
    return effective.home;
  }
  auto first = std::find_if(top.begin(), top.end(), homeCapable);
  return first != top.end() ? *first : top.front();
}

Json composeDrawer(const Json& baseConfig, const schema::Group& topGroup, const std::vector<std::string>& top) {
  Json drawer = Json::array();
  for (const std::string& routeId : top) {
    const auto& placement = topGroup.items.at(routeId).placement;
    // Each top route needs a drawer entry id, including a fallback route the user has hidden, so a
    // missing id stops the composition.
    if (!placement || placement->drawerWhenVisible.is_null()) {
      throw Error("trainer top drawer placement is required for " + routeId);
    }
    const Json* entry = navigation_config::drawerEntry(baseConfig, placement->drawerWhenVisible);
    if (entry == nullptr) {
      throw Error("missing trainer top drawer placement " + json_values::describe(placement->drawerWhenVisible));
    }
    drawer.push_back(*entry);
  }
  navigation_config::appendMandatoryTail(drawer, baseConfig, "mandatory Trainer drawer item is missing: ");
  return drawer;
}

}  // namespace

Composition compose(const Json& baseConfig, const Json& schemaRecord, const Json& preferences,
                    const Json& accessPolicy) {
  if (!baseConfig.is_object()) throw Error("base navigation config is required");
  auto bindings = customization::validateBindings(schemaRecord, baseConfig);
  if (!bindings.ok) throw Error(bindings.message);
  const NavigationSchema schema = schema::parse(schemaRecord);
  if (!schema.configurableHome) throw Error("trainer navigation requires configurable home");

  Resolution resolution = customization::resolve(schema, preferences);
  const EffectiveNavigation& effective = resolution.effective;
  // Anything but an object becomes an empty policy, and this normalised copy is what the runtime
  // state keeps.
  const Json policy = accessPolicy.is_object() ? accessPolicy : Json::object();
  std::vector<std::string> top = chooseTopRoutes(schema, effective, policy);
  std::string home = chooseHome(schema, effective, top);

  Json config = baseConfig;
  // The workspace follows the chosen home: it is that route's primary group in the base config.
  const Json& workspaceId = field(field(field(baseConfig, "routes"), home), "primaryGroup");
  if (!workspaceId.is_string()) throw Error("trainer runtime workspace is required");
  // Tested on the copy before it is indexed, since indexing would add an absent group instead of
  // failing.
  if (!field(field(config, "groups"), workspaceId.get<std::string>()).is_object()) {
    throw Error("trainer workspace group is absent");
  }
  Json& workspace = config["groups"][workspaceId.get<std::string>()];
  config["home"] = home;
  workspace["home"] = home;
  workspace["items"] = top;

  const schema::Group& topGroup = schema.groups.at(schema.homeGroup);
  // Walks the whole top group rather than just the chosen routes, so that a primary flag copied
  // from the base is cleared on routes that were left out.
  for (const std::string& routeId : topGroup.order) {
    Json& route = config["routes"][routeId];
    if (std::find(top.begin(), top.end(), routeId) != top.end()) {
      route["primary"] = true;
    } else {
      route.erase("primary");
    }
  }
  config["drawer"] = composeDrawer(baseConfig, topGroup, top);

  // topSet is built while top still holds its routes, and top is moved on the next line. Moving it
  // earlier would leave the set empty.
  RuntimeState runtime{.home = std::move(home), .topSet = {top.begin(), top.end()}, .access = policy};
  runtime.top = std::move(top);
  return {std::move(config), std::move(resolution.effective), std::move(runtime)};
}

TrainerComposition::TrainerComposition(Json baseConfig, Json schema, const Json& preferences)
    : baseConfig_(std::move(baseConfig)), schemaRecord_(std::move(schema)) {
  // recompose works from the schema record and does not read schema_, so it can run before that
  // member is filled.
  recompose(preferences, Json::object());
  schema_ = schema::parse(schemaRecord_);
}

void TrainerComposition::recompose(const Json& preferences, const Json& accessPolicy) {
  // All the work that can be refused happens in compose, before the first assignment, so a failed
  // recomposition keeps the earlier state.
  Composition composition = compose(baseConfig_, schemaRecord_, preferences, accessPolicy);
  *config_ = std::move(composition.config);
  effective_ = std::move(composition.effective);
  runtime_ = std::move(composition.runtime);
}

std::optional<std::string> TrainerComposition::apply(const Json& preferences,
                                                     const std::optional<std::string>& currentRoute) {
  // The policy is passed by reference from runtime_, which recompose overwrites. compose has made
  // its own copy by then.
  recompose(preferences, runtime_.access);
  return replacementFor(currentRoute);
}

std::optional<std::string> TrainerComposition::setAccess(const Json& accessPolicy,
                                                         const std::optional<std::string>& currentRoute) {
  // The effective navigation serves as the preferences. It is resolved without the policy, so a
  // route refused now keeps its user setting and can return when a later policy allows it.
  recompose(effective_.toJson(), accessPolicy);
  return replacementFor(currentRoute);
}

// No value means the caller can stay where it is, or gave no current route.
std::optional<std::string> TrainerComposition::replacementFor(const std::optional<std::string>& currentRoute) const {
  if (!currentRoute || isRouteReachable(*currentRoute)) return std::nullopt;
  return resolveRoute(*currentRoute);
}

// A route of the top group stands for itself; another route is represented by its primaryTab if
// that is in the top group. No value means the route lies outside this customisation.
std::optional<std::string> TrainerComposition::topRouteOf(const std::string& routeId) const {
  const schema::Group& topGroup = schema_.groups.at(schema_.homeGroup);
  if (topGroup.item(routeId) != nullptr) return routeId;
  const Json& primaryTab = field(field(field(baseConfig_, "routes"), routeId), "primaryTab");
  if (primaryTab.is_string() && topGroup.item(primaryTab.get<std::string>()) != nullptr) {
    return primaryTab.get<std::string>();
  }
  return std::nullopt;
}

std::optional<std::string> TrainerComposition::childGroupOf(const std::string& routeId) const {
  for (const std::string& groupId : schema_.groupOrder) {
    if (groupId != schema_.homeGroup && schema_.groups.at(groupId).item(routeId) != nullptr) return groupId;
  }
  return std::nullopt;
}

std::vector<std::string> TrainerComposition::childRoutes(const std::string& groupId) const {
  const schema::Group* group = schema_.group(groupId);
  const GroupNavigation* resolved = effective_.group(groupId);
  if (group == nullptr || resolved == nullptr) return {};
  // Children disappear together with their parent. A group without a parent route skips this test.
  if (group->parentRoute && runtime_.topSet.count(*group->parentRoute) == 0) return {};
  std::vector<std::string> routes;
  for (const std::string& routeId : resolved->order) {
    if (resolved->isVisible(routeId) && allows(runtime_.access, schema_, groupId, routeId)) routes.push_back(routeId);
  }
  return routes;
}

std::optional<std::string> TrainerComposition::collapsedChild(const std::string& groupId) const {
  const schema::Group* group = schema_.group(groupId);
  if (group == nullptr || !group->parentRoute || runtime_.topSet.count(*group->parentRoute) == 0) return std::nullopt;
  return customization::collapsedChild(schema_, effective_, groupId);
}

bool TrainerComposition::isRouteReachable(const std::string& routeId) const {
  auto top = topRouteOf(routeId);
  // Routes tied to no top route are not governed by preferences or policy, so they count as
  // reachable.
  if (!top) return true;
  if (runtime_.topSet.count(*top) == 0) return false;
  auto childGroup = childGroupOf(routeId);
  // For a route in no child group, membership of topSet decides alone. A hidden route chosen as
  // the fallback is therefore reachable.
  if (!childGroup) return true;
  if (!allows(runtime_.access, schema_, *childGroup, routeId)) return false;
  return effective_.groups.at(*childGroup).isVisible(routeId);
}

std::string TrainerComposition::resolveRoute(const std::string& routeId) const {
  if (isRouteReachable(routeId)) return routeId;
  auto childGroup = childGroupOf(routeId);
  // The conditional yields a temporary optional, and binding it to the const reference keeps it
  // alive until the function ends.
  const auto& parentRoute = childGroup ? schema_.groups.at(*childGroup).parentRoute : std::nullopt;
  // If child x is hidden while its parent p is a top route, the answer is p. If p is not in topSet
  // either, it is the runtime home.
  if (parentRoute && isRouteReachable(*parentRoute)) return *parentRoute;
  return runtime_.home;
}

// Reports the resolved setting alone and ignores the policy and topSet, so it can be true for a
// route that is not reachable. A route in no schema group gives false here, unlike in
// isRouteReachable.
bool TrainerComposition::isConfiguredVisible(const std::string& routeId) const {
  auto groupId = schema_.firstGroupHolding(routeId);
  return groupId && effective_.groups.at(*groupId).isVisible(routeId);
}

}  // namespace zem::navigation::trainer_composition
