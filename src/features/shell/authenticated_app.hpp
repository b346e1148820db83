#pragma once
// The signed-in shell: everything a user sees after start-up. It keeps one of four modes
// (first-run preferences, launch, sign-in, main), rebuilds the whole screen of the current mode
// on every change of state, handles the back key, system events and resizes, and drives the one
// domain through the domain interface. Screens are never patched: every change ends in a redraw
// that clears the screen host and draws the mode again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.hpp"
#include "engine/events.hpp"
#include "engine/json.hpp"
#include "src/core/app_context.hpp"
#include "src/core/load_status.hpp"
#include "src/features/profile/screen.hpp"
#include "src/features/profile/service.hpp"
#include "src/features/shell/domain.hpp"
#include "src/features/shell/navigation_config.hpp"
#include "src/features/shell/preference_values.hpp"
#include "src/features/shell/route_loads.hpp"
#include "src/navigation/effective_navigation.hpp"
#include "src/navigation/router.hpp"
#include "src/navigation/schema.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/core/screen_host.hpp"

namespace zem::auth::auth_service { class AuthService; }
namespace zem::features::app_update::controller { class Controller; }
namespace zem::features::members::controller { class Controller; struct State; }
namespace zem::features::reminders::controller { class Controller; }
namespace zem::ui::media::image_editor { class ImageEditor; }
namespace zem::ui::navigation { class Drawer; }

namespace zem::features::shell::authenticated_app {

struct Options {
  // Routes, groups, drawer and home; the shell's router works on this one table, which the
  // edition may refill in place. Required.
  std::shared_ptr<Json> navigation;
  domain::DomainPtr domain;
  // Called once at start when `domain` is absent.
  std::function<domain::DomainPtr(const core::app_context::AppContextPtr&)> domainFactory;
  navigation_config::CommonAsset commonAsset;  // required
  // Default: by edition, training for "training" and "trainer", nutrition for "nutrition" and
  // "trainer", weight always.
  std::function<bool(const std::string& kind)> reminderAvailable;
  // (effective navigation, current route) -> a route to show instead, or none.
  std::function<std::optional<std::string>(const Json& effective, const std::string& currentRoute)>
      onNavigationPreferencesApplied;
  std::function<std::string(const std::string& languageCode)> flagPath;  // default: the common flags
  std::optional<std::string> preferencesTitle;
  std::optional<std::string> drawerInitials;  // default: the manifest's short_name, else "ZB"
  std::optional<std::string> launchImage, launchTitle;
  bool launchHueAdaptive = false;
  profile::service::Options profileService;
  // The profile page's extension, permission switches and their title.
  profile::screen::Config profileScreen;
};

enum class Mode { preferences, launch, auth, main };

// Language, palette and accent hue as the preferences show them.
using PreferenceValues = preference_values::Values;

// What the profile route shows, whose profile it is, where its back leads and what is being
// saved. The profile screen draws its part as it stands.
struct ProfileState : profile::screen::State {
  std::string loadError;  // the code of the last failed load
  std::optional<double> userId;  // none: the signed-in user
  std::optional<Json> selectedAchievement, selectedStrength;  // the open dialog, at most one
  bool profileSaving = false;
  bool dialogOpen() const { return selectedAchievement || selectedStrength; }
};

struct AvatarState {
  // Where the signed-in user's avatar load stands; idle is yet to be loaded.
  using Status = core::LoadStatus;
  Status status = Status::idle;
  std::optional<std::string> url;
};

// The sign-in state the launch and sign-in modes work on.
struct SignInState {
  bool checking = false, waiting = false;
  std::optional<std::string> errorCode;
  bool automaticStartDone = false;
  bool forceLogin = false;
};

// How far the launch has got; the session check and the launch timer run once per shell.
struct LaunchState {
  bool sessionCheckStarted = false, minimumTimePassed = false, checkDone = false, sessionValid = false;
};

// The launch screen stays at least this long, so it never just flashes.
inline constexpr double launchMinimumMs = 1250;
// A `prepare` still unanswered after this long counts as failed, so the launch cannot hang.
inline constexpr double prepareWatchdogMs = 120000;

// What one drawing of the main screen knows as it goes down its layers.
struct MainFrame;

class AuthenticatedApp : public std::enable_shared_from_this<AuthenticatedApp> {
 public:
  AuthenticatedApp(core::app_context::AppContextPtr context, Options options);
  ~AuthenticatedApp();
  AuthenticatedApp(const AuthenticatedApp&) = delete;
  AuthenticatedApp& operator=(const AuthenticatedApp&) = delete;

  // The start sequence up to the first drawing; answers the shell's root group.
  std::shared_ptr<engine::Group> start();
  // Rebuilds the whole screen of the current mode (held while a redraw hold is up).
  void redraw();
  void holdRedraws();
  // The last release redraws once when a redraw was asked for meanwhile.
  void releaseRedraws();

  // Mode changes. The launch leaves for the main mode once the session is known to be valid and
  // the domain prepared; tests and benchmarks enter it directly. The first entry starts the
  // reminders: at once after a sign-in, else a tick later together with the rest-timer check.
  void enterMain(bool afterSignIn = false);
  void onUnauthorized(const std::optional<std::string>& code);
  // The profile's logout action: the domain's leave check, the domain's pending edits sent, a
  // confirmation, then the sign-out.
  void logout();

  // First-run and preference actions.
  void chooseLanguage(const std::string& code);
  void choosePalette(const std::string& palette);
  void chooseHue(double hue);
  void completeFirstRun();
  void applyLanguage(const std::string& code, bool save);

  // Navigation and route loading of the main mode.
  void navigate(const std::string& target, const std::string& reason, bool replace = false);
  void startRouteLoad(const std::string& route, bool refresh);
  bool canRefresh(const std::string& route) const;
  void refresh();
  void openReminder(const std::string& kind);

  // The profile page's actions. The name and weight edits open the input dialog and save what it
  // hands over; a permission switch while another saves is ignored.
  void profileBack();
  void openMemberProfile(const Json& row);
  void changeAvatar();
  void editName();
  void editWeight();
  void switchPermission(const std::string& key, bool on);
  // At most one of the two dialogs is open; none closes both.
  void selectProfileDialog(std::optional<Json> achievement, std::optional<Json> strength);

  // Key and system events as the listeners hear them; answers whether the key was consumed.
  bool onKey(const engine::Event& event);
  void onSystem(const engine::Event& event);
  // The shell's clean-up, run by the context's destroy.
  void destroy();

  Mode mode() const { return mode_; }
  bool isDestroyed() const { return destroyed_; }
  bool isForeground() const { return foreground_; }
  bool isExitDialogOpen() const { return exitDialogOpen_; }
  bool wasFrameModal() const { return previousFrameModal_; }
  const std::string& currentRoute() const { return currentRoute_; }
  const route_loads::RouteLoads& routeLoads() const { return loads_; }
  const PreferenceValues& preferenceValues() const { return preferences_; }
  const SignInState& signIn() const { return signIn_; }
  const LaunchState& launch() const { return launch_; }
  ProfileState& profile() { return profile_; }
  AvatarState& avatar() { return avatar_; }
  const std::shared_ptr<members::controller::State>& members() const { return members_; }
  const domain::DomainPtr& domain() const { return domain_; }
  const std::shared_ptr<ui::core::screen_host::ScreenHost>& host() const { return host_; }
  const std::shared_ptr<engine::Group>& root() const { return root_; }
  reminders::controller::Controller& reminders() { return *reminders_; }
  app_update::controller::Controller& updates() { return *updates_; }

 private:
  // A one-shot step of the shell's own (not the drawing's): it survives redraws and dies with
  // the shell.
  engine::TimerHandle later(double milliseconds, std::function<void()> step);
  void cancelLater(engine::TimerHandle handle);
  // A callback that runs `step` on the shell while it lives and is not destroyed.
  template <typename Step>
  auto whileLive(Step step) {
    return [weak = weak_from_this(), step = std::move(step)](auto&&... args) {
      if (auto self = weak.lock(); self && !self->destroyed_) step(*self, std::forward<decltype(args)>(args)...);
    };
  }
  domain::AttachContext attachContext();
  // Adds a component to the current drawing through the screen host.
  domain::Add hostAdd() const;
  void drawFirstRun();
  void drawLaunch();
  void sessionChecked(const net::RequestResult& checked);
  void completeLaunch();
  // The domain's prepare under the watchdog; `answered` runs once, after any home route is taken.
  void runPrepare(std::function<void(const domain::LoadResult&)> answered);
  void drawSignIn();
  void signInAnswered(const net::RequestResult& result);
  // The service named who is signed in (the launch's session check or a sign-in): anyone but the
  // person before, also someone it does not name, starts as after a logout.
  void confirmPerson(std::optional<std::int64_t> userId);
  // What one person's session held goes, as at a logout: the session's epoch, the social hub, the
  // account states, the domain's state and the route.
  void dropPersonState();
  void retrySignIn();
  // Drops a pending automatic start and the answer of a sign-in still running.
  void cancelSignIn();
  void sendPendingEdits();
  void confirmLogout(bool allSent);
  void signOut();
  void signedOut(const net::RequestResult& result);
  void drawMain();
  void drawBars(MainFrame& frame);
  void drawContent(MainFrame& frame);
  void drawDrawer(MainFrame& frame);
  void drawLayers(MainFrame& frame);
  // The update dialog and, while it is hidden, the reminder dialog: the topmost layers of the
  // main mode. The sign-in mode draws the update dialog alone; answers whether it shows.
  void drawDialogs(engine::Group& root, const ui::core::responsive::Metrics& m, const domain::Add& add);
  bool drawUpdateDialog(engine::Group& root, const ui::core::responsive::Metrics& m, const domain::Add& add);
  void loadPath(const std::string& route, domain::LoadCallback done);
  void refreshPath(const std::string& route, domain::LoadCallback done);
  void loadAvatar();

  // The shell's own routes: their content heights and drawings, and the profile dialogs.
  double shellRouteHeight(const MainFrame& frame);
  void drawShellRoute(const MainFrame& frame, engine::Group* parent, double contentHeight);
  void drawMembers(const MainFrame& frame, engine::Group* parent);
  void drawAbout(const MainFrame& frame, engine::Group* parent, double contentHeight);
  void drawPreferences(const MainFrame& frame, engine::Group* parent, double contentHeight);
  void drawProfileDialogs(const MainFrame& frame);
  profile::screen::Options profileScreenOptions(const MainFrame& frame, engine::Group* parent);
  double preferencesWidth(const MainFrame& frame) const;
  // Applies an edit of the navigation editor: stores it and moves off a route it hid.
  void editNavigation(
      const std::function<navigation::NavigationChange(const navigation::schema::NavigationSchema&,
                                                       const navigation::EffectiveNavigation&)>& edit);

  // The profile and its actions. A load asked for while one for the same person runs waits for
  // it; without any completion the answer redraws. Answers for a person the page no longer
  // shows (or for the account before a logout) change nothing, but still answer their loads.
  struct ProfileLoad;
  void loadProfile(domain::LoadCallback done);
  void profileLoaded(ProfileLoad& load, const net::RequestResult& result);
  // The person the profile page shows next (none: the signed-in user), loaded anew.
  void showProfileOf(std::optional<double> userId, std::optional<std::string> returnRoute);
  // Logout: the avatar, profile and members states take their first values again in place.
  void forgetAccountStates();
  void openAvatarEditor(std::shared_ptr<engine::Image> photo);
  void saveAvatar(const std::string& dataUrl, std::function<void(bool ok, const std::string& error)> answer);
  void saveProfileChange(const Json& changes);
  // The domain's leave check; proceed runs now, later or never.
  void askToLeave(const domain::LeaveIntent& intent, std::function<void()> proceed);
  void pressPrimaryTab(const std::string& id);
  void openSocialPanel();
  void openOwnProfile();
  void forgetProfileUser();
  bool handleBack();
  void openExitDialog();
  void checkRestTimerLaunch();
  void reloadPreferenceValues();
  void setTheme(const std::string& palette, double hue);
  std::string translateTitle(const Json& title) const;

  core::app_context::AppContextPtr context_;
  Options options_;
  Mode mode_ = Mode::launch;
  bool destroyed_ = false;
  bool foreground_ = true;
  int redrawHolds_ = 0;
  bool redrawPending_ = false;
  PreferenceValues preferences_;
  double preferencesScrollOffset_ = 0;
  SignInState signIn_;
  LaunchState launch_;
  // The person the service confirmed last, kept through a lost session so that the next sign-in
  // tells the same person's return from a change of person; none after a logout.
  std::optional<std::int64_t> signedInUser_;
  // Counts sign-ins started and cancelled; a pending start or an answer of an older one is dropped.
  std::uint64_t signInGeneration_ = 0;
  std::uint64_t prepareGeneration_ = 0;
  bool firstMainEntryDone_ = false;
  bool exitDialogOpen_ = false;
  // The back key went down while a popup or the input dialog was open: its release belongs to
  // that layer, even when the layer closed on the key going down.
  bool backDownOnLayer_ = false;
  bool previousFrameModal_ = false;
  std::string currentRoute_;
  route_loads::RouteLoads loads_;
  ProfileState profile_;
  // Moves on whenever the profile page is to show another person and at logout.
  std::uint64_t profileGeneration_ = 0;
  // The profile load for the current generation while it runs.
  std::shared_ptr<ProfileLoad> profileLoad_;
  AvatarState avatar_;
  // The profile page's avatar as last drawn; a new drawing forgets it.
  std::weak_ptr<ui::controls::avatar::Avatar> avatarControl_;
  // Every redraw builds the drawer anew; one the user has open is built open again.
  std::weak_ptr<ui::navigation::Drawer> drawer_;
  bool drawerOpen_ = false;
  std::shared_ptr<ui::media::image_editor::ImageEditor> avatarEditor_;

  std::shared_ptr<engine::Group> root_;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host_;
  std::shared_ptr<navigation::router::Router> router_;
  navigation::router::RouteListener routeListener_;
  domain::DomainPtr domain_;
  std::unique_ptr<zem::auth::auth_service::AuthService> auth_;
  std::shared_ptr<members::controller::State> members_;
  std::unique_ptr<members::controller::Controller> membersController_;
  std::unique_ptr<profile::service::Service> profileService_;
  std::unique_ptr<app_update::controller::Controller> updates_;
  std::unique_ptr<reminders::controller::Controller> reminders_;
  engine::ListenerHandle keyListener_, systemListener_;
  std::set<engine::TimerHandle> shellTimers_;
};

using AuthenticatedAppPtr = std::shared_ptr<AuthenticatedApp>;

// Makes the shell in the context's root view and runs its start; the shell lives until the
// context is destroyed. Raises "domain or domainFactory is required".
AuthenticatedAppPtr create(const core::app_context::AppContextPtr& context, Options options);
// `start` of the module: answers the shell's root group.
std::shared_ptr<engine::Group> start(const core::app_context::AppContextPtr& context, Options options);

}  // namespace zem::features::shell::authenticated_app
