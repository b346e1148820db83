/*
 * Checks when a scrolling page asks to be drawn again. A test places the window for an offset, a
 * viewport and a content height, which fixes the range built around the view, and then reports
 * scroll offsets to it. A scroll that takes the view out of that range starts a settle, and the
 * redraw callback runs once the settle is over. Time moves through headless.advance, so a test can
 * stop one millisecond short of a redraw.
 */
#include "src/ui/core/scroll_window.hpp"

#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace scroll_window = zem::ui::core::scroll_window;

struct ScrollWindowTest : zem::ui::testing::UiFixture {
  scroll_window::Window window;
  int redraws = 0;
  // Counts a redraw without placing the window again, so a test that needs a new range afterwards
  // has to call place itself.
  void scroll(double offset) {
    window.scrolled(offset, [this] { ++redraws; });
  }
};

TEST_F(ScrollWindowTest, TheBuiltRangeIsTheViewportWithAThirdOfItOnEitherSide) {
  const struct {
    double offset, viewport, content;
    double placed, top, bottom;
    const char* shows;
  } rows[] = {
      {0, 600, 3000, 0, -200, 800, "at the top"},
      {900, 600, 3000, 900, 700, 1700, "in the middle"},
      {2900, 600, 3000, 2400, 2200, 3200, "an offset kept from a longer page is clamped"},
      {-50, 600, 3000, 0, -200, 800, "a pull past the top"},
      {300, 600, 400, 0, -200, 800, "a page shorter than its viewport"},
  };
  // A third of 600 is 200. The offset 2900 is first cut to 3000 - 600 = 2400, which gives 2400 -
  // 200 = 2200 and 2400 + 600 + 200 = 3200, so the range may run past the content.
  for (const auto& row : rows) {
    EXPECT_EQ(window.place(row.offset, row.viewport, row.content), row.placed) << row.shows;
    ASSERT_TRUE(window.built()) << row.shows;
    EXPECT_EQ(window.built()->top, row.top) << row.shows;
    EXPECT_EQ(window.built()->bottom, row.bottom) << row.shows;
  }
  EXPECT_EQ(window.place(120, 0, 3000), 120);
  EXPECT_FALSE(window.built()) << "no viewport: everything is built";
}

TEST_F(ScrollWindowTest, PiecesReachTheRangeByAnyPart) {
  const scroll_window::Range range{100, 300};
  EXPECT_TRUE(range.reaches(20, 100)) << "touching its top";
  EXPECT_TRUE(range.reaches(300, 380)) << "touching its bottom";
  EXPECT_TRUE(range.reaches(0, 1000)) << "spanning it";
  EXPECT_FALSE(range.reaches(0, 99.5));
  EXPECT_FALSE(range.reaches(300.5, 400));
}

TEST_F(ScrollWindowTest, AScrollLeavingTheRangeRedrawsOnceItHasRested) {
  window.place(0, 600, 3000);
  scroll(150);
  headless.advance(500);
  EXPECT_EQ(redraws, 0) << "150 + 600 stays inside the 800 built";

  // 300 + 600 = 900 passes the 800 built, so this scroll starts a settle, and the one at 350 has
  // to start it afresh.
  scroll(300);
  headless.advance(100);
  scroll(350);
  headless.advance(scroll_window::settleMs - 1);
  EXPECT_EQ(redraws, 0) << "the finger still moves: the settle starts again";
  headless.advance(1);
  EXPECT_EQ(redraws, 1);
  headless.advance(1000);
  EXPECT_EQ(redraws, 1) << "once";

  window.place(350, 600, 3000);
  scroll(900);
  window.cancel();
  headless.advance(1000);
  EXPECT_EQ(redraws, 1) << "a cancelled settle redraws nothing";

  window.place(0, 0, 3000);
  scroll(2000);
  headless.advance(1000);
  EXPECT_EQ(redraws, 1) << "without a viewport every piece is built already";
}

// A glide reports only its end: a settle due while it runs waits until it is over.
TEST_F(ScrollWindowTest, TheSettleWaitsWhileSomethingGlidesButNotForEver) {
  auto content = engine::Group::create(&stage);
  window.place(0, 600, 3000);
  scroll(500);
  rt.transitionTo(content, {.y = 400, .time = 400});
  headless.advance(scroll_window::settleMs);
  EXPECT_EQ(redraws, 0) << "the glide still runs";
  headless.advance(400);
  EXPECT_EQ(redraws, 1) << "the first settle check after the glide ended";

  // The window was not placed again after the redraw, so 1500 is still measured against the range
  // -200 to 800.
  scroll(1500);
  rt.transitionTo(content, {.y = 0, .time = 60000});
  headless.advance(2 * scroll_window::settleMs);
  EXPECT_EQ(redraws, 1);
  headless.advance(1000);
  EXPECT_EQ(redraws, 2) << "an animation that is no glide holds the redraw back no longer than a glide lasts";
}

}  // namespace
