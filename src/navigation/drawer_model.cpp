/*
 * Builds the drawer's items in one pass over the config, keeping the order of its entries. For
 * each entry, compose has itemFor resolve the target route and fill the item, with the entry's own
 * values going before those of the route. A hook named by the entry's action may then change the
 * finished item before it joins the list.
 */
#include "src/navigation/drawer_model.hpp"

#include "engine/error.hpp"
#include "src/navigation/json_values.hpp"

namespace zem::navigation::drawer_model {

namespace {

using json_values::field;

// A text route wins over a group; a group stands for its home, so {"group": "g"} gives the text at
// groups.g.home. Whether that route exists in the config is not checked here.
std::optional<std::string> targetRoute(const Json& config, const Json& target) {
  const Json& route = field(target, "route");
  if (route.is_string()) return route.get<std::string>();
  const Json& groupId = field(target, "group");
  if (!groupId.is_string()) return std::nullopt;
  const Json& home = field(field(field(config, "groups"), groupId.get<std::string>()), "home");
  return home.is_string() ? std::optional(home.get<std::string>()) : std::nullopt;
}

std::optional<std::string> text(const Json& value) {
  return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

DrawerItem itemFor(const Json& config, const Json& entry, const ComposeOptions& options) {
  DrawerItem item{.id = text(field(entry, "id")).value_or("")};
  item.target = targetRoute(config, field(entry, "target"));
  static const Json noRoute;
  // An unknown route keeps item.target set but reads as null here, so the title falls through to
  // "NO_TEXT" unless the entry has its own.
  const Json& route = item.target ? field(field(config, "routes"), *item.target) : noRoute;
  const Json& title = field(entry, "title");
  const Json& routeTitle = field(route, "title");
  item.text = !title.is_null()        ? options.translate(title)
              : !routeTitle.is_null() ? options.translate(routeTitle)
                                      : "NO_TEXT";
  item.image = text(field(entry, "icon"));
  if (!item.image) item.image = text(field(route, "icon"));
  // The first boolean wins, so an entry's explicit false overrides a route's true; with neither,
  // the field stays unset.
  for (const Json* adaptive : {&field(entry, "imageThemeAdaptive"), &field(route, "imageThemeAdaptive")}) {
    if (adaptive->is_boolean()) {
      item.imageThemeAdaptive = adaptive->get<bool>();
      break;
    }
  }
  return item;
}

}  // namespace

std::vector<DrawerItem> compose(const Json& config, const ComposeOptions& options) {
  const Json& drawer = field(config, "drawer");
  if (!drawer.is_array()) throw Error("drawer navigation config is required");
  if (!options.translate) throw Error("drawer title translator is required");
  std::vector<DrawerItem> items;
  for (const Json& entry : drawer) {
    DrawerItem item = itemFor(config, entry, options);
    const Json& action = field(entry, "action");
    // Runs after the defaults are filled in, so a hook can override them. Unregistered actions and
    // empty functions leave the item as composed.
    if (action.is_string()) {
      auto hook = options.actions.find(action.get<std::string>());
      if (hook != options.actions.end() && hook->second) hook->second(item, entry);
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace zem::navigation::drawer_model
