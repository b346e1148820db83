/*
 * Builds the navigation config once as JSON: a record for each route, the workspace group with its
 * four top tabs, and the drawer list. Workspace routes come from a table and share one record
 * shape, while the shell's own routes are added one by one with a simpler one. Each workspace
 * route names the primary tab it sits under, which ties it to one of the group's items. Callers
 * share the one read-only result.
 */
#include "apps/trainer/routes.hpp"

#include <string>

namespace zem::apps::trainer::routes {

namespace {

// These folder prefixes are set up at program start, so the first call of config() has to come
// after that.
const std::string trainingIcons = "assets/domains/training/images/ui/";
const std::string nutritionIcons = "assets/domains/nutrition/images/ui/";
const std::string commonIcons = "assets/common/images/ui/";
const std::string trainerIcons = "assets/domains/trainer/images/ui/";

// The kind tells which text lookup the key belongs to, web or mobile.
Json title(const char* kind, const char* key) { return {{"kind", kind}, {"key", key}}; }

// The icon has no extension, as workspaceRoute adds .png; shellRoute takes the full file name
// instead.
struct WorkspaceRoute {
  const char* id;
  const char* primaryTab;
  Json title;
  std::string icon;
};

// The routes the domain composition serves; the four that are their own primary tab are the
// top routes.
Json workspaceRoute(const WorkspaceRoute& route) {
  Json record = {{"title", route.title},       {"icon", route.icon + ".png"},
                 {"primaryGroup", "workspace"}, {"primaryTab", route.primaryTab},
                 {"refreshable", true}};
  // Compared as text, since comparing two char pointers would test addresses. training.week is its
  // own tab and gets primary; training.plans sits under training.week and does not.
  if (std::string(route.id) == route.primaryTab) record["primary"] = true;
  return record;
}

// These records carry no primaryGroup or primaryTab, so they are tied to no workspace tab.
Json shellRoute(Json title, const std::string& icon, bool refreshable) {
  return {{"title", std::move(title)}, {"icon", icon}, {"refreshable", refreshable}};
}

Json drawerEntry(const char* id, const char* targetRoute) { return {{"id", id}, {"target", {{"route", targetRoute}}}}; }

Json build() {
  // The ids match the table in the route map, and each primaryTab has to be one of the four items
  // of the workspace group. The nutrition balance chart sits under the charts tab although the
  // nutrition domain serves it.
  const WorkspaceRoute workspace[] = {
      {"trainer.console", "trainer.console", title("web", "common.nav.trainer"), trainerIcons + "b_trainer"},
      {"nutrition.today", "nutrition.today", title("web", "common.nav.nutrition"), nutritionIcons + "tab_nutrition_diary"},
      {"nutrition.foods", "nutrition.today", title("web", "nutrition.tabs.foods"), nutritionIcons + "tab_myfood"},
      {"nutrition.collections", "nutrition.today", title("web", "nutrition.tabs.collections"), nutritionIcons + "tab_collect"},
      {"nutrition.settings", "nutrition.today", title("web", "nutrition.tabs.settings"), nutritionIcons + "tab_nutrisettings"},
      {"nutrition.history", "nutrition.today", title("mobile", "prototype.history_title"), nutritionIcons + "tab_history"},
      {"training.week", "training.week", title("web", "common.nav.zem"), trainingIcons + "tab_zem"},
      {"training.plans", "training.week", title("web", "common.nav.plans"), trainingIcons + "tab_plans"},
      {"training.exercises", "training.week", title("web", "common.nav.exercises"), trainingIcons + "tab_exercises"},
      {"training.weights", "training.week", title("web", "common.nav.working_weights"), trainingIcons + "tab_weights"},
      {"training.results", "training.week", title("web", "user.tabs.statistics"), trainingIcons + "tab_rating"},
      {"graphs.training.group", "graphs.training.group", title("web", "common.nav.graphs"), trainingIcons + "tab_graphs"},
      {"graphs.training.muscle", "graphs.training.group", title("web", "common.nav.graphs"), trainingIcons + "tab_graphs"},
      {"graphs.training.power", "graphs.training.group", title("web", "common.nav.graphs"), trainingIcons + "tab_graphs"},
      {"graphs.training.one_rm", "graphs.training.group", title("web", "common.nav.graphs"), trainingIcons + "tab_graphs"},
      {"graphs.training.wave", "graphs.training.group", title("web", "common.nav.graphs"), trainingIcons + "tab_graphs"},
      {"graphs.training.progress_window", "graphs.training.group", title("web", "common.nav.graphs"), trainingIcons + "tab_graphs"},
      {"graphs.nutrition.balance", "graphs.training.group", title("web", "common.nav.graphs"), nutritionIcons + "pic_graph_nutrition"},
  };
  Json routes = Json::object();
  // Keyed by id, so a repeated id would replace the earlier record.
  for (const WorkspaceRoute& route : workspace) routes[route.id] = workspaceRoute(route);
  routes["members"] = shellRoute(title("web", "tops.members.tab_title"), commonIcons + "tab_members.png", false);
  routes["social"] = shellRoute(title("web", "social_hub.title"), commonIcons + "tab_communication.png", false);
  routes["profile"] = shellRoute(title("mobile", "prototype.profile_title"), commonIcons + "tab_profile.png", true);
  routes["preferences"] = shellRoute(title("mobile", "prototype.preferences_title"), commonIcons + "pic_settings.png", false);
  routes["about_system"] = shellRoute(title("mobile", "system_about.title"), "assets/common/images/app_icons/sitelogo.png", true);
  // shellRoute has no parameter for this flag, so it is set on the finished record.
  routes["about_system"]["imageThemeAdaptive"] = false;

  // Unlike the other drawer entries, this one has an action in place of a target route, and it
  // carries its own title and icon.
  Json social = {{"id", "social"},
                 {"action", "social.open"},
                 {"title", title("web", "social_hub.title")},
                 {"icon", commonIcons + "tab_communication.png"}};
  // The first four drawer ids are the ones the navigation schema names in drawerWhenVisible, so a
  // rename has to be made in both.
  return {
      {"home", "training.week"},
      {"routes", std::move(routes)},
      {"groups",
       {{"workspace",
         {{"home", "training.week"},
          {"alwaysPrimaryTabs", true},
          {"items", {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"}}}}}},
      {"drawer", Json::array({drawerEntry("nutrition", "nutrition.today"), drawerEntry("trainer", "trainer.console"),
                              drawerEntry("training", "training.week"), drawerEntry("graphs", "graphs.training.group"),
                              drawerEntry("members", "members"), social, drawerEntry("profile", "profile"),
                              drawerEntry("preferences", "preferences"), drawerEntry("about_system", "about_system")})},
  };
}

}  // namespace

const Json& config() {
  static const Json routes = build();
  return routes;
}

}  // namespace zem::apps::trainer::routes
