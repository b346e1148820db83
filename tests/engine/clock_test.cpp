/*
 * Drives timers, frame events and transitions by moving a headless clock by hand, so that exact
 * times can be checked without waiting. Nothing fires when it is set up; callbacks run inside
 * advance, which passes through each due time on its way to the new time. The fixture's list of
 * fired names records the order across callbacks. One test uses the timer queue alone with a fixed
 * clock, and the last checks the easing curves by themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/headless_runtime.hpp"

namespace {

struct ClockFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  engine::Runtime& rt = headless.runtime();
  std::vector<std::string> fired;
};

TEST_F(ClockFixture, TimersFireInTimeOrderThenInTheOrderSet) {
  rt.performWithDelay(30, [&] { fired.push_back("c30"); });
  rt.performWithDelay(10, [&] { fired.push_back("a10"); });
  rt.performWithDelay(10, [&] { fired.push_back("b10"); });
  rt.performWithDelay(0, [&] { fired.push_back("zero"); });
  // One millisecond short of the last timer, so 30 must still be waiting; the next step of 1 ms
  // lands exactly on its due time, which counts as due.
  headless.advance(29);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero", "a10", "b10"}));
  headless.advance(1);
  EXPECT_EQ(fired.back(), "c30");
}

TEST_F(ClockFixture, TimerSeesItsOwnDueTime) {
  double seen = -1;
  // Inside the callback the clock stands at the timer's due time, 250, although a single step
  // takes it to 1000.
  rt.performWithDelay(250, [&] { seen = rt.now(); });
  headless.advance(1000);
  EXPECT_DOUBLE_EQ(seen, 250);
  EXPECT_DOUBLE_EQ(rt.now(), 1000);
}

TEST_F(ClockFixture, CancellingIsHarmlessForAnyHandle) {
  auto handle = rt.performWithDelay(10, [&] { fired.push_back("one"); });
  // Cancelling twice, with a handle that was never given out, with 0, or after the timer has fired
  // must all do nothing.
  rt.cancelTimer(handle);
  rt.cancelTimer(handle);
  rt.cancelTimer(987654);
  rt.cancelTimer(0);
  headless.advance(100);
  EXPECT_TRUE(fired.empty());
  auto done = rt.performWithDelay(1, [&] { fired.push_back("done"); });
  headless.advance(5);
  rt.cancelTimer(done);
  EXPECT_EQ(fired, (std::vector<std::string>{"done"}));
}

TEST_F(ClockFixture, RepeatingTimerRunsItsIterationsOrUntilCancelled) {
  int three = 0, forever = 0;
  rt.performWithDelay(200, [&] { ++three; }, 3);
  // A count of 0 means no limit, while 3 above means three runs in total. 2000 ms hold 2000 / 200
  // = 10 runs, the one due exactly at 2000 included.
  auto endless = rt.performWithDelay(200, [&] { ++forever; }, 0);
  headless.advance(2000);
  EXPECT_EQ(three, 3);
  EXPECT_EQ(forever, 10);
  rt.cancelTimer(endless);
  headless.advance(1000);
  EXPECT_EQ(forever, 10);
}

TEST_F(ClockFixture, TimerCancelledByAnEarlierOneInTheSameStepDoesNotFire) {
  engine::TimerHandle second = 0;
  // The handle is captured by reference because the second timer is set only afterwards. Both are
  // due at 10 and run in the order set, so the cancel comes when the second is already due but has
  // not run.
  rt.performWithDelay(10, [&] { rt.cancelTimer(second); });
  second = rt.performWithDelay(10, [&] { fired.push_back("second"); });
  headless.advance(20);
  EXPECT_TRUE(fired.empty());
}

TEST(TimerQueue, ADelayThatIsNotANumberCountsAsNone) {
  engine::Timers timers;
  // With the clock fixed at 100, a NaN delay is due at 100 and the 5 ms timer at 105. The
  // repeating one is due at 100 again after its first run, so both of its runs come before "five".
  timers.clock = [] { return 100.0; };
  std::vector<std::string> fired;
  timers.performWithDelay(5, [&] { fired.push_back("five"); });
  timers.performWithDelay(std::nan(""), [&] { fired.push_back("nan"); });
  timers.performWithDelay(std::nan(""), [&] { fired.push_back("nan repeating"); }, 2);
  EXPECT_DOUBLE_EQ(timers.nextDue(), 100);
  timers.runDue(110);
  EXPECT_EQ(fired, (std::vector<std::string>{"nan", "nan repeating", "nan repeating", "five"}));
  EXPECT_EQ(timers.count(), 0u);
}

TEST_F(ClockFixture, FramesRunSixtyTimesASecond) {
  int frames = 0;
  // The count is never below zero, so the listener answers false while still counting the frame.
  rt.addEventListener("enterFrame", [&](const engine::Event&) { return ++frames < 0; });
  headless.advance(1000);
  EXPECT_EQ(frames, 60);
}

TEST_F(ClockFixture, TransitionEndsExactlyOnTargetAndCompletesOnce) {
  auto r = engine::Rect::create(&rt.stage().root(), 0, 0, 10, 10);
  int completions = 0;
  engine::TransitionParams params;
  params.x = 100;
  params.alpha = 0.25;
  params.time = 300;
  params.easing = engine::Easing::outQuad;
  params.onComplete = [&] { ++completions; };
  rt.transitionTo(r, params);
  headless.advance(150);
  // At 150 of 300 ms outQuad gives 1 - 0.5 * 0.5 = 0.75, so x is near 75; the bounds leave room
  // for where the last frame fell.
  EXPECT_GT(r->x, 50);  // ease-out is past half way at half time
  EXPECT_LT(r->x, 100);
  headless.advance(400);
  EXPECT_DOUBLE_EQ(r->x, 100);
  EXPECT_DOUBLE_EQ(r->alpha, 0.25);
  EXPECT_EQ(completions, 1);
}

TEST_F(ClockFixture, TransitionWaitsForItsDelayAndStartsFromTheValueThen) {
  auto r = engine::Rect::create(&rt.stage().root(), 0, 0, 10, 10);
  engine::TransitionParams params;
  params.y = 100;
  params.time = 100;
  params.delay = 100;
  rt.transitionTo(r, params);
  headless.advance(50);
  r->y = 50;
  headless.advance(100);  // 50 ms into the move from 50
  // The move covers 50 units in 100 ms, about 8.3 per frame, so a tolerance of 9 allows for one
  // frame of difference. Had the start value been taken when the transition was set, y would be
  // near 50 instead.
  EXPECT_NEAR(r->y, 75, 9);
}

TEST_F(ClockFixture, CancelledTransitionsStopWhereTheyAre) {
  auto r = engine::Rect::create(&rt.stage().root(), 0, 0, 10, 10);
  bool completed = false;
  engine::TransitionParams params;
  params.rotation = 360;
  params.xScale = 2;
  params.time = 1000;
  params.onComplete = [&] { completed = true; };
  rt.transitionTo(r, params);
  headless.advance(500);
  rt.cancelTransitions(r.get());
  // The rotation is part of the way to 360 here; it must neither jump to its target nor go back,
  // and a cancelled transition does not complete.
  double stopped = r->rotation;
  headless.advance(1000);
  EXPECT_DOUBLE_EQ(r->rotation, stopped);
  EXPECT_FALSE(completed);
}

TEST_F(ClockFixture, TransitionOfAnObjectThatIsGoneEndsSilently) {
  bool completed = false;
  {
    // Without a parent, the local pointer is what keeps the rectangle alive. It goes at the end of
    // this block, so the transition must not own its target, and must drop out of the list without
    // calling onComplete.
    auto r = engine::Rect::create(nullptr, 0, 0, 10, 10);
    engine::TransitionParams params;
    params.x = 10;
    params.onComplete = [&] { completed = true; };
    rt.transitionTo(r, params);
  }
  headless.advance(1000);
  EXPECT_FALSE(completed);
  EXPECT_EQ(rt.transitions().count(), 0u);
}

// One way to cancel the second transition. Each row is handed the runtime, the object and the
// handle, and uses what it needs.
struct CancelFromCompletion {
  const char* name;
  std::function<void(engine::Runtime&, engine::DisplayObject*, engine::TransitionHandle)> cancel;
};

void PrintTo(const CancelFromCompletion& c, std::ostream* os) { *os << c.name; }

class TransitionCancelledByAnEarlierCompletion : public ClockFixture,
                                                 public ::testing::WithParamInterface<CancelFromCompletion> {};

// Teardown in one completion cancels what it owns; a transition that ended in the same frame
// must not call back into what was torn down.
TEST_P(TransitionCancelledByAnEarlierCompletion, DoesNotCompleteInTheSameFrame) {
  auto first = engine::Rect::create(&rt.stage().root(), 0, 0, 10, 10);
  auto second = engine::Rect::create(&rt.stage().root(), 0, 0, 10, 10);
  // Filled in after the first transition has started; the completion reads it by reference, and
  // runs only once the clock is advanced.
  engine::TransitionHandle secondHandle = 0;
  engine::TransitionParams params;
  params.x = 100;
  params.time = 200;
  params.onComplete = [&] {
    fired.push_back("first");
    GetParam().cancel(rt, second.get(), secondHandle);
  };
  rt.transitionTo(first, params);
  // The same parameters serve both transitions, so they end in the same frame. The first one keeps
  // its own onComplete, as the expected "first" shows.
  params.onComplete = [&] { fired.push_back("second"); };
  secondHandle = rt.transitionTo(second, params);
  headless.advance(500);
  EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TransitionCancelledByAnEarlierCompletion,
    ::testing::Values(
        CancelFromCompletion{"object", [](engine::Runtime& rt, engine::DisplayObject* o, engine::TransitionHandle) {
                               rt.cancelTransitions(o);
                             }},
        CancelFromCompletion{"handle", [](engine::Runtime& rt, engine::DisplayObject*, engine::TransitionHandle h) {
                               rt.transitions().cancel(h);
                             }},
        CancelFromCompletion{"all", [](engine::Runtime& rt, engine::DisplayObject*, engine::TransitionHandle) {
                               rt.transitions().clear();
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Easing, CurvesMeetTheirEnds) {
  for (auto easing : {engine::Easing::linear, engine::Easing::outQuad, engine::Easing::inOutQuad}) {
    EXPECT_DOUBLE_EQ(engine::ease(easing, 0), 0);
    EXPECT_DOUBLE_EQ(engine::ease(easing, 1), 1);
  }
  EXPECT_DOUBLE_EQ(engine::ease(engine::Easing::inOutQuad, 0.5), 0.5);
  // 1 - (1 - 0.5) * (1 - 0.5) = 0.75.
  EXPECT_DOUBLE_EQ(engine::ease(engine::Easing::outQuad, 0.5), 0.75);
}

}  // namespace
