/*
 * Runs the training domain through the calls a shell makes by route name: loading, height,
 * overlay, back key, scroll offsets, refresh and leaving. The fixture creates the domain over
 * scripted HTTP and a virtual clock, then attaches it with a callback that counts redraw requests.
 * Questions about leaving are recorded instead of shown, so a test can answer or dismiss them
 * later. Tests put state straight into the route objects and check which route sees it, and what
 * reset() clears or keeps.
 */
#include "domains/training/domain.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/error.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/training_fixture.hpp"
#include "tests/support/context_fixture.hpp"

namespace zem::domains::training::domain {
namespace {

struct DomainTest : zem::testing::ContextFixture {
  // The context keeps just the address of these settings, so they are a member and not a local of
  // the constructor.
  core::local_settings::LocalSettings settings;
  int redraws = 0;
  std::vector<leave_guard::Done> leaveAsked;
  int leaveDismissed = 0;
  DomainPtr training;
  std::shared_ptr<engine::Group> root = engine::Group::create();

  DomainTest() {
    settings.configure({.appId = "trainer", .defaults = {{"trainingWeekView", {{"progress", true}, {"advanced", false}}},
                                                         {"trainingWeekSelection", 1}}});
    context->settings = &settings;
    Options options;
    // Whole seconds from the virtual clock, rounded down: 2999 gives 2. The timer therefore moves
    // only when a test advances the clock.
    options.restTimer.clock = [this] { return std::floor(headless.clock().now / 1000); };
    // Keeps the answer callback for the test to call when it likes, and returns the function that
    // takes the question away. Nothing is decided here, so a leave request stays pending until the
    // test acts.
    options.confirmLeave = [this](leave_guard::Done done, const leave_guard::Intent&) -> std::function<void()> {
      leaveAsked.push_back(std::move(done));
      return [this] { ++leaveDismissed; };
    };
    training = Domain::create(context, std::move(options));
    shell::AttachContext attach;
    attach.invalidate = [this] { ++redraws; };
    training->attach(attach);
  }
  // The context holds a reference to marks, which must outlive it. Components passed to add are
  // dropped; what the domain draws into root directly is kept and can be counted.
  shell::OverlayContext overlayContext(const std::string& route, int& marks) {
    shell::OverlayContext context;
    context.theme = ui::design::theme::get("light", nullptr, nullptr);
    context.add = shell::Add([](const ui::core::component::ComponentPtr&, engine::Group*, double, double) {});
    context.route = route;
    context.root = root.get();
    context.metrics = ui::core::responsive::metricsOf(0, 0, 360, 780);
    context.markModal = [&marks] { ++marks; };
    return context;
  }
  // Puts the state in place directly, so no week has to be loaded to have a dialog open.
  void openRirDialog() { training->weekRoute().dialog = std::make_shared<week::screen::WeekDialog>("rir"); }
};

// Each route first needs the reference. If that fails, the route gets the failure and asks for
// nothing more, which is why those rows count one request. If it succeeds, a route with data of
// its own sends a second request, and its answer waits for that one.
TEST_F(DomainTest, RouteLoadsWaitForTheReferenceAndOnlyTheWeekLoadsMore) {
  struct Row {
    const char* shows;
    int referenceStatus;
    const char* route;
    bool ok;
    std::size_t requests;  // the reference's and what the route asked for
  };
  const Row rows[] = {
      {"a route without screens answers at once", 200, "elsewhere", true, 1},
      {"the week asks for its bootstrap", 200, "week", false, 2},
      {"the plans ask for the user's plans", 200, "plans", false, 2},
      {"the weights ask for the ranges", 200, "weights", false, 2},
      {"the exercises ask for their catalogue", 200, "exercises", false, 2},
      {"a failed reference is the answer", 500, "week", false, 1},
      {"a failed reference fails every route", 500, "graphs", false, 1},
  };
  for (const auto& row : rows) {
    // The log grows over the rows, so each row counts from its own start.
    const std::size_t before = http.requests().size();
    // Forgets the reference the row before may have loaded; otherwise the next row would not have
    // to ask for it.
    context->trainingReferenceStore.reset();
    context->trainingReference.reset();
    // The body is valid in all rows, so in the failing ones the status alone makes the difference.
    // The route's own request gets no reply and stays open.
    http.reply("GET", "/reference.json", {row.referenceStatus, testing::validReference().dump()});
    std::vector<shell::LoadResult> answers;
    training->prepareRoute(row.route, [&](const shell::LoadResult& result) { answers.push_back(result); });
    headless.advance(10);
    EXPECT_EQ(http.requests().size() - before, row.requests) << row.shows;
    if (row.ok) {
      ASSERT_EQ(answers.size(), 1u) << row.shows;
      EXPECT_TRUE(answers[0].ok) << row.shows;
    } else if (row.referenceStatus != 200) {
      ASSERT_EQ(answers.size(), 1u) << row.shows;
      EXPECT_FALSE(answers[0].ok) << row.shows;
    } else {
      EXPECT_TRUE(answers.empty()) << row.shows;  // the bootstrap is still pending
    }
  }
}

// An unknown route name is no error here: it gets a fixed height, no footer, and a back key nobody
// uses.
TEST_F(DomainTest, RoutesWithoutScreensAreThePlaceholderCard) {
  const ui::core::responsive::Metrics metrics;
  EXPECT_EQ(training->height("elsewhere", 360, 700, metrics), 240);
  EXPECT_EQ(training->fixedFooterHeight("elsewhere", 360), 0.0);
  EXPECT_FALSE(training->back("elsewhere"));
}

TEST_F(DomainTest, TheGraphsRouteIsTheCurrentKindsPageAndTakesTheViewedUser) {
  const ui::core::responsive::Metrics metrics;
  EXPECT_GT(training->height("graphs", 360, 700, metrics), 592) << "the muscle-group page";
  EXPECT_FALSE(training->back("graphs"));
  const auto tabs = training->secondaryTabs("graphs");
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->items.size(), 6u);
  // The user is taken even though the list is null; the empty list only means that the navigation
  // accessory takes no height.
  training->setGraphUser(9, Json());
  EXPECT_EQ(training->graphsRoute().graphs().selectedUserId, 9);
  shell::AccessoryContext accessory;
  accessory.route = "graphs";
  EXPECT_EQ(training->navigationAccessory(accessory), 0.0) << "no user list to choose from";
}

TEST_F(DomainTest, TheExercisesRouteDrawsItsListKeepsItsOffsetAndForgetsBothAtReset) {
  const ui::core::responsive::Metrics metrics;
  EXPECT_EQ(training->height("exercises", 360, 700, metrics), 80) << "the empty list's line";
  EXPECT_FALSE(training->back("exercises"));
  // onScroll stores the offset in the domain, and the next scrollOptions() returns it as the
  // initial one. The options are fetched again for each check, as a redraw would do.
  training->scrollOptions("exercises")->onScroll(120);
  EXPECT_EQ(training->scrollOptions("exercises")->initialOffset, 120);

  training->exercisesRoute().headerOptions().onOther();
  int marks = 0;
  training->overlay(overlayContext("exercises", marks));
  EXPECT_EQ(marks, 1);
  training->reset();
  EXPECT_FALSE(training->exercisesRoute().dialogOpen());
  EXPECT_EQ(training->scrollOptions("exercises")->initialOffset, 0);
}

// Refresh has two separate bars. The week and the exercises refuse it even with nothing unsaved;
// the other routes refuse it while the editor or the plans are dirty, also when the edits belong
// elsewhere, as unsaved plans do on the weights route.
TEST_F(DomainTest, RefreshIsRefusedOnTheWeekAndExercisesAndWhileEditsAreUnsaved) {
  bool editorDirty = false;
  // The domain is given a function, not a value, so a change of the flag in the loop below is seen
  // at the next question.
  training->setEditor(Editor{.dirty = [&] { return editorDirty; }, .discard = [] {}});
  struct Row {
    const char* route;
    bool editorDirty, plansDirty, refresh;
  };
  const Row rows[] = {
      {"week", false, false, false},     {"exercises", false, false, false}, {"plans", false, false, true},
      {"graphs", true, false, false},    {"weights", false, true, false},    {"strength_results", false, false, true},
  };
  for (const auto& row : rows) {
    editorDirty = row.editorDirty;
    training->plans().dirty = row.plansDirty;
    EXPECT_EQ(training->canRefresh(row.route), row.refresh) << row.route;
  }
}

// The plans route has one offset per section, so switching to "ready" starts at 0 and switching
// back finds 120 again. Changing the section must not write the old offset into the new one.
TEST_F(DomainTest, EachPlansSectionKeepsItsOwnScrollOffset) {
  training->scrollOptions("plans")->onScroll(120);
  training->plansRoute().section = "ready";
  auto ready = training->scrollOptions("plans");
  EXPECT_EQ(ready->initialOffset, 0);
  ready->onScroll(40);
  training->plansRoute().section = "current";
  EXPECT_EQ(training->scrollOptions("plans")->initialOffset, 120);
  training->plansRoute().section = "ready";
  EXPECT_EQ(training->scrollOptions("plans")->initialOffset, 40);
  training->scrollOptions("week")->onScroll(300);
  EXPECT_EQ(training->scrollOptions("week")->initialOffset, 300);
  // Null means the route has no scroll options of its own.
  EXPECT_FALSE(training->scrollOptions("strength_results"));
  EXPECT_FALSE(training->scrollOptions("weights"));
}

// Starts from "group". An unknown kind throws, and picking the current one returns false and
// changes nothing: the offset stays at 80 and no redraw is asked for. A real change returns true
// and goes back to the top.
TEST_F(DomainTest, SelectGraphKindChangesOnlyToAnotherKnownKind) {
  training->scrollOptions("graphs")->onScroll(80);
  EXPECT_THROW(training->selectGraphKind("bars", false), Error);
  EXPECT_FALSE(training->selectGraphKind("group", false));
  EXPECT_EQ(training->scrollOptions("graphs")->initialOffset, 80);
  EXPECT_EQ(redraws, 0);
  // The second argument keeps the change quiet: the kind and the offset change, but the redraw is
  // left to the caller. With false, as for "power" below, the domain asks for it itself.
  EXPECT_TRUE(training->selectGraphKind("wave", true));
  EXPECT_EQ(training->graphKind(), "wave");
  EXPECT_EQ(training->scrollOptions("graphs")->initialOffset, 0);
  EXPECT_EQ(redraws, 0);
  EXPECT_TRUE(training->selectGraphKind("power", false));
  EXPECT_EQ(redraws, 1);
}

// Two layers are open, and each back key takes off one: the timer, then the week dialog. The third
// finds nothing and returns false.
TEST_F(DomainTest, TheRestTimerDialogCoversTheWeekDialogAndClosesFirst) {
  openRirDialog();
  training->restTimer().open();
  int marks = 0;
  training->overlay(overlayContext("week", marks));
  // The rest-timer dialog blocks touches itself; the frame is not marked for the week dialog.
  EXPECT_EQ(marks, 0);
  EXPECT_TRUE(root->numChildren() > 0);
  EXPECT_TRUE(training->back("week"));
  EXPECT_FALSE(training->restTimer().isOpen());
  EXPECT_TRUE(training->weekRoute().dialog);
  EXPECT_TRUE(training->back("week"));
  EXPECT_FALSE(training->weekRoute().dialog);
  EXPECT_FALSE(training->back("week"));
}

// The week dialog stays open in its state while another route is shown, but that route's overlay
// neither draws nor marks it.
TEST_F(DomainTest, AWeekDialogAloneIsMarkedModalOnce) {
  openRirDialog();
  int marks = 0;
  training->overlay(overlayContext("week", marks));
  EXPECT_EQ(marks, 1);
  marks = 0;
  training->overlay(overlayContext("plans", marks));
  EXPECT_EQ(marks, 0);
}

// Overlay and back key both go by the route they are given, so a weights dialog left open is out
// of reach from the week.
TEST_F(DomainTest, TheWeightsDialogIsMarkedModalAndTheBackKeyClosesIt) {
  training->weightsRoute().actions().onAdd();
  int marks = 0;
  training->overlay(overlayContext("week", marks));
  EXPECT_EQ(marks, 0) << "another route's dialog is not drawn";
  training->overlay(overlayContext("weights", marks));
  EXPECT_EQ(marks, 1);
  EXPECT_FALSE(training->back("week"));
  EXPECT_TRUE(training->back("weights"));
  EXPECT_FALSE(training->weightsRoute().dialog);
  EXPECT_FALSE(training->back("weights"));
}

// With nothing unsaved the leave runs at once and returns true. With unsaved plans it returns
// false and asks; a second request during the question returns false without asking again, so one
// question stands for both.
TEST_F(DomainTest, LeavingWithUnsavedPlansAsksAndTheBackKeyDismisses) {
  int proceeded = 0;
  EXPECT_TRUE(training->requestLeave({.kind = "route"}, [&] { ++proceeded; }));
  EXPECT_EQ(proceeded, 1);
  training->plans().dirty = true;
  EXPECT_FALSE(training->requestLeave({.kind = "route"}, [&] { ++proceeded; }));
  EXPECT_FALSE(training->requestLeave({.kind = "logout"}, [&] { ++proceeded; }));
  EXPECT_EQ(leaveAsked.size(), 1u);
  EXPECT_TRUE(training->dismissLeave());
  EXPECT_EQ(leaveDismissed, 1);
  // A yes that comes after the dismissal is too late: the leave must not run, and the plans stay
  // unsaved.
  leaveAsked[0](true);
  EXPECT_EQ(proceeded, 1);
  EXPECT_TRUE(training->plans().dirty);
}

// An unknown name throws before the guard is asked. A known one waits for the answer while plans
// are dirty, and "no" leaves the section as it was; once the plans are clean it changes directly.
TEST_F(DomainTest, ASectionChangeGoesThroughTheLeaveGuard) {
  EXPECT_THROW(training->selectSection("drafts"), Error);
  training->plans().dirty = true;
  training->selectSection("mine");
  EXPECT_EQ(training->plansRoute().section, "current");
  ASSERT_EQ(leaveAsked.size(), 1u);
  leaveAsked[0](false);
  EXPECT_EQ(training->plansRoute().section, "current");
  training->plans().dirty = false;
  training->selectSection("mine");
  EXPECT_EQ(training->plansRoute().section, "mine");
}

// Moves each piece of state away from its starting value first, so the checks after reset() cannot
// pass merely because nothing was ever set.
TEST_F(DomainTest, ResetDismissesStopsAndForgetsButKeepsTheWeekView) {
  training->plans().dirty = true;
  training->requestLeave({.kind = "route"}, [] {});
  training->restTimer().start(2);
  openRirDialog();
  training->plansRoute().section = "smart";
  training->scrollOptions("plans")->onScroll(90);
  training->weightsRoute().actions().onAdd();
  training->resultsMode = strength_results::Mode::weight;
  training->selectGraphKind("muscle", true);
  training->scrollOptions("graphs")->onScroll(50);
  training->scrollOptions("week")->onScroll(70);
  training->weekRoute().view.advanced = true;
  training->openRestTimerTarget();

  training->reset();
  // The open question is dismissed through the function the fixture returned, not just forgotten,
  // so its dialog would go away as well.
  EXPECT_EQ(leaveDismissed, 1);
  EXPECT_FALSE(training->leaveGuard().pending());
  EXPECT_FALSE(training->restTimer().snapshot().active);
  EXPECT_FALSE(training->weekRoute().dialog);
  EXPECT_EQ(training->plansRoute().section, "current");
  EXPECT_EQ(training->scrollOptions("plans")->initialOffset, 0);
  EXPECT_FALSE(training->weightsRoute().dialog);
  EXPECT_EQ(training->resultsMode, strength_results::Mode::yours);
  EXPECT_EQ(training->graphKind(), "group");
  EXPECT_EQ(training->scrollOptions("graphs")->initialOffset, 0);
  EXPECT_EQ(training->scrollOptions("week")->initialOffset, 0);
  // These two outlive the reset: the week's view setting, and the launch request made just before
  // it.
  EXPECT_TRUE(training->weekRoute().view.advanced);
  EXPECT_TRUE(training->weekRoute().timerLaunch);
}

// Opening the target sets the week's launch and asks for one redraw. After destroy() the call is
// still allowed but must no longer reach the attached callback, so the count stays at 1.
TEST_F(DomainTest, TheRestTimerTargetAsksForARedrawUntilDestroyed) {
  training->openRestTimerTarget();
  EXPECT_TRUE(training->weekRoute().timerLaunch);
  EXPECT_EQ(redraws, 1);
  training->destroy();
  training->openRestTimerTarget();
  EXPECT_EQ(redraws, 1);
}

}  // namespace
}  // namespace zem::domains::training::domain
