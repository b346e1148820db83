/*
 * Counts the paint requests a headless runtime makes as its clock moves, to pin down when the
 * engine asks for a redraw. The fixture holds one runtime with its stage, and the tests measure
 * paints as a difference over a stretch of time. Creating objects itself asks for a paint, so
 * tests that change something later first let that one pass. After that, a visible change costs
 * one paint, a transition paints frame by frame, and a stage at rest costs nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/headless/headless_runtime.hpp"

namespace {

using namespace engine;

struct ChangeFixture : ::testing::Test {
  headless::HeadlessRuntime headless;
  Runtime& rt = headless.runtime();
  Group& stage = rt.stage().root();

  // Paints asked for while the clock moves on by the time.
  int paintsOver(double ms) {
    // The request counter runs on for the whole test, so only the difference belongs to this
    // stretch of time.
    const int before = headless.paintRequests();
    headless.advance(ms);
    return headless.paintRequests() - before;
  }
};

TEST_F(ChangeFixture, AnIdleStagePaintsOnceAndThenNothing) {
  auto box = Rect::create(&stage, 10, 10, 20, 20);
  EXPECT_EQ(paintsOver(100), 1);
  EXPECT_EQ(paintsOver(5000), 0);
}

// Each row changes one thing the painter shows, made by a frame listener or a timer as much as
// by a redraw; the next frame asks for exactly one paint.
TEST_F(ChangeFixture, EveryChangeThePainterWouldShowAsksForOnePaint) {
  auto group = Group::create(&stage);
  auto rect = Rect::create(group.get(), 10, 10, 20, 20);
  auto text = Text::create(group.get(), {.text = "Set 1"});
  auto image = Image::create(group.get(), "missing.png", Dir::resource);  // nullptr: nothing to paint
  auto line = Line::create(group.get(), {{0, 0}, {5, 5}});
  auto hidden = Group::create(group.get());
  hidden->isVisible = false;
  auto insideHidden = Rect::create(hidden.get(), 0, 0, 4, 4);
  const struct {
    const char* change;
    std::function<void()> apply;
    int paints;
  } cases[] = {
      {"a position", [&] { rect->x += 1; }, 1},
      {"the opacity of a group", [&] { group->alpha = 0.5; }, 1},
      {"a fill colour", [&] { rect->fill = Paint::solid(0.2, 0.3, 0.4); }, 1},
      {"a size", [&] { rect->width = 30; }, 1},
      {"a text", [&] { text->setText("Set 2"); }, 1},
      {"a text colour", [&] { text->color = {1, 0, 0, 1}; }, 1},
      {"a polyline point", [&] { line->append({9, 9}); }, 1},
      {"a new object", [&] { Circle::create(group.get(), 0, 0, 3); }, 1},
      {"a removed object", [&] { line->removeSelf(); }, 1},
      {"the background", [&] { rt.stage().backgroundColor = {0.1, 0.1, 0.1, 1}; }, 1},
      {"the window size", [&] { rt.resized(780, 360); }, 1},
      {"inside an invisible group", [&] { insideHidden->x = 40; }, 0},
      {"the same value again", [&] { rect->x = rect->x; }, 0},
  };
  (void)image;
  paintsOver(100);
  // Rows share the same objects and run in order: the point is appended to the line before a later
  // row removes it.
  for (const auto& c : cases) {
    // 100 ms covers several frames and the listener runs in each; the flag it keeps between calls
    // applies the change once, so a second paint would be a real surplus.
    auto listener = rt.addEventListener("enterFrame", [&c, done = false](const Event&) mutable {
      if (!done) c.apply();
      done = true;
      return false;
    });
    EXPECT_EQ(paintsOver(100), c.paints) << c.change;
    listener.remove();
  }
}

TEST_F(ChangeFixture, ATransitionPaintsEveryFrameUntilItEndsThenNothing) {
  auto box = Rect::create(&stage, 0, 0, 20, 20);
  paintsOver(100);
  TransitionParams move;
  move.x = 100;
  move.time = 500;
  rt.transitionTo(box, move);
  const int frames = paintsOver(500);
  EXPECT_GE(frames, 29);  // 30 frames in 500 ms at 60 a second
  EXPECT_LE(frames, 31);
  EXPECT_EQ(paintsOver(5000), 0);
}

TEST_F(ChangeFixture, ATimerThatWritesAPropertyAsksForAPaint) {
  auto box = Rect::create(&stage, 0, 0, 20, 20);
  paintsOver(100);
  rt.performWithDelay(1000, [box] { box->rotation = 40; });
  // The timer is due 1000 ms from here: the first 900 ms stay quiet, and the next 200 ms contain
  // the write.
  EXPECT_EQ(paintsOver(900), 0);
  EXPECT_EQ(paintsOver(200), 1);
}

}  // namespace
