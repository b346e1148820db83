/*
 * Takes the shell through its start, system events, first run, language changes, held redraws,
 * loss of the session and destruction. Most tests clear the recorder's call list after the setup
 * and compare what one event adds to it, so both the calls and their order count. Work put off to
 * a later tick runs only when the virtual clock is advanced, which lets a test look at the state
 * on either side of that tick. The first-run tests also read the settings file back, since what is
 * on disk decides how the next start begins.
 */
#include <filesystem>
#include <fstream>

#include "src/core/polling_coordinator.hpp"
#include "src/features/members/controller.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/platform/android_rest_timer.hpp"
#include "src/features/social/hub.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/features/shell/shell_fixture.hpp"
#include "tests/platform/platform_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

using Calls = std::vector<std::string>;

// Returns the message of the Error that create throws, or an empty text when the start succeeds.
// Exceptions of other types pass through and fail the test.
std::string startFailure(ShellFixture& f, app::Options options) {
  try {
    app::create(f.context, std::move(options));
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

TEST_F(ShellFixture, StartNeedsADomainANavigationAndAnAssetResolver) {
  auto noDomain = options();
  noDomain.domain = nullptr;
  EXPECT_EQ(startFailure(*this, noDomain), "domain or domainFactory is required");
  auto noAssets = options();
  noAssets.commonAsset = nullptr;
  EXPECT_EQ(startFailure(*this, noAssets), "common asset resolver is required");
}

TEST_F(ShellFixture, StartAttachesTheDomainFromItsFactoryOnceAndAddsTheAboutPage) {
  auto o = options();
  o.domain = nullptr;
  int made = 0;
  o.domainFactory = [&](const core::app_context::AppContextPtr& given) {
    EXPECT_EQ(given, context);
    EXPECT_TRUE(given->navigation);  // the router exists before the domain
    ++made;
    return recorder.domain;
  };
  // Shares the document with the options, so the about page that create adds can be seen through
  // it afterwards.
  auto navigation = o.navigation;
  shell = app::create(context, o);
  EXPECT_EQ(made, 1);
  // attach has to come before any other domain operation, because it hands the domain the context
  // it works with.
  EXPECT_EQ(recorder.calls.front(), "attach");
  EXPECT_EQ(recorder.attached->route, "home.route");
  EXPECT_EQ((*navigation)["routes"]["about_system"]["title"]["key"], "system_about.title");
  EXPECT_EQ((*navigation)["drawer"].back()["id"], "about_system");
  EXPECT_EQ(shell->mode(), app::Mode::launch);
  EXPECT_TRUE(context->socialHub);
  EXPECT_TRUE(context->session);
}

TEST_F(ShellFixture, SystemEventsReachTheFeaturesThenTheDomainInOrder) {
  startInMain();
  recorder.calls.clear();
  rt.systemEvent("applicationSuspend");
  EXPECT_FALSE(shell->isForeground());
  // The coordinator is one instance for the whole process, so its state is not tied to this shell.
  EXPECT_FALSE(core::polling_coordinator::instance().isActive());
  EXPECT_FALSE(context->socialHub->active);
  // The domain hears that it is hidden before it gets the event itself; on resume it is likewise
  // visible first.
  EXPECT_EQ(recorder.calls, (Calls{"setVisible false", "onSystem applicationSuspend"}));

  recorder.calls.clear();
  rt.systemEvent("applicationResume");
  EXPECT_TRUE(shell->isForeground());
  EXPECT_TRUE(core::polling_coordinator::instance().isActive());
  EXPECT_TRUE(context->socialHub->active);
  EXPECT_EQ(recorder.calls, (Calls{"setVisible true", "onSystem applicationResume"}));
}

// On Android the rest timer's plug-in tells whether the notification opened the app.
TEST_F(ShellFixture, AResumeFromTheRestTimerNotificationShowsTheTrainingWeekWithReplace) {
  // Platform and plug-in have to be in place before the shell starts, since the first main entry
  // already asks the plug-in.
  headless.system().info().platform = "android";
  auto plugin = std::make_shared<tests::platform_fixture::FakePlugin>();
  plugin->answer("setAppForeground", true);
  plugin->answer("consumeLaunch", true);
  headless.native().plugins[platform::android_rest_timer::kPluginName] = plugin;
  auto o = options();
  (*o.navigation)["routes"]["training.week"] = (*o.navigation)["routes"]["second.route"];
  startInMain(o);  // the first main entry's check already took the launch
  ASSERT_EQ(recorder.routeChanges.back(), "home.route>training.week:rest_timer_notification");
  // Leaves the training week again, so that the resume has a route to change from and its effect
  // can be told from that of the start.
  shell->navigate("home.route", "tab");
  recorder.calls.clear();
  rt.systemEvent("applicationSuspend");
  EXPECT_EQ(plugin->argsOf("setAppForeground"), Json::array({false}));
  rt.systemEvent("applicationResume");
  EXPECT_EQ(plugin->argsOf("setAppForeground"), Json::array({true}));
  // The resume only schedules the check: nothing is opened inside the system event, and one tick
  // later exactly one opening follows.
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "openRestTimerTarget"), 0);
  headless.advance(1);
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "openRestTimerTarget"), 1);
  EXPECT_EQ(recorder.routeChanges.back(), "home.route>training.week:rest_timer_notification");
  EXPECT_EQ(context->navigation->stack(), std::vector<std::string>{"training.week"});  // nothing pushed
}

TEST_F(ShellFixture, AResumeOutsideTheMainModeKeepsTheSocialHubSuspended) {
  startInMain();
  shell->onUnauthorized(std::nullopt);
  // Without a code from the caller the sign-in screen falls back to the general one.
  EXPECT_EQ(shell->signIn().errorCode, "unauthorized");
  rt.systemEvent("applicationSuspend");
  EXPECT_FALSE(core::polling_coordinator::instance().isActive());
  rt.systemEvent("applicationResume");
  // Being in the foreground is not enough for the hub; it also needs the main mode, unlike in the
  // resume test above.
  EXPECT_FALSE(context->socialHub->active);
  EXPECT_EQ(recorder.calls.back(), "onSystem applicationResume");
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "reset"), 0);  // not reset
}

// The start of the reminders is put off by one tick, so entering main returns before they begin.
TEST_F(ShellFixture, TheFirstMainEntryStartsTheRemindersOnce) {
  shell = app::create(context, options());
  shell->enterMain();
  EXPECT_FALSE(shell->reminders().isStarted());
  headless.advance(1);
  EXPECT_TRUE(shell->reminders().isStarted());
}

// A device that has not finished the first run. The base SetUp has to run first; the flag and the
// device language are set before a test creates the shell, which reads both.
struct FirstRun : ShellFixture {
  void SetUp() override {
    ShellFixture::SetUp();
    settings.set("onboardingCompleted", false, false);
    headless.system().info().preferredLanguage = "de";
  }
  // Reads the file and not the settings object, so a value that exists only in memory does not
  // count. The parse throws when the file is missing or empty.
  Json storedFile() {
    std::ifstream file(settings.path());
    return Json::parse(file);
  }
};

TEST_F(FirstRun, StartsInTheDeviceLanguageWithTheLightPalette) {
  // Starts from the dark palette so that the light one can only come from the first run.
  context->theme = ui::design::theme::get("dark", nullptr, 10);
  shell = app::create(context, options());
  EXPECT_EQ(shell->mode(), app::Mode::preferences);
  EXPECT_EQ(shell->preferenceValues().locale, "de");
  EXPECT_EQ(shell->preferenceValues().theme, "light");
  EXPECT_EQ(context->theme->name, "light");
}

TEST_F(FirstRun, EndsInOneSettingsWriteWithTheManifestAccentsHue) {
  shell = app::create(context, options());
  shell->completeFirstRun();
  const Json stored = storedFile();
  // Computed with the theme's own function, so the expectation follows the conversion instead of
  // repeating its result.
  const int manifestHue = ui::design::theme::hue(Json::array({20, 133, 94}));
  EXPECT_EQ(stored["locale"], "de");
  EXPECT_EQ(stored["theme"], "light");
  ASSERT_TRUE(stored["accentHue"].is_number());
  EXPECT_EQ(stored["accentHue"].get<double>(), manifestHue);
  EXPECT_EQ(stored["onboardingCompleted"], true);
  // Nothing may be left waiting for a later write, because the next step is already the launch.
  EXPECT_FALSE(settings.isDirty());
  EXPECT_EQ(shell->mode(), app::Mode::launch);
  EXPECT_EQ(lookup.getLocale(), "de");
}

TEST_F(FirstRun, ChoicesApplyAtOnceAndRedrawOneTickLater) {
  shell = app::create(context, options());
  recorder.calls.clear();
  shell->choosePalette("dark");
  EXPECT_EQ(context->theme->name, "dark");
  EXPECT_EQ(settings.get("theme"), "dark");
  // Palette and setting change inside the call, but the drawing waits a tick. Outside the main
  // mode that drawing shows up as a single setVisible false.
  EXPECT_TRUE(recorder.calls.empty());
  headless.advance(1);
  EXPECT_EQ(recorder.calls, Calls{"setVisible false"});

  // A new hue must keep the palette chosen before it, hence the second look at the name.
  shell->chooseHue(200);
  EXPECT_EQ(context->theme->accentHue, 200);
  EXPECT_EQ(context->theme->name, "dark");
  EXPECT_EQ(settings.get("accentHue"), 200);
}

TEST_F(FirstRun, ALanguageIsStoredAtOnceAndClosingBeforeSaveBringsTheFirstRunBack) {
  shell = app::create(context, options());
  shell->chooseLanguage("be");
  EXPECT_EQ(storedFile()["locale"], "be");
  // A missing key and a stored false both pass; only a stored true would keep the first run from
  // coming back.
  EXPECT_NE(storedFile().value("onboardingCompleted", false), true);
  // Stands for closing the app: the old context is gone before a fresh settings object reads the
  // file, so nothing is passed on in memory.
  context->destroy();
  context.reset();

  core::local_settings::LocalSettings nextStart;  // reads the same file
  nextStart.configure({.appId = "trainer"}).load();
  EXPECT_EQ(nextStart.get("locale"), "be");
  EXPECT_NE(nextStart.get("onboardingCompleted", false), true);
}

TEST_F(ShellFixture, ALanguageChangeTellsTheDomainAndEmptiesTheMembersListOnlyWhenItDiffers) {
  startInMain();
  // The list is filled by hand, so that emptying it can be seen without a request. Choosing en,
  // the current language, must leave it alone; be must empty it, as its texts were loaded for the
  // old language.
  shell->members()->status = members::controller::Status::ready;
  shell->members()->items = Json::array({1});
  recorder.calls.clear();
  shell->chooseLanguage("en");
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(shell->members()->status, members::controller::Status::ready);

  shell->chooseLanguage("be");
  EXPECT_EQ(recorder.calls, Calls{"onLocaleChange en>be"});
  EXPECT_EQ(shell->members()->status, members::controller::Status::idle);
  EXPECT_TRUE(shell->members()->items.empty());
  EXPECT_EQ(settings.get("locale"), "be");
}

// Holds are counted: after two holds the first release still draws nothing. The resize and the
// direct redraw in between merge into the one drawing made by the second release.
TEST_F(ShellFixture, HeldRedrawsRunOnceWhenTheLastHoldIsReleased) {
  startInMain();
  shell->holdRedraws();
  shell->holdRedraws();
  recorder.calls.clear();
  rt.resized(780, 360);
  headless.advance(5);
  shell->redraw();
  shell->releaseRedraws();
  EXPECT_TRUE(recorder.calls.empty());
  shell->releaseRedraws();
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "build home.route"), 1);
}

TEST_F(ShellFixture, DestroyEndsEverythingAndNothingRedrawsAfterIt) {
  startInMain();
  // A copy of the context the domain was given, standing for a domain that kept its callbacks past
  // the end. Each of them must do nothing once the shell is destroyed.
  auto attached = *recorder.attached;
  recorder.calls.clear();
  context->destroy();
  EXPECT_EQ(recorder.calls, Calls{"destroy"});
  EXPECT_TRUE(shell->isDestroyed());
  EXPECT_EQ(shell->root()->numChildren(), 0u);
  recorder.calls.clear();
  attached.invalidate();
  attached.navigate("second.route", "domain", false);
  attached.onUnauthorized("gone");
  rt.systemEvent("applicationResume");
  EXPECT_FALSE(rt.key("up", "back"));
  headless.advance(1000);
  EXPECT_TRUE(recorder.calls.empty());
  // Still main, because the late onUnauthorized was ignored and did not lead to sign-in.
  EXPECT_EQ(shell->mode(), app::Mode::main);
}

// The route survives the loss of the session, so the user can return to the same place after
// signing in again.
TEST_F(ShellFixture, OnUnauthorizedGoesToSignInWithItsCodeAndKeepsTheRoute) {
  startInMain();
  shell->navigate("second.route", "tab");
  recorder.attached->onUnauthorized("session_expired");
  EXPECT_EQ(shell->mode(), app::Mode::auth);
  EXPECT_EQ(shell->signIn().errorCode, "session_expired");
  EXPECT_FALSE(shell->signIn().forceLogin);
  EXPECT_EQ(shell->currentRoute(), "second.route");
}

}  // namespace
}  // namespace zem::features::shell::testing
