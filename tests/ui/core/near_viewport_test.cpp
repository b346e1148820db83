/*
 * Checks which slice of a long list gets built and when scrolling asks for a new slice. A call to
 * band() clamps the offset and remembers the slice around it; scrolled() then compares the view
 * with that slice and starts a delayed redraw once the view leaves it. The owner is expected to
 * call band() again while redrawing, which the tests do by hand.
 */
#include "src/ui/core/near_viewport.hpp"

#include <optional>

#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace near_viewport = zem::ui::core::near_viewport;
using near_viewport::Band;
using near_viewport::NearViewport;

struct NearViewportTest : zem::ui::testing::UiFixture {
  int redraws = 0;
  // Held in an optional so that a test can destroy it while a redraw is pending.
  std::optional<NearViewport> near{std::in_place, [this] { ++redraws; }};
};

TEST_F(NearViewportTest, TheBandReachesAThirdOfTheViewportBeyondEachEdgeOfAClampedOffset) {
  struct Row {
    double offset, viewport, content;
    double clamped, top, bottom;
    const char* shows;
  } rows[] = {
      {0, 300, 3000, 0, -100, 400, "at the top"},
      {900, 300, 3000, 900, 800, 1300, "in the middle"},
      {5000, 300, 3000, 2700, 2600, 3100, "past the end of a list that got shorter"},
      {-80, 300, 3000, 0, -100, 400, "pulled down for a refresh"},
      {120, 300, 200, 0, -100, 400, "a list shorter than the viewport"},
  };
  for (const Row& row : rows) {
    double offset = row.offset;
    // band() takes the offset by reference and writes the clamped value back. For 5000 with a
    // viewport of 300 and content of 3000 the offset becomes 3000 - 300 = 2700, and the band runs
    // from 2700 - 100 to 2700 + 300 + 100.
    const auto band = near->band(offset, row.viewport, row.content);
    ASSERT_TRUE(band) << row.shows;
    EXPECT_EQ(offset, row.clamped) << row.shows;
    EXPECT_EQ(band->top, row.top) << row.shows;
    EXPECT_EQ(band->bottom, row.bottom) << row.shows;
  }
}

TEST_F(NearViewportTest, WithoutAViewportEverythingIsBuiltAndNoScrollRedraws) {
  double offset = 400;
  // A viewport of 0 gives no band at all, so there is nothing for a later scroll to leave.
  EXPECT_FALSE(near->band(offset, 0, 3000));
  EXPECT_EQ(offset, 400) << "kept as reported";
  near->scrolled(2000);
  headless.advance(1000);
  EXPECT_EQ(redraws, 0);
}

TEST_F(NearViewportTest, BandReachesPartsThatOverlapIt) {
  const Band band{100, 400};
  struct Row {
    double from, to;
    // Both ends are inclusive: a part ending exactly at 100 or starting exactly at 400 still
    // counts.
    bool reaches;
  } rows[] = {{0, 99, false}, {0, 100, true}, {150, 200, true}, {400, 500, true}, {401, 500, false}, {0, 900, true}};
  for (const Row& row : rows) EXPECT_EQ(band.reaches(row.from, row.to), row.reaches) << row.from << ".." << row.to;
}

TEST_F(NearViewportTest, LeavingTheBandRedrawsOnce150MsAfterTheScrollingSettles) {
  double offset = 0;
  near->band(offset, 300, 3000);  // built from -100 to 400
  near->scrolled(60);
  near->scrolled(100);  // the view ends at 400: still inside
  headless.advance(500);
  EXPECT_EQ(redraws, 0) << "scrolling inside the band redraws nothing";

  // The view now ends at 180 + 300 = 480, past the band's 400, which starts the 150 ms wait.
  near->scrolled(180);
  headless.advance(100);
  near->scrolled(260);  // still moving: the redraw waits for the last report
  headless.advance(149);
  EXPECT_EQ(redraws, 0);
  headless.advance(1);
  EXPECT_EQ(redraws, 1);
  headless.advance(1000);
  EXPECT_EQ(redraws, 1) << "an idle list redraws no more";

  offset = 260;
  near->band(offset, 300, 3000);  // the redraw builds around the new offset
  // The new band runs from 160 to 660 and this view from 300 to 600, so no redraw is due.
  near->scrolled(300);
  headless.advance(200);
  EXPECT_EQ(redraws, 1);
}

TEST_F(NearViewportTest, ACancelOrTheOwnerGoingDropsThePendingRedraw) {
  double offset = 0;
  near->band(offset, 300, 3000);
  near->scrolled(900);
  near->cancel();
  headless.advance(200);
  EXPECT_EQ(redraws, 0) << "cancelled";

  near->scrolled(900);
  // Destroying the object must drop its timer, as the callback would otherwise still fire.
  near.reset();
  headless.advance(200);
  EXPECT_EQ(redraws, 0) << "the owner is gone";
}

}  // namespace
