/*
 * Starts the edition by building one navigation runtime, wrapping it in the shell's options and
 * passing both to the signed-in shell. The callbacks in those options share that one runtime with
 * the composition made by domainFactory, so a preference applied through the shell is seen by the
 * reminders and the route dispatch alike.
 */
#include "apps/trainer/bootstrap.hpp"

#include "apps/trainer/composition.hpp"
#include "apps/trainer/navigation_schema.hpp"
#include "apps/trainer/profile_permissions.hpp"
#include "apps/trainer/routes.hpp"
#include "domains/nutrition/profile_achievements.hpp"
#include "domains/trainer/domain.hpp"
#include "src/core/default_bootstrap.hpp"
#include "src/navigation/preferences.hpp"

namespace zem::apps::trainer::bootstrap {

namespace {

constexpr const char* weekRoute = "training.week";

}  // namespace

// The stored preferences are read once, here; later changes reach the runtime through
// onNavigationPreferencesApplied.
std::shared_ptr<NavigationRuntime> navigationRuntime(const core::app_context::AppContext& context) {
  const Json preferences =
      context.navigationPreferences ? context.navigationPreferences->read().effective.toJson() : Json::object();
  return std::make_shared<NavigationRuntime>(routes::config(),
                                             context.navigationSchema.value_or(navigation_schema::schema()), preferences);
}

// The callbacks capture the shared pointer by value, which keeps the runtime alive as long as the
// options or a copy of them exist.
features::shell::authenticated_app::Options shellOptions(const std::shared_ptr<NavigationRuntime>& navigation) {
  features::shell::authenticated_app::Options options;
  options.navigation = navigation->config();
  // A reminder is offered only while its target route can be reached; a kind other than these two
  // has no route to check and stays available.
  options.reminderAvailable = [navigation](const std::string& kind) {
    if (kind == "nutrition") return navigation->isRouteReachable("nutrition.today");
    if (kind == "training") return navigation->isRouteReachable(weekRoute);
    return true;
  };
  options.onNavigationPreferencesApplied = [navigation](const Json& effective, const std::string& currentRoute) {
    return navigation->apply(effective, currentRoute);
  };
  options.domainFactory = [navigation](const core::app_context::AppContextPtr& context) {
    // Nutrition, training and the context client are left empty here, so the composition fills in
    // its own defaults for them.
    return composition::create(context, {.navigation = navigation, .trainer = domains::trainer::domain::slot});
  };
  options.commonAsset = [](const std::string& name) { return "assets/common/images/ui/" + name + ".png"; };
  options.launchImage = "assets/apps/trainer/images/trainer-launch.png";
  options.launchTitle = "Zembrik Trainer";
  options.launchHueAdaptive = true;
  options.profileService.profileEndpoint = "/user_profile_api.php";
  options.profileScreen.extension = domains::nutrition::profile_achievements::extension();
  options.profileScreen.permissionGroups = profile_permissions::groups();
  options.profileScreen.permissionsTitle = features::profile::permission_schema::mobileText("prototype.permissions_group");
  return options;
}

std::shared_ptr<engine::Group> start(const core::app_context::AppContextPtr& context) {
  namespace developer = core::default_bootstrap;
  // This test comes first so that no navigation runtime is built when a developer screen was
  // chosen.
  if (developer::choose(*context) != developer::Screen::diagnostic) return developer::start(context);
  return features::shell::authenticated_app::start(context, shellOptions(navigationRuntime(*context)));
}

}  // namespace zem::apps::trainer::bootstrap
