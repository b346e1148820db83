/*
 * Builds the tab bars and the icons for the nutrition, training and chart routes. Fixed tables
 * supply texts and images, while the runtime decides which routes of a group appear.
 * navigationLevels picks the bars for the current route, and each bar turns a tapped position back
 * into a route and passes it to the query's navigate callback. Positions count from one
 * throughout, so list order and tab order have to agree.
 */
#include "apps/trainer/level_tabs.hpp"

#include <algorithm>
#include <map>

#include "i18n/runtime/message_lookup.hpp"

namespace zem::apps::trainer::level_tabs {

namespace {

constexpr const char* nutritionImages = "assets/domains/nutrition/images/ui/";
constexpr const char* trainingImages = "assets/domains/training/images/ui/";
constexpr double chartTabMinWidth = 23;
constexpr double chartTabIconSize = 17;

// The image is a bare name; imageOf adds the folder and the extension. textKind selects the lookup
// in textOf, where anything other than "web" goes to the mobile texts.
struct GroupRoute {
  const char* image;
  const char* textKind;  // "web" or "mobile"
  const char* textKey;
};

// Keys are full route ids. A route missing here still gets a tab in its group's bar, but one
// without text or image, so a new group route needs a row.
const std::map<std::string, GroupRoute>& groupRoutes() {
  static const std::map<std::string, GroupRoute> routes{
      {"nutrition.today", {"tab_nutrition_diary", "web", "nutrition.tabs.today"}},
      {"nutrition.foods", {"tab_myfood", "web", "nutrition.tabs.foods"}},
      {"nutrition.collections", {"tab_collect", "web", "nutrition.tabs.collections"}},
      {"nutrition.settings", {"tab_nutrisettings", "web", "nutrition.tabs.settings"}},
      {"nutrition.history", {"tab_history", "mobile", "prototype.history_title"}},
      {"training.week", {"tab_week", "web", "common.nav.current_week"}},
      {"training.plans", {"tab_plans", "web", "common.nav.plans"}},
      {"training.exercises", {"tab_exercises", "web", "common.nav.exercises"}},
      {"training.weights", {"tab_weights", "web", "common.nav.working_weights"}},
      {"training.results", {"tab_rating", "web", "user.tabs.statistics"}},
  };
  return routes;
}

struct ChartTab {
  const char* route;
  const char* textKey;
  std::string image;
};

// The order of these rows is the order of the tabs and also the meaning of a tapped index, because
// chartRoutes is derived from this list.
const std::vector<ChartTab>& chartTabs() {
  static const std::vector<ChartTab> tabs{
      {"graphs.training.group", "graphs.card.ggroup_title", std::string(trainingImages) + "pic_ggroup.png"},
      {"graphs.training.muscle", "graphs.card.gmusc_title", std::string(trainingImages) + "pic_gmusc.png"},
      {"graphs.training.power", "graphs.card.gpower_title", std::string(trainingImages) + "pic_gpower.png"},
      {"graphs.training.one_rm", "graphs.card.g1pm_title", std::string(trainingImages) + "pic_g1pm.png"},
      {"graphs.training.wave", "graphs.card.gwave_title", std::string(trainingImages) + "pic_gwave.png"},
      {"graphs.training.progress_window", "graphs.card.gwndprg_title",
       std::string(trainingImages) + "pic_gwndprg.png"},
      {"graphs.nutrition.balance", "nutrition.tabs.graph", std::string(nutritionImages) + "pic_graph_nutrition.png"},
  };
  return tabs;
}

// Gives the part before the first dot, "training" for "training.week". Without a dot, find answers
// npos and the whole id is returned.
std::string groupOf(const std::string& routeId) { return routeId.substr(0, routeId.find('.')); }

// For "nutrition.today" this gives assets/domains/nutrition/images/ui/tab_nutrition_diary.png; a
// group other than nutrition uses the training folder.
std::string imageOf(const std::string& routeId, const GroupRoute& route) {
  return (groupOf(routeId) == "nutrition" ? nutritionImages : trainingImages) + std::string(route.image) + ".png";
}

std::string textOf(const GroupRoute& route) {
  // Wrapped in a string so that the characters are compared; comparing two const char pointers
  // would compare addresses.
  return std::string(route.textKind) == "web" ? webT(route.textKey) : mobileT(route.textKey);
}

// The third route gives 3. A route that is not in the list gives 1, the same as the first, so a
// bar always has a selected tab and the result can't be used to test membership.
int positionOf(const std::vector<std::string>& routes, const std::string& route) {
  auto it = std::find(routes.begin(), routes.end(), route);
  return it == routes.end() ? 1 : static_cast<int>(it - routes.begin()) + 1;
}

// The bar of a group's visible and allowed routes.
shell::TabLevel groupLevel(const Runtime& runtime, const std::string& groupId, const Query& query) {
  const std::vector<std::string> routes = runtime.childRoutes(groupId);
  shell::TabLevel level;
  level.level = 2;
  level.selected = positionOf(routes, query.route);
  for (const std::string& routeId : routes) {
    ui::controls::tabs::Item item;
    auto known = groupRoutes().find(routeId);
    if (known != groupRoutes().end()) {
      item.text = textOf(known->second);
      item.image = imageOf(routeId, known->second);
    }
    level.items.push_back(std::move(item));
  }
  // The routes are captured by value, so a tap leads to the route drawn at that position even if
  // the access policy has changed the group since. The callback is copied too, because the query
  // is only a reference and may be gone by the time of the tap. With index 2 the route at offset 1
  // is opened.
  level.onChange = [routes, navigate = query.navigate](int index) {
    if (index >= 1 && index <= static_cast<int>(routes.size()) && navigate) {
      navigate(routes[index - 1], "trainer_domain_tab");
    }
  };
  return level;
}

// Takes no runtime, so all the charts in the table are shown whatever the group's visible routes
// are. The tabs show icons only, and the text is still supplied with each item.
shell::TabLevel chartLevel(const Query& query) {
  shell::TabLevel level;
  level.level = 2;
  level.selected = positionOf(chartRoutes(), query.route);
  for (const ChartTab& tab : chartTabs()) {
    level.items.push_back({.text = webT(tab.textKey),
                           .image = tab.image,
                           .imageThemeAdaptive = false,
                           .iconOnly = true,
                           .minWidth = chartTabMinWidth,
                           .iconSize = chartTabIconSize});
  }
  level.onChange = [navigate = query.navigate](int index) {
    // No list needs capturing here, since chartRoutes returns a static list that doesn't change
    // after it is built.
    if (index >= 1 && index <= static_cast<int>(chartRoutes().size()) && navigate) {
      navigate(chartRoutes()[index - 1], "trainer_graph_tab");
    }
  };
  return level;
}

std::optional<shell::TabLevel> atLevel(std::optional<shell::TabLevel> level, double depth) {
  if (level) level->level = depth;
  return level;
}

}  // namespace

// The group must match the route's own prefix: "training.week" asked for under "nutrition" gives
// nothing, and so does a chart route, which has no row in the table.
std::optional<shell::NavigationVisual> navigationVisual(const std::string& groupId, const std::string& routeId) {
  auto known = groupRoutes().find(routeId);
  if (known == groupRoutes().end() || groupOf(routeId) != groupId) return std::nullopt;
  return shell::NavigationVisual{.image = imageOf(routeId, known->second)};
}

// When a group has collapsed to its main route, the primary tab takes that route's text and image
// instead of the group's. Only two routes qualify, and both have rows in the table, so at() below
// can't throw.
std::optional<shell::TabVisual> primaryTabVisual(const Runtime& runtime, const std::string& routeId) {
  if (routeId != "nutrition.today" && routeId != "training.week") return std::nullopt;
  if (runtime.collapsedChild(groupOf(routeId)) != routeId) return std::nullopt;
  const GroupRoute& route = groupRoutes().at(routeId);
  return shell::TabVisual{.text = textOf(route), .image = imageOf(routeId, route)};
}

const std::vector<std::string>& chartRoutes() {
  static const std::vector<std::string> routes = [] {
    std::vector<std::string> ids;
    for (const ChartTab& tab : chartTabs()) ids.emplace_back(tab.route);
    return ids;
  }();
  return routes;
}

// Answers no value when this code has no bar to offer, as for the trainer slot or an unmapped
// route. Charts are tested before the slot, because a chart's entry belongs to a domain slot too
// and would otherwise get that group's bar.
std::optional<std::vector<shell::TabLevel>> navigationLevels(const Runtime& runtime, const Query& query) {
  if (!query.entry || query.entry->slot == route_map::Slot::trainer) return std::nullopt;
  if (route_map::isChart(query.route)) return std::vector<shell::TabLevel>{chartLevel(query)};
  if (query.entry->slot == route_map::Slot::nutrition) {
    // A group collapsed to the diary has nothing to switch between, so a bar with one tab is
    // avoided.
    if (runtime.collapsedChild("nutrition") == std::optional<std::string>("nutrition.today")) return std::nullopt;
    return std::vector<shell::TabLevel>{groupLevel(runtime, "nutrition", query)};
  }
  if (runtime.collapsedChild("training") == std::optional<std::string>("training.week")) {
    // With the group collapsed to the week, the training domain's own bar moves up to level 2.
    // Otherwise the group bar holds level 2 and the domain's bar goes below it at level 3. If the
    // domain has no bar, the collapsed case answers no value and the other returns the group bar
    // alone.
    auto own = atLevel(query.trainingLevel, 2);
    if (!own) return std::nullopt;
    return std::vector<shell::TabLevel>{std::move(*own)};
  }
  std::vector<shell::TabLevel> levels{groupLevel(runtime, "training", query)};
  if (auto own = atLevel(query.trainingLevel, 3)) levels.push_back(std::move(*own));
  return levels;
}

}  // namespace zem::apps::trainer::level_tabs
