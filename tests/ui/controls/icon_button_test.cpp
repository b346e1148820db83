/*
 * Checks icon buttons, and the button that pairs an icon with text, by touching them on a headless
 * stage and by reading their view trees. The fixture's options count presses, and tests change
 * single fields of those options before creating a button. Several checks depend on child order,
 * because the hit area has to stay the last child to lie over the artwork.
 */
#include "src/ui/controls/icon_button.hpp"

#include "engine/error.hpp"
#include "src/ui/controls/icon_text_button.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "tests/ui/controls/controls_fixture.hpp"

namespace {

namespace icon_button = zem::ui::controls::icon_button;
namespace icon_text_button = zem::ui::controls::icon_text_button;
namespace focus_manager = zem::ui::core::focus_manager;
namespace theme = zem::ui::design::theme;

struct IconButtonTest : zem::ui::testing::ControlsFixture {
  int presses = 0;
  // Returns a fresh value on each call, so a change made for one button doesn't carry over to the
  // next.
  icon_button::Options options() {
    return {.theme = theme, .onPress = [this](icon_button::IconButton&) { ++presses; }};
  }
};

// A touch that wanders 12 units still presses, while 13 units down or 50 sideways ends it as no
// press. The alpha check shows that the pressed look is undone in both outcomes.
TEST_F(IconButtonTest, ToleranceCountsOnBothAxes) {
  struct Case {
    std::string name;
    double dx, dy;
    int presses;
  };
  for (const auto& c : {Case{"tap", 0, 0, 1}, Case{"12 sideways", 12, 0, 1}, Case{"50 sideways", 50, 0, 0},
                        Case{"13 down", 0, 13, 0}}) {
    presses = 0;
    auto b = place(icon_button::create(options()));
    rt.touch("began", 1, 180, 400);
    rt.touch("moved", 1, 180 + c.dx, 400 + c.dy);
    rt.touch("ended", 1, 180 + c.dx, 400 + c.dy);
    EXPECT_EQ(presses, c.presses) << c.name;
    EXPECT_EQ(b->view->alpha, 1) << c.name;
    b->destroy();
  }
}

// The button's press is counted at once, but the popup closes one step of the clock later. A
// button that closed popups itself would make closes 1 straight after the tap.
TEST_F(IconButtonTest, LeavesAnOpenPopupToTheFocusManager) {
  int closes = 0, owner = 0;
  // Opened by a touch, as popups are; that touch's end keeps it open.
  rt.touch("began", 1, 10, 10);
  focus_manager::activate(&owner, [&] { ++closes; });
  rt.touch("ended", 1, 10, 10);
  headless.advance(5);
  auto b = place(icon_button::create(options()));
  headless.tap(180, 400);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(closes, 0);
  headless.advance(1);
  EXPECT_EQ(closes, 1);
}

// The default hit area is 44 by 44 and becomes a circle. Unequal sides, here 80 by 44, give a
// rectangle without being asked to.
TEST_F(IconButtonTest, HitAreaIsACircleWhenSquareUnlessForcedToARect) {
  auto round = icon_button::create(options());
  EXPECT_EQ(round->hit->kind(), engine::DisplayObject::Kind::circle);
  auto o = options();
  o.hitShape = "rect";
  EXPECT_EQ(icon_button::create(o)->hit->kind(), engine::DisplayObject::Kind::rect);
  o = options();
  o.hitWidth = 80;
  auto wide = icon_button::create(o);
  ASSERT_EQ(wide->hit->kind(), engine::DisplayObject::Kind::rect);
  EXPECT_DOUBLE_EQ(std::static_pointer_cast<engine::Rect>(wide->hit)->width, 80);
  EXPECT_DOUBLE_EQ(std::static_pointer_cast<engine::Rect>(wide->hit)->height, 44);

  // A square hit area's corner lies outside the circle.
  presses = 0;
  auto b = place(icon_button::create(options()));
  // The point is about 28.3 units from the centre, outside the radius of 22, though a 44-unit
  // square would contain it.
  headless.tap(180 + 20, 400 + 20);
  EXPECT_EQ(presses, 0);
}

TEST_F(IconButtonTest, SetImageReplacesTheGlyphAndKeepsTheHitOnTop) {
  auto o = options();
  o.iconColor = "danger";
  auto b = icon_button::create(o);
  ASSERT_TRUE(b->glyph);
  EXPECT_FALSE(b->background->stroke.isVisible());
  b->setImage("icons/plus.png");
  EXPECT_FALSE(b->glyph);
  ASSERT_TRUE(b->image);
  EXPECT_DOUBLE_EQ(b->image->width, 0.55 * 44);
  // The image is tinted through its effect: the entry at index 3 carries the red part of the icon
  // colour.
  EXPECT_DOUBLE_EQ((*b->image->effect)[3], theme::color(*theme, "danger").r);
  EXPECT_EQ(b->view->children().back(), b->hit);
  b->setImage(std::nullopt);
  EXPECT_FALSE(b->image);
  // Only the background and the hit area are left: clearing the image doesn't bring the earlier
  // glyph back.
  EXPECT_EQ(b->view->numChildren(), 2u);
}

TEST_F(IconButtonTest, DisabledUsesItsOwnOpacityAndIgnoresPresses) {
  auto o = options();
  o.enabled = false;
  o.disabledOpacity = 0.2;
  o.background = false;
  auto b = place(icon_button::create(o));
  EXPECT_FALSE(b->background);
  // The opacity given in the options applies to the whole view, even when there is no background.
  EXPECT_DOUBLE_EQ(b->view->alpha, 0.2);
  headless.tap(180, 400);
  EXPECT_EQ(presses, 0);
  try {
    icon_button::create({});
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "icon button theme is required");
  }
}

// The long text widens the button to 320, yet the glyph is placed from half of 220: -110 + 28 =
// -82. Placing it from the final width would give -160 + 28 = -132.
TEST_F(IconButtonTest, IconTextButtonPlacesItsGlyphFromTheAskedWidth) {
  double fontSize = theme->tokens.fontSize.button;
  auto b = icon_text_button::create({.button = {.theme = theme, .text = textOfWidth(300, fontSize)}, .icon = "plus"});
  EXPECT_DOUBLE_EQ(b->width, 320);
  EXPECT_DOUBLE_EQ(b->glyph->view->x, -110 + 28);
  EXPECT_DOUBLE_EQ(b->label->x, 0);
  EXPECT_EQ(b->view->children().back(), b->hit);
  // Keeps the glyph's view alive past destroy, so its removal from the stage can still be read.
  auto glyphView = b->glyph->view;
  b->destroy();
  EXPECT_TRUE(b->glyph->destroyed);
  EXPECT_TRUE(glyphView->isRemoved());
}

}  // namespace
