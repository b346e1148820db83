/*
 * Drives a vertical scroller with simulated touches, wheel steps and time, and checks where its
 * content comes to rest and what it reports. The content's y is measured from the viewport's
 * centre: it lies at topRest for offset 0 and falls as the offset grows, down to bottomRest.
 * Drags, flings, wheel steps and direct calls move that same position and differ in whether they
 * may pass the rests, animate or report on the way. Touches and wheel steps also take a lease on
 * the shared polling coordinator, which keeps polls waiting until the movement is over.
 */
#include "src/ui/core/scroll_container.hpp"

#include <QImage>
#include <QString>
#include <filesystem>

#include "src/core/polling_coordinator.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace scroll_container = zem::ui::core::scroll_container;
namespace polling = zem::core::polling_coordinator;
using scroll_container::ScrollContainer;

constexpr double centreY = 390;  // the viewport spans y 90..690 on the stage

struct ScrollContainerTest : zem::ui::testing::UiFixture {
  ScrollContainerTest() {
    // The coordinator is shared by the whole process, so it is reset before and after each test; a
    // lease left by one test would otherwise block the next.
    polling::instance().resetInteractions();
    // A small picture for the pull indicator, written where the name "pull.png" is looked up.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::white);
    std::string path = headless.root() + "/resources/pull.png";
    image.save(QString::fromStdString(path), "PNG");
  }
  ~ScrollContainerTest() override { polling::instance().resetInteractions(); }

  std::shared_ptr<ScrollContainer> make(scroll_container::Options options) {
    // The size is fixed here and overrides what the caller passes, since the expected numbers rest
    // on a viewport 600 high.
    options.width = 360;
    options.height = 600;
    // An onScroll given by the test is kept; without one the offsets go into reported.
    if (!options.onScroll) options.onScroll = [this](double offset, ScrollContainer&) { reported.push_back(offset); };
    auto scroller = scroll_container::create(options);
    stage.insert(scroller->view);
    scroller->view->x = 180;
    scroller->view->y = centreY;
    return scroller;
  }
  scroll_container::PullToRefresh pull(bool withImage = true) {
    scroll_container::PullToRefresh options;
    if (withImage) options.image = "pull.png";
    options.onRefresh = [this](ScrollContainer&) { ++refreshes; };
    return options;
  }
  // One finger, id 1, on the horizontal middle of the stage.
  void touch(const std::string& phase, double y) { rt.touch(phase, 1, 180, y); }
  // A drag in even steps, one every 16 ms, without lifting the finger.
  void dragBy(double fromY, double distance, int steps = 5, double stepMs = 16) {
    touch("began", fromY);
    for (int i = 1; i <= steps; ++i) {
      // Time moves before each step so that the scroller can work out a velocity. dragBy(600,
      // -150, 3) moves to 550, 500 and 450.
      headless.advance(stepMs);
      touch("moved", fromY + distance * i / steps);
    }
  }
  std::vector<double> reported;
  int refreshes = 0;
};

TEST_F(ScrollContainerTest, RestPositionsAndInitialOffsets) {
  struct Case {
    double contentHeight;
    bool alignTop;
    double initialOffset;
    double top, bottom, contentY, offset;
  } cases[] = {
      {1000, false, 0, 200, -200, 200, 0},
      {1000, false, 150, 200, -200, 50, 150},
      {1000, false, 1000, 200, -200, -200, 400},
      {1000, false, -30, 200, -200, 200, 0},
      {300, false, 50, 0, 0, 0, 0},       // centred, nothing to scroll
      {300, true, 0, -150, -150, -150, 0},  // top-aligned
  };
  // topRest is half of the content height minus the viewport height, (1000 - 600) / 2 = 200, and
  // bottomRest is its negative. The offset is clamped to 0..400 and the content lies at 200 -
  // offset, so 150 gives 50. Content of 300 has both rests at 0 or, aligned to the top, at (300 -
  // 600) / 2 = -150.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.contentHeight << " from " << c.initialOffset);
    auto scroller = make({.contentHeight = c.contentHeight, .alignTop = c.alignTop, .initialOffset = c.initialOffset});
    EXPECT_DOUBLE_EQ(scroller->topRest, c.top);
    EXPECT_DOUBLE_EQ(scroller->bottomRest, c.bottom);
    EXPECT_DOUBLE_EQ(scroller->content->y, c.contentY);
    EXPECT_DOUBLE_EQ(scroller->getOffset(), c.offset);
    scroller->destroy();
  }
}

TEST_F(ScrollContainerTest, DragFollowsTheFingerAndReportsEveryMove) {
  auto scroller = make({.contentHeight = 1000});
  dragBy(600, -150, 3);
  EXPECT_DOUBLE_EQ(scroller->content->y, 50);
  EXPECT_EQ(reported, (std::vector<double>{50, 100, 150}));
}

TEST_F(ScrollContainerTest, ShortContentIsRubberBandedAndSpringsBack) {
  auto scroller = make({.contentHeight = 300});
  dragBy(300, 100);
  // Past a rest the content follows at 0.28 of the finger's way: 100 units give 28.
  EXPECT_NEAR(scroller->content->y, 28, 1e-9);
  touch("ended", 400);
  headless.advance(200);
  // The spring back is still under way after 200 ms and has landed by 240.
  EXPECT_GT(scroller->content->y, 0);
  headless.advance(40);
  EXPECT_DOUBLE_EQ(scroller->content->y, 0);
  EXPECT_DOUBLE_EQ(reported.back(), 0);
}

TEST_F(ScrollContainerTest, PullFromTheTopShowsTheIndicatorAndRefreshesOnce) {
  auto scroller = make({.contentHeight = 1000, .pullToRefresh = pull()});
  ASSERT_TRUE(scroller->indicator);
  EXPECT_DOUBLE_EQ(scroller->indicator->alpha, 0);
  // The viewport's top edge is at -300 from its centre, so the hidden indicator waits 30 above it.
  EXPECT_DOUBLE_EQ(scroller->indicator->y, -300 - 30);

  dragBy(200, 100);
  EXPECT_NEAR(scroller->content->y, 200 + 28, 1e-9);
  EXPECT_DOUBLE_EQ(scroller->indicator->alpha, 1);
  EXPECT_DOUBLE_EQ(scroller->indicator->rotation, 180);
  // The indicator comes down with the damped 28 units of the content, not with the 100 of the
  // finger.
  EXPECT_DOUBLE_EQ(scroller->indicator->y, -300 + 28);

  touch("ended", 300);
  // The refresh starts on release, before the content is back; the return takes at most 130 ms and
  // must not start a second one.
  EXPECT_EQ(refreshes, 1);
  EXPECT_DOUBLE_EQ(scroller->indicator->alpha, 0);
  headless.advance(130);
  EXPECT_DOUBLE_EQ(scroller->content->y, 200);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ScrollContainerTest, PullsThatMustNotRefresh) {
  struct Case {
    const char* name;
    double initialOffset;
    double distance;
    const char* lastPhase;
  } cases[] = {
      {"short of the threshold", 0, 75, "ended"},
      {"cancelled", 0, 120, "cancelled"},
      {"began below the top", 40, 300, "ended"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto scroller = make({.contentHeight = 1000, .initialOffset = c.initialOffset, .pullToRefresh = pull()});
    dragBy(200, c.distance);
    // Makes sure that the content really was pulled past its rest, so that the missing refresh
    // means something.
    EXPECT_GT(scroller->content->y, scroller->topRest);
    if (c.initialOffset > 0) {
      EXPECT_DOUBLE_EQ(scroller->indicator->alpha, 0);
    }
    touch(c.lastPhase, 200 + c.distance);
    headless.advance(240);
    EXPECT_EQ(refreshes, 0);
    EXPECT_DOUBLE_EQ(scroller->content->y, scroller->topRest);
    scroller->destroy();
  }
}

TEST_F(ScrollContainerTest, PullToRefreshWorksWithoutAnIndicatorImage) {
  auto scroller = make({.contentHeight = 300, .pullToRefresh = pull(false)});
  EXPECT_FALSE(scroller->indicator);
  dragBy(300, 80);  // short content: only its own 300 units take touches
  touch("ended", 380);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ScrollContainerTest, FlingTravelsByTheSmoothedVelocity) {
  // 4000 of content: 3400 units of range, starting in the middle.
  auto scroller = make({.contentHeight = 4000, .initialOffset = 1700});

  // 25 moves of 32 units every 16 ms: the smoothed velocity nears 2 units per ms.
  dragBy(680, -800, 25);
  double released = scroller->content->y;
  // Each move blends 0.28 of the new velocity into 0.72 of the old one. From 0 towards 32 / 16 = 2
  // units per ms, 25 moves leave a share of 0.72 to the power of 25 missing, about 0.0003. The
  // sign is negative because the content moves up.
  double velocity = -2 * (1 - std::pow(0.72, 25));
  // The finger lifts at -100 although its last move was to -120; the fling still starts from where
  // that move left the content.
  touch("ended", -100);
  headless.advance(500);
  // The way is the velocity times 260 ms, about 520 units, and it is covered between 500 and 540
  // ms after the release.
  EXPECT_GT(scroller->content->y, released + velocity * 260);  // still moving
  headless.advance(40);
  EXPECT_NEAR(scroller->content->y, released + velocity * 260, 1e-6);
  EXPECT_NEAR(released - scroller->content->y, 520, 0.5);
  EXPECT_NEAR(reported.back(), scroller->getOffset(), 1e-9);

  // A slow release goes only a little way, in little more than 180 ms.
  dragBy(400, -40, 4, 100);
  released = scroller->content->y;
  touch("ended", 360);
  headless.advance(200);
  // Moves of 10 units every 100 ms are 0.1 units per ms; after four of them the smoothed value is
  // about 0.073, which times 260 makes about 19 units.
  EXPECT_LT(released - scroller->content->y, 25);
  double settled = scroller->content->y;
  headless.advance(200);
  EXPECT_DOUBLE_EQ(scroller->content->y, settled);
}

TEST_F(ScrollContainerTest, FlingStopsAtTheEnds) {
  auto scroller = make({.contentHeight = 1000, .initialOffset = 350});
  // The drag ends at offset 390 with a smoothed velocity of about 0.6 units per ms. That would
  // carry it some 156 units further, far past the last offset of 400, where it has to stop.
  dragBy(600, -40, 2);  // 20 units every 16 ms
  touch("ended", 560);
  headless.advance(600);
  EXPECT_DOUBLE_EQ(scroller->content->y, scroller->bottomRest);
  EXPECT_DOUBLE_EQ(scroller->getOffset(), 400);
}

TEST_F(ScrollContainerTest, DragHoldsTheInteractionLeaseUntilReleaseOrDestroy) {
  auto& coordinator = polling::instance();
  auto scroller = make({.contentHeight = 1000});
  dragBy(500, -50);
  headless.advance(300);
  // A finger that rests without moving still holds the lease, however long it stays.
  EXPECT_TRUE(coordinator.isBlocked());
  scroller->destroy();
  // Destroying the scroller in mid-drag has to give up both the touch focus and the lease, since
  // the end of the touch will no longer reach it.
  EXPECT_FALSE(rt.stage().focusFor(1));
  headless.advance(200);
  EXPECT_FALSE(coordinator.isBlocked());
  // The rest of the interrupted touch reaches nothing.
  touch("ended", 450);
  EXPECT_FALSE(coordinator.isBlocked());
}

TEST_F(ScrollContainerTest, SetOffsetJumpsOrAnimatesWithinTheRange) {
  auto scroller = make({.contentHeight = 1000});
  // Clamped to the largest offset, 1000 - 600 = 400, and reported at once because it does not
  // animate.
  scroller->setOffset(900, false);
  EXPECT_DOUBLE_EQ(scroller->getOffset(), 400);
  EXPECT_EQ(reported, (std::vector<double>{400}));

  scroller->setOffset(100);
  headless.advance(100);
  EXPECT_EQ(reported.size(), 1u);  // an animation reports only its end
  headless.advance(200);
  EXPECT_DOUBLE_EQ(scroller->getOffset(), 100);
  EXPECT_EQ(reported.back(), 100);

  // scrollTo() takes a position of the content, not an offset: y 150 is offset 200 - 150 = 50. It
  // reports nothing itself; syncOffset() does that afterwards and returns the offset.
  scroller->scrollTo(150, false);
  EXPECT_DOUBLE_EQ(scroller->content->y, 150);
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_DOUBLE_EQ(scroller->syncOffset(), 50);
  EXPECT_EQ(reported.back(), 50);
}

TEST_F(ScrollContainerTest, WheelMovesTheContentAsADragOfItsLengthWithinTheRests) {
  struct Case {
    const char* what;
    double initialOffset;
    std::vector<double> steps;  // content units, positive moves the content down
    double offset;
  } cases[] = {
      {"two steps down the page", 0, {-120, -120}, 240},
      {"a touchpad's small deltas add up", 100, {-3, -4.5, 2}, 105.5},
      {"stops at the bottom rest, no rubber band", 350, {-120}, 400},
      {"stops at the top rest and never pulls to refresh", 30, {120, 120}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reported.clear();
    refreshes = 0;
    auto scroller = make({.contentHeight = 1000, .initialOffset = c.initialOffset, .pullToRefresh = pull()});
    // Each step is taken and reported, even the second upward one of the last row, which finds the
    // content already at its top rest.
    for (double step : c.steps) EXPECT_TRUE(rt.wheel(180, centreY, step));
    EXPECT_DOUBLE_EQ(scroller->getOffset(), c.offset);
    ASSERT_EQ(reported.size(), c.steps.size());
    EXPECT_DOUBLE_EQ(reported.back(), c.offset);
    EXPECT_DOUBLE_EQ(scroller->indicator->alpha, 0);
    headless.advance(500);
    EXPECT_DOUBLE_EQ(scroller->getOffset(), c.offset);  // no spring or fling follows
    EXPECT_EQ(refreshes, 0);
    scroller->destroy();
  }
}

TEST_F(ScrollContainerTest, WheelReachesTheInnermostScrollerUnderThePointerOnly) {
  auto outer = make({.contentHeight = 2000});
  scroll_container::Options innerOptions{.width = 300, .height = 200, .contentHeight = 600};
  auto inner = scroll_container::create(innerOptions);
  outer->content->insert(inner->view);
  // The outer content rests at 700, so the inner view's centre lies at 390 + 700 - 880 = 210.
  inner->view->y = -880;  // on the stage: y 110..310
  auto row = engine::Rect::create(inner->content.get(), 0, 0, 300, 40);
  row->addEventListener("touch", [](const engine::Event&) { return true; });

  rt.wheel(180, 210, -50);  // over the inner list, on a row of it
  EXPECT_DOUBLE_EQ(inner->getOffset(), 50);
  EXPECT_DOUBLE_EQ(outer->getOffset(), 0);
  rt.wheel(180, centreY + 200, -70);  // below the inner list
  EXPECT_DOUBLE_EQ(outer->getOffset(), 70);
  EXPECT_DOUBLE_EQ(inner->getOffset(), 50);

  // A list with nothing to scroll leaves the wheel to the page around it.
  scroll_container::Options shortOptions{.width = 300, .height = 200, .contentHeight = 100};
  auto fits = scroll_container::create(shortOptions);
  outer->content->insert(fits->view);
  fits->view->y = -500;
  double before = outer->getOffset();
  // Asks for the list's place on the stage instead of writing it down, as the page has scrolled by
  // now: 390 + 630 - 500 = 520.
  rt.wheel(180, fits->view->localToContent({0, 0}).y, -30);
  EXPECT_DOUBLE_EQ(outer->getOffset(), before + 30);

  // Something drawn over the page (a dialog's backdrop) keeps it still.
  auto backdrop = engine::Rect::create(&stage, 180, 390, 360, 780);
  backdrop->addEventListener("touch", [](const engine::Event&) { return true; });
  before = outer->getOffset();
  // The wheel reports that nobody took it, because the topmost object under the pointer lies
  // outside any scroller.
  EXPECT_FALSE(rt.wheel(180, centreY + 200, -70));
  EXPECT_DOUBLE_EQ(outer->getOffset(), before);
}

TEST_F(ScrollContainerTest, WheelHoldsTheLeaseUntilItStandsStill) {
  auto& coordinator = polling::instance();
  auto scroller = make({.contentHeight = 2000});
  int polls = 0;
  rt.wheel(180, centreY, -40);
  // False means that the poll was put off; it runs later, once the coordinator is free again.
  EXPECT_FALSE(coordinator.defer("poll", [&] { ++polls; }));
  for (int step = 1; step < 4; ++step) {
    // The gap of 150 ms is shorter than the hold of 180, so each step renews the lease before it
    // runs out.
    headless.advance(150);  // a slow turn: each step within the hold of the one before
    rt.wheel(180, centreY, -40);
  }
  // Let go 180 ms after the last step; the coordinator's quiet period follows that.
  headless.advance(180 + polling::quietPeriodMs - 10);
  EXPECT_EQ(polls, 0);
  headless.advance(20);
  EXPECT_EQ(polls, 1);

  rt.wheel(180, centreY, -40);
  scroller->destroy();
  // Destroying the scroller ends the hold at once: the quiet period alone is waited for, without
  // the 180 ms before it.
  headless.advance(polling::quietPeriodMs + 10);
  EXPECT_FALSE(coordinator.isBlocked());
}

TEST_F(ScrollContainerTest, WheelWaitsWhileAFingerHoldsTheContent) {
  auto scroller = make({.contentHeight = 1000});
  dragBy(500, -50);
  // The wheel is taken, so it does not go on to anything else, but the content stays under the
  // finger.
  EXPECT_TRUE(rt.wheel(180, 450, -120));
  EXPECT_DOUBLE_EQ(scroller->getOffset(), 50);
  touch("ended", 450);
}

TEST_F(ScrollContainerTest, ForwardedTouchesScrollWhileTheControlKeepsTheFocus) {
  auto scroller = make({.contentHeight = 1000});
  auto control = engine::Rect::create(scroller->content.get(), 0, -100, 100, 40);
  control->addEventListener("touch", [&](const engine::Event& event) {
    // The control takes the focus for itself, so later moves go to it and not to the scroller;
    // forwarding is what makes the content follow.
    if (event.phase == "began") rt.stage().setFocus(control, event.id);
    EXPECT_TRUE(scroll_container::forwardTouch(*control, event));
    return true;
  });
  dragBy(centreY + 100, -60, 3);
  EXPECT_EQ(rt.stage().focusFor(1), control);
  EXPECT_DOUBLE_EQ(scroller->getOffset(), 60);
  touch("ended", centreY + 40);

  auto outside = engine::Rect::create(&stage, 0, 0, 10, 10);
  // An object that lies in no scroller has nowhere to forward to, which the result tells the
  // caller.
  EXPECT_FALSE(scroll_container::forwardTouch(*outside, {}));
}

TEST_F(ScrollContainerTest, AnchorKeepsAControlStillWhenContentGrowsAboveIt) {
  auto first = make({.contentHeight = 1000, .initialOffset = 100});
  auto row = engine::Group::create(first->content.get());
  row->y = 100;
  auto anchor = scroll_container::captureAnchor(*row, "smart:7");
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->key, "smart:7");
  // The content lies at 200 - 100 = 100 from the viewport's centre and the row 100 below that, so
  // the row is at 390 + 200 = 590 on the stage.
  EXPECT_DOUBLE_EQ(*anchor->screenY, centreY + 200 - 100 + 100);
  first->destroy();
  reported.clear();

  // The next drawing has 50 more units above the row; the caller handed back the old offset.
  auto second = make({.contentHeight = 1050, .initialOffset = 100});
  auto moved = engine::Group::create(second->content.get());
  moved->y = 125;  // 50 lower from the content top, whose centre moved down 25
  EXPECT_TRUE(scroll_container::restoreAnchor(*moved, anchor));
  // At offset 100 the row would be at 390 + 125 + 125 = 640, which is 50 too low. Scrolling 50
  // further brings it back to 590.
  EXPECT_DOUBLE_EQ(second->getOffset(), 150);
  EXPECT_EQ(reported, (std::vector<double>{150}));
  EXPECT_DOUBLE_EQ(moved->localToContent({0, 0}).y, *anchor->screenY);

  EXPECT_FALSE(scroll_container::restoreAnchor(*moved, std::nullopt));
  // An anchor without a position is accepted but moves nothing.
  EXPECT_TRUE(scroll_container::restoreAnchor(*moved, scroll_container::ScrollAnchor{"no-y", std::nullopt}));
  EXPECT_DOUBLE_EQ(second->getOffset(), 150);
  auto loose = engine::Group::create(&stage);
  EXPECT_FALSE(scroll_container::captureAnchor(*loose, "x"));
  second->destroy();
  // The row is still held by the test, but its scroller is gone, so there is nothing to anchor to.
  EXPECT_FALSE(scroll_container::captureAnchor(*moved, "gone"));
}

}  // namespace
