/*
 * Checks the plain button: how its width follows text and image, how variants pick colours, and
 * which touches count as a press. Layout tests build a button and read its parts; touch tests
 * place it at 180, 400 and send touches there. Expected widths rest on text measuring half the
 * font size per character. The later tests cover a press that closes a popup or destroys the
 * button itself.
 */
#include "src/ui/controls/button.hpp"

#include "engine/error.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/hue_shift.hpp"
#include "tests/ui/controls/controls_fixture.hpp"

namespace {

namespace button = zem::ui::controls::button;
namespace focus_manager = zem::ui::core::focus_manager;
namespace theme = zem::ui::design::theme;

struct ButtonTest : zem::ui::testing::ControlsFixture {
  double fontSize = theme->tokens.fontSize.button;
  int presses = 0;
  // Counts presses on the fixture, so a test that loops over cases has to reset the counter
  // itself.
  button::Options options(std::string text = "Save") {
    return {.theme = theme, .text = std::move(text), .onPress = [this](button::Button&) { ++presses; }};
  }
};

TEST_F(ButtonTest, GrowsToItsTextUnlessItFitsTheTextInstead) {
  // A text of 240 plus 20 for the padding gives 260, above the default width of 220. Background
  // and touch area must grow along with it.
  auto grown = button::create(options(textOfWidth(240, fontSize)));
  EXPECT_DOUBLE_EQ(grown->width, 260);
  EXPECT_DOUBLE_EQ(grown->background->width, 260);
  EXPECT_DOUBLE_EQ(grown->hit->width, 260);

  auto fitted = options(textOfWidth(240, fontSize));
  fitted.fitText = true;
  auto shrunk = button::create(fitted);
  EXPECT_DOUBLE_EQ(shrunk->width, 220);
  // 204 is the width of 220 less a padding of 16.
  EXPECT_LE(shrunk->label->width(), 204);
  EXPECT_GT(shrunk->label->fontSize(), 9);
  // One size larger no longer fits, so the text was not shrunk further than needed.
  shrunk->label->setFontSize(shrunk->label->fontSize() + 1);
  EXPECT_GT(shrunk->label->width(), 204);

  // Far too long a text stops at font size 9. That floor wins over fitting, and the button still
  // does not grow.
  fitted.text = textOfWidth(900, fontSize);
  auto floored = button::create(fitted);
  EXPECT_DOUBLE_EQ(floored->label->fontSize(), 9);
  EXPECT_DOUBLE_EQ(floored->width, 220);

  auto small = button::create(options("OK"));
  EXPECT_DOUBLE_EQ(small->width, 220);
}

TEST_F(ButtonTest, ImageAndTextAreCentredAsOneRow) {
  auto o = options("Save");
  o.image = "icons/plus.png";
  auto b = button::create(o);
  ASSERT_TRUE(b->image);
  // Four letters at half the font size, plus the image of 24 and a gap of 8. At a font size of 16
  // the text is 32 and the row 64 wide: the image's centre lies at -32 + 12 = -20 and the label's
  // at 32 - 16 = 16.
  double side = 24, text = 4 * fontSize / 2, row = side + 8 + text;
  EXPECT_DOUBLE_EQ(b->image->width, side);
  EXPECT_DOUBLE_EQ(b->image->x, -row / 2 + side / 2);
  EXPECT_DOUBLE_EQ(b->label->x, row / 2 - text / 2);
  EXPECT_DOUBLE_EQ(b->width, 220);

  o.text = textOfWidth(210, fontSize);
  EXPECT_DOUBLE_EQ(button::create(o)->width, side + 8 + 210 + 20);
}

TEST_F(ButtonTest, AFittedTextLeavesRoomForTheImageBesideIt) {
  auto o = options(textOfWidth(200, fontSize));
  o.image = "icons/plus.png";
  o.fitText = true;
  auto b = button::create(o);
  ASSERT_TRUE(b->image);
  // 220 less the padding of 16, the image of 24 and its gap of 8.
  EXPECT_LE(b->label->width(), 172);
  EXPECT_DOUBLE_EQ(b->width, 220);
  // 12 is half the image and 110 half the button, so this and the next check keep both ends of the
  // row inside.
  EXPECT_GE(b->image->x - 12, -110);
  EXPECT_LE(b->label->x + b->label->width() / 2, 110);
}

TEST_F(ButtonTest, ImageWithoutTextSitsAloneInTheCentre) {
  auto o = options("");
  o.image = "icons/plus.png";
  // Narrower than the image needs, so the button must grow to 44, the image of 24 plus 20.
  o.width = 10;
  auto b = button::create(o);
  ASSERT_TRUE(b->image);
  EXPECT_DOUBLE_EQ(b->image->x, 0);
  EXPECT_FALSE(b->label->isVisible);
  EXPECT_DOUBLE_EQ(b->width, 24 + 20);

  // An image that cannot be found leaves a button without picture or text; building it does not
  // throw.
  o.image = "icons/missing.png";
  auto missing = button::create(o);
  EXPECT_FALSE(missing->image);
  EXPECT_FALSE(missing->label->isVisible);
}

TEST_F(ButtonTest, ImagesAreTintedWithTheTextColourUnlessFullColour) {
  auto o = options("Go");
  o.image = "icons/plus.png";
  o.textColor = engine::Color{0.1, 0.2, 0.3, 1};
  auto tinted = button::create(o);
  ASSERT_TRUE(tinted->image->effect);
  // Entries 3 and 8 of the effect carry the red and green of the tint.
  EXPECT_DOUBLE_EQ((*tinted->image->effect)[3], 0.1);
  EXPECT_DOUBLE_EQ((*tinted->image->effect)[8], 0.2);
  EXPECT_EQ(tinted->label->color, (engine::Color{0.1, 0.2, 0.3, 1}));

  // A tint of its own takes precedence over the text colour: red is now 1 instead of 0.1.
  o.imageTintColor = engine::Color{1, 0, 0, 1};
  EXPECT_DOUBLE_EQ((*button::create(o)->image->effect)[3], 1);

  // This picture keeps its own colours although a text colour and a tint are both still set.
  // imageThemeAdaptive brings the tint back.
  o.image = "icons/btn_timer.png";
  EXPECT_FALSE(button::create(o)->image->effect);
  o.imageThemeAdaptive = true;
  EXPECT_TRUE(button::create(o)->image->effect);
}

TEST_F(ButtonTest, VariantsChooseFillTextAndOutline) {
  struct Case {
    std::string variant, fill, text;
    bool outlined;
  };
  // The last row shows that an unknown variant is drawn like "primary" and raises no error.
  for (const auto& c : {Case{"secondary", "surfaceRaised", "text", true}, Case{"ghost", "transparent", "primary", true},
                        Case{"flat", "transparent", "text", false}, Case{"danger", "danger", "primaryText", false},
                        Case{"info", "tabLevel2", "primaryText", false}, Case{"blue", "actionBlue", "actionBlueText", false},
                        Case{"gold", "gold", "goldText", false}, Case{"success", "success", "primaryText", false},
                        Case{"primary", "primary", "primaryText", false}, Case{"unheard", "primary", "primaryText", false}}) {
    auto o = options();
    o.variant = c.variant;
    auto b = button::create(o);
    EXPECT_EQ(b->background->fill.color, theme::color(*theme, c.fill)) << c.variant;
    EXPECT_EQ(b->label->color, theme::color(*theme, c.text)) << c.variant;
    EXPECT_EQ(b->background->stroke.isVisible(), c.outlined) << c.variant;
  }
  try {
    button::create({});
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "button theme is required");
  }
}

TEST_F(ButtonTest, PressToleranceIsVerticalOnly) {
  struct Case {
    std::string name;
    std::vector<std::pair<double, double>> moves;  // offsets from the start
    int presses;
  };
  // The limit is 12 up or down. Going 13 down cancels the press for good, even if the finger
  // returns, while 50 sideways still counts.
  std::vector<Case> cases{
      {"tap", {}, 1},
      {"13 down and back", {{0, 13}, {0, 0}}, 0},
      {"12 down", {{0, 12}}, 1},
      {"50 sideways", {{50, 0}}, 1},
      {"ends 13 up", {{0, -13}}, 0},
  };
  for (const auto& c : cases) {
    presses = 0;
    auto b = place(button::create(options()));
    rt.touch("began", 1, 180, 400);
    EXPECT_DOUBLE_EQ(b->view->alpha, theme->tokens.opacity.pressed) << c.name;
    // The touch ends where the last move left it, or at the start when there was none.
    double x = 180, y = 400;
    for (auto [dx, dy] : c.moves) {
      x = 180 + dx;
      y = 400 + dy;
      rt.touch("moved", 1, x, y);
    }
    rt.touch("ended", 1, x, y);
    EXPECT_EQ(presses, c.presses) << c.name;
    EXPECT_EQ(b->view->alpha, 1) << c.name;
    // The next case puts its button on the same spot, so this one must be gone first.
    b->destroy();
  }
}

TEST_F(ButtonTest, ADisabledButtonConsumesTouchesAndNeverPresses) {
  int below = 0;
  // Created before the button, so it lies beneath it and would count touches that the button lets
  // through.
  auto under = engine::Rect::create(&stage, 180, 400, 360, 200);
  under->addEventListener("touch", [&](const engine::Event&) { ++below; return true; });
  auto o = options();
  o.enabled = false;
  auto b = place(button::create(o));
  EXPECT_DOUBLE_EQ(b->view->alpha, *theme->tokens.opacity.disabled);
  headless.tap(180, 400);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(below, 0);
  EXPECT_DOUBLE_EQ(b->view->alpha, *theme->tokens.opacity.disabled);
}

TEST_F(ButtonTest, ADragStartingOnAButtonReachesNothingBelowAndCancelsThePress) {
  int below = 0;
  auto under = engine::Rect::create(&stage, 180, 400, 360, 780);
  under->addEventListener("touch", [&](const engine::Event&) { ++below; return true; });
  auto b = place(button::create(options()));
  // The finger moves up 150, well past the limit of 12 and over the area below. The touch must
  // stay with the button even so.
  headless.drag(180, 400, 180, 250);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(presses, 0);
}

TEST_F(ButtonTest, PressClosesTheOpenPopupBeforeOnPress) {
  std::vector<std::string> order;
  int owner = 0;
  // The address of owner merely identifies who opened the popup. The callback records when it is
  // closed, and the order of the two entries is what the test checks.
  focus_manager::activate(&owner, [&] { order.push_back("popup closed"); });
  auto o = options();
  o.onPress = [&](button::Button&) { order.push_back("pressed"); };
  auto b = place(button::create(o));
  headless.tap(180, 400);
  EXPECT_EQ(order, (std::vector<std::string>{"popup closed", "pressed"}));
}

TEST_F(ButtonTest, OnPressMayClearTheDrawingThatHoldsTheButton) {
  auto root = engine::Group::create(&stage);
  zem::ui::core::screen_host::ScreenHost host(root);
  auto o = options();
  o.onPress = [&](button::Button& pressed) {
    // Destroys the button from inside its own handler. The reference must stay valid until the
    // handler returns, so the button has to be kept alive during the call, as the next line reads
    // it.
    host.clear();
    EXPECT_TRUE(pressed.destroyed);
    ++presses;
  };
  host.add(button::create(o), nullptr, 180, 400);
  headless.tap(180, 400);
  EXPECT_EQ(presses, 1);
  // The second tap lands where the button was and must find nothing to press.
  headless.tap(180, 400);
  EXPECT_EQ(presses, 1);
}

TEST_F(ButtonTest, SetTextKeepsTheBuiltGeometry) {
  auto b = button::create(options("Short"));
  // The new text is wider than the button, which stays at 220: width is worked out when the button
  // is built and not by setText. The label keeps the text uncut.
  b->setText(textOfWidth(400, fontSize));
  EXPECT_DOUBLE_EQ(b->width, 220);
  EXPECT_DOUBLE_EQ(b->background->width, 220);
  EXPECT_EQ(b->label->text(), textOfWidth(400, fontSize));
}

}  // namespace
