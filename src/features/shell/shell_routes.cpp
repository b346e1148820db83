// The four routes every edition has and the shell serves itself: the members table, the about
// page, the profile page with its dialogs and the preferences with the navigation table. Each is
// measured and drawn from the shell's own state on every redraw.
#include <algorithm>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/app_update/controller.hpp"
#include "src/features/members/controller.hpp"
#include "src/features/members/screen.hpp"
#include "src/features/preferences/navigation_layout.hpp"
#include "src/features/preferences/screen.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/features/service_site.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/features/shell/main_frame.hpp"
#include "src/features/system_about/screen.hpp"
#include "src/navigation/editor.hpp"
#include "src/navigation/json_values.hpp"
#include "src/navigation/preferences.hpp"

namespace zem::features::shell::authenticated_app {

namespace {

using navigation::json_values::field;

constexpr double preferencesMaxWidth = 620, preferencesMargin = 28;
constexpr double navigationRedrawMs = 1;

// Reads the current update state and reminder settings; measuring and drawing both go through
// here, so the height fits what is drawn.
system_about::screen::State aboutData(app_update::controller::Controller& updates,
                                      reminders::controller::Controller& reminders) {
  return {updates.aboutState(), reminders.settings()};
}

}  // namespace

double AuthenticatedApp::preferencesWidth(const MainFrame& frame) const {
  // The margin applies on narrow frames and the cap on wide ones: a width of 400 gives 372, and
  // from 648 upwards the result stays 620.
  return std::min(preferencesMaxWidth, frame.width - preferencesMargin);
}

// Tests the routes in the same order as drawShellRoute, and the two must agree: a route that isn't
// one of the three named here is measured, and there drawn, as the preferences.
double AuthenticatedApp::shellRouteHeight(const MainFrame& frame) {
  // The members route is exactly one viewport high, whatever the number of rows; drawMembers
  // passes the same height to the table.
  if (frame.route == "members") return frame.viewport;
  if (frame.route == "about_system") return system_about::screen::height(aboutData(*updates_, *reminders_), frame.width);
  if (frame.route == "profile") return profile::screen::height(profile_, frame.width, options_.profileScreen);
  const auto& navigation = context_->navigationPreferences;
  // Measuring fills in just the width and the navigation schema. Both must come from the same
  // sources as in drawPreferences, or the measured height would no longer match the form.
  preferences::screen::Options measured;
  measured.width = preferencesWidth(frame);
  // Without navigation preferences the schema pointer is null, both here and when the form is
  // drawn.
  measured.navigationSchema = navigation ? &navigation->schema() : nullptr;
  return preferences::screen::height(measured);
}

// contentHeight reaches the about page and the preferences; members and profile are built without
// it.
void AuthenticatedApp::drawShellRoute(const MainFrame& frame, engine::Group* parent, double contentHeight) {
  if (frame.route == "members") return drawMembers(frame, parent);
  if (frame.route == "about_system") return drawAbout(frame, parent, contentHeight);
  if (frame.route == "profile") return profile::screen::build(profileScreenOptions(frame, parent), profile_);
  drawPreferences(frame, parent, contentHeight);
}

void AuthenticatedApp::drawMembers(const MainFrame& frame, engine::Group* parent) {
  // The callbacks are wrapped by whileLive, which supplies the shell as their first argument; the
  // row action is the members controller's own handler and is passed on unwrapped.
  members::screen::build({.theme = frame.theme,
                          .width = frame.width,
                          .parent = parent,
                          .viewportHeight = frame.viewport,
                          .add = frame.add,
                          .baseUrl = service_site::baseUrl(context_),
                          .onRetry = whileLive([](AuthenticatedApp& self) { self.membersController_->load(); }),
                          .onProfile = whileLive([](AuthenticatedApp& self, const Json& row) { self.openMemberProfile(row); }),
                          .onAction = membersController_->ui.action},
                         *members_);
}

void AuthenticatedApp::drawAbout(const MainFrame& frame, engine::Group* parent, double contentHeight) {
  // Opening an address needs only the runtime, so that callback takes no shell; the others reach
  // the update and reminder controllers through it.
  system_about::screen::Actions actions{
      .baseUrl = service_site::baseUrl(context_),
      .openUrl = [](const std::string& url) { engine::runtime().system().openUrl(url); },
      .setCheckOnStartup = whileLive([](AuthenticatedApp& self, bool on) { self.updates_->setCheckOnStartup(on); }),
      .setReadiness = whileLive([](AuthenticatedApp& self, const std::string& value) { self.updates_->setReadiness(value); }),
      .checkNow = whileLive([](AuthenticatedApp& self) { self.updates_->check(true); }),
      .setReminderEnabled = whileLive([](AuthenticatedApp& self, const std::string& kind, bool on) {
        self.reminders_->setEnabled(kind, on);
      }),
      .setReminderPeriod = whileLive([](AuthenticatedApp& self, const std::string& kind, const Json& days) {
        self.reminders_->setPeriod(kind, days);
      }),
      .reminderAvailable = options_.reminderAvailable};
  // The state is read afresh for this build, so a setting changed through one of the actions shows
  // at the next redraw.
  system_about::screen::build({.parent = parent,
                               .width = frame.width,
                               .contentHeight = contentHeight,
                               .appId = context_->appId,
                               .theme = frame.theme,
                               .root = frame.root,
                               .add = frame.add},
                              aboutData(*updates_, *reminders_), actions);
}

profile::screen::Options AuthenticatedApp::profileScreenOptions(const MainFrame& frame, engine::Group* parent) {
  profile::screen::Options o;
  // Assigning through the base reference copies just the Config part of the options; the frame's
  // values and the callbacks are then filled in for this draw.
  static_cast<profile::screen::Config&>(o) = options_.profileScreen;
  o.theme = frame.theme;
  o.width = frame.width;
  o.parent = parent;
  o.add = frame.add;
  o.baseUrl = service_site::baseUrl(context_);
  // A retry from within the screen isn't a route load, so there is no completion to pass on and
  // the state in loads_ stays untouched.
  o.onRetry = whileLive([](AuthenticatedApp& self) { self.loadProfile({}); });
  o.onBack = whileLive([](AuthenticatedApp& self) { self.profileBack(); });
  o.onAvatar = whileLive([](AuthenticatedApp& self) { self.changeAvatar(); });
  // The screen hands over the avatar control it built, and the shell keeps it; the next build that
  // reports a control replaces it.
  o.onAvatarControl = whileLive([](AuthenticatedApp& self, const std::shared_ptr<ui::controls::avatar::Avatar>& avatar) {
    self.avatarControl_ = avatar;
  });
  o.onEditName = whileLive([](AuthenticatedApp& self) { self.editName(); });
  o.onEditWeight = whileLive([](AuthenticatedApp& self) { self.editWeight(); });
  o.onPermission = whileLive([](AuthenticatedApp& self, const std::string& key, bool on) { self.switchPermission(key, on); });
  o.onLogout = whileLive([](AuthenticatedApp& self) { self.logout(); });
  // Choosing an achievement clears the chosen strength, and choosing a strength clears the
  // achievement, so at most one dialog is selected.
  o.onAchievement = whileLive([](AuthenticatedApp& self, const Json& achievement) {
    self.selectProfileDialog(achievement, std::nullopt);
  });
  o.onStrength = whileLive([](AuthenticatedApp& self, const Json& strength) {
    self.selectProfileDialog(std::nullopt, strength);
  });
  return o;
}

void AuthenticatedApp::drawProfileDialogs(const MainFrame& frame) {
  // Dialogs are drawn on the frame's root, not in the route's content, so the route has to be
  // checked here: a selection may still be held while another route is shown.
  if (frame.route != "profile" || !profile_.dialogOpen()) return;
  const auto& extension = options_.profileScreen.extension;
  profile::screen::ModalOptions modal{.root = frame.root,
                                      .theme = frame.theme,
                                      .metrics = frame.m,
                                      .add = frame.add,
                                      .baseUrl = service_site::baseUrl(context_),
                                      .achievementAsset = options_.profileScreen.achievementAsset,
                                      .onClose = whileLive([](AuthenticatedApp& self) {
                                        // Closing a dialog means selecting neither an achievement
                                        // nor a strength.
                                        self.selectProfileDialog(std::nullopt, std::nullopt);
                                      })};
  // Achievement dialogs come from the edition's extension. Where it has no drawModal, the selected
  // achievement draws nothing and the strength test below still runs.
  if (profile_.selectedAchievement && extension && extension->drawModal) {
    return extension->drawModal(modal, *profile_.selectedAchievement);
  }
  if (profile_.selectedStrength) profile::screen::drawStrengthModal(modal, *profile_.selectedStrength);
}

void AuthenticatedApp::drawPreferences(const MainFrame& frame, engine::Group* parent, double contentHeight) {
  namespace layout = preferences::navigation_layout;
  const auto& navigation = context_->navigationPreferences;
  // The effective navigation must outlive the build, which only reads it.
  const std::optional<navigation::EffectiveNavigation> effective =
      navigation ? std::optional(navigation->read().effective) : std::nullopt;
  // The first argument is the left edge of the content, worked out from its centre: a centre of
  // 400 and a width of 600 give 100. The bar's position and width go in too, since the language
  // control is placed in relation to both.
  const layout::Placement locale =
      layout::localePlacement(frame.centerX - frame.width / 2, frame.width, frame.barLeft, frame.barWidth);
  preferences::screen::Options form;
  form.parent = parent;
  form.add = frame.add;
  form.theme = frame.theme;
  // Must be the width that shellRouteHeight measured with, because contentHeight was worked out
  // from it.
  form.width = preferencesWidth(frame);
  form.contentHeight = contentHeight;
  form.overlayParent = frame.root;
  form.localeWidth = locale.width;
  form.localeX = locale.x;
  form.flagPath = options_.flagPath;
  form.saveIcon = options_.commonAsset("pic_save");
  form.navigationSchema = navigation ? &navigation->schema() : nullptr;
  // Null together with the schema when the context has no navigation preferences.
  form.navigationEffective = effective ? &*effective : nullptr;
  form.translate = [this](const Json& title) { return translateTitle(title); };
  // Finds the picture for a row of the navigation table: the domain's own visual wins, then the
  // icon in the router's configuration, and a route with neither gets no picture.
  form.routeVisual = [this](const std::string& group, const std::string& route)
      -> std::optional<preferences::navigation_section::Visual> {
    if (auto visual = domain_->navigationVisual ? domain_->navigationVisual(group, route) : std::nullopt) {
      return preferences::navigation_section::Visual{visual->image.value_or(""), visual->imageThemeAdaptive};
    }
    const auto config = router_->route(route);
    // One branch yields a temporary, so the whole conditional is a copy whose life the reference
    // extends; icon stays valid for the rest of the lambda.
    const Json& icon = config ? field(*config, "icon") : Json();
    if (!icon.is_string()) return std::nullopt;
    const Json& adaptive = field(*config, "imageThemeAdaptive");
    // A missing or non-boolean flag stays unset instead of becoming false, so the table can tell
    // "not stated" from "not adaptive".
    return preferences::navigation_section::Visual{
        icon.get<std::string>(), adaptive.is_boolean() ? std::optional(adaptive.get<bool>()) : std::nullopt};
  };
  form.onLocale = whileLive([](AuthenticatedApp& self, const std::string& code) { self.chooseLanguage(code); });
  form.onTheme = whileLive([](AuthenticatedApp& self, const std::string& palette) { self.choosePalette(palette); });
  form.onAccentHue = whileLive([](AuthenticatedApp& self, int hue) { self.chooseHue(hue); });
  form.onNavigationVisibility =
      whileLive([](AuthenticatedApp& self, const std::string& group, const std::string& route, bool visible) {
        // Capturing by reference works because editNavigation calls the function before it
        // returns, while group, route and visible still exist.
        self.editNavigation([&](const auto& schema, const auto& current) {
          return navigation::editor::setVisibility(schema, current, group, route, visible);
        });
      });
  form.onNavigationMove =
      whileLive([](AuthenticatedApp& self, const std::string& group, const std::string& route, const Json& step) {
        self.editNavigation([&](const auto& schema, const auto& current) {
          return navigation::editor::move(schema, current, group, route, step);
        });
      });
  form.onNavigationHome = whileLive([](AuthenticatedApp& self, const std::string& route) {
    self.editNavigation([&](const auto& schema, const auto& current) {
      return navigation::editor::setHome(schema, current, route);
    });
  });
  preferences::screen::build(form, preferences_);
}

// The shared path for showing, hiding, moving and choosing the home route. The given function
// works out a change from the schema and the effective navigation; this method stores it, lets the
// edition react, refreshes the reminders and then either moves to another route or redraws.
void AuthenticatedApp::editNavigation(
    const std::function<navigation::NavigationChange(const navigation::schema::NavigationSchema&,
                                                     const navigation::EffectiveNavigation&)>& edit) {
  // A copy of the pointer, so the preferences object stays the same one through the steps below.
  const auto navigation = context_->navigationPreferences;
  if (!navigation) return;
  const auto edited = edit(navigation->schema(), navigation->read().effective);
  // A change the editor refuses ends here, with nothing stored and nothing redrawn.
  if (!edited.ok()) return;
  const auto stored = navigation->replace(edited.resolution->effective.toJson());
  // When storing fails the navigation isn't applied and the route stays; the log entry is the only
  // trace.
  if (!stored.ok()) {
    engine::runtime().log("[navigation] failed to save preferences: " + stored.code);
    return;
  }
  // The edition gets the resolution that was stored, not the edited one, along with the current
  // route. It may name another route to show; without the hook the current route stays.
  const std::optional<std::string> moved =
      options_.onNavigationPreferencesApplied
          ? options_.onNavigationPreferencesApplied(stored.resolution->effective.toJson(), currentRoute_)
          : std::nullopt;
  reminders_->refresh(false);
  // Naming the current route counts as no move, so it leads to the plain redraw below and not to a
  // new load.
  if (moved && *moved != currentRoute_) {
    // Moves the router directly, without the leave check or resolveRoute. currentRoute_ is then
    // read back from the router, because the router has the last word on where it stands.
    router_->replace(*moved, "navigation_preferences");
    currentRoute_ = router_->current();
    // No separate redraw is needed on this path, since starting a load already reports a change of
    // status.
    return startRouteLoad(currentRoute_, false);
  }
  // The edit arrives from a callback of the form that a redraw builds anew, so the redraw waits
  // for a timer and lets that callback finish first.
  later(navigationRedrawMs, [this] { redraw(); });
}

}  // namespace zem::features::shell::authenticated_app
