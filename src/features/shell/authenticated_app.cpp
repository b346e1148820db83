/*
 * Runs the app's shell from start to teardown. start builds the services, hands them callbacks
 * into the shell and draws; mode_ then decides whether the first run, the launch, the sign-in or
 * the main screen appears. Each redraw clears the host and builds the screen anew, so lasting
 * state lives in the shell, the context and the controllers. System events pass through onSystem
 * to the hub, the controllers and the domain. destroy marks the shell as ended before it takes the
 * parts down.
 */
#include "src/features/shell/authenticated_app.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/auth/auth_service.hpp"
#include "src/core/local_settings.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/features/app_update/controller.hpp"
#include "src/features/members/controller.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/features/social/hub.hpp"
#include "src/features/shell/preference_values.hpp"
#include "src/platform/android_rest_timer.hpp"
#include "src/ui/navigation/drawer.hpp"
#include "src/ui/media/image_editor.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::features::shell::authenticated_app {

namespace {

constexpr double nextTick = 1;
constexpr double dialogQuarantineMs = 320;
constexpr const char* aboutIcon = "assets/common/images/app_icons/sitelogo.png";

// Every edition has the about page: its route and its drawer entry are added when missing.
void addAboutSystem(Json& config) {
  Json& routes = config["routes"];
  // An edition's own entry wins, and a `routes` value that is no object stays untouched.
  if (routes.is_object() && !routes.contains("about_system")) {
    routes["about_system"] = {{"refreshable", true},
                              {"title", {{"kind", "mobile"}, {"key", "system_about.title"}}},
                              {"icon", aboutIcon},
                              {"imageThemeAdaptive", false}};
  }
  Json& drawer = config["drawer"];
  if (!drawer.is_array()) return;
  for (const Json& entry : drawer) {
    // Also keeps a second pass over the same configuration from adding the entry twice.
    if (entry.is_object() && entry.value("id", Json()) == "about_system") return;
  }
  drawer.push_back({{"id", "about_system"}, {"target", {{"route", "about_system"}}}});
}

// "trainer" gets all three kinds, "training" gets training and weight, "nutrition" gets nutrition
// and weight, and another edition gets weight alone.
std::function<bool(const std::string&)> editionReminders(const std::string& appId) {
  return [appId](const std::string& kind) {
    if (kind == "training") return appId == "training" || appId == "trainer";
    if (kind == "nutrition") return appId == "nutrition" || appId == "trainer";
    return true;
  };
}

std::string defaultFlag(const std::string& code) { return "assets/common/images/flags/" + code + ".png"; }

bool isBackground(const std::string& type) { return type == "applicationSuspend" || type == "applicationExit"; }
bool isForegroundEvent(const std::string& type) { return type == "applicationResume" || type == "applicationStart"; }

}  // namespace

AuthenticatedApp::AuthenticatedApp(core::app_context::AppContextPtr context, Options options)
    : context_(std::move(context)), options_(std::move(options)), loads_([this] { redraw(); }) {}

AuthenticatedApp::~AuthenticatedApp() = default;

// Needs a shell already held by a shared pointer, because it takes weak and shared pointers to
// itself; the constructor could not do this work.
std::shared_ptr<engine::Group> AuthenticatedApp::start() {
  auto& context = *context_;
  if (!options_.navigation) throw Error("navigation config is required");
  // Done before the router is made from the same configuration, so the router is given the added
  // route.
  addAboutSystem(*options_.navigation);
  if (!options_.commonAsset) throw Error("common asset resolver is required");
  if (!options_.reminderAvailable) options_.reminderAvailable = editionReminders(context.appId);
  if (!options_.flagPath) options_.flagPath = defaultFlag;
  root_ = engine::Group::create(context.rootView.get());
  host_ = ui::core::screen_host::create(root_);

  platform::android_rest_timer::setAppForeground(true);

  // Anything stored other than true counts as not completed.
  const bool onboarded = context.settings->get("onboardingCompleted", false) == true;
  mode_ = onboarded ? Mode::launch : Mode::preferences;
  preferences_ = preference_values::initial(context, onboarded);
  // A theme already on the context is kept for a returning user; the first run sets its own, so
  // the preview matches the preferences.
  if (!onboarded || !context.theme) setTheme(preferences_.theme, preferences_.accentHue);

  router_ = std::make_shared<navigation::router::Router>(options_.navigation);
  context.navigation = router_;
  // A session must exist from here on: destroy uses it without a test.
  if (!context.session) context.session = std::make_shared<core::session_lifecycle::SessionLifecycle>();

  domain_ = options_.domain;
  // A ready domain goes before the factory, which is called when none was given.
  if (!domain_ && options_.domainFactory) domain_ = options_.domainFactory(context_);
  if (!domain_) throw Error("domain or domainFactory is required");

  core::polling_coordinator::instance().setActive(true);
  currentRoute_ = router_->current();
  auth_ = std::make_unique<auth::auth_service::AuthService>(context_);

  // One guarded callback serves the update, member and reminder controllers.
  auto redrawing = whileLive([](AuthenticatedApp& self) { self.redraw(); });
  members_ = std::make_shared<members::controller::State>();
  profileService_ = std::make_unique<profile::service::Service>(context_, options_.profileService);
  context.socialHub = std::make_shared<social::hub::Hub>(context_, social::hub::Options{options_.commonAsset});
  updates_ = std::make_unique<app_update::controller::Controller>(
      context_, app_update::controller::Options{
                    redrawing, [] { ui::core::interaction_guard::quarantine(dialogQuarantineMs); }});
  membersController_ = std::make_unique<members::controller::Controller>(members::controller::Options{
      .state = members_,
      .service = std::make_shared<members::service::Service>(context_),
      .invalidate = redrawing,
      .isAlive = [weak = weak_from_this()] {
        auto self = weak.lock();
        return self && !self->destroyed_;
      }});
  reminders_ = std::make_unique<reminders::controller::Controller>(
      context_, reminders::controller::Options{
                    options_.reminderAvailable,
                    whileLive([](AuthenticatedApp& self, const std::string& kind, const std::string&) {
                      self.openReminder(kind);
                    }),
                    redrawing});
  context.refreshReminders = whileLive([](AuthenticatedApp& self) { self.reminders_->refresh(false); });

  // Comes after the hub is created, because the callbacks handed over here use it.
  if (domain_->attach) domain_->attach(attachContext());

  routeListener_ = router_->onChange(std::make_shared<const navigation::router::RouteChange>(
      whileLive([](AuthenticatedApp& self, const std::string& current, const std::string& previous,
                   const std::string& reason) {
        // Set before the domain hears of the change: a profile opened from its handler takes
        // currentRoute_ as the way back.
        self.currentRoute_ = current;
        if (self.domain_->onRouteChange) self.domain_->onRouteChange(previous, current, reason);
      })));

  context.socialHub->invalidate = whileLive([](AuthenticatedApp& self) {
    // Dropped while a load runs; loads_ has a redraw callback of its own.
    if (!self.loads_.isLoading()) self.redraw();
  });

  std::weak_ptr<AuthenticatedApp> weak = weak_from_this();
  keyListener_ = engine::runtime().addEventListener("key", [weak](const engine::Event& event) {
    auto self = weak.lock();
    // Answers false once the shell is gone, so the key counts as not handled.
    return self && self->onKey(event);
  });
  systemListener_ = engine::runtime().addEventListener("system", [weak](const engine::Event& event) {
    if (auto self = weak.lock()) self->onSystem(event);
    return false;
  });
  // A strong pointer on purpose, unlike the listeners above: the context's callback holds the
  // shell when no one else does.
  context.onDestroy([self = shared_from_this()] { self->destroy(); });
  ui::core::responsive::observe(context, whileLive([](AuthenticatedApp& self, const ui::core::responsive::Metrics&) {
                                  self.redraw();
                                }));

  // The first drawing comes last, since it uses the domain, the hub and the host set up above.
  redraw();
  return root_;
}

domain::Add AuthenticatedApp::hostAdd() const {
  // Captures the host rather than the shell, so holding the function does not hold the shell.
  return domain::Add([host = host_](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                    double y) { host->add(component, parent, x, y); });
}

domain::AttachContext AuthenticatedApp::attachContext() {
  domain::AttachContext attach;
  attach.root = root_;
  attach.add = hostAdd();
  attach.route = router_->current();
  attach.navigate = whileLive([](AuthenticatedApp& self, const std::string& route, const std::string& reason,
                                 bool replace) { self.navigate(route, reason, replace); });
  attach.openProfile = whileLive([](AuthenticatedApp& self, const Json& userId,
                                    const std::optional<std::string>& returnRoute) {
    // The profile's user and return route are set before navigating, so they are in place when the
    // route changes. Without a given return route, the current one is taken.
    self.showProfileOf(util::lenient_number::readDouble(userId), returnRoute.value_or(self.currentRoute_));
    self.navigate("profile", "domain_profile");
  });
  attach.openChat = whileLive([](AuthenticatedApp& self, const Json& peer) {
    if (peer.is_null()) return;
    auto& hub = *self.context_->socialHub;
    hub.open();
    hub.openChat(std::make_shared<Json>(peer));
    self.redraw();
  });
  attach.invalidate = whileLive([](AuthenticatedApp& self) {
    if (!self.loads_.isLoading()) self.redraw();
  });
  attach.defer = [weak = weak_from_this()](double milliseconds, std::function<void()> callback) -> engine::TimerHandle {
    auto self = weak.lock();
    // 0 stands for no timer: after the end nothing is started, and the callback will not run.
    if (!self || self->destroyed_) return 0;
    // The host tracks this timer, unlike those of later(), which the shell keeps in shellTimers_.
    return self->host_->trackTimer(engine::runtime().performWithDelay(milliseconds, std::move(callback)));
  };
  attach.onUnauthorized = whileLive(
      [](AuthenticatedApp& self, const std::optional<std::string>& code) { self.onUnauthorized(code); });
  return attach;
}

engine::TimerHandle AuthenticatedApp::later(double milliseconds, std::function<void()> step) {
  // Shared because the callback is built before the timer's handle is known; the handle is filled
  // in on return and read when the timer fires.
  auto handle = std::make_shared<engine::TimerHandle>(0);
  *handle = engine::runtime().performWithDelay(milliseconds, [weak = weak_from_this(), handle, step = std::move(step)] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    // Removed before the step runs, so a cancelLater on the same handle from within the step does
    // nothing. `self` holds the shell meanwhile, which is why steps may capture a bare `this`.
    self->shellTimers_.erase(*handle);
    step();
  });
  shellTimers_.insert(*handle);
  return *handle;
}

void AuthenticatedApp::cancelLater(engine::TimerHandle handle) {
  // A handle that has fired, was cancelled or came from elsewhere is not in the set and is left
  // alone.
  if (shellTimers_.erase(handle) > 0) engine::runtime().cancelTimer(handle);
}

void AuthenticatedApp::redraw() {
  if (destroyed_) return;
  // While held, any number of requests shrink to one mark, which releaseRedraws acts on.
  if (redrawHolds_ > 0) {
    redrawPending_ = true;
    return;
  }
  // The drawer is known through a weak pointer, so its open state has to be read before the host
  // is cleared.
  const auto drawer = drawer_.lock();
  drawerOpen_ = mode_ == Mode::main && drawer && drawer->open;
  host_->clear();
  if (domain_->setVisible) domain_->setVisible(mode_ == Mode::main && foreground_);
  engine::runtime().stage().backgroundColor = ui::design::theme::color(*context_->theme, "background");
  if (mode_ == Mode::main) {
    // The hub is resumed for the main screen and suspended for the others.
    context_->socialHub->resume();
    drawMain();
  } else {
    context_->socialHub->suspend();
    if (mode_ == Mode::preferences) drawFirstRun();
    if (mode_ == Mode::launch) drawLaunch();
    if (mode_ == Mode::auth) drawSignIn();
  }
}

void AuthenticatedApp::holdRedraws() { ++redrawHolds_; }

void AuthenticatedApp::releaseRedraws() {
  // A release without a hold is ignored, so the count cannot fall below zero.
  if (redrawHolds_ == 0) return;
  // Holds nest: after two holds and three redraw requests, the first release draws nothing and the
  // second draws once.
  if (--redrawHolds_ > 0 || !redrawPending_) return;
  redrawPending_ = false;
  redraw();
}

void AuthenticatedApp::setTheme(const std::string& palette, double hue) {
  context_->theme = ui::design::theme::get(palette, ui::design::theme::manifestAccent(context_->manifest), hue);
}

void AuthenticatedApp::chooseLanguage(const std::string& code) {
  applyLanguage(code, true);
  // A redraw clears the host, so it is left to a timer instead of running inside the caller's
  // handler.
  later(nextTick, [this] { redraw(); });
}

void AuthenticatedApp::choosePalette(const std::string& palette) {
  preferences_.theme = palette;
  context_->settings->set("theme", palette);
  setTheme(palette, preferences_.accentHue);
  later(nextTick, [this] { redraw(); });
}

void AuthenticatedApp::chooseHue(double hue) {
  preferences_.accentHue = hue;
  context_->settings->set("accentHue", hue);
  setTheme(preferences_.theme, hue);
  later(nextTick, [this] { redraw(); });
}

void AuthenticatedApp::completeFirstRun() {
  // The four values go in as one update, so completion is recorded together with the choices;
  // applyLanguage below therefore need not save.
  context_->settings->update({{"locale", preferences_.locale},
                              {"theme", preferences_.theme},
                              {"accentHue", preferences_.accentHue},
                              {"onboardingCompleted", true}});
  applyLanguage(preferences_.locale, false);
  setTheme(preferences_.theme, preferences_.accentHue);
  mode_ = Mode::launch;
  redraw();
}

void AuthenticatedApp::applyLanguage(const std::string& requested, bool save) {
  const std::string code = requested.empty() ? "en" : requested;
  auto& lookup = context_->i18n ? *context_->i18n : i18n::runtime::instance();
  // Must be read before the next line: when the lookup is not yet configured, the preference is
  // the sole record of the old language.
  const std::string old = lookup.isConfigured() ? lookup.getLocale() : preferences_.locale;
  preferences_.locale = code;
  if (save) context_->settings->set("locale", code);
  lookup.setLocale(code);
  // Choosing the same language again still saves and sets it, but leaves the loaded data alone.
  if (code == old) return;
  // Assigned through the pointer, because the members controller shares this very object. A state
  // that is loading is not replaced.
  if (members_->status != members::controller::Status::loading) *members_ = members::controller::State{};
  if (profile_.status != profile::screen::Status::loading) profile_.status = profile::screen::Status::idle;
  // The domain is told last, when the lookup already uses the new language.
  if (domain_->onLocaleChange) domain_->onLocaleChange(code, old);
}

void AuthenticatedApp::reloadPreferenceValues() { preferences_ = preference_values::initial(*context_, true); }

void AuthenticatedApp::onSystem(const engine::Event& event) {
  if (destroyed_) return;
  auto& hub = *context_->socialHub;
  if (isBackground(event.type)) {
    // Updated before the domain is told its visibility further down, which depends on it.
    foreground_ = false;
    platform::android_rest_timer::setAppForeground(false);
    core::polling_coordinator::instance().setActive(false);
    hub.suspend();
  } else if (isForegroundEvent(event.type)) {
    foreground_ = true;
    platform::android_rest_timer::setAppForeground(true);
    core::polling_coordinator::instance().setActive(true);
    // Before the main screen the hub stays suspended, even in the foreground.
    if (mode_ == Mode::main) hub.resume();
  }
  updates_->onSystem(event);
  reminders_->onSystem(event);
  if (domain_->setVisible) domain_->setVisible(mode_ == Mode::main && foreground_);
  if (domain_->onSystem) domain_->onSystem(event);
  // The flag is read again because the handlers above may have ended the shell. The delay puts the
  // rest timer check after their work on this event.
  if (isForegroundEvent(event.type) && !destroyed_) later(nextTick, [this] { checkRestTimerLaunch(); });
}

void AuthenticatedApp::checkRestTimerLaunch() {
  // The mode is tested first, so outside the main screen the launch is not consumed.
  if (mode_ != Mode::main || !platform::android_rest_timer::consumeLaunch()) return;
  // The domain gets its target ready before the route changes.
  if (domain_->openRestTimerTarget) domain_->openRestTimerTarget();
  // "trainer" reaches the week under a "training." prefix; other editions use the plain name.
  navigate(context_->appId == "trainer" ? "training.week" : "week", "rest_timer_notification", true);
}

void AuthenticatedApp::destroy() {
  if (destroyed_) return;
  // Set first, so that redraws and guarded callbacks set off by the steps below return at once.
  destroyed_ = true;
  exitDialogOpen_ = false;
  ui::core::interaction_guard::clear();
  keyListener_.remove();
  systemListener_.remove();
  router_->offChange(routeListener_);
  // Cancelled here because a pending step would otherwise wait for nothing until its time came.
  for (engine::TimerHandle handle : shellTimers_) engine::runtime().cancelTimer(handle);
  shellTimers_.clear();
  loads_.stop();
  if (auto editor = avatarEditor_) editor->close();
  reminders_->destroy();
  updates_->destroy();
  cancelSignIn();
  context_->socialHub->destroy();
  // The hub holds the context; left on it, the two would keep each other alive.
  context_->socialHub.reset();
  context_->session->destroy();
  if (domain_->destroy) domain_->destroy();
  host_->clear();
}

AuthenticatedAppPtr create(const core::app_context::AppContextPtr& context, Options options) {
  if (!context) throw Error("app context is required");
  auto shell = std::make_shared<AuthenticatedApp>(context, std::move(options));
  // The local shared pointer already owns the shell, as start requires.
  shell->start();
  return shell;
}

std::shared_ptr<engine::Group> start(const core::app_context::AppContextPtr& context, Options options) {
  // The pointer to the shell ends with this line; the callback that start left on the context
  // keeps the shell going.
  return create(context, std::move(options))->root();
}

}  // namespace zem::features::shell::authenticated_app
