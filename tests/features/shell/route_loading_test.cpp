/*
 * Follows route loads through the shell: a navigation asks the domain to prepare its route,
 * further navigation is held off until the answer, and the route is then built or ends as an
 * error. RouteLoads keeps the domain's answers in a queue, so a test decides when a load ends, or
 * advances the clock until the shell gives up. Results are read from the load status and from the
 * order and number of recorded calls. The last test uses the plain shell fixture, where loads are
 * answered at once.
 */
#include <algorithm>

#include "src/ui/controls/tabs.hpp"
#include "src/ui/navigation/drawer.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

int count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

struct RouteLoads : ShellFixture {
  void SetUp() override {
    ShellFixture::SetUp();
    // Set before the shell starts, so that later loads wait for answerLoad. The tests treat the
    // first waiting load as that of their own tap, so starting must leave none in the queue.
    recorder.answerLoadsAtOnce = false;
    startInMain();
  }
  route_loads::LoadStatus status() const { return shell->routeLoads().status(); }
  // Taps the centre of a primary tab, as a finger would.
  void tapTab(std::size_t index) {
    // Looked up at every tap, because a redraw replaces the bar and its hit areas.
    auto bars = drawn<ui::controls::tabs::TabBar>();
    ASSERT_FALSE(bars.empty());
    auto box = bars.front()->tabs.at(index).hit->contentBounds();
    headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  }
};

TEST_F(RouteLoads, ATabPressResolvesLeavesMovesThenLoadsUntilTheAnswer) {
  recorder.calls.clear();
  tapTab(1);
  auto steps = recorder.calls;
  // Only the first four calls are compared, since loading and drawing add more. The min keeps a
  // shorter list as it is; resize would otherwise pad it with empty strings.
  steps.resize(std::min<std::size_t>(steps.size(), 4));
  EXPECT_EQ(steps, (std::vector<std::string>{"resolveRoute second.route", "requestLeave route:second.route",
                                             "onRouteChange second.route", "setVisible true"}));
  EXPECT_EQ(status(), route_loads::LoadStatus::loading);
  EXPECT_EQ(count(recorder.calls, "prepareRoute second.route"), 1);
  EXPECT_EQ(count(recorder.calls, "build second.route"), 0);
  recorder.answerLoad(true);
  EXPECT_EQ(status(), route_loads::LoadStatus::ready);
  EXPECT_EQ(count(recorder.calls, "build second.route"), 1);
}

TEST_F(RouteLoads, TheSameTabLoadsAgainWithoutARouteChange) {
  tapTab(1);
  recorder.answerLoad();
  recorder.calls.clear();
  tapTab(1);
  EXPECT_EQ(count(recorder.calls, "resolveRoute second.route"), 1);
  EXPECT_EQ(count(recorder.calls, "requestLeave route:second.route"), 1);
  // The route stays the same, so no change is reported, but the domain is still asked whether it
  // may be left and the data is loaded again.
  EXPECT_EQ(count(recorder.calls, "onRouteChange second.route"), 0);
  EXPECT_EQ(count(recorder.calls, "prepareRoute second.route"), 1);
}

TEST_F(RouteLoads, EveryNavigationIsIgnoredWhileARouteLoads) {
  tapTab(1);
  ASSERT_EQ(status(), route_loads::LoadStatus::loading);
  recorder.calls.clear();
  recorder.attached->navigate("home.route", "domain", false);
  tapTab(0);  // the bar is covered
  auto drawer = drawn<ui::navigation::Drawer>().front();
  drawer->setOpen(true);
  // Gives the drawer's movement time to finish, so its row can be hit where it is drawn.
  headless.advance(600);
  auto row = drawer->rows.front().touchArea->contentBounds();
  headless.tap((row.xMin + row.xMax) / 2, (row.yMin + row.yMax) / 2);
  headless.advance(600);
  // Not even the first step of a navigation has run, whether it came from the domain, the tab or
  // the drawer.
  EXPECT_EQ(count(recorder.calls, "resolveRoute home.route"), 0);
  EXPECT_EQ(shell->currentRoute(), "second.route");

  recorder.answerLoad();
  recorder.attached->navigate("home.route", "domain", false);
  EXPECT_EQ(shell->currentRoute(), "home.route");
}

// The drawer that took the tap is gone after the redraw; its entry still counts.
TEST_F(RouteLoads, ADrawerEntryNavigatesOnceTheDrawerHasClosedAlsoAcrossARedraw) {
  auto drawer = drawn<ui::navigation::Drawer>().front();
  drawer->setOpen(true);
  headless.advance(600);
  auto row = drawer->rows.at(1).touchArea->contentBounds();
  headless.tap((row.xMin + row.xMax) / 2, (row.yMin + row.yMax) / 2);
  // The drawer is still closing here. The redraw falls between the tap and the navigation, and the
  // 500 that follow complete the 600 that closing is given.
  headless.advance(100);
  recorder.attached->invalidate();
  // The test's own shared pointer keeps the old drawer alive, so its state can be read after the
  // redraw.
  ASSERT_TRUE(drawer->destroyed);
  headless.advance(500);
  EXPECT_EQ(shell->currentRoute(), "second.route");
  EXPECT_EQ(recorder.routeChanges.back(), "home.route>second.route:drawer");
}

// A load answering or a poll redraws under an open drawer: the drawer the user opened stays open.
TEST_F(RouteLoads, AnOpenDrawerStaysOpenAcrossARedrawAndAClosedOneClosed) {
  drawn<ui::navigation::Drawer>().front()->setOpen(true);
  headless.advance(100);
  recorder.attached->invalidate();
  auto rebuilt = drawn<ui::navigation::Drawer>().front();
  EXPECT_TRUE(rebuilt->open);
  // The redraw comes early in the opening movement, yet the new panel stands at its final place:
  // it does not slide in a second time.
  EXPECT_DOUBLE_EQ(rebuilt->panel->x, 0);

  rebuilt->setOpen(false);
  recorder.attached->invalidate();
  EXPECT_FALSE(drawn<ui::navigation::Drawer>().front()->open);
}

TEST_F(RouteLoads, AnAnswerOfASupersededLoadIsDropped) {
  tapTab(1);
  // Started directly, because a navigation would be ignored during a load. Two answers now wait
  // for the same route, so only the load itself can tell them apart. The first is a failure: if it
  // were accepted, the status would turn to error.
  shell->startRouteLoad("second.route", false);
  recorder.answerLoad(false);  // the first load's answer
  EXPECT_EQ(status(), route_loads::LoadStatus::loading);
  recorder.answerLoad(true);
  EXPECT_EQ(status(), route_loads::LoadStatus::ready);
}

TEST_F(RouteLoads, AFailedLoadShowsTheErrorUntilTheNextNavigation) {
  tapTab(1);
  recorder.answerLoad(false);
  EXPECT_EQ(status(), route_loads::LoadStatus::error);
  EXPECT_EQ(count(recorder.calls, "build second.route"), 0);
  // An error, unlike a running load, does not block navigation, and the same tab serves as a
  // retry.
  tapTab(1);
  recorder.answerLoad(true);
  EXPECT_EQ(status(), route_loads::LoadStatus::ready);
}

TEST_F(RouteLoads, AnswersAfterDestroyAreDropped) {
  tapTab(1);
  context->destroy();
  recorder.calls.clear();
  recorder.answerLoad(true);
  // Well past the 120 seconds, so this also shows that destroy stops the timer: it would otherwise
  // write its log line.
  headless.advance(200000);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(headless.system().logLines.empty());
}

TEST_F(RouteLoads, ALoadNeverAnsweredEndsAsAnErrorAfter120SecondsAndItsLateAnswerIsDropped) {
  tapTab(1);
  // 119999 and then 1 more meet the limit of 120000 milliseconds exactly.
  headless.advance(119999);
  EXPECT_EQ(status(), route_loads::LoadStatus::loading);
  headless.advance(1);
  EXPECT_EQ(status(), route_loads::LoadStatus::error);
  EXPECT_EQ(headless.system().logLines, std::vector<std::string>{"[shell] route load timed out: second.route"});
  recorder.answerLoad(true);
  EXPECT_EQ(status(), route_loads::LoadStatus::error);

  // The shell answers again: a navigation loads normally.
  tapTab(0);
  recorder.answerLoad(true);
  EXPECT_EQ(status(), route_loads::LoadStatus::ready);
  EXPECT_EQ(shell->currentRoute(), "home.route");
}

TEST_F(RouteLoads, TheWatchdogSurvivesRedrawsAndAnAnsweredLoadStopsIt) {
  tapTab(1);
  // A redraw must leave the timer of the running load in place.
  for (int i = 0; i < 5; ++i) shell->redraw();
  headless.advance(120000);
  EXPECT_EQ(status(), route_loads::LoadStatus::error);

  tapTab(1);
  recorder.answerLoad(true);  // the timed-out load's, dropped
  EXPECT_EQ(status(), route_loads::LoadStatus::loading);
  recorder.answerLoad(true);
  headless.advance(200000);
  EXPECT_EQ(status(), route_loads::LoadStatus::ready);
  // The single line comes from the first load. The second was answered, so its timer must not fire
  // in the 200 seconds after it.
  EXPECT_EQ(headless.system().logLines.size(), 1u);
}

TEST_F(RouteLoads, PullToRefreshRunsOnlyOnAReadyRefreshableRoute) {
  EXPECT_FALSE(shell->canRefresh("home.route"));  // not refreshable in its config
  tapTab(1);
  EXPECT_FALSE(shell->canRefresh("second.route"));  // still loading
  recorder.answerLoad();
  EXPECT_TRUE(shell->canRefresh("second.route"));
  recorder.canRefreshAnswer = false;
  // The domain can refuse even when the route is refreshable and ready; all three have to agree.
  EXPECT_FALSE(shell->canRefresh("second.route"));
  recorder.canRefreshAnswer = true;
  recorder.calls.clear();
  shell->refresh();
  EXPECT_EQ(count(recorder.calls, "refreshRoute second.route"), 1);
  EXPECT_EQ(status(), route_loads::LoadStatus::loading);
  recorder.answerLoad();
  EXPECT_EQ(status(), route_loads::LoadStatus::ready);
}

TEST_F(RouteLoads, ShellRoutesLoadWithoutTheDomain) {
  headless.http().always("GET", "/members.php", {200, R"({"ok": true, "items": []})"});
  for (const char* route : {"members", "profile", "preferences"}) {
    recorder.calls.clear();
    recorder.attached->navigate(route, "drawer", false);
    headless.flush();  // the members' and the profile's answers
    // The shell fills and draws these routes itself, so the domain must not be asked to prepare,
    // measure or build them.
    EXPECT_EQ(status(), route_loads::LoadStatus::ready) << route;
    EXPECT_EQ(count(recorder.calls, std::string("prepareRoute ") + route), 0) << route;
    EXPECT_EQ(count(recorder.calls, std::string("height ") + route), 0) << route;
    EXPECT_EQ(count(recorder.calls, std::string("build ") + route), 0) << route;
  }
}

TEST_F(ShellFixture, AReminderOpensItsRouteWithReplace) {
  auto o = options();
  (*o.navigation)["routes"]["training.week"] = (*o.navigation)["routes"]["second.route"];
  startInMain(o);
  // The id "training" leads to the route "training.week". The default navigation lacks that route,
  // which is why it is added above as a copy of another.
  shell->openReminder("training");
  EXPECT_EQ(recorder.routeChanges.back(), "home.route>training.week:reminder");
  // With replace the home route is not kept, so there is nothing to go back to.
  EXPECT_TRUE(context->navigation->stack().empty());
}

}  // namespace
}  // namespace zem::features::shell::testing
