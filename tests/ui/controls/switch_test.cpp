/*
 * Checks the switch's drawing, its token-sized variant, and the two ways its value changes: a
 * touch and setValue. options() routes onChange into changes, so silent and reported changes can
 * be told apart. The value changes at once while the thumb slides to its side, which is why tests
 * advance the clock by 140 before reading the resting position. The last test puts the switch in a
 * scroller to check that a drag goes to the scroller.
 */
#include "src/ui/controls/switch.hpp"

#include "engine/error.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "tests/ui/controls/controls_fixture.hpp"

namespace {

namespace switch_control = zem::ui::controls::switch_control;
namespace scroll_container = zem::ui::core::scroll_container;
namespace theme = zem::ui::design::theme;

struct SwitchTest : zem::ui::testing::ControlsFixture {
  std::vector<bool> changes;
  switch_control::Options options(bool value = false, bool enabled = true) {
    return {.theme = theme, .value = value, .enabled = enabled,
            .onChange = [this](bool v, switch_control::Switch&) { changes.push_back(v); }};
  }
};

TEST_F(SwitchTest, ThumbSitsAtTheSideOfTheValueWithAtLeast24Sides) {
  auto off = switch_control::create(options(false));
  auto on = switch_control::create(options(true));
  // The thumb rests at half the track's width less half its height: 52 / 2 - 30 / 2 = 11 either
  // side of the centre.
  EXPECT_DOUBLE_EQ(off->thumb->x, -11);
  EXPECT_DOUBLE_EQ(on->thumb->x, 11);
  EXPECT_EQ(off->track->fill.color, theme::color(*theme, "border"));
  EXPECT_EQ(on->track->fill.color, theme::color(*theme, "primary"));
  EXPECT_DOUBLE_EQ(on->track->cornerRadius, 15);
  EXPECT_EQ(on->thumb->vertices.size(), 32u);

  auto coarse = std::make_shared<theme::Theme>(*theme);
  // Twelve segments are raised to 24, and without a ratio the radius falls back to 0.38 of the
  // height, a diameter of 22.8.
  coarse->tokens.switchControl->thumbSegments = 12;
  coarse->tokens.switchControl->thumbRadiusRatio.reset();
  auto fallback = switch_control::create({.theme = coarse});
  EXPECT_EQ(fallback->thumb->vertices.size(), 24u);
  EXPECT_NEAR(fallback->thumb->localBounds().height(), 2 * 30 * 0.38, 1e-9);
}

TEST_F(SwitchTest, StandardTakesTheTokenSizeAndRefusesMissingParts) {
  auto o = options();
  o.width = 200;
  o.height = 80;
  auto standard = switch_control::standard(o);
  EXPECT_DOUBLE_EQ(standard->track->width, 52);
  EXPECT_DOUBLE_EQ(standard->track->height, 30);

  auto bare = std::make_shared<theme::Theme>(*theme);
  bare->tokens.switchControl.reset();
  try {
    switch_control::standard({.theme = bare});
    // FAIL returns from the test instead of throwing, so the catch below cannot hide a missing
    // exception.
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "switch tokens are required");
  }
  try {
    switch_control::standard({});
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "switch theme is required");
  }
}

TEST_F(SwitchTest, TouchTable) {
  // Sideways travel does not cancel: at 180 + 50 = 230 the finger is past the track's edge at 206,
  // and the lift still toggles. Vertical travel of 13 cancels for good, even if the finger comes
  // back.
  struct Case {
    const char* name;
    bool enabled;
    double dx, dy;       // where the finger moves to
    double endDy;        // where it lifts
    const char* phase;   // how it ends
    bool toggles;
  } cases[] = {
      {"tap", true, 0, 0, 0, "ended", true},
      {"disabled tap", false, 0, 0, 0, "ended", false},
      {"13 down", true, 0, 13, 13, "ended", false},
      {"13 down and back", true, 0, 13, 0, "ended", false},
      {"sideways 50", true, 50, 0, 0, "ended", true},
      {"cancelled", true, 0, 0, 0, "cancelled", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    changes.clear();
    auto s = place(switch_control::create(options(false, c.enabled)));
    rt.touch("began", 1, 180, 400);
    rt.touch("moved", 1, 180 + c.dx, 400 + c.dy);
    rt.touch(c.phase, 1, 180 + c.dx, 400 + c.endDy);
    EXPECT_EQ(s->value, c.toggles);
    EXPECT_EQ(changes, c.toggles ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_FALSE(rt.stage().focusFor(1));
    headless.advance(140);
    EXPECT_DOUBLE_EQ(s->thumb->x, c.toggles ? 11 : -11);
    s->destroy();
  }
}

TEST_F(SwitchTest, SetValueReportsOnlyChangesItIsAskedToReport) {
  auto s = switch_control::create(options(true));
  // The arguments are the value and whether to report it. This call changes nothing and the next
  // one changes silently, so neither reaches changes.
  s->setValue(true, true);
  s->setValue(false, false);
  EXPECT_TRUE(changes.empty());
  headless.advance(140);
  EXPECT_DOUBLE_EQ(s->thumb->x, -11);
  s->setValue(true, true);
  EXPECT_EQ(changes, std::vector<bool>{true});
  headless.advance(60);
  EXPECT_GT(s->thumb->x, -11);
  EXPECT_LT(s->thumb->x, 11);
  headless.advance(80);
  EXPECT_DOUBLE_EQ(s->thumb->x, 11);

  auto disabled = switch_control::create(options(false, false));
  // Disabling stops touches, not a setValue from the owner.
  disabled->setValue(true, true);
  EXPECT_TRUE(disabled->value);
}

TEST_F(SwitchTest, ADragThatStartsOnASwitchScrollsInsteadOfToggling) {
  // A disabled switch has to pass drags on too, or a page could not be scrolled from a spot where
  // one is drawn.
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    auto scroller = scroll_container::create({.width = 360, .height = 600, .contentHeight = 1000});
    place(scroller, 180, 390);
    auto s = switch_control::create(options(false, enabled));
    scroller->content->insert(s->view);
    s->view->y = -200;  // on the stage at y 390
    headless.drag(180, 390, 180, 350, 4);
    EXPECT_DOUBLE_EQ(scroller->getOffset(), 40);
    EXPECT_FALSE(s->value);
    EXPECT_TRUE(changes.empty());
    scroller->destroy();
  }
}

}  // namespace
