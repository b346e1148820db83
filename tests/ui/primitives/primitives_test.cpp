/*
 * Builds the four basic components, divider, icon, label and surface, from option structs and
 * inspects the engine objects inside them without drawing a frame. The headless runtime and the
 * dark theme come from the fixture. Expected colours and token sizes are read from that theme, so
 * a change to its values does not break these checks, while geometry is given as plain numbers.
 */
#include <gtest/gtest.h>

#include "engine/error.hpp"
#include "src/ui/primitives/divider.hpp"
#include "src/ui/primitives/icon.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace divider = zem::ui::primitives::divider;
namespace icon = zem::ui::primitives::icon;
namespace label = zem::ui::primitives::label;
namespace surface = zem::ui::primitives::surface;
namespace theme = zem::ui::design::theme;

struct PrimitivesTest : zem::ui::testing::UiFixture {};

// Runs make and compares the error's whole message. An error of another type is not caught here
// and fails the test through the framework; no error at all is reported by ADD_FAILURE, which lets
// the remaining checks run.
template <typename Make>
void expectRaises(Make make, const std::string& message) {
  try {
    make();
    ADD_FAILURE() << "no error, expected " << message;
  } catch (const zem::Error& e) {
    EXPECT_EQ(e.what(), message);
  }
}

TEST_F(PrimitivesTest, EachNeedsATheme) {
  expectRaises([] { divider::create({}); }, "divider theme is required");
  expectRaises([] { icon::create({}); }, "icon theme is required");
  expectRaises([] { label::create({}); }, "label theme is required");
  expectRaises([] { surface::create({}); }, "surface theme is required");
  // A valid theme with an unknown colour name must raise too, with that name in the message.
  expectRaises([&] { surface::create({.theme = theme, .color = "nope"}); }, "Unknown theme color: nope");
}

TEST_F(PrimitivesTest, DividerIsAHorizontalLineAcrossItsWidth) {
  auto d = divider::create({.theme = theme, .width = 300});
  ASSERT_EQ(d->line->points.size(), 2u);
  // The line is centred on the view's origin, so a width of 300 runs from -150 to 150.
  EXPECT_DOUBLE_EQ(d->line->points[0].x, -150);
  EXPECT_DOUBLE_EQ(d->line->points[1].x, 150);
  EXPECT_DOUBLE_EQ(d->line->points[0].y, 0);
  EXPECT_DOUBLE_EQ(d->line->strokeWidth, theme->tokens.stroke.thin);
  // Before :: the name theme means the namespace; elsewhere in a test body it is the fixture's
  // member.
  EXPECT_EQ(d->line->strokeColor, theme::color(*theme, "border"));
}

TEST_F(PrimitivesTest, IconGlyphsAndWhichOfThemScale) {
  struct Case {
    std::string kind;
    std::size_t parts;
    double boundsAt24, boundsAt48;  // width of the drawing
  };
  for (const auto& c : {Case{"menu", 3, 22.5, 22.5}, Case{"chevron", 1, 10.5, 10.5}, Case{"double_chevron", 2, 16.5, 16.5},
                        Case{"plus", 2, 18.5, 18.5}, Case{"user", 2, 0.65 * 24, 0.65 * 48},
                        Case{"chart", 2, 0.76 * 24, 0.76 * 48}, Case{"dot", 1, 0.3 * 24, 0.3 * 48},
                        Case{"anything", 1, 0.3 * 24, 0.3 * 48}}) {
    // Comparing two sizes shows which glyphs scale: menu is 22.5 wide at both, while user grows
    // from 15.6 at 24 to 31.2 at 48. A kind that is not known, such as anything, has the dot's
    // single part and size.
    auto small = icon::create({.theme = theme, .kind = c.kind, .size = 24});
    auto large = icon::create({.theme = theme, .kind = c.kind, .size = 48});
    EXPECT_EQ(small->view->numChildren(), c.parts) << c.kind;
    EXPECT_NEAR(small->view->localBounds().width(), c.boundsAt24, 1e-9) << c.kind;
    EXPECT_NEAR(large->view->localBounds().width(), c.boundsAt48, 1e-9) << c.kind;
  }
  auto muted = icon::create({.theme = theme, .kind = "dot", .color = "textMuted"});
  auto dot = std::dynamic_pointer_cast<engine::Circle>(muted->view->child(0));
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->fill.color, theme::color(*theme, "textMuted"));
}

TEST_F(PrimitivesTest, LabelStartsAtThePlacementPointAndWrapsOnlyWithAWidth) {
  auto l = label::create({.theme = theme, .text = "Hello"});
  l->view->x = 40;
  stage.insert(l->view);
  EXPECT_DOUBLE_EQ(l->textObject->contentBounds().xMin, 40);
  // A wrap width of 0 means that the text is not wrapped.
  EXPECT_DOUBLE_EQ(l->textObject->wrapWidth(), 0);
  EXPECT_DOUBLE_EQ(l->textObject->fontSize(), theme->tokens.fontSize.body);
  EXPECT_DOUBLE_EQ(l->textObject->anchorY, 0.5);

  auto centred = label::create({.theme = theme, .text = "Hi", .align = engine::TextAlign::center, .width = 100, .anchorX = 0.5});
  EXPECT_DOUBLE_EQ(centred->textObject->wrapWidth(), 100);
  // 100 wide and anchored at its middle, so the content starts at -50.
  EXPECT_DOUBLE_EQ(centred->textObject->contentBounds().xMin, -50);

  auto empty = label::create({.theme = theme});
  EXPECT_EQ(empty->textObject->text(), "");
  empty->setText("now");
  EXPECT_EQ(empty->textObject->text(), "now");
}

TEST_F(PrimitivesTest, PrimitivesTakeTheComponentOptions) {
  auto l = label::create({.theme = theme, .text = "x", .enabled = false, .disabledOpacity = 0.3});
  EXPECT_FALSE(l->enabled);
  EXPECT_DOUBLE_EQ(l->view->alpha, 0.3);
  // 0.45 applies when a disabled component names no opacity of its own.
  EXPECT_DOUBLE_EQ(divider::create({.theme = theme, .enabled = false})->view->alpha, 0.45);
}

TEST_F(PrimitivesTest, SurfaceOutlineOnlyWhenAskedAndResizesInPlace) {
  auto plain = surface::create({.theme = theme, .width = 200, .height = 80});
  EXPECT_FALSE(plain->background->stroke.isVisible());
  EXPECT_DOUBLE_EQ(plain->background->cornerRadius, theme->tokens.radius.md);
  EXPECT_EQ(plain->background->fill.color, theme::color(*theme, "surface"));

  auto outlined = surface::create({.theme = theme, .strokeColor = "border", .strokeWidth = 3});
  EXPECT_EQ(outlined->background->stroke.color, theme::color(*theme, "border"));
  EXPECT_DOUBLE_EQ(outlined->background->strokeWidth, 3);

  // Kept to show that setSize changes the same background object, so a handle taken earlier still
  // points at the one in use.
  auto before = plain->background;
  plain->setSize(120, 40);
  EXPECT_EQ(plain->background, before);
  EXPECT_DOUBLE_EQ(plain->background->width, 120);
  EXPECT_DOUBLE_EQ(plain->background->height, 40);
}

}  // namespace
