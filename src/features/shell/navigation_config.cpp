/*
 * Checks its two arguments, then assembles one JSON value from the section's fields, fixed catalog
 * keys and resolved icon paths. The routes and the drawer are built first and moved into the
 * result beside the home route and the single group. Titles are stored as kind and key pairs
 * rather than as text, so nothing is translated here.
 */
#include "src/features/shell/navigation_config.hpp"

#include "engine/error.hpp"

namespace zem::features::shell::navigation_config {

namespace {

constexpr const char* aboutIcon = "assets/common/images/app_icons/sitelogo.png";

Json title(const std::string& kind, const std::string& key) { return {{"kind", kind}, {"key", key}}; }

// Carries no title or icon of its own: "members" gives {"id": "members", "target": {"route":
// "members"}}.
Json routeEntry(const char* id) { return {{"id", id}, {"target", {{"route", id}}}}; }

}  // namespace

Json create(const Section* domain, const CommonAsset& commonAsset) {
  if (!domain) throw Error("domain navigation is required");
  if (!commonAsset) throw Error("common asset resolver is required");
  const Section& s = *domain;
  Json routes = Json::object();
  // The section's route must differ from the four route ids assigned below, since an equal id
  // would replace this entry.
  routes[s.route] = {{"primaryGroup", s.id}, {"primary", true}, {"title", title(s.titleKind, s.tabTitle)}, {"icon", s.tabIcon}};
  routes["members"] = {{"primaryGroup", s.id},
                       {"title", title("web", "tops.members.tab_title")},
                       {"icon", commonAsset("tab_members")}};
  routes["profile"] = {{"primaryGroup", s.id},
                       {"title", title("mobile", "prototype.profile_title")},
                       {"icon", commonAsset("tab_profile")}};
  routes["preferences"] = {{"primaryGroup", s.id},
                           {"title", title("mobile", "prototype.preferences_title")},
                           {"icon", commonAsset("pic_settings")}};
  // Has no primaryGroup, unlike the other routes.
  routes["about_system"] = {{"title", title("mobile", "system_about.title")},
                            {"icon", aboutIcon},
                            {"imageThemeAdaptive", false},
                            {"refreshable", true}};
  Json drawer = Json::array();
  drawer.push_back({{"id", s.id},
                    {"target", {{"group", s.id}}},
                    {"title", title(s.sectionTitleKind, s.sectionTitle)},
                    {"icon", s.sectionIcon}});
  drawer.push_back(routeEntry("members"));
  // Starts an action instead of naming a route, so "social" has no entry in routes.
  drawer.push_back({{"id", "social"},
                    {"action", "social.open"},
                    {"title", title("web", "social_hub.title")},
                    {"icon", commonAsset("tab_communication")}});
  for (const char* id : {"profile", "preferences", "about_system"}) drawer.push_back(routeEntry(id));
  // With id "a" and route "b", groups becomes {"a": {"home": "b", "items": ["b"]}}.
  return {{"home", s.route},
          {"routes", std::move(routes)},
          {"groups", {{s.id, {{"home", s.route}, {"items", Json::array({s.route})}}}}},
          {"drawer", std::move(drawer)}};
}

}  // namespace zem::features::shell::navigation_config
