/*
 * Checks edits of a navigation and applies the permitted ones. Each edit first passes the same
 * rules that callers can query beforehand, then changes a copy of the given navigation and
 * resolves that copy against the schema again. Callers get either the new resolution or a refusal
 * code, and the navigation they passed in stays as it was.
 */
#include "src/navigation/editor.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <variant>

#include "src/navigation/customization.hpp"

namespace zem::navigation::editor {

namespace {

using schema::NavigationSchema;

const Permission allowed{};

Permission refused(std::string code) { return {false, std::move(code)}; }

NavigationChange refusal(const Permission& permission) { return {std::nullopt, permission.code}; }

// The copy travels as its JSON record because resolve takes preferences in that form. This also
// recomputes the diff to store, so edits need only touch the order, visibility or home.
NavigationChange resolveEdited(const NavigationSchema& schema, const EffectiveNavigation& edited) {
  return {customization::resolve(schema, edited.toJson()), ""};
}

// -1 or 1, given as a number or as a text that reads as one.
std::optional<int> unitStep(const Json& step) {
  double value = 0;
  if (step.is_number()) {
    value = step.get<double>();
  } else if (step.is_string()) {
    const std::string& text = step.get_ref<const std::string&>();
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const char* end = text.data() + last + 1;
    // The number must reach the end of the trimmed text: " -1 " and "1.0" are read, while "1x"
    // stops early and is refused. A leading plus, as in "+1", is refused too, since from_chars
    // does not accept it.
    auto [stop, error] = std::from_chars(text.data() + first, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (value == -1) return -1;
  if (value == 1) return 1;
  return std::nullopt;
}

// Indexes into the group's order; `to` is where the route stands once the move is done.
struct MoveTarget {
  std::size_t from = 0;
  std::size_t to = 0;
};

// The positions of a permitted move, or the refusal.
std::variant<MoveTarget, Permission> moveTarget(const NavigationSchema& schema, const EffectiveNavigation& effective,
                                                const std::string& groupId, const std::string& routeId,
                                                const Json& step) {
  // The schema says whether the route may move, the effective navigation where it stands now; a
  // group or route missing from either is refused.
  const schema::Group* group = schema.group(groupId);
  const GroupNavigation* resolved = effective.group(groupId);
  const schema::RouteDescriptor* descriptor = group != nullptr ? group->item(routeId) : nullptr;
  if (resolved == nullptr || descriptor == nullptr) return refused("unknown_route");
  if (!descriptor->reorderable) return refused("not_reorderable");
  const std::vector<std::string>& order = resolved->order;
  auto current = std::find(order.begin(), order.end(), routeId);
  if (current == order.end()) return refused("unknown_route");
  // Comes before the step is read, so a lone route answers "boundary" even for a malformed step.
  if (order.size() <= 1) return refused("boundary");

  const auto from = static_cast<long>(current - order.begin());
  const auto last = static_cast<long>(order.size()) - 1;
  long to = 0;
  if (step == "begin" || step == "to_begin") {
    to = 0;
  } else if (step == "end" || step == "to_end") {
    to = last;
  } else if (auto unit = unitStep(step)) {
    // May give -1 or one past the last index, which is why positions are signed here; the range
    // check below refuses both.
    to = from + *unit;
  } else {
    return refused("invalid_delta");
  }
  // Equality covers "begin" on the first route and "end" on the last.
  if (to < 0 || to > last || to == from) return refused("boundary");

  const long direction = to > from ? 1 : -1;
  // Looks at each route the move would shift, the one at the destination included. In [a, b, c,
  // d], moving a to index 2 checks b and c but not d, which keeps its place. One fixed route among
  // them refuses the whole move.
  for (long position = from + direction; position != to + direction; position += direction) {
    const schema::RouteDescriptor* passed = group->item(order[static_cast<std::size_t>(position)]);
    if (passed != nullptr && !passed->reorderable) return refused("blocked_by_fixed_route");
  }
  return MoveTarget{static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
}

}  // namespace

Permission canSetVisibility(const NavigationSchema& schema, const EffectiveNavigation& effective,
                            const std::string& groupId, const std::string& routeId, bool visible) {
  const schema::Group* group = schema.group(groupId);
  const GroupNavigation* resolved = effective.group(groupId);
  const schema::RouteDescriptor* descriptor = group != nullptr ? group->item(routeId) : nullptr;
  if (resolved == nullptr || descriptor == nullptr) return refused("unknown_route");
  // Showing a known route is not limited by the mandatory flag or the minimums below; those
  // concern hiding.
  if (visible) return allowed;
  if (descriptor->mandatory) return refused("mandatory");
  // Hiding a hidden route changes no count, so it must pass before the minimums are tested;
  // otherwise a group already at its minimum would refuse it.
  if (!resolved->isVisible(routeId)) return allowed;
  for (const schema::Constraint& constraint : schema.constraints) {
    const auto& routes = constraint.routes;
    if (constraint.group != groupId || std::find(routes.begin(), routes.end(), routeId) == routes.end()) continue;
    const auto visibleNow =
        std::count_if(routes.begin(), routes.end(), [&](const std::string& id) { return resolved->isVisible(id); });
    // The count still includes the route about to be hidden. With a minimum of 1, two visible
    // routes allow the hiding and one refuses it (1 <= 1). Each constraint that lists the route
    // must agree.
    if (static_cast<double>(visibleNow) <= constraint.min) return refused("min_visible");
  }
  return allowed;
}

NavigationChange setVisibility(const NavigationSchema& schema, const EffectiveNavigation& effective,
                               const std::string& groupId, const std::string& routeId, bool visible) {
  Permission permission = canSetVisibility(schema, effective, groupId, routeId, visible);
  if (!permission.allowed) return refusal(permission);
  EffectiveNavigation edited = effective;
  // at() finds the group because the permission check above refuses groups the navigation lacks.
  edited.groups.at(groupId).visibility[routeId] = visible;
  return resolveEdited(schema, edited);
}

// Shares moveTarget with move, so both give the same answer for the same arguments.
Permission canMove(const NavigationSchema& schema, const EffectiveNavigation& effective, const std::string& groupId,
                   const std::string& routeId, const Json& step) {
  auto target = moveTarget(schema, effective, groupId, routeId, step);
  if (auto* permission = std::get_if<Permission>(&target)) return *permission;
  return allowed;
}

NavigationChange move(const NavigationSchema& schema, const EffectiveNavigation& effective, const std::string& groupId,
                      const std::string& routeId, const Json& step) {
  auto target = moveTarget(schema, effective, groupId, routeId, step);
  if (auto* permission = std::get_if<Permission>(&target)) return refusal(*permission);
  const auto [from, to] = std::get<MoveTarget>(target);
  EffectiveNavigation edited = effective;
  std::vector<std::string>& order = edited.groups.at(groupId).order;
  order.erase(order.begin() + static_cast<long>(from));
  // The index needs no correction after the erase: moving a from 0 to 2 in [a, b, c] leaves [b,
  // c], and inserting at 2 gives [b, c, a].
  order.insert(order.begin() + static_cast<long>(to), routeId);
  return resolveEdited(schema, edited);
}

// Lists the candidates in the group's current order, leaving out hidden routes; a fixed home gives
// an empty list.
std::vector<std::string> homeRoutes(const NavigationSchema& schema, const EffectiveNavigation& effective) {
  const GroupNavigation* resolved = effective.group(schema.homeGroup);
  if (!schema.configurableHome || resolved == nullptr) return {};
  const schema::Group& group = schema.groups.at(schema.homeGroup);
  std::vector<std::string> routes;
  for (const std::string& routeId : resolved->order) {
    const schema::RouteDescriptor* descriptor = group.item(routeId);
    if (descriptor != nullptr && descriptor->homeCapable && resolved->isVisible(routeId)) routes.push_back(routeId);
  }
  return routes;
}

// Asks for a home-capable, visible route as homeRoutes does, so a hidden route has to be shown
// before it can become home. A fixed home has its own code, apart from an unsuitable route.
NavigationChange setHome(const NavigationSchema& schema, const EffectiveNavigation& effective,
                         const std::string& routeId) {
  if (!schema.configurableHome) return {std::nullopt, "fixed_home"};
  const schema::RouteDescriptor* descriptor = schema.groups.at(schema.homeGroup).item(routeId);
  const GroupNavigation* resolved = effective.group(schema.homeGroup);
  if (descriptor == nullptr || !descriptor->homeCapable || resolved == nullptr || !resolved->isVisible(routeId)) {
    return {std::nullopt, "invalid_home"};
  }
  EffectiveNavigation edited = effective;
  edited.home = routeId;
  return resolveEdited(schema, edited);
}

}  // namespace zem::navigation::editor
