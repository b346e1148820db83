/*
 * Defines three navigations that differ in where the shell's domain comes from: the trainer's own
 * options, one fixed placeholder section, or a factory that composes the parts. Fixture::start
 * calls options with the new context, creates the shell, and then calls ready where there is one.
 * Only the composed navigation has one, which loads its subjects through a scripted reply.
 */
#include "tools/screen_frames/navigations.hpp"

#include "apps/trainer/bootstrap.hpp"
#include "apps/trainer/composition.hpp"
#include "apps/trainer/placeholder_slots.hpp"
#include "src/features/shell/navigation_config.hpp"
#include "src/features/shell/placeholder_domain.hpp"

namespace zem::screen_frames::navigations {

namespace {

app::Options trainerOptions(const core::app_context::AppContext& context) {
  return apps::trainer::bootstrap::shellOptions(apps::trainer::bootstrap::navigationRuntime(context));
}

// Starts from the trainer's options and replaces just the navigation and the domain, so the rest,
// including the common asset path used below, stays the same.
app::Options oneSectionOptions(const core::app_context::AppContext& context) {
  app::Options options = trainerOptions(context);
  features::shell::placeholder_domain::Options section;
  section.id = "nutrition";
  section.route = "nutrition.today";
  section.tabTitle = section.sectionTitle = "common.nav.nutrition";
  section.tabIcon = section.sectionIcon = "assets/domains/nutrition/images/ui/tab_nutrition_diary.png";
  auto placeholder = features::shell::placeholder_domain::create(section);
  options.navigation =
      std::make_shared<Json>(features::shell::navigation_config::create(&placeholder->section, options.commonAsset));
  options.domain = placeholder;
  // Cleared so that the placeholder set above is the one source of the domain.
  options.domainFactory = nullptr;
  return options;
}

// The composition over the placeholders, with a training reference that needs no request.
app::Options composedOptions(const core::app_context::AppContext& context) {
  auto runtime = apps::trainer::bootstrap::navigationRuntime(context);
  app::Options options = apps::trainer::bootstrap::shellOptions(runtime);
  // The runtime is captured by value because the factory is called after this function returns.
  // The shell options and the composition thus work from the same navigation runtime.
  options.domainFactory = [runtime](const core::app_context::AppContextPtr& appContext) {
    apps::trainer::composition::Options parts;
    parts.navigation = runtime;
    parts.training = [](const core::app_context::AppContextPtr& trainingContext) {
      auto training = apps::trainer::placeholder_slots::training(trainingContext);
      // Calls back at once with a cached success, so the training part waits for no reply.
      training->prepareReference = [](domain::LoadCallback done) { done(domain::cachedOk()); };
      return training;
    };
    return apps::trainer::composition::create(appContext, parts);
  };
  return options;
}

// The coach, an athlete sharing their diary and a friend, loaded by the current route's load.
void loadSubjects(Fixture& fixture, app::AuthenticatedApp& shell) {
  const Json subjects = Json::array(
      {{{"user_id", 2}, {"kind", "self"}, {"display_label", "Demo Coach"}},
       {{"user_id", 1},
        {"kind", "athlete"},
        {"display_label", "Demo Athlete"},
        {"permissions", {{"can_view_graphs", 1}, {"can_view_nutrition", 1}, {"can_view_week", 1}}}},
       {{"user_id", 3}, {"kind", "friend"}, {"display_label", "Demo Friend"}, {"permissions", {{"can_view_graphs", 1}}}}});
  // The reply has to be in place before the route load asks for it. It is registered on every
  // start, since Fixture::start resets the scripted service before creating the shell.
  dynamic_cast<engine::headless::ScriptedHttp&>(engine::runtime().http())
      .always("POST", "/trainer_mobile_context_api.php",
              {200, Json({{"ok", true}, {"subjects", subjects}, {"revision", "1"}}).dump()});
  shell.startRouteLoad(shell.currentRoute(), false);
  // Gives the load frames and timers to finish in, so the subjects are there when start returns.
  fixture.advance(100);
}

}  // namespace

// Empty braces leave ready unset, which start checks before calling.
const Navigation trainer{"trainer", trainerOptions, {}};
const Navigation oneSection{"one_section", oneSectionOptions, {}};
const Navigation composed{"composed", composedOptions, loadSubjects};

// Holds the addresses of the constants above, so a navigation can be compared by pointer. A new
// one has to be added here to be listed.
const std::vector<const Navigation*>& all() {
  static const std::vector<const Navigation*> navigations = {&trainer, &oneSection, &composed};
  return navigations;
}

}  // namespace zem::screen_frames::navigations
