/*
 * Checks the placeholder shown in place of a page: a turning picture above a text while loading, a
 * still warning picture after a failure, or the text alone when the picture file is missing. The
 * fixture writes both pictures first. Each test then builds a placeholder from the shared options,
 * changes what it needs and moves the headless clock by hand.
 */
#include "src/ui/feedback/route_loading.hpp"

#include "engine/error.hpp"
#include "tests/ui/picture_files.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace route_loading = zem::ui::feedback::route_loading;
namespace theme = zem::ui::design::theme;

struct RouteLoadingTest : zem::ui::testing::UiFixture {
  RouteLoadingTest() {
    zem::ui::testing::writeResourcePicture(headless.root(), "loading.png");
    zem::ui::testing::writeResourcePicture(headless.root(), "warning.png");
  }
  route_loading::Options options(bool failed = false) {
    // A bare theme is the fixture's member, while theme:: names the namespace, because lookup
    // before :: ignores variables.
    return {.theme = theme, .width = 360, .height = 600, .failed = failed, .loadingImage = "loading.png",
            .loadingText = "Loading", .warningImage = "warning.png", .errorText = "Failed"};
  }
};

TEST_F(RouteLoadingTest, LoadingPictureTurnsUntilDestroyed) {
  auto placeholder = route_loading::create(options());
  ASSERT_TRUE(placeholder->picture);
  EXPECT_EQ(placeholder->picture->path, "loading.png");
  EXPECT_DOUBLE_EQ(placeholder->picture->width, 90);  // a quarter of 360
  EXPECT_DOUBLE_EQ(placeholder->picture->y, -28);
  // Half of the 90-unit picture plus a gap of 24 puts the text at 41.
  EXPECT_DOUBLE_EQ(placeholder->text->y, -28 + 45 + 24);
  EXPECT_DOUBLE_EQ(placeholder->text->wrapWidth(), 328);
  EXPECT_EQ(placeholder->text->color, theme::color(*theme, "textMuted"));
  // The picture turns 0.2 degrees per ms, so 600 ms give 120.
  headless.advance(600);
  EXPECT_DOUBLE_EQ(placeholder->picture->rotation, 120);
  auto picture = placeholder->picture;
  auto spinner = placeholder->spinner;
  ASSERT_TRUE(rt.timers().isActive(spinner));
  placeholder->destroy();
  EXPECT_FALSE(rt.timers().isActive(spinner));
  // Had the timer survived, these 400 ms would have turned the picture on to 200.
  headless.advance(400);
  EXPECT_DOUBLE_EQ(picture->rotation, 120);
}

TEST_F(RouteLoadingTest, ErrorShowsTheWarningStill) {
  auto placeholder = route_loading::create(options(/*failed=*/true));
  EXPECT_EQ(placeholder->picture->path, "warning.png");
  EXPECT_EQ(placeholder->text->text(), "Failed");
  EXPECT_EQ(placeholder->text->color, theme::color(*theme, "danger"));
  EXPECT_EQ(placeholder->spinner, 0u);

  // The colour is erased from a copy, so the fixture's theme keeps its own; without danger the
  // text falls back to the plain text colour.
  auto plain = std::make_shared<theme::Theme>(*theme);
  plain->colors.erase("danger");
  auto o = options(/*failed=*/true);
  o.theme = plain;
  EXPECT_EQ(route_loading::create(o)->text->color, theme::color(*theme, "text"));
}

TEST_F(RouteLoadingTest, AMissingPictureLeavesOnlyTheText) {
  auto o = options();
  o.loadingImage = "absent.png";
  o.width = 100;
  o.height = 100;
  auto placeholder = route_loading::create(o);
  EXPECT_FALSE(placeholder->picture);
  EXPECT_EQ(placeholder->spinner, 0u);
  EXPECT_DOUBLE_EQ(placeholder->text->y, 14 + 24);  // the 28-unit side, below the middle
  // Taking off 32, as at width 360, would leave 68, so 80 is a lower limit.
  EXPECT_DOUBLE_EQ(placeholder->text->wrapWidth(), 80);
  EXPECT_EQ(rt.timers().count(), 0u);
}

TEST_F(RouteLoadingTest, RequiresThemeAndSize) {
  auto noTheme = options();
  noTheme.theme = nullptr;
  auto noWidth = options();
  noWidth.width.reset();
  auto noHeight = options();
  noHeight.height.reset();
  for (const auto& o : {noTheme, noWidth, noHeight}) EXPECT_THROW(route_loading::create(o), zem::Error);
}

}  // namespace
