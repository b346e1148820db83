/*
 * Checks what one drawing of the main screen asks of the domain and what it leaves on the stage:
 * bars, content with or without a scroller, loading placeholders, blockers and overlays. The
 * recorder stands in for the domain; a test changes its heights or its overlay, redraws, and reads
 * the call list, the last build or the objects drawn. Since a redraw makes new objects, they are
 * looked up again after each one.
 */
#include <algorithm>

#include "src/ui/core/scroll_container.hpp"
#include "src/ui/feedback/route_loading.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

using Calls = std::vector<std::string>;

// Looks at direct children only. The blockers are laid straight into the shell's root or the
// stage, so a deeper search is not needed.
int childrenNamed(const engine::Group& group, const std::string& name) {
  return static_cast<int>(std::count_if(group.children().begin(), group.children().end(),
                                        [&](const engine::ObjectPtr& child) { return child->name == name; }));
}

TEST_F(ShellFixture, OneDrawingCallsTheDomainInItsOrder) {
  recorder.footerHeight = 50;
  auto o = options();
  (*o.navigation)["routes"]["home.route"]["refreshable"] = true;
  startInMain(o);
  recorder.calls.clear();
  shell->redraw();
  // The complete list is compared, so an added, missing or moved call fails. The heights are asked
  // for before build because build receives the viewport they leave, and overlay comes last
  // because it lies on top.
  EXPECT_EQ(recorder.calls,
            (Calls{"setVisible true", "contextAccessory", "primaryTabs home.route", "primaryTabVisual home.route",
                   "primaryTabVisual second.route", "navigationAccessory", "navigationLevels home.route",
                   "secondaryTabs home.route", "fixedHeader", "fixedFooterHeight home.route", "height home.route",
                   "scrollOptions home.route", "canRefresh home.route", "build home.route", "fixedFooter", "floating",
                   "overlay"}));
}

TEST_F(ShellFixture, WhileARouteLoadsOnlyTheBarsFloatingAndOverlayAreAsked) {
  // Keeps the route load open until answerLoad is called, so the loading state can be drawn and
  // examined.
  recorder.answerLoadsAtOnce = false;
  startInMain();
  shell->navigate("second.route", "tab");
  recorder.calls.clear();
  shell->redraw();
  // Everything from fixedHeader to fixedFooter is missing: the domain is not asked for content
  // whose data has not arrived.
  EXPECT_EQ(recorder.calls,
            (Calls{"setVisible true", "contextAccessory", "primaryTabs second.route", "primaryTabVisual home.route",
                   "primaryTabVisual second.route", "navigationAccessory", "navigationLevels second.route",
                   "secondaryTabs second.route", "floating", "overlay"}));
  auto placeholders = drawn<ui::feedback::route_loading::RouteLoading>();
  ASSERT_EQ(placeholders.size(), 1u);
  EXPECT_EQ(placeholders.front()->text->text(), "Loading...");
  // The blockers stand only while the load runs. After a failure they have to go, or the error
  // would leave the screen unusable.
  EXPECT_EQ(childrenNamed(*shell->root(), "shell.loading_blocker"), 2);

  recorder.answerLoad(false);
  placeholders = drawn<ui::feedback::route_loading::RouteLoading>();
  ASSERT_EQ(placeholders.size(), 1u);
  EXPECT_EQ(placeholders.front()->text->text(), "Loading error");
  ASSERT_TRUE(placeholders.front()->picture);  // the warning picture is shipped
  EXPECT_EQ(placeholders.front()->picture->path, "assets/common/images/ui/warning.png");
  EXPECT_EQ(childrenNamed(*shell->root(), "shell.loading_blocker"), 0);
}

// The shell is still in the launch mode here, where no bar, content or overlay belongs to the
// domain.
TEST_F(ShellFixture, OutsideTheMainModeADrawingOnlyTellsTheDomainItIsHidden) {
  shell = app::create(context, options());
  recorder.calls.clear();
  shell->redraw();
  EXPECT_EQ(recorder.calls, Calls{"setVisible false"});
}

// Every operation but height and build left out: the shell's defaults serve them.
TEST_F(ShellFixture, APlaceholderDomainDrawsItsCardOnItsRoute) {
  auto placeholder = placeholder_domain::create({{.id = "training",
                                                  .route = "home.route",
                                                  .titleKind = "mobile",
                                                  .tabTitle = "prototype.profile_title",
                                                  .tabIcon = "tab.png",
                                                  .sectionTitle = "prototype.profile_title",
                                                  .sectionIcon = "tab.png"}});
  startInMain(options(placeholder));
  EXPECT_TRUE(shows("The section is ready for its domain screens."));
  // The placeholder has no section on this route and no load operation, yet the load must count as
  // ready at once and the back key must lead home.
  shell->navigate("second.route", "tab");
  EXPECT_EQ(shell->routeLoads().status(), route_loads::LoadStatus::ready);
  EXPECT_EQ(shell->currentRoute(), "second.route");
  EXPECT_TRUE(backKey());
  EXPECT_EQ(shell->currentRoute(), "home.route");
}

TEST_F(ShellFixture, AHeaderOf30AndAFooterOf50ShrinkTheViewport) {
  startInMain();
  const double plain = recorder.lastBuild->viewportHeight;
  // The stage's origin as seen from the content's parent. When the parent moves down by 30 this
  // value falls by 30, for example from -100 to -130, which is why the later expectation
  // subtracts.
  const double plainTop = recorder.lastBuild->parent->contentToLocal({0, 0})->y;
  recorder.header = 30;
  recorder.footerHeight = 50;
  // The height alone reserves the space: 30 for the header and 50 for the footer take 80 from the
  // viewport, even with nothing to draw in the band.
  recorder.domain->fixedFooter = nullptr;  // the band stays empty
  shell->redraw();
  EXPECT_DOUBLE_EQ(recorder.lastBuild->viewportHeight, plain - 80);
  // The content starts 30 lower.
  EXPECT_DOUBLE_EQ(recorder.lastBuild->parent->contentToLocal({0, 0})->y, plainTop - 30);
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "fixedFooter"), 0);
}

TEST_F(ShellFixture, ContentThatFitsIsDrawnWithoutScrollerCentredBelowTheContentTop) {
  recorder.contentHeight = 100;
  startInMain();
  EXPECT_TRUE(drawn<ui::core::scroll_container::ScrollContainer>().empty());
  const auto& build = *recorder.lastBuild;
  // The origin of the build's parent is the middle of the content. Content 100 high that starts at
  // the top of the viewport therefore has its origin 50 below it.
  const double centreY = build.parent->localToContent({0, 0}).y;
  const auto m = ui::core::responsive::metrics();
  const double contentTop = m.bottom - build.viewportHeight;
  EXPECT_DOUBLE_EQ(centreY, contentTop + 50);

  // Taller than the viewport, so the content has to move into a scroller, whose inner group then
  // becomes the parent given to build.
  recorder.contentHeight = 5000;
  shell->redraw();
  auto scrollers = drawn<ui::core::scroll_container::ScrollContainer>();
  ASSERT_EQ(scrollers.size(), 1u);
  EXPECT_EQ(recorder.lastBuild->parent, scrollers.front()->content.get());
}

// The redraw comes 50 ms into a wait of 100, and by 250 ms the step still has not run. The second
// step, with no redraw in between, shows that a deferred step does run otherwise.
TEST_F(ShellFixture, ADeferredStepDiesAtTheNextRedraw) {
  startInMain();
  int fired = 0;
  recorder.attached->defer(100, [&] { ++fired; });
  headless.advance(50);
  recorder.attached->invalidate();
  headless.advance(200);
  EXPECT_EQ(fired, 0);
  recorder.attached->defer(100, [&] { ++fired; });
  headless.advance(200);
  EXPECT_EQ(fired, 1);
}

TEST_F(ShellFixture, MarkModalTwiceLaysOneBlockerAndLeavingTheFrameQuarantinesFor320ms) {
  bool dialog = true;
  // Reads dialog by reference at each drawing, so clearing the flag and redrawing is all it takes
  // to close the dialog.
  recorder.overlay = [&](const domain::OverlayContext& overlay) {
    if (!dialog) return;
    overlay.markModal();
    overlay.markModal();
  };
  startInMain();
  EXPECT_EQ(childrenNamed(*shell->root(), "shell.modal_blocker"), 1);
  EXPECT_TRUE(shell->wasFrameModal());

  dialog = false;
  shell->redraw();
  EXPECT_FALSE(shell->wasFrameModal());
  // The quarantine blocker lies on the stage and not in the shell's root, unlike the modal one
  // counted above.
  auto& stage = rt.stage().root();
  EXPECT_EQ(childrenNamed(stage, "interaction_guard.blocker"), 1);
  // 319 ms is just before the end of the 320 and 321 just after it, so both sides of the limit are
  // checked.
  headless.advance(319);
  EXPECT_EQ(childrenNamed(stage, "interaction_guard.blocker"), 1);
  headless.advance(2);
  EXPECT_EQ(childrenNamed(stage, "interaction_guard.blocker"), 0);
}

// The overlay draws without calling markModal. The frame still counts as modal, but no blocker is
// laid for it.
TEST_F(ShellFixture, AnythingDrawnAboveTheSocialLayerMakesTheFrameModal) {
  recorder.overlay = [](const domain::OverlayContext& overlay) {
    engine::Rect::create(overlay.root, 0, 0, 10, 10);
  };
  startInMain();
  EXPECT_TRUE(shell->wasFrameModal());
  EXPECT_EQ(childrenNamed(*shell->root(), "shell.modal_blocker"), 0);
}

// The shell starts without trouble, as the launch asks for no tabs; the error comes from the first
// main drawing. FAIL leaves the test by returning, so the catch below does not take it for the
// expected error.
TEST_F(ShellFixture, APrimaryTabWithoutRouteConfigRaises) {
  recorder.domain->primaryTabs = [](const std::string&, const domain::PrimaryTabsQuery&) {
    return std::vector<std::string>{"nowhere"};
  };
  shell = app::create(context, options());
  try {
    shell->enterMain();
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "unknown primary tab nowhere");
  }
}

TEST_F(ShellFixture, AnIdleMainScreenAsksForNoPaint) {
  startInMain();
  // Lets the work that follows the main entry finish, so that the next five seconds measure an
  // idle screen only.
  headless.advance(1000);
  const int before = headless.paintRequests();
  headless.advance(5000);
  EXPECT_EQ(headless.paintRequests(), before);
}

}  // namespace
}  // namespace zem::features::shell::testing
