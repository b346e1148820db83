/*
 * Checks that a quarantine puts a nearly invisible blocker over the stage, which swallows touches
 * and taps for a set time and then goes away. The fixture lays a listening rectangle under it, so
 * counts that stay at zero show that the blocker caught the input. The tests move time by hand and
 * look 1 ms before the deadline and exactly at it.
 */
#include "src/ui/core/interaction_guard.hpp"

#include <cmath>

#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace interaction_guard = zem::ui::core::interaction_guard;

struct InteractionGuardTest : zem::ui::testing::UiFixture {
  InteractionGuardTest() {
    below->addEventListener("tap", [this](const engine::Event&) {
      ++taps;
      return true;
    });
    below->addEventListener("touch", [this](const engine::Event&) {
      ++touches;
      return true;
    });
  }
  std::shared_ptr<engine::Rect> below = engine::Rect::create(&stage, 180, 390, 360, 780);
  int taps = 0, touches = 0;
};

TEST_F(InteractionGuardTest, SwallowsTouchesAndTapsUntilItsTimeIsUp) {
  interaction_guard::quarantine(320);
  headless.tap(100, 100);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(touches, 0);
  headless.advance(319);
  headless.tap(100, 100);
  EXPECT_EQ(taps, 0);
  headless.advance(1);
  headless.tap(100, 100);
  EXPECT_EQ(taps, 1);
  // What is left is the fixture's own rectangle: the blocker took itself off the stage when its
  // time was up.
  EXPECT_EQ(stage.numChildren(), 1u);
}

TEST_F(InteractionGuardTest, CoversTheSafeAreaInvisiblyOnTopOfTheStage) {
  rt.stage().setSafeInsets(0, 40, 0, 20);
  interaction_guard::quarantine();
  auto blocker = std::dynamic_pointer_cast<engine::Rect>(stage.children().back());
  ASSERT_TRUE(blocker);
  // On the 780 high stage the insets leave y 40 to 760, so the blocker is 720 high and centred on
  // 400.
  engine::Bounds safe = rt.stage().safeArea();
  EXPECT_DOUBLE_EQ(blocker->width, safe.width());
  EXPECT_DOUBLE_EQ(blocker->height, safe.height());
  EXPECT_DOUBLE_EQ(blocker->y, (safe.yMin + safe.yMax) / 2);
  EXPECT_DOUBLE_EQ(blocker->alpha, 0.01);
}

TEST_F(InteractionGuardTest, DurationDefaultsTo250) {
  for (std::optional<double> duration : {std::optional<double>{}, std::optional<double>{NAN}}) {
    interaction_guard::quarantine(duration);
    headless.advance(249);
    headless.tap(100, 100);
    EXPECT_EQ(taps, 0);
    headless.advance(1);
    headless.tap(100, 100);
    EXPECT_EQ(taps, 1);
    // The quarantine of this pass has already run out, so resetting the count is enough for the
    // NaN pass.
    taps = 0;
  }
}

TEST_F(InteractionGuardTest, ANewQuarantineReplacesTheOneUpWithItsOwnTimer) {
  interaction_guard::quarantine(100);
  headless.advance(50);
  interaction_guard::quarantine(100);
  EXPECT_EQ(stage.numChildren(), 2u);
  // Now at 110 ms: the first quarantine would have ended at 100, the second holds until 50 + 100 =
  // 150.
  headless.advance(60);
  headless.tap(100, 100);
  EXPECT_EQ(taps, 0);
  headless.advance(40);
  headless.tap(100, 100);
  EXPECT_EQ(taps, 1);
}

TEST_F(InteractionGuardTest, ClearLiftsItAtOnce) {
  interaction_guard::quarantine(1000);
  interaction_guard::clear();
  headless.tap(100, 100);
  EXPECT_EQ(taps, 1);
  // Lifting the blocker must stop its timer too; the second clear finds nothing up and does
  // nothing.
  EXPECT_EQ(rt.timers().count(), 0u);
  interaction_guard::clear();
}

}  // namespace
