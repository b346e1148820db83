// Moving between routes: every navigation passes the domain's route resolution and leave check,
// moves the router and loads the route, by the shell itself for its own routes.
#include "engine/runtime.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/features/members/controller.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/features/social/hub.hpp"
#include "src/navigation/json_values.hpp"

namespace zem::features::shell::authenticated_app {

using navigation::json_values::field;

void AuthenticatedApp::loadAvatar() {
  // A load still in flight absorbs further calls; the ready and error states don't block, so a
  // later call fetches the avatar again.
  if (avatar_.status == AvatarState::Status::loading) return;
  avatar_.status = AvatarState::Status::loading;
  // The avatar is the signed-in user's: an answer after a logout is dropped.
  profileService_->loadAvatar(context_->session->guard(whileLive([](AuthenticatedApp& self,
                                                                    const net::RequestResult& result) {
    const Json data = result.data.value_or(Json());
    const Json& src = field(field(data, "avatar"), "src");
    self.avatar_.status = result.ok ? AvatarState::Status::ready : AvatarState::Status::error;
    // Without a string src the url already held stays, so a failed reload doesn't blank a picture
    // that was loaded before.
    if (src.is_string()) self.avatar_.url = src.get<std::string>();
    self.redraw();
  })));
}

void AuthenticatedApp::pressPrimaryTab(const std::string& id) {
  auto& hub = *context_->socialHub;
  // The social tab isn't a route: it opens the panel over the current route, and pressing it while
  // the panel is open changes nothing.
  if (id == domain::socialTab) {
    if (!hub.isPanelOpen()) openSocialPanel();
    return;
  }
  // This comes before navigate and its leave check, so the panel closes even if the domain then
  // refuses the move.
  if (hub.isPanelOpen()) hub.closePanel();
  navigate(id, "tab");
}

// With a requestLeave hook the domain decides whether and when proceed runs; without one it runs
// before this method returns.
void AuthenticatedApp::askToLeave(const domain::LeaveIntent& intent, std::function<void()> proceed) {
  if (domain_->requestLeave) {
    domain_->requestLeave(intent, std::move(proceed));
  } else {
    proceed();
  }
}

void AuthenticatedApp::openSocialPanel() {
  askToLeave({.kind = "social"}, whileLive([](AuthenticatedApp& self) {
               self.context_->socialHub->open();
               self.redraw();
             }));
}

void AuthenticatedApp::forgetProfileUser() { showProfileOf(std::nullopt, std::nullopt); }

void AuthenticatedApp::openOwnProfile() {
  forgetProfileUser();
  navigate("profile", "avatar");
}

void AuthenticatedApp::navigate(const std::string& requested, const std::string& reason, bool replace) {
  // A request made while a route is loading is dropped, not queued.
  if (destroyed_ || loads_.isLoading()) return;
  std::string target = requested;
  // The domain may redirect a route; an empty answer keeps the one asked for. The leave check
  // below already sees the resolved target.
  if (domain_->resolveRoute) target = domain_->resolveRoute(target).value_or(target);
  askToLeave({.kind = "route", .target = target, .reason = reason},
             whileLive([target, reason, replace](AuthenticatedApp& self) {
               if (target == "preferences") self.reloadPreferenceValues();
               // Arriving from another route forgets the target's scroll offset, while navigating
               // to the route already shown keeps it. The test needs the old currentRoute_, so it
               // must precede the router's move.
               if (self.currentRoute_ != target) self.shellScrollOffsets_.erase(target);
               if (replace) {
                 self.router_->replace(target, reason);
               } else {
                 self.router_->go(target, {.reason = reason});
               }
               // The load starts even when the router stayed: the route shown loads again.
               self.currentRoute_ = self.router_->current();
               self.startRouteLoad(self.currentRoute_, false);
             }));
}

void AuthenticatedApp::startRouteLoad(const std::string& route, bool refresh) {
  if (destroyed_) return;
  // RouteLoads::start calls this function before it returns, so capturing this is enough here;
  // answers that come later go through done, which is bound to the load's generation.
  loads_.start(route, [this, route, refresh](domain::LoadCallback done) {
    if (refresh) {
      refreshPath(route, std::move(done));
    } else {
      loadPath(route, std::move(done));
    }
  });
}

// Each path has to end in done: a load that never answers blocks navigate until the watchdog turns
// it into an error.
void AuthenticatedApp::loadPath(const std::string& route, domain::LoadCallback done) {
  if (route == "preferences" || route == "about_system") return done(domain::cachedOk());
  if (route == "members") {
    // A table that is already loaded is reused, so coming back to the route sends no request;
    // refreshPath gets round this by setting the status to idle.
    if (members_->status == members::controller::Status::ready) return done(domain::cachedOk());
    return membersController_->load([done](const net::RequestResult& result) { done(domain::fromRequest(result)); });
  }
  if (route == "profile") {
    if (profile_.status == profile::screen::Status::ready) return done(domain::cachedOk());
    return loadProfile(std::move(done));
  }
  // The remaining routes belong to the domain; without a prepareRoute hook they count as loaded at
  // once.
  if (domain_->prepareRoute) return domain_->prepareRoute(route, std::move(done));
  done(domain::cachedOk());
}

void AuthenticatedApp::refreshPath(const std::string& route, domain::LoadCallback done) {
  if (route == "members") {
    // Without the reset to idle, loadPath would take its ready shortcut and answer from the cache.
    members_->status = members::controller::Status::idle;
    return loadPath(route, std::move(done));
  }
  if (route == "profile") {
    profile_.status = profile::screen::Status::idle;
    return loadPath(route, std::move(done));
  }
  if (route != "about_system" && domain_->refreshRoute) return domain_->refreshRoute(route, std::move(done));
  loadPath(route, std::move(done));
}

bool AuthenticatedApp::canRefresh(const std::string& route) const {
  const auto config = router_->route(route);
  // The route's configuration must hold the boolean true; a missing field means no. A route that
  // is loading or ended in an error can't be refreshed either.
  if (!config || field(*config, "refreshable") != true || !loads_.isReady()) return false;
  if (route == "profile" && profile_.dialogOpen()) return false;
  // The domain can only narrow the answer: its hook is asked after the shell's own conditions have
  // passed.
  return !domain_->canRefresh || domain_->canRefresh(route);
}

void AuthenticatedApp::refresh() {
  if (canRefresh(currentRoute_)) startRouteLoad(currentRoute_, true);
}

void AuthenticatedApp::openReminder(const std::string& kind) {
  const bool trainer = context_->appId == "trainer";
  // The same reminder lands on different routes by edition: "training" opens "training.week" when
  // the app id is "trainer" and "week" otherwise. Kinds other than "training" and "nutrition" fall
  // through to the profile or settings below.
  if (kind == "training") return navigate(trainer ? "training.week" : "week", "reminder", true);
  if (kind == "nutrition") return navigate(trainer ? "nutrition.today" : "today", "reminder", true);
  if (context_->appId == "training") {
    forgetProfileUser();
    return navigate("profile", "reminder", true);
  }
  navigate(trainer ? "nutrition.settings" : "settings", "reminder", true);
}

}  // namespace zem::features::shell::authenticated_app
