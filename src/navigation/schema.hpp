#pragma once
// An edition's navigation schema, read from its record once and checked as a whole, so the
// rest of the navigation code works on a schema that is known to be sound.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/json.hpp"

namespace zem::navigation::schema {

struct Placement {
  bool main = false;
  // Drawer entry ids; null when not set.
  Json drawerWhenVisible;
  Json drawerWhenHidden;
};

struct RouteDescriptor {
  Json title;           // title descriptor
  Json homeTitleParts;  // list of title descriptors, or null
  bool defaultVisible = false;
  bool mandatory = false;
  bool homeCapable = false;
  bool reorderable = true;
  std::optional<Placement> placement;

  bool defaultVisibility() const { return mandatory || defaultVisible; }
};

struct Group {
  std::optional<std::string> parentRoute;
  std::vector<std::string> order;
  std::map<std::string, RouteDescriptor> items;

  const RouteDescriptor* item(const std::string& routeId) const;
};

struct Constraint {
  std::string group;
  std::vector<std::string> routes;
  double min = 1;
};

struct NavigationSchema {
  std::string id;
  Json version;  // a number, at least 1
  bool configurableHome = false;
  std::string homeGroup;
  std::string homeDefault;
  std::vector<std::string> groupOrder;
  std::map<std::string, Group> groups;
  std::vector<Constraint> constraints;

  const Group* group(const std::string& groupId) const;
  // The first group of the group order whose items hold the route.
  std::optional<std::string> firstGroupHolding(const std::string& routeId) const;
};

// The schema, or the message of the first rule it breaks.
std::variant<NavigationSchema, std::string> read(const Json& record);

// The schema; throws zem::Error with the message of the first rule it breaks.
NavigationSchema parse(const Json& record);

}  // namespace zem::navigation::schema
