/*
 * Turns a JSON schema record into a typed NavigationSchema and stops at the first broken rule.
 * read handles the groups first, then the home and the constraints, because those two are checked
 * against groups already stored in the schema. A failure travels upwards as message text, and
 * parse is the step that turns it into an exception. After a successful read, groupOrder and
 * groups hold the same ids, and each group's order and items hold the same routes, so at() lookups
 * driven by those lists find their entry.
 */
#include "src/navigation/schema.hpp"

#include <algorithm>

#include "engine/error.hpp"
#include "src/navigation/json_values.hpp"

namespace zem::navigation::schema {

namespace {

using json_values::describe;
using json_values::field;
using json_values::isNonEmptyText;

bool isTitleDescriptor(const Json& value) {
  const Json& kind = field(value, "kind");
  return value.is_object() && (kind == "web" || kind == "mobile") && isNonEmptyText(field(value, "key"));
}

// Null passes, so an optional flag may be left out, while a value such as "yes" is refused.
bool isSetButNotBoolean(const Json& value) { return !value.is_null() && !value.is_boolean(); }

// The drawer ids are taken over unchecked and may stay null, so code that needs one has to test it
// first, as the trainer drawer does.
Placement readPlacement(const Json& record) {
  return Placement{
      .main = json_values::isTrue(field(record, "main")),
      .drawerWhenVisible = field(record, "drawerWhenVisible"),
      .drawerWhenHidden = field(record, "drawerWhenHidden"),
  };
}

// The descriptor, or the message of the first rule it breaks.
std::variant<RouteDescriptor, std::string> readDescriptor(const Json& record, const std::string& routeId) {
  if (!isTitleDescriptor(field(record, "title"))) return "title descriptor is required for " + routeId;
  const Json& homeTitleParts = field(record, "homeTitleParts");
  // Null means the route has no home title parts. An empty list is refused rather than treated the
  // same way.
  if (!homeTitleParts.is_null()) {
    if (!homeTitleParts.is_array() || homeTitleParts.empty()) {
      return "homeTitleParts must be a non-empty list for " + routeId;
    }
    if (!std::all_of(homeTitleParts.begin(), homeTitleParts.end(), isTitleDescriptor)) {
      return "invalid home title descriptor for " + routeId;
    }
  }
  const Json& defaultVisible = field(record, "defaultVisible");
  if (!defaultVisible.is_boolean()) return "defaultVisible is required for " + routeId;
  // Refusing wrongly typed flags here means the reads further down meet either a boolean or null.
  for (const char* flag : {"mandatory", "homeCapable", "reorderable"}) {
    if (isSetButNotBoolean(field(record, flag))) return std::string(flag) + " must be boolean for " + routeId;
  }
  const Json& placement = field(record, "placement");
  // The defaults differ: reorderable is compared with false, so a missing flag leaves the route
  // reorderable, while mandatory and homeCapable need an explicit true. A placement that is not an
  // object counts as no placement.
  return RouteDescriptor{
      .title = field(record, "title"),
      .homeTitleParts = homeTitleParts,
      .defaultVisible = defaultVisible.get<bool>(),
      .mandatory = json_values::isTrue(field(record, "mandatory")),
      .homeCapable = json_values::isTrue(field(record, "homeCapable")),
      .reorderable = field(record, "reorderable") != false,
      .placement = placement.is_object() ? std::optional(readPlacement(placement)) : std::nullopt,
  };
}

// The order list drives the reading, and each id in it must have a descriptor in items. Messages
// from readDescriptor are passed on unchanged.
std::variant<Group, std::string> readGroup(const Json& record, const std::string& groupId) {
  const Json& order = field(record, "order");
  if (!order.is_array() || order.empty()) return "navigation group order is empty: " + groupId;
  const Json& items = field(record, "items");
  if (!items.is_object()) return "navigation group items are required: " + groupId;
  Group group;
  const Json& parentRoute = field(record, "parentRoute");
  if (!parentRoute.is_null()) group.parentRoute = describe(parentRoute);
  for (const Json& entry : order) {
    if (!isNonEmptyText(entry)) return "invalid route id in group " + groupId;
    const std::string routeId = entry.get<std::string>();
    // Must be tested before emplace, which keeps the existing entry for a known key. The order
    // would then list the route twice against a single item.
    if (group.items.count(routeId) > 0) return "duplicate route " + routeId + " in group " + groupId;
    const Json& descriptor = field(items, routeId);
    if (!descriptor.is_object()) return "missing route descriptor " + routeId + " in group " + groupId;
    auto read = readDescriptor(descriptor, routeId);
    if (auto* message = std::get_if<std::string>(&read)) return *message;
    group.items.emplace(routeId, std::get<RouteDescriptor>(std::move(read)));
    group.order.push_back(routeId);
  }
  // The loop above proved that every ordered route has a descriptor; this proves the reverse. With
  // order ["a", "b"] and items a, b and c, the loop succeeds and c is refused here.
  for (const auto& [routeId, descriptor] : items.items()) {
    if (group.items.count(routeId) == 0) return "route descriptor is absent from group order: " + routeId;
  }
  return group;
}

// Needs the schema's groups to be filled, since both the group and its routes are looked up there.
std::variant<Constraint, std::string> readConstraint(const Json& record, const NavigationSchema& schema) {
  if (!record.is_object() || field(record, "kind") != "min_visible") return "unsupported navigation constraint";
  const Json& groupId = field(record, "group");
  const Group* group = groupId.is_string() ? schema.group(groupId.get<std::string>()) : nullptr;
  if (group == nullptr) return "constraint group is invalid: " + describe(groupId);
  const Json& routes = field(record, "routes");
  if (!routes.is_array() || routes.empty()) return "constraint routes are required";
  const Json& min = field(record, "min");
  // The upper bound is the length of the raw list. The loop below refuses unknown and repeated
  // routes, so that length equals the number of routes stored. With three routes, 0 and 4 are
  // refused and 3 is accepted.
  if (!min.is_number() || min.get<double>() < 1 || min.get<double>() > static_cast<double>(routes.size())) {
    return "constraint minimum is invalid";
  }
  Constraint constraint{.group = groupId.get<std::string>(), .min = min.get<double>()};
  for (const Json& route : routes) {
    const bool known = route.is_string() && group->item(route.get<std::string>()) != nullptr;
    // known is tested first, so the text conversion in the count is reached for strings only.
    if (!known || std::count(constraint.routes.begin(), constraint.routes.end(), route.get<std::string>()) > 0) {
      return "constraint route is invalid: " + describe(route);
    }
    constraint.routes.push_back(route.get<std::string>());
  }
  return constraint;
}

// Returns nothing on success and a message on failure. It writes into the schema as it goes, so
// after a failure the schema may be partly filled; read then returns the message and drops it.
std::optional<std::string> readHome(const Json& home, NavigationSchema& schema) {
  const Json& mode = field(home, "mode");
  if (mode != "fixed" && mode != "configurable") return "navigation home mode is invalid";
  schema.configurableHome = mode == "configurable";
  const Json& groupId = field(home, "group");
  const Group* group = groupId.is_string() ? schema.group(groupId.get<std::string>()) : nullptr;
  if (group == nullptr) return "navigation home group is invalid";
  const Json& fallback = field(home, "default");
  const RouteDescriptor* descriptor = fallback.is_string() ? group->item(fallback.get<std::string>()) : nullptr;
  if (descriptor == nullptr) return "navigation default home is invalid";
  // Applies to a configurable home only: a fixed home may name a default route that is not marked
  // homeCapable.
  if (schema.configurableHome && !descriptor->homeCapable) return "configurable default home must be home-capable";
  schema.homeGroup = groupId.get<std::string>();
  schema.homeDefault = fallback.get<std::string>();
  return std::nullopt;
}

}  // namespace

// The pointer refers into the map, so it is valid only while this group and its entry exist. Null
// means the route is not in the group.
const RouteDescriptor* Group::item(const std::string& routeId) const {
  auto found = items.find(routeId);
  return found == items.end() ? nullptr : &found->second;
}

// As with Group::item, the pointer belongs to the schema and must not outlive it.
const Group* NavigationSchema::group(const std::string& groupId) const {
  auto found = groups.find(groupId);
  return found == groups.end() ? nullptr : &found->second;
}

std::optional<std::string> NavigationSchema::firstGroupHolding(const std::string& routeId) const {
  // Follows groupOrder because the map is sorted by id. If "z" comes before "a" in groupOrder and
  // both hold the route, the answer is "z".
  for (const std::string& groupId : groupOrder) {
    if (groups.at(groupId).item(routeId) != nullptr) return groupId;
  }
  return std::nullopt;
}

std::variant<NavigationSchema, std::string> read(const Json& record) {
  if (!record.is_object()) return "navigation schema is required";
  NavigationSchema schema;
  if (!isNonEmptyText(field(record, "id"))) return "navigation schema id is required";
  schema.id = record["id"].get<std::string>();
  const Json& version = field(record, "version");
  if (!version.is_number() || version.get<double>() < 1) return "navigation schema version is invalid";
  // Kept as JSON, so the number retains the form it had in the record.
  schema.version = version;
  const Json& groups = field(record, "groups");
  if (!groups.is_object()) return "navigation schema groups are required";
  const Json& groupOrder = field(record, "groupOrder");
  if (!groupOrder.is_array() || groupOrder.empty()) return "navigation schema group order is required";

  for (const Json& entry : groupOrder) {
    if (!isNonEmptyText(entry)) return "navigation group id is invalid";
    const std::string groupId = entry.get<std::string>();
    if (schema.groups.count(groupId) > 0) return "duplicate navigation group " + groupId;
    const Json& groupRecord = field(groups, groupId);
    if (!groupRecord.is_object()) return "missing navigation group " + groupId;
    auto group = readGroup(groupRecord, groupId);
    if (auto* message = std::get_if<std::string>(&group)) return *message;
    schema.groups.emplace(groupId, std::get<Group>(std::move(group)));
    schema.groupOrder.push_back(groupId);
  }
  // Catches groups that are defined but never ordered, the counterpart of the missing group test
  // in the loop above.
  for (const auto& [groupId, group] : groups.items()) {
    if (schema.groups.count(groupId) == 0) return "navigation group is absent from groupOrder: " + groupId;
  }

  if (auto message = readHome(field(record, "home"), schema)) return *message;

  const Json& constraints = field(record, "constraints");
  // Constraints are optional: null skips them, while any other value that is not a list is
  // refused.
  if (!constraints.is_null()) {
    if (!constraints.is_array()) return "unsupported navigation constraint";
    for (const Json& entry : constraints) {
      auto constraint = readConstraint(entry, schema);
      if (auto* message = std::get_if<std::string>(&constraint)) return *message;
      schema.constraints.push_back(std::get<Constraint>(std::move(constraint)));
    }
  }
  return schema;
}

NavigationSchema parse(const Json& record) {
  auto schema = read(record);
  if (auto* message = std::get_if<std::string>(&schema)) throw Error(*message);
  return std::get<NavigationSchema>(std::move(schema));
}

}  // namespace zem::navigation::schema
