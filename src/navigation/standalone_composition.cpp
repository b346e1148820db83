/*
 * Lays the resolved preferences over a copy of the base config for an edition with one
 * customisable group and a fixed home. compose starts from the base each time: it checks bindings
 * and schema, resolves the preferences, rewrites the runtime group and the primary flags, and
 * builds the drawer from the resulting items. StandaloneComposition stores each result in its one
 * shared config, so holders of that pointer see the change.
 */
#include "src/navigation/standalone_composition.hpp"

#include "engine/error.hpp"
#include "src/navigation/customization.hpp"
#include "src/navigation/json_values.hpp"
#include "src/navigation/navigation_config.hpp"

namespace zem::navigation::standalone_composition {

namespace {

using json_values::field;
using schema::NavigationSchema;

void requireStandaloneSchema(const NavigationSchema& schema) {
  if (schema.configurableHome) throw Error("standalone navigation requires fixed home");
  if (schema.groupOrder.size() != 1) throw Error("standalone navigation requires exactly one customizable group");
}

}  // namespace

Composition compose(const Json& baseConfig, const Json& schemaRecord, const Json& preferences) {
  if (!baseConfig.is_object()) throw Error("base navigation config is required");
  auto bindings = customization::validateBindings(schemaRecord, baseConfig);
  if (!bindings.ok) throw Error(bindings.message);
  const NavigationSchema schema = schema::parse(schemaRecord);
  Resolution resolution = customization::resolve(schema, preferences);
  Json config = baseConfig;
  requireStandaloneSchema(schema);

  // The group to refill is the primary group of the default home route in the base config, so its
  // id may differ from the schema's home group id.
  const Json& groupId = field(field(field(baseConfig, "routes"), schema.homeDefault), "primaryGroup");
  if (!groupId.is_string()) throw Error("standalone home route primary group is required");
  // Tested before the indexing below, which would otherwise create a missing group.
  if (!field(field(config, "groups"), groupId.get<std::string>()).is_object()) {
    throw Error("standalone runtime group is absent from navigation config");
  }
  Json& runtimeGroup = config["groups"][groupId.get<std::string>()];
  config["home"] = schema.homeDefault;
  runtimeGroup["home"] = schema.homeDefault;
  runtimeGroup["items"] = Json::array();

  const schema::Group& homeGroup = schema.groups.at(schema.homeGroup);
  const GroupNavigation& resolved = resolution.effective.groups.at(schema.homeGroup);
  // The resolved order sets the order of tabs and drawer. With a, b and c, where b is hidden and c
  // is not a main route, items becomes [a].
  for (const std::string& routeId : resolved.order) {
    const auto& placement = homeGroup.items.at(routeId).placement;
    Json& route = config["routes"][routeId];
    if (resolved.isVisible(routeId) && placement && placement->main) {
      route["primary"] = true;
      runtimeGroup["items"].push_back(routeId);
    } else {
      // The base config may already carry the flag, so it has to be removed.
      route.erase("primary");
    }
  }

  const Json* root = navigation_config::drawerEntry(baseConfig, schema.id);
  if (root == nullptr) throw Error("standalone root drawer item is missing: " + schema.id);
  Json drawer = Json::array({*root});
  for (const Json& routeId : runtimeGroup["items"]) {
    // For route "a" this appends {"id": "a", "target": {"route": "a"}}.
    drawer.push_back({{"id", routeId}, {"target", {{"route", routeId}}}});
  }
  navigation_config::appendMandatoryTail(drawer, baseConfig, "mandatory drawer item is missing: ");
  config["drawer"] = std::move(drawer);
  return {std::move(config), std::move(resolution.effective)};
}

bool isRouteVisible(const NavigationSchema& schema, const EffectiveNavigation& effective, const std::string& routeId) {
  requireStandaloneSchema(schema);
  if (schema.groups.at(schema.homeGroup).item(routeId) == nullptr) return true;
  // A home group absent from the effective navigation makes its routes count as hidden.
  const GroupNavigation* resolved = effective.group(schema.homeGroup);
  return resolved != nullptr && resolved->isVisible(routeId);
}

StandaloneComposition::StandaloneComposition(Json baseConfig, Json schema, const Json& preferences)
    : baseConfig_(std::move(baseConfig)), schemaRecord_(std::move(schema)) {
  // schema_ is still empty here. That works because apply reads it only when a current route is
  // given.
  apply(preferences);
  schema_ = schema::parse(schemaRecord_);
}

std::optional<std::string> StandaloneComposition::apply(const Json& preferences,
                                                        const std::optional<std::string>& currentRoute) {
  // compose finishes before anything is assigned, so if it throws, the previous config and
  // effective navigation stay in place.
  Composition composition = compose(baseConfig_, schemaRecord_, preferences);
  *config_ = std::move(composition.config);
  effective_ = std::move(composition.effective);
  if (currentRoute && !isRouteVisible(schema_, effective_, *currentRoute)) {
    return (*config_)["home"].get<std::string>();
  }
  return std::nullopt;
}

}  // namespace zem::navigation::standalone_composition
