/*
 * Combines the navigation schema with a user's stored preferences into the navigation in effect,
 * and reduces that to a record of what differs from the defaults. `resolve` settles order and
 * visibility per group, then enforces the constraints, then picks the home, and only then takes
 * the difference, since each step may change what the next one reads. Stored values that do not
 * fit are replaced by defaults instead of being reported; errors come only from the two
 * validators. `parentVisible` and `collapsedChild` answer questions about a finished result.
 */
#include "src/navigation/customization.hpp"

#include <algorithm>
#include <variant>

#include "src/navigation/json_values.hpp"
#include "src/navigation/navigation_config.hpp"

namespace zem::navigation::customization {

namespace {

using json_values::field;
using schema::NavigationSchema;

// Returns the first mismatch between schema and config, or nothing. The shape of the config is
// checked before any route or drawer entry is looked up in it.
std::optional<std::string> bindingProblem(const NavigationSchema& schema, const Json& config) {
  if (!config.is_object() || !field(config, "routes").is_object() || !field(config, "drawer").is_array()) {
    return "navigation config is invalid";
  }
  for (const std::string& groupId : schema.groupOrder) {
    const schema::Group& group = schema.groups.at(groupId);
    if (group.parentRoute && navigation_config::route(config, *group.parentRoute) == nullptr) {
      return "unknown navigation parent route " + *group.parentRoute;
    }
    for (const std::string& routeId : group.order) {
      if (navigation_config::route(config, routeId) == nullptr) {
        return "schema route is absent from navigation config: " + routeId;
      }
      const auto& placement = group.items.at(routeId).placement;
      if (!placement) continue;
      // Either placement may be null, meaning no drawer entry for that state; only the ones given
      // must exist.
      for (const Json* entryId : {&placement->drawerWhenHidden, &placement->drawerWhenVisible}) {
        if (!entryId->is_null() && navigation_config::drawerEntry(config, *entryId) == nullptr) {
          return "unknown drawer placement " + json_values::describe(*entryId) + " for " + routeId;
        }
      }
    }
  }
  return std::nullopt;
}

// The stored order's known routes, first occurrences only, then the rest in schema order.
std::vector<std::string> resolveOrder(const schema::Group& group, const Json& storedOrder) {
  if (!storedOrder.is_array()) return group.order;
  std::vector<std::string> order;
  for (const Json& entry : storedOrder) {
    if (!entry.is_string()) continue;
    const std::string& routeId = entry.get_ref<const std::string&>();
    if (group.item(routeId) != nullptr && std::find(order.begin(), order.end(), routeId) == order.end()) {
      order.push_back(routeId);
    }
  }
  if (order.empty()) return group.order;
  // Routes missing from the stored order, such as ones added to the schema later, go to the end.
  // With schema order a, b, c and stored c, x, c, a, the result is c, a, b.
  for (const std::string& routeId : group.order) {
    if (std::find(order.begin(), order.end(), routeId) == order.end()) order.push_back(routeId);
  }
  return order;
}

GroupNavigation resolveGroup(const schema::Group& group, const Json& stored) {
  GroupNavigation resolved{.order = resolveOrder(group, field(stored, "order"))};
  const Json& storedVisibility = field(stored, "visibility");
  for (const std::string& routeId : group.order) {
    const schema::RouteDescriptor& descriptor = group.items.at(routeId);
    const Json& choice = field(storedVisibility, routeId);
    // A mandatory route ignores the stored choice, and so does any choice that is not a boolean.
    // Every route of the group gets an entry, so later steps find them all.
    resolved.visibility[routeId] =
        !descriptor.mandatory && choice.is_boolean() ? choice.get<bool>() : descriptor.defaultVisibility();
  }
  return resolved;
}

// Raises each constrained set to its minimum by showing hidden routes, and never hides one.
// Candidates are taken in the user's order: with a minimum of 2, order c, b, a and only c visible,
// b is shown and a stays hidden.
void enforceConstraints(const NavigationSchema& schema, EffectiveNavigation& effective) {
  for (const schema::Constraint& constraint : schema.constraints) {
    GroupNavigation& group = effective.groups.at(constraint.group);
    auto constrained = [&](const std::string& routeId) {
      return std::find(constraint.routes.begin(), constraint.routes.end(), routeId) != constraint.routes.end();
    };
    double visible = static_cast<double>(std::count_if(constraint.routes.begin(), constraint.routes.end(),
                                                       [&](const std::string& id) { return group.isVisible(id); }));
    for (const std::string& routeId : group.order) {
      if (visible >= constraint.min) break;
      if (constrained(routeId) && !group.isVisible(routeId)) {
        group.visibility[routeId] = true;
        ++visible;
      }
    }
  }
}

// Picks the home and may make a route visible to do so, which is why it changes `effective` and
// has to run before the difference is taken.
std::string resolveHome(const NavigationSchema& schema, EffectiveNavigation& effective, const Json& storedHome) {
  if (!schema.configurableHome) return schema.homeDefault;
  const schema::Group& homeGroup = schema.groups.at(schema.homeGroup);
  GroupNavigation& resolvedGroup = effective.groups.at(schema.homeGroup);
  auto eligible = [&](const std::string& routeId) {
    const schema::RouteDescriptor* descriptor = homeGroup.item(routeId);
    return descriptor != nullptr && descriptor->homeCapable && resolvedGroup.isVisible(routeId);
  };
  auto firstEligible = [&] {
    // Searches the resolved order, so the user's own arrangement decides which candidate replaces
    // an unusable home.
    auto found = std::find_if(resolvedGroup.order.begin(), resolvedGroup.order.end(), eligible);
    if (found != resolvedGroup.order.end()) return *found;
    // Stored choices that hide every home candidate (possible where no constraint forbids it)
    // must not stop the app: the default home, home-capable by the schema's rules, comes back.
    resolvedGroup.visibility[schema.homeDefault] = true;
    return schema.homeDefault;
  };
  // A stored home that is hidden, unknown or not home-capable gives way to the first eligible
  // route, even when the default home is visible. The default is preferred only when no home was
  // stored as a string.
  if (storedHome.is_string()) {
    return eligible(storedHome.get<std::string>()) ? storedHome.get<std::string>() : firstEligible();
  }
  return resolvedGroup.isVisible(schema.homeDefault) ? schema.homeDefault : firstEligible();
}

Json diffOf(const NavigationSchema& schema, const EffectiveNavigation& effective) {
  Json groups = Json::object();
  for (const std::string& groupId : schema.groupOrder) {
    const schema::Group& group = schema.groups.at(groupId);
    const GroupNavigation& resolved = effective.groups.at(groupId);
    Json record = Json::object();
    // A changed order is recorded whole, not as single moves.
    if (resolved.order != group.order) record["order"] = resolved.order;
    Json visibility = Json::object();
    for (const std::string& routeId : group.order) {
      const schema::RouteDescriptor& descriptor = group.items.at(routeId);
      const bool visible = resolved.isVisible(routeId);
      // Compares the final visibility with the default, so a route hidden by the user but shown
      // again by a constraint leaves no entry. Mandatory routes are never recorded.
      if (!descriptor.mandatory && visible != descriptor.defaultVisibility()) visibility[routeId] = visible;
    }
    if (!visibility.empty()) record["visibility"] = std::move(visibility);
    if (!record.empty()) groups[groupId] = std::move(record);
  }
  Json diff = Json::object();
  const bool homeDiffers = schema.configurableHome && effective.home != schema.homeDefault;
  // With no differences the result is an empty object, without even a version.
  if (!homeDiffers && groups.empty()) return diff;
  diff["version"] = schema.version;
  if (homeDiffers) diff["home"] = effective.home;
  if (!groups.empty()) diff["groups"] = std::move(groups);
  return diff;
}

}  // namespace

Validation validateSchema(const Json& schema) {
  auto read = schema::read(schema);
  if (auto* message = std::get_if<std::string>(&read)) return {false, *message};
  return {};
}

Validation validateBindings(const Json& schema, const Json& config) {
  auto read = schema::read(schema);
  if (auto* message = std::get_if<std::string>(&read)) return {false, *message};
  // The schema has to be read successfully first, because `bindingProblem` works on the parsed
  // form.
  if (auto problem = bindingProblem(std::get<NavigationSchema>(read), config)) return {false, *problem};
  return {};
}

Resolution resolve(const NavigationSchema& schema, const Json& preferences) {
  const Json& storedGroups = field(preferences, "groups");
  EffectiveNavigation effective{.version = schema.version, .home = schema.homeDefault};
  for (const std::string& groupId : schema.groupOrder) {
    effective.groups[groupId] = resolveGroup(schema.groups.at(groupId), field(storedGroups, groupId));
  }
  // Runs after all groups are filled in, since a constraint looks its group up by name, and before
  // the home, whose eligibility depends on visibility.
  enforceConstraints(schema, effective);
  effective.home = resolveHome(schema, effective, field(preferences, "home"));
  Json diff = diffOf(schema, effective);
  return {std::move(effective), std::move(diff)};
}

Json normalize(const NavigationSchema& schema, const Json& preferences) { return resolve(schema, preferences).diff; }

// A group that is unknown or has no parent route counts as visible. A parent route that no group
// holds counts as hidden. Only the direct parent is looked at, not the groups above it.
bool parentVisible(const NavigationSchema& schema, const EffectiveNavigation& effective, const std::string& groupId) {
  const schema::Group* group = schema.group(groupId);
  if (group == nullptr || !group->parentRoute) return true;
  auto holder = schema.firstGroupHolding(*group->parentRoute);
  const GroupNavigation* resolved = holder ? effective.group(*holder) : nullptr;
  return resolved != nullptr && resolved->isVisible(*group->parentRoute);
}

// Finds the one child that can stand for its whole group: the parent must be visible, and exactly
// one child visible and mandatory. Two visible children, or a single optional one, give nothing.
std::optional<std::string> collapsedChild(const NavigationSchema& schema, const EffectiveNavigation& effective,
                                          const std::string& groupId) {
  const schema::Group* group = schema.group(groupId);
  const GroupNavigation* resolved = effective.group(groupId);
  if (group == nullptr || resolved == nullptr || !group->parentRoute || !parentVisible(schema, effective, groupId)) {
    return std::nullopt;
  }
  std::vector<std::string> visible;
  std::copy_if(resolved->order.begin(), resolved->order.end(), std::back_inserter(visible),
               [&](const std::string& routeId) { return resolved->isVisible(routeId); });
  if (visible.size() != 1) return std::nullopt;
  const schema::RouteDescriptor* descriptor = group->item(visible.front());
  if (descriptor == nullptr || !descriptor->mandatory) return std::nullopt;
  return visible.front();
}

}  // namespace zem::navigation::customization
