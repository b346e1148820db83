/*
 * Checks the rest timer's drawing in two layers: the geometry functions against worked numbers,
 * then the dialog as drawn from a live controller on the headless clock. The dialog tests draw
 * once, advance the clock and read the named objects again, so they see the updates made in place.
 * The controller decides whether the dialog is open, and drawing it reports false once it is
 * closed.
 */
#include "domains/training/rest_timer/screen.hpp"

#include "src/core/local_settings.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/training_fixture.hpp"
#include "tests/support/lookups.hpp"

namespace zem::domains::training::rest_timer::screen {
namespace {

using features::shell::domain::FloatingContext;
using features::shell::domain::OverlayContext;

TEST(RestTimerGeometry, TicksGrowLongerWithFewerRings) {
  struct Row { std::int64_t count; double length; };
  const double outer = 276;  // one unit per unit
  // Each row measures the outermost ring. The rings share the band between the inner radius 158
  // and the outer 276, so nine rings get 118 / 9 = 13.11 each, of which the tick fills 11.11.
  for (const auto& row : {Row{1, 56}, Row{2, 42}, Row{3, 30}, Row{9, 11.11}}) {
    auto size = tickSize(outer, row.count, row.count);
    EXPECT_NEAR(size.length, row.length, 0.01) << row.count;
    EXPECT_NEAR(size.cornerRadius, 0.45 * std::min(size.width, size.length), 1e-9);
  }
  EXPECT_NEAR(innerRadius(276), 158, 1e-9);
  // Rings are counted from the inside. Two rings are 59 deep each, so the middle of the first lies
  // 29.5 beyond the inner radius.
  EXPECT_NEAR(ringMiddleRadius(276, 2, 1), 158 + 29.5, 1e-9);
  // A single ring has its middle at 158 + 59 = 217, and a tick takes 0.68 of its 59th part of that
  // circle.
  EXPECT_NEAR(tickSize(276, 1, 1).width, 0.68 * 2 * std::numbers::pi * 217 / 59, 1e-9);
}

TEST(RestTimerGeometry, RingsSitInTheFreeBandOrOnTheCentreInLandscape) {
  struct Row { const char* shows; double width, height, radius, centerY; };
  // centerY is measured from the panel's centre, upwards negative. In the first two rows the
  // radius is 0.43 of the shorter side, 340; the same share of 120 would be 51.6, so the tiny
  // panel's 58 does not follow it.
  const Row rows[] = {
      {"phone portrait", 340, 760, 146.2, -380 + 78 + 0.49 * 570},
      {"landscape", 620, 340, 146.2, 0},
      {"tiny", 120, 300, 58, -150 + 72 + 0.49 * 134},
  };
  for (const auto& row : rows) {
    auto place = ringPlacement(row.width, row.height);
    EXPECT_NEAR(place.outerRadius, row.radius, 0.01) << row.shows;
    EXPECT_NEAR(place.centerY, row.centerY, 0.01) << row.shows;
  }
}

TEST(RestTimerGeometry, TheLastRingLosesItsTicksAndBlinks) {
  // Two rings with 20 ticks lit and 39 gone: in ring 2 the ticks 0 to 38 are dark and 39 to 58
  // lit. The dark half of the blink puts those out as well but leaves ring 1 alone.
  model::RingState rings{2, 20, 39};
  struct Row { std::int64_t ring; int tick; bool blinkOff, lit; };
  for (const auto& row : {Row{1, 0, true, true}, Row{2, 38, false, false}, Row{2, 39, false, true},
                          Row{2, 58, true, false}})
    EXPECT_EQ(tickLit(rings, row.ring, row.tick, row.blinkOff), row.lit) << row.ring << ":" << row.tick;
}

TEST(RestTimerGeometry, TheFloatingButtonSitsLeftOfTheSocialButtonAndShrinksAboveAFooter) {
  struct Row { const char* shows; double footer; bool social, active; double x, y, width; };
  // The x values read as the right edge less half the button's width and a margin. Idle is 360 -
  // 27 - 9 = 324. Beside the social button the 63 it takes and a gap of 8 come off first: 360 - 63
  // - 8 - 51 = 238. Above a footer of 60 the centre is 780 - 30 = 750.
  const Row rows[] = {
      {"idle", 0, false, false, 360 - 27 - 9, 780 - 38, 54},
      {"idle above a footer", 60, false, false, 360 - 20 - 7, 750, 40},
      {"running", 0, false, true, 360 - 51 - 9, 742, 102},
      {"running beside the social button", 0, true, true, 360 - 63 - 8 - 51, 742, 102},
      {"compact beside the social button", 60, true, true, 360 - 50 - 6 - 39, 750, 78},
  };
  for (const auto& row : rows) {
    FloatingContext context;
    context.metrics = ui::core::responsive::metricsOf(0, 0, 360, 780);
    context.footerHeight = row.footer;
    context.socialFabVisible = row.social;
    auto place = floatingPlacement(context, row.active);
    EXPECT_DOUBLE_EQ(place.centerX, row.x) << row.shows;
    EXPECT_DOUBLE_EQ(place.centerY, row.y) << row.shows;
    EXPECT_DOUBLE_EQ(place.width, row.width) << row.shows;
  }
}

struct RestTimerScreenTest : testing::TrainingFixture {
  std::unique_ptr<controller::Controller> timer;
  // Declared after the controller and so released before it.
  std::shared_ptr<engine::Group> root = engine::Group::create();
  int redraws = 0;

  RestTimerScreenTest() {
    core::local_settings::Options options;
    options.appId = "trainer";
    options.defaults = {{"restTimer", {{"duration", 0}, {"endAt", 0}, {"remaining", 0}, {"running", false}}}};
    context->settings->configure(options);
    controller::Options timerOptions;
    timerOptions.clock = [this] { return std::floor(headless.clock().now / 1000); };
    timerOptions.signal = [](const std::string&) {};
    timerOptions.vibrate = [] {};
    timer = std::make_unique<controller::Controller>(*context, timerOptions);
    timer->setInvalidate([this] { ++redraws; });
    timer->setAppActive(true);
  }
  // Empties the root first, since a second dialog beside the old one would leave two objects under
  // each name. Returns what modal() returns.
  bool drawDialog() {
    while (root->numChildren() > 0) root->child(0)->removeSelf();
    OverlayContext overlay;
    overlay.theme = ui::design::theme::get("light", nullptr, nullptr);
    overlay.route = "week";
    overlay.root = root.get();
    overlay.metrics = ui::core::responsive::metricsOf(0, 0, 360, 780);
    return modal(overlay, *timer);
  }
  // The drawn object named `name`, or the test fails naming it.
  template <class T = engine::DisplayObject>
  T& object(const std::string& name) {
    return zem::testing::named<T>(*root, name);
  }
  std::string timeText() { return object<engine::Text>("rest_timer.time").text(); }
  double keyAlpha(const char* name) { return object(name).alpha; }
  std::size_t ringTicks() { return object<engine::Group>("rest_timer.rings").numChildren(); }
  double tickLength() {
    // The rings' ticks share one group with the outermost ring last, so the last child is a tick
    // of that ring.
    auto& ring = object<engine::Group>("rest_timer.rings");
    return static_cast<engine::RoundedRect*>(ring.child(ring.numChildren() - 1).get())->height;
  }
  // Lit ticks of the outermost ring.
  std::size_t litOuterTicks() {
    auto* ring = &object<engine::Group>("rest_timer.rings");
    std::size_t lit = 0;
    // The last RING_TICKS children make up the outermost ring, and an alpha above 0.5 counts as
    // lit, which leaves out ticks that are merely dimmed.
    for (std::size_t i = ring->numChildren() - model::RING_TICKS; i < ring->numChildren(); ++i)
      lit += static_cast<engine::Shape*>(ring->child(i).get())->fill.color.a > 0.5;
    return lit;
  }
  // Taps the key drawn under the name: a touch that begins and ends on it.
  void press(const char* name) {
    auto* key = &object<engine::Group>(name);
    for (const char* phase : {"began", "ended"}) {
      engine::Event event;
      event.name = "touch";
      event.phase = phase;
      // The touch goes to the key's first child, not to the group found by name.
      key->child(0)->dispatchEvent(event);
    }
  }
};

TEST_F(RestTimerScreenTest, KeysFollowTheTimeLeftAndAMinuteLessLeavesOneSecond) {
  timer->start(9);
  ASSERT_TRUE(drawDialog());
  EXPECT_EQ(timeText(), "9:00");
  EXPECT_LT(keyAlpha("rest_timer.plus"), 1);
  EXPECT_EQ(keyAlpha("rest_timer.minus"), 1);
  timer->start(1);
  drawDialog();
  EXPECT_EQ(timeText(), "1:00");
  EXPECT_LT(keyAlpha("rest_timer.minus"), 1);
  timer->start(2);
  headless.advance(59000);
  drawDialog();
  EXPECT_EQ(timeText(), "1:01");
  press("rest_timer.minus");
  // The controller's clock counts whole seconds, so these 310 ms must not use up the one second
  // that is left.
  headless.advance(310);
  EXPECT_EQ(timeText(), "0:01");
  EXPECT_EQ(timer->snapshot().remaining, 1);
}

TEST_F(RestTimerScreenTest, TicksAreRebuiltLongerWhenAMinuteRingEnds) {
  timer->start(3);
  // 121 s need three rings and 120 s only two, so the next second crosses the point where a ring
  // ends. The check after it reads the same dialog without drawing again.
  headless.advance(59500);  // 2:01 left
  ASSERT_TRUE(drawDialog());
  EXPECT_EQ(ringTicks(), 3u * model::RING_TICKS);
  double threeRings = tickLength();
  headless.advance(1000);
  EXPECT_EQ(ringTicks(), 2u * model::RING_TICKS);
  EXPECT_GT(tickLength(), threeRings);
}

TEST_F(RestTimerScreenTest, RunningOnlyTheColonBlinksAndPausedTheTimeAndTheCurrentRingBlink) {
  timer->start(2);
  headless.advance(30000);  // 1:30 left: the outer ring has 30 lit ticks
  ASSERT_TRUE(drawDialog());
  // The pointers are fetched once and read through all the phases, so the blinking has to change
  // these objects and not replace them.
  auto* colon = &object("rest_timer.colon");
  auto* time = &object("rest_timer.time");
  struct Phase { bool colonShown; double timeAlpha; std::size_t lit; };
  auto phases = [&](const std::vector<Phase>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(colon->isVisible, expected[i].colonShown);
      EXPECT_EQ(time->alpha, expected[i].timeAlpha);
      // One tick of tolerance allows for the second that may pass between two flips.
      EXPECT_NEAR(static_cast<double>(litOuterTicks()), static_cast<double>(expected[i].lit), 1);
      headless.advance(blinkMs);
    }
  };
  // The controller's 200 ms updates between the flips keep the phase.
  phases({{false, 1, 30}, {true, 1, 30}, {false, 1, 29}, {true, 1, 28}});
  const std::size_t left = litOuterTicks();
  timer->togglePause();
  headless.advance(blinkMs / 2);  // between flips; the pause keeps the phase it came in
  // The pause may fall in either half of the blink, so the expected phases start from the one
  // found here.
  const bool on = time->alpha == 1;
  std::vector<Phase> paused;
  for (int i = 0; i < 4; ++i) {
    // An even step shows the half found above and an odd step the other: the time drops to 0.1 and
    // the ring goes dark, while the colon stays hidden throughout.
    const bool shown = (i % 2 == 0) == on;
    paused.push_back({false, shown ? 1 : 0.1, shown ? left : 0});
  }
  phases(paused);
}

TEST_F(RestTimerScreenTest, AFinishClosesTheDialogWithoutARedraw) {
  timer->start(1);
  ASSERT_TRUE(drawDialog());
  redraws = 0;
  headless.advance(61000);
  EXPECT_FALSE(timer->isOpen());
  // The finish must take the drawn dialog off the root by itself, since no redraw is requested
  // that could do it.
  EXPECT_EQ(root->numChildren(), 0u);
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(drawDialog());
}

}  // namespace
}  // namespace zem::domains::training::rest_timer::screen
