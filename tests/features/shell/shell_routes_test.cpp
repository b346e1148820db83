// The shell's own routes: what they draw, how they load, the profile dialogs and the navigation
// preferences applied from the preferences route.
#include "src/features/members/controller.hpp"
#include "src/navigation/preferences.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

using Calls = std::vector<std::string>;

// Tests set up settings, options and scripted replies first, start the shell, move it with go(),
// then look at what was drawn, requested or kept in its state. Loads and delayed redraws finish
// only when headless time is advanced, so a check placed before an advance sees the state in
// between, and one placed after it sees the result.
struct ShellRoutesTest : ShellFixture {
  // Options whose profile endpoint answers only what the test scripts.
  app::Options scriptedProfile() {
    auto o = options();
    o.profileService.profileEndpoint = "/profile_under_test.php";
    return o;
  }
  void go(const std::string& route) {
    // navigate() alone would leave a load still running; the 5 ms after it let the scripted
    // replies arrive, so callers can check the settled page straight away.
    shell->navigate(route, "test");
    headless.advance(5);
  }
  // Requests to the profile endpoint so far.
  long profileReads() {
    // The request list keeps growing through a test, so callers take this number before an action
    // and compare it with before + 1. Matching is by path: reads sent to the endpoint set in
    // scriptedProfile() are not counted.
    const auto& requests = headless.http().requests();
    return std::count_if(requests.begin(), requests.end(),
                         [](const auto& request) { return request.url.find("/user_profile_api.php") != std::string::npos; });
  }
};

TEST_F(ShellRoutesTest, EveryShellRouteDrawsItsPage) {
  // Fixed before the start because the expected strings, such as "Components", are English ones.
  settings.set("locale", "en", false);
  startInMain();
  struct Case {
    const char* route;
    const char* shown;
  };
  for (const auto& c : {Case{"about_system", "Components"}, Case{"preferences", "English"},
                        Case{"profile", "Demo"}}) {
    SCOPED_TRACE(c.route);
    go(c.route);
    const auto shown = texts();
    EXPECT_TRUE(shows(c.shown)) << ::testing::PrintToString(shown);
    // Looks through everything drawn, so a page that shows its expected string still fails if one
    // other label reads NO_TEXT.
    for (const auto& text : shown) EXPECT_EQ(text.find("NO_TEXT"), std::string::npos) << text;
  }
  // The drawer avatar hides while the own profile shows.
  EXPECT_EQ(shell->currentRoute(), "profile");
}

TEST_F(ShellRoutesTest, AProfileLoadAskedWhileOneRunsWaitsForIt) {
  startInMain();
  go("profile");
  // A page drawn with a failed profile offers retry; a pull-to-refresh meanwhile shares its read.
  shell->profile().status = profile::screen::Status::error;
  // The status is set by hand, with no failed request behind it, so this redraw is what brings up
  // the Retry button tapped below.
  shell->redraw();
  // Entering the profile has already sent a read of its own, so the count is taken after it.
  const long before = profileReads();
  ASSERT_TRUE(tapText("Retry"));
  EXPECT_EQ(shell->profile().status, profile::screen::Status::loading);
  // No time has passed since the tap, so the retry's read is still out. The refresh joins it: the
  // count ends at before + 1, not before + 2.
  shell->refresh();
  EXPECT_TRUE(shell->routeLoads().isLoading());
  headless.advance(5);
  EXPECT_EQ(profileReads(), before + 1);
  EXPECT_TRUE(shell->routeLoads().isReady());
  EXPECT_EQ(shell->profile().status, profile::screen::Status::ready);
}

// The profile endpoint answers well for Ann, yet the failed GET of /users.php is enough to end the
// whole load in error. Its body "down" holds no code, so the one expected here is chosen on the
// app's side.
TEST_F(ShellRoutesTest, AFailedProfileLoadShowsTheErrorPlaceholderWithItsCode) {
  headless.http().reply("GET", "/users.php", {500, "down"});
  headless.http().reply("POST", "/profile_under_test.php",
                        {200, R"({"ok": true, "profile": {"name": "Ann", "login": "ann"}})"});
  startInMain(scriptedProfile());
  go("profile");
  EXPECT_EQ(shell->profile().status, profile::screen::Status::error);
  EXPECT_EQ(shell->profile().loadError, "public_profile_unavailable");
  // The failure shows in two places, the profile's own state and the load of the route, and both
  // have to tell the same.
  EXPECT_EQ(shell->routeLoads().status(), route_loads::LoadStatus::error);
  EXPECT_TRUE(shows("Loading error"));
}

TEST_F(ShellRoutesTest, TheLoadedProfileFillsTheStateAndTheOwnAvatar) {
  auto extension = std::make_shared<profile::screen::Extension>();
  // The hook is given the whole reply and not just its "profile" part: achievements stand beside
  // "profile" in the JSON below. A reply without them yields an empty array.
  extension->selectData = [](const Json& data) { return data.value("achievements", Json::array()); };
  auto o = scriptedProfile();
  o.profileScreen.extension = extension;
  headless.http().reply("POST", "/profile_under_test.php",
                        {200, R"({"ok": true, "profile": {"name": "Ann", "avatar": {"src": "/media/avatar/1.png"}},
                                  "achievements": [{"code": "nutrition_stability"}],
                                  "significant_results": [{"title": "Squat"}]})"});
  startInMain(o);
  go("profile");
  const auto& p = shell->profile();
  EXPECT_EQ(p.status, profile::screen::Status::ready);
  EXPECT_TRUE(p.isSelf);
  EXPECT_EQ(p.extensionData, Json::parse(R"([{"code": "nutrition_stability"}])"));
  EXPECT_EQ(p.significantResults.size(), 1u);
  // The reply has no strength achievements at all, and a missing list ends up as an empty one.
  EXPECT_TRUE(p.strengthAchievements.empty());
  // The avatar is state of the shell apart from the profile page; loading the own profile fills it
  // too, with the src of the reply unchanged.
  EXPECT_EQ(shell->avatar().url, "/media/avatar/1.png");
  EXPECT_EQ(shell->avatar().status, authenticated_app::AvatarState::Status::ready);
}

TEST_F(ShellRoutesTest, TheProfileDialogsAreModalAndCloseByBack) {
  auto extension = std::make_shared<profile::screen::Extension>();
  std::vector<Json> drawnAchievements;
  std::function<void()> closeAchievement;
  // Keeps modal.onClose so that the test can close the dialog from within, as a button drawn by
  // the extension would, and records each achievement it is asked to draw.
  extension->drawModal = [&](const profile::screen::ModalOptions& modal, const Json& achievement) {
    drawnAchievements.push_back(achievement);
    closeAchievement = modal.onClose;
    engine::Rect::create(modal.root, 0, 0, 10, 10);
  };
  auto o = options();
  o.profileScreen.extension = extension;
  startInMain(o);
  go("profile");
  // The first argument is an achievement, passed on to the extension's drawModal; the second, used
  // further down, is an entry whose "capt" is shown. Each call here fills one and leaves the other
  // empty. The dialog is drawn before the call returns, as no time is advanced before the checks.
  shell->selectProfileDialog(Json{{"code", "nutrition_stability"}}, std::nullopt);
  EXPECT_EQ(drawnAchievements.size(), 1u);
  EXPECT_TRUE(shell->wasFrameModal());
  EXPECT_FALSE(shell->canRefresh("profile"));
  // Calling an empty std::function throws, so the test stops here if the hook was never run.
  ASSERT_TRUE(closeAchievement);
  closeAchievement();
  EXPECT_FALSE(shell->profile().dialogOpen());
  EXPECT_FALSE(shell->wasFrameModal());

  shell->selectProfileDialog(std::nullopt, Json{{"capt", "Squat"}, {"disc_key", "squat"}});
  EXPECT_TRUE(shell->wasFrameModal());
  EXPECT_TRUE(shows("Squat"));
  // The open dialog uses up the back key: the press counts as handled and closes the dialog, while
  // the route stays on the profile.
  EXPECT_TRUE(backKey());
  EXPECT_FALSE(shell->profile().dialogOpen());
  EXPECT_EQ(shell->currentRoute(), "profile");
}

// A redraw of one of the shell's own pages (a badge's dialog opened on the profile) keeps the
// page where the user left it; entering the route again from another starts it at the top.
TEST_F(ShellRoutesTest, TheProfileKeepsItsPlaceWhenABadgeOpensAndStartsAtTheTopWhenEntered) {
  // An edition's sections make the profile taller than the screen.
  auto extension = std::make_shared<profile::screen::Extension>();
  extension->layout = [](const auto&, double, const auto&) { return profile::screen::ExtensionLayout{.height = 2000}; };
  auto o = options();
  o.profileScreen.extension = extension;
  startInMain(o);
  // Looks the container up anew at each call, because a redraw may replace it and a pointer kept
  // from before would then describe the old page. It gives null when none is drawn, which the
  // ASSERT_TRUE lines catch before the pointer is used.
  auto scroller = [this] {
    auto found = drawn<ui::core::scroll_container::ScrollContainer>();
    return found.empty() ? nullptr : found.front();
  };
  go("profile");
  ASSERT_TRUE(scroller());
  scroller()->setOffset(40, false);
  shell->selectProfileDialog(std::nullopt, Json{{"capt", "Squat"}, {"disc_key", "squat"}});
  headless.advance(5);
  ASSERT_TRUE(scroller());
  EXPECT_EQ(scroller()->getOffset(), 40);
  // Going away and back counts as an entry, unlike the redraw above, so the offset that stayed at
  // 40 is now 0.
  go("about_system");
  go("profile");
  ASSERT_TRUE(scroller());
  EXPECT_EQ(scroller()->getOffset(), 0);
}

TEST_F(ShellRoutesTest, ALanguageChangeReturnsMembersAndProfileToIdle) {
  startInMain();
  go("profile");
  // The drop to idle below means something only if the profile was loaded before.
  ASSERT_EQ(shell->profile().status, profile::screen::Status::ready);
  go("preferences");
  shell->chooseLanguage("de");
  // Checked before time is advanced, so the drop to idle is the work of chooseLanguage() itself
  // and not of a later redraw.
  EXPECT_EQ(shell->profile().status, profile::screen::Status::idle);
  EXPECT_EQ(shell->members()->status, members::controller::Status::idle);
  headless.advance(5);
  EXPECT_TRUE(shows("Deutsch"));
  const long before = profileReads();
  // An idle profile is loaded again on entry, which shows as exactly one new read.
  go("profile");
  EXPECT_EQ(profileReads(), before + 1);
}

// Two visible routes, the first home; hiding the second is allowed.
Json twoRouteSchema() {
  auto item = [](const char* key) {
    return Json{{"title", {{"kind", "mobile"}, {"key", key}}}, {"defaultVisible", true}, {"homeCapable", true}};
  };
  // A braced list of key and value pairs becomes a Json object, a list of plain strings an array.
  // So "order" is an array of two routes while "items" is an object keyed by route; keep the
  // nesting when adding a route.
  return {{"id", "test"},
          {"version", 1},
          {"home", {{"mode", "configurable"}, {"group", "main"}, {"default", "home.route"}}},
          {"groupOrder", {"main"}},
          {"groups",
           {{"main",
             {{"order", {"home.route", "second.route"}},
              {"items",
               {{"home.route", item("prototype.profile_title")},
                {"second.route", item("prototype.preferences_title")}}}}}}}};
}

// Runs the shell with real navigation preferences over the two-route schema, while the test plays
// the edition that says where to go after a change. A test sets the answer, flips the second
// switch, then compares the calls, the stored preferences and the route.
struct NavigationPreferencesTest : ShellRoutesTest {
  std::vector<std::string> applied;  // the current route of each call
  // Read when the callback runs, so a test can set it after the start. While empty, the callback
  // names no route.
  std::optional<std::string> answer;

  void startWithPreferences() {
    // The order matters: Preferences works on these settings through a pointer, and the context
    // has to hold it before the shell starts.
    settings.configure({.appId = "trainer", .defaults = {{"navigation", Json::object()}}, .openTables = {"navigation"}});
    settings.set("onboardingCompleted", true, false);
    context->navigationPreferences = std::make_shared<navigation::preferences::Preferences>(&settings, twoRouteSchema());
    auto o = options();
    o.onNavigationPreferencesApplied = [this](const Json&, const std::string& current) {
      applied.push_back(current);
      return answer;
    };
    startInMain(o);
    go("preferences");
  }
  // The visibility switch of the second route.
  std::shared_ptr<ui::controls::switch_control::Switch> secondSwitch() {
    // Switches are picked by drawn order, so index 1 is second.route, the second in the schema's
    // "order".
    auto switches = drawn<ui::controls::switch_control::Switch>();
    return switches.size() >= 2 ? switches[1] : nullptr;
  }
};

TEST_F(NavigationPreferencesTest, HidingARouteStoresItAndMovesToTheRouteTheEditionAnswers) {
  startWithPreferences();
  auto toggle = secondSwitch();
  ASSERT_TRUE(toggle);
  answer = "home.route";
  // The start and the move to preferences left records of their own; clearing them lets whole
  // lists be compared below.
  recorder.calls.clear();
  recorder.routeChanges.clear();
  // Everything happens before setValue returns: the change is stored, the callback is told the
  // current route "preferences", and its answer "home.route" is navigated to.
  toggle->setValue(false, true);
  EXPECT_EQ(applied, Calls{"preferences"});
  EXPECT_FALSE(context->navigationPreferences->read().effective.group("main")->isVisible("second.route"));
  EXPECT_EQ(recorder.routeChanges, Calls{"preferences>home.route:navigation_preferences"});
  EXPECT_EQ(shell->currentRoute(), "home.route");
  EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "prepareRoute home.route"), recorder.calls.end());
}

TEST_F(NavigationPreferencesTest, StayingOnTheRouteRedrawsAMillisecondLaterAndAFailedStoreIsOnlyLogged) {
  startWithPreferences();
  // The answer is the route already shown, so there is no navigation and the page is redrawn in
  // place. The redraw is delayed: 0 drawings right after the flip, 1 after 2 ms.
  answer = "preferences";
  recorder.calls.clear();
  secondSwitch()->setValue(false, true);
  EXPECT_EQ(shell->currentRoute(), "preferences");
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "primaryTabs preferences"), 0);
  headless.advance(2);
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "primaryTabs preferences"), 1);

  // Set only now because the first flip had to be stored. From here saving fails, and a change
  // that was not saved is not announced to the edition, so applied stays empty.
  headless.files().failWritesTo.insert("settings");
  applied.clear();
  // The switch is fetched again, as the redraw may have replaced the one used before.
  secondSwitch()->setValue(true, true);
  EXPECT_TRUE(applied.empty());
  const auto& logged = headless.system().logLines;
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
    // With position 0, rfind can match only at the start of the line, so this tests the prefix and
    // leaves the reason after the colon open.
    return line.rfind("[navigation] failed to save preferences: ", 0) == 0;
  }));
}

}  // namespace
}  // namespace zem::features::shell::testing
