/*
 * Checks how a screen rectangle becomes layout metrics, how columns and a content frame follow
 * from them, and when observers hear of a change. The calculations are tested as plain functions
 * on given sizes, without a stage. Observers are tested through the runtime: a resize schedules a
 * callback 1 ms later, layout locks hold it back, and destroying the owning context drops it.
 */
#include "src/ui/core/responsive.hpp"

#include "engine/error.hpp"
#include "src/core/app_context.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace responsive = zem::ui::core::responsive;
namespace app_context = zem::core::app_context;

struct ResponsiveTest : zem::ui::testing::UiFixture {
  app_context::AppContextPtr context =
      app_context::create({.appId = "trainer", .environment = "test", .manifest = zem::Json::object()});
  // Counts the callbacks of an observer.
  responsive::Observer counting(int& calls) {
    // Several tests discard the returned Observer and still get callbacks, so the observation does
    // not end with this handle; destroying the context ends it. The counter is captured by
    // reference and has to outlive the observation.
    return responsive::observe(*context, [&calls](const responsive::Metrics&) { ++calls; });
  }
};

TEST(ResponsiveMetrics, AspectTiersAndCompactHeight) {
  struct Case {
    double width, height;
    std::string orientation, tier;
    double multiplier;
    bool compact;
  };
  // The rows sit on the edges of the tiers. A ratio of exactly 2 is still wide, while 820 / 400 =
  // 2.05 is ultrawide and has its multiplier raised to 2.5; at 1200 / 400 the ratio of 3 is used
  // as it is. A square counts as portrait, and a height of 480 is the first that is not compact.
  for (const auto& c : {Case{800, 400, "landscape", "wide", 2, true}, Case{820, 400, "landscape", "ultrawide", 2.5, true},
                        Case{1200, 400, "landscape", "ultrawide", 3, true}, Case{600, 400, "landscape", "standard", 1, true},
                        Case{400, 400, "portrait", "portrait", 1, true}, Case{360, 780, "portrait", "portrait", 1, false},
                        Case{900, 479, "landscape", "wide", 900.0 / 479, true},
                        Case{900, 480, "landscape", "wide", 1.875, false}}) {
    auto m = responsive::metricsOf(10, 20, c.width, c.height);
    EXPECT_EQ(m.orientation, c.orientation) << c.width << "x" << c.height;
    EXPECT_EQ(m.aspectTier, c.tier) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(m.contentMultiplier, c.multiplier) << c.width << "x" << c.height;
    EXPECT_EQ(m.compactHeight, c.compact) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(m.right, 10 + c.width);
    EXPECT_DOUBLE_EQ(m.bottom, 20 + c.height);
    EXPECT_DOUBLE_EQ(m.centerX, 10 + c.width / 2);
    EXPECT_DOUBLE_EQ(m.centerY, 20 + c.height / 2);
  }
  // A height of 0 must not divide by zero: the ratio comes out as 5, as if the height were 1.
  EXPECT_DOUBLE_EQ(responsive::metricsOf(0, 0, 5, 0).aspectRatio, 5);
}

TEST(ResponsiveMetrics, ContentColumns) {
  struct Case {
    double width;
    int base;
    std::optional<int> max;
    int columns;
  };
  // At 720 by 400 the ratio is 1.8, and bases 1 and 2 give 2 and 4 columns, so fractions are not
  // cut off. A maximum of 3 caps what it is given for, and a base of 0 or less still yields one
  // column.
  for (const auto& c : {Case{360, 1, 3, 1}, Case{720, 1, 3, 2}, Case{1200, 1, 3, 3}, Case{1200, 1, std::nullopt, 3},
                        Case{2000, 1, std::nullopt, 5}, Case{720, 2, std::nullopt, 4}, Case{360, 0, std::nullopt, 1},
                        Case{360, -4, 3, 1}}) {
    auto m = responsive::metricsOf(0, 0, c.width, c.width == 360 ? 780 : 400);
    EXPECT_EQ(responsive::contentColumns(m, c.base, c.max), c.columns) << c.width << " base " << c.base;
  }
}

TEST(ResponsiveMetrics, ContentFrameAvoidsEdgeExclusionsThatOverlapTheBand) {
  auto m = responsive::metricsOf(0, 0, 360, 780);
  using Ex = responsive::Exclusion;
  struct Case {
    std::string name;
    responsive::FrameOptions options;
    double left, right;
  };
  // An exclusion narrows the frame from the side whose edge it reaches, and a missing left or
  // right means it extends to that edge. The left button ends at 60 and its padding of 8 moves the
  // frame to 68. An inset and an exclusion on one side do not add up; the larger wins, as 80 does
  // over 60. An exclusion over the whole width pushes the left to 360, and the frame keeps a width
  // of 1.
  std::vector<Case> cases{
      {"plain", {}, 0, 360},
      {"insets", {.inset = 10, .rightInset = 30}, 10, 330},
      {"left button", {.exclusions = {Ex{.top = 700, .bottom = 760, .left = 0, .right = 60, .padding = 8}}}, 68, 360},
      {"right button", {.exclusions = {Ex{.top = 700, .bottom = 760, .left = 290, .padding = 4}}}, 0, 286},
      {"above the band", {.top = 0, .bottom = 600, .exclusions = {Ex{.top = 700, .bottom = 760, .right = 60}}}, 0, 360},
      {"touching only", {.top = 0, .bottom = 700, .exclusions = {Ex{.top = 700, .right = 60}}}, 0, 360},
      {"middle", {.exclusions = {Ex{.left = 100, .right = 200}}}, 0, 360},
      {"whole width", {.exclusions = {Ex{.top = 0, .bottom = 50}}}, 360, 361},
      {"inset past the button", {.leftInset = 80, .exclusions = {Ex{.right = 60}}}, 80, 360},
  };
  for (const auto& c : cases) {
    auto frame = responsive::contentFrame(m, c.options);
    EXPECT_DOUBLE_EQ(frame.left, c.left) << c.name;
    EXPECT_DOUBLE_EQ(frame.right, c.right) << c.name;
    EXPECT_DOUBLE_EQ(frame.width, c.right - c.left) << c.name;
    EXPECT_DOUBLE_EQ(frame.centerX, (c.left + c.right) / 2) << c.name;
  }
}

TEST_F(ResponsiveTest, MetricsReadTheStagesSafeArea) {
  rt.stage().setSafeInsets(0, 30, 0, 10);
  auto m = responsive::metrics();
  EXPECT_DOUBLE_EQ(m.top, 30);
  // The insets take 30 at the top and 10 at the bottom from the 780 high stage.
  EXPECT_DOUBLE_EQ(m.height, 740);
  rt.resized(1560, 780);
  EXPECT_EQ(responsive::metrics().orientation, "landscape");
}

TEST_F(ResponsiveTest, ResizeAndOrientationTogetherGiveOneCallback1msLater) {
  std::vector<responsive::Metrics> seen;
  auto observer = responsive::observe(*context, [&](const responsive::Metrics& m) { seen.push_back(m); });
  rt.resized(1560, 780);
  EXPECT_TRUE(seen.empty());
  headless.advance(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].orientation, "landscape");
  // refresh() asks for a callback although the size has not changed, and that one is delayed by 1
  // ms as well.
  EXPECT_TRUE(observer.refresh());
  headless.advance(1);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ResponsiveTest, LocksHoldRunsUntilTheLastReleaseThenEachObserverRunsOnce) {
  int first = 0, second = 0;
  counting(first);
  counting(second);
  auto a = responsive::acquireLayoutLock();
  auto b = responsive::acquireLayoutLock();
  // Five resizes under the locks must collapse into one run per observer, not five.
  for (int i = 0; i < 5; ++i) rt.resized(400 + i * 100, 780);
  a.release();
  a.release();  // the second release must not free b's hold
  headless.advance(10);
  EXPECT_EQ(first + second, 0);
  b.release();
  // Releasing the last lock schedules the run rather than calling the observers from inside
  // release().
  EXPECT_EQ(first + second, 0);
  headless.advance(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  headless.advance(100);
  EXPECT_EQ(first, 1);
}

TEST_F(ResponsiveTest, AnObserverWhoseOwnerIsDestroyedNeverCallsBack) {
  int calls = 0, heldCalls = 0;
  counting(calls);
  rt.resized(400, 780);
  // The resize has already scheduled a callback here, so destroying the context must cancel
  // pending work as well as later resizes.
  context->destroy();
  headless.advance(5);
  rt.resized(500, 780);
  headless.advance(5);
  EXPECT_EQ(calls, 0);

  context = app_context::create({.appId = "trainer", .environment = "test", .manifest = zem::Json::object()});
  counting(heldCalls);
  auto lock = responsive::acquireLayoutLock();
  rt.resized(600, 780);
  // Here the callback is held by the lock when its owner goes, and the release must not bring it
  // back.
  context->destroy();
  lock.release();
  headless.advance(5);
  EXPECT_EQ(heldCalls, 0);
}

TEST_F(ResponsiveTest, ObserveRequiresACallback) {
  try {
    responsive::observe(*context, nullptr);
    // Reached when observe() accepts the null callback; FAIL() records the failure and returns
    // from the test.
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "responsive callback is required");
  }
}

}  // namespace
