/*
 * Checks the action button, a button whose geometry comes from the theme's tokens. create must
 * refuse options that try to override that geometry, and measure must predict the width that
 * create then builds. legacy is the way around the fixed geometry, and it demands an exceptionId.
 */
#include "src/ui/controls/action_button.hpp"

#include "engine/error.hpp"
#include "tests/ui/controls/controls_fixture.hpp"

namespace {

namespace action_button = zem::ui::controls::action_button;
namespace button = zem::ui::controls::button;

struct ActionButtonTest : zem::ui::testing::ControlsFixture {
  // Refers into the shared theme's tokens, so expected sizes follow the theme instead of being
  // repeated as numbers.
  const zem::ui::design::tokens::ActionButton& geometry = *theme->tokens.actionButton;
  // Returns the error's message, or "" when nothing was thrown. As no expected message is empty, a
  // missing refusal fails the comparison.
  std::string raised(const button::Options& options) {
    try {
      action_button::create(options);
    } catch (const zem::Error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(ActionButtonTest, RefusesWhatTheTokensFixInOrder) {
  button::Options base{.theme = theme, .text = "Apply"};
  struct Case {
    std::function<void(button::Options&)> change;
    std::string message;
  };
  // The first two rows break two rules at once and so pin the order: height is reported before
  // fitText, and fontSize before radius.
  std::vector<Case> cases{
      {[](auto& o) { o.height = 40; o.fitText = false; }, "ActionButton height is fixed by the UI contract"},
      {[](auto& o) { o.fontSize = 12; o.radius = 3; }, "ActionButton fontSize is fixed by the UI contract"},
      {[](auto& o) { o.imageSize = 10; }, "ActionButton imageSize is fixed by the UI contract"},
      {[](auto& o) { o.radius = 3; }, "ActionButton radius is fixed by the UI contract"},
      {[](auto& o) { o.fitText = false; }, "ActionButton never shrinks text to fit"},
      {[](auto& o) { o.text = ""; }, "action button requires text; use IconButton for icon-only actions"},
      {[](auto& o) { o.theme = nullptr; }, "action button theme is required"},
  };
  for (const auto& c : cases) {
    // Works on a copy, so a change made by one row does not leak into the next.
    auto o = base;
    c.change(o);
    EXPECT_EQ(raised(o), c.message);
  }
  // The fixture's theme is shared and const, so the tokens are removed from a copy of it.
  auto bare = *theme;
  bare.tokens.actionButton.reset();
  base.theme = std::make_shared<const zem::ui::design::theme::Theme>(bare);
  EXPECT_EQ(raised(base), "action button tokens are required");
}

TEST_F(ActionButtonTest, WidthFollowsTheTextNeverBelowTheMinimum) {
  // The test counts each character as half the font size wide; at a size of 14, ten characters
  // would take 70.
  double perChar = geometry.fontSize / 2;
  std::string longText = textOfWidth(200, geometry.fontSize);
  // Worked out again from the length, because a whole number of characters need not come to
  // exactly 200.
  double textWidth = static_cast<double>(longText.size()) * perChar;
  struct Case {
    button::Options options;
    double width;
  };
  // Four ways to a width: the minimum for a short text, text plus padding on both sides rounded
  // up, the same with icon and gap added, and an explicit width, which is taken as given.
  std::vector<Case> cases{
      {{.theme = theme, .text = "OK"}, geometry.minWidth},
      {{.theme = theme, .text = longText}, std::ceil(textWidth + 2 * geometry.paddingX)},
      {{.theme = theme, .text = longText, .image = "icons/plus.png"},
       std::ceil(textWidth + geometry.iconSize + geometry.iconGap + 2 * geometry.paddingX)},
      {{.theme = theme, .text = "OK", .width = 300}, 300},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(action_button::measure(c.options), c.width) << c.options.text;
    auto b = action_button::create(c.options);
    EXPECT_DOUBLE_EQ(b->width, c.width) << c.options.text;
    EXPECT_DOUBLE_EQ(b->background->height, geometry.height);
    EXPECT_DOUBLE_EQ(b->background->cornerRadius, geometry.radius);
    EXPECT_DOUBLE_EQ(b->label->fontSize(), geometry.fontSize);
    EXPECT_EQ(b->semanticRole, "action");
    EXPECT_EQ(b->geometry, "standard");
    EXPECT_FALSE(b->exceptionId);
  }
  auto withImage = action_button::create({.theme = theme, .text = "Add", .image = "icons/plus.png"});
  EXPECT_DOUBLE_EQ(withImage->image->width, geometry.iconSize);
}

TEST_F(ActionButtonTest, LegacyKeepsItsExceptionAndFreeGeometry) {
  try {
    // An empty exceptionId must be refused. Should the call return normally, FAIL ends the test
    // there.
    action_button::legacy({.theme = theme, .text = "Finish"}, "");
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "legacy ActionButton requires exceptionId");
  }
  // The height and fitText given here are options that create refuses; legacy accepts them and
  // marks the button's geometry as "legacy".
  auto b = action_button::legacy({.theme = theme, .text = "Finish", .width = 150, .height = 60, .fitText = true},
                                 "training.week.finish");
  EXPECT_EQ(b->geometry, "legacy");
  EXPECT_EQ(b->semanticRole, "action");
  EXPECT_EQ(b->exceptionId, "training.week.finish");
  EXPECT_DOUBLE_EQ(b->width, 150);
  EXPECT_DOUBLE_EQ(b->background->height, 60);
}

}  // namespace
