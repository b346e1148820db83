/*
 * Sends touches through the headless runtime and checks which listeners hear them and in what
 * order. Each test builds a few objects on the stage, calls rt.touch with a phase, a touch id and
 * a position, and compares the log or a counter. A listener that returns true consumes the touch;
 * false lets it go on to what lies beneath or to the parent group. The runtime remembers a touch
 * by its id between calls, so a test ends or cancels one before it begins another under the same
 * id.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"

namespace {

using engine::Event;
using engine::Group;
using engine::Rect;

struct TouchFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  engine::Runtime& rt = headless.runtime();
  Group& stage = rt.stage().root();
  std::vector<std::string> log;

  // x and y are the centre of the rectangle. The listener logs "name:phase" and returns consume,
  // which decides whether objects further down hear the touch too.
  std::shared_ptr<Rect> rect(Group* parent, const std::string& name, double x, double y, double w, double h,
                             bool consume) {
    auto r = Rect::create(parent, x, y, w, h);
    r->name = name;
    r->addEventListener("touch", [this, name, consume](const Event& e) {
      log.push_back(name + ":" + e.phase);
      return consume;
    });
    return r;
  }
};

// Later children lie on top, so the order of the log is the reverse of the order of creation. The
// three large squares span 50..150 and hold the point; "elsewhere" spans 295..305 and does not.
TEST_F(TouchFixture, TopmostFirstThenFallsThroughUntilConsumed) {
  rect(&stage, "bottom", 100, 100, 100, 100, true);
  rect(&stage, "middle", 100, 100, 100, 100, false);
  rect(&stage, "top", 100, 100, 100, 100, false);
  rect(&stage, "elsewhere", 300, 300, 10, 10, true);
  rt.touch("began", 1, 110, 110);
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "middle:began", "bottom:began"}));
}

// The child sits at the origin of a group moved to x = 50, so the touch at (55, 5) is (5, 5) for
// the child, inside its -10..10.
TEST_F(TouchFixture, GroupHearsAfterItsChildrenAndClipsThroughContainers) {
  auto group = Group::create(&stage);
  group->x = 50;
  group->addEventListener("touch", [this](const Event& e) {
    log.push_back("group:" + e.phase);
    return true;
  });
  rect(group.get(), "child", 0, 0, 20, 20, false);
  auto clip = engine::Container::create(&stage, 40, 40);
  clip->x = 200;
  clip->y = 200;
  rect(clip.get(), "clipped", 30, 0, 40, 10, true);  // spans x 10..50 inside a box of -20..20

  rt.touch("began", 1, 55, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group:began"}));
  rt.touch("cancelled", 1, 55, 5);
  log.clear();
  // On the stage the box spans 180..220 and the child 210..250, so x = 240 hits only the part that
  // is clipped away.
  rt.touch("began", 1, 240, 200);  // outside the container's box, inside the child's
  EXPECT_TRUE(log.empty());
}

// An alpha of 0.01 still counts as visible. "off" is on top and would consume the touch, so the
// log shows that hitTestEnabled = false takes it out altogether.
TEST_F(TouchFixture, InvisibleObjectsAreSkippedUnlessHitTestable) {
  auto hidden = rect(&stage, "hidden", 100, 100, 50, 50, true);
  hidden->isVisible = false;
  auto faint = rect(&stage, "faint", 100, 100, 50, 50, false);
  faint->alpha = 0.01;
  auto off = rect(&stage, "off", 100, 100, 50, 50, true);
  off->hitTestEnabled = false;
  rt.touch("began", 1, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"faint:began"}));

  // With isHitTestable set, the object takes part in hit testing although isVisible is still
  // false.
  hidden->isHitTestable = true;
  rt.touch("ended", 1, 100, 100);
  log.clear();
  rt.touch("began", 1, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"faint:began", "hidden:began"}));
}

// The focus is set from within the began handler, for that touch id. The target spans 30..70, so
// the later phases at (300, 300) reach it through the focus and not through a hit.
TEST_F(TouchFixture, FocusedObjectGetsLaterPhasesOfThatTouchOnly) {
  auto target = Rect::create(&stage, 50, 50, 40, 40);
  auto other = rect(&stage, "other", 300, 300, 100, 100, true);
  target->addEventListener("touch", [&](const Event& e) {
    log.push_back("target:" + e.phase);
    if (e.phase == "began") rt.stage().setFocus(target, e.id);
    return true;
  });
  rt.touch("began", 1, 50, 50);
  rt.touch("moved", 1, 300, 300);  // over `other`, still goes to the focus
  rt.touch("ended", 1, 300, 300);
  rt.touch("began", 1, 300, 300);  // focus ended with the touch
  EXPECT_EQ(log, (std::vector<std::string>{"target:began", "target:moved", "target:ended", "other:began"}));
}

// "under" spans 0..400 and so lies beneath the target. It hears nothing of the first phase, which
// the target consumes, and gets the move by an ordinary hit test once the focused object is gone.
TEST_F(TouchFixture, FocusOnRemovedObjectIsDropped) {
  rect(&stage, "under", 200, 200, 400, 400, true);
  auto target = rect(&stage, "target", 50, 50, 40, 40, true);
  rt.touch("began", 1, 50, 50);
  rt.stage().setFocus(target, 1);
  target->removeSelf();
  rt.touch("moved", 1, 60, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"target:began", "under:moved"}));
}

TEST_F(TouchFixture, RuntimeObserverSeesConsumedTouches) {
  rect(&stage, "button", 100, 100, 100, 100, true);
  std::vector<std::string> observed;
  rt.addEventListener("touch", [&](const Event& e) {
    observed.push_back(e.phase);
    return false;
  });
  rt.touch("began", 1, 100, 100);
  rt.touch("ended", 1, 100, 100);
  EXPECT_EQ(observed, (std::vector<std::string>{"began", "ended"}));
}

// Both rectangles are hit, and the top one returns false, so the dispatch would go on to "under".
// That one was removed meanwhile and must not be called.
TEST_F(TouchFixture, HandlerThatClearsTheScreenDoesNotCrashDispatch) {
  auto under = rect(&stage, "under", 100, 100, 100, 100, true);
  auto top = Rect::create(&stage, 100, 100, 100, 100);
  top->addEventListener("touch", [&](const Event&) {
    stage.removeChildren();
    return false;
  });
  rt.touch("began", 1, 100, 100);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(under->isRemoved());
}

struct TapCase {
  double dx, dy;
  bool tapped;
};

// TouchFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TapTolerance : public TouchFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTolerance, TapOnlyWithinTwelveUnits) {
  auto r = Rect::create(&stage, 180, 390, 200, 200);
  int taps = 0;
  r->addEventListener("tap", [&](const Event&) {
    ++taps;
    return true;
  });
  rt.touch("began", 1, 180, 390);
  rt.touch("moved", 1, 180 + GetParam().dx, 390 + GetParam().dy);
  rt.touch("ended", 1, 180 + GetParam().dx, 390 + GetParam().dy);
  EXPECT_EQ(taps, GetParam().tapped ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, TapTolerance,
                         ::testing::Values(TapCase{0, 0, true}, TapCase{12, 0, true}, TapCase{0, -12, true},
                                           TapCase{9, 9, false}, TapCase{13, 0, false}, TapCase{40, 40, false}));

TEST_F(TouchFixture, CancelledTouchIsNoTap) {
  auto r = Rect::create(&stage, 100, 100, 50, 50);
  int taps = 0;
  // Counts the tap and consumes it in one expression, as the count is above zero after the
  // increment.
  r->addEventListener("tap", [&](const Event&) { return ++taps > 0; });
  rt.touch("began", 1, 100, 100);
  rt.touch("cancelled", 1, 100, 100);
  EXPECT_EQ(taps, 0);
}

// The second finger's first began is dropped without a trace, so the same id can begin again once
// multitouch is on.
TEST_F(TouchFixture, SecondFingerIgnoredUnlessMultitouch) {
  rect(&stage, "r", 100, 100, 200, 200, true);
  rt.touch("began", 1, 100, 100);
  rt.touch("began", 2, 120, 120);
  EXPECT_EQ(log.size(), 1u);
  rt.multitouch = true;
  rt.touch("began", 2, 120, 120);
  EXPECT_EQ(log.size(), 2u);
}

// The first point is 18 off on both axes, about 25.5 from the centre and beyond the radius of 20;
// the second is about 14.1 away.
TEST_F(TouchFixture, CircularHitArea) {
  auto c = engine::Circle::create(&stage, 100, 100, 20);
  int hits = 0;
  c->addEventListener("touch", [&](const Event&) { return ++hits > 0; });
  rt.touch("began", 1, 118, 118);  // inside the box, outside the circle
  rt.touch("cancelled", 1, 118, 118);
  rt.touch("began", 1, 110, 110);
  EXPECT_EQ(hits, 1);
}

// Turned by 90 degrees, the bar spans x 95..105 and y 50..150, so (140, 100) misses it and (100,
// 140) hits. The listener counts only the began phase, so the cancelled one cannot add a hit.
TEST_F(TouchFixture, RotatedAndMirroredObjectsHitWhereTheyAreDrawn) {
  auto r = Rect::create(&stage, 100, 100, 100, 10);  // a thin bar
  r->rotation = 90;
  int hits = 0;
  r->addEventListener("touch", [&](const Event& e) { return e.phase == "began" && ++hits > 0; });
  rt.touch("began", 1, 140, 100);  // where the bar was before turning
  rt.touch("cancelled", 1, 140, 100);
  rt.touch("began", 1, 100, 140);
  rt.touch("cancelled", 1, 100, 140);
  EXPECT_EQ(hits, 1);

  auto mirrored = Rect::create(&stage, 300, 300, 20, 20);
  mirrored->anchorX = 0;  // spans 300..320, drawn 280..300 when mirrored
  mirrored->xScale = -1;
  int mirroredHits = 0;
  mirrored->addEventListener("touch", [&](const Event&) { return ++mirroredHits > 0; });
  rt.touch("began", 1, 290, 300);
  EXPECT_EQ(mirroredHits, 1);
}

}  // namespace
