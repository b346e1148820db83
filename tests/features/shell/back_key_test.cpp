/*
 * Checks what the shell does with the back key, from closing the top-most layer to asking whether
 * to exit. The table covers the ordered steps: a row brings the shell into a state, presses the
 * key once and looks at the calls the recording domain received. Steps that end early are proved
 * by the absence of a later call, such as the domain's own back. The single tests after the table
 * cover which key events count, popups and dialogs that take the key before the steps, and the
 * answers to the exit dialog.
 */
#include <algorithm>
#include <functional>

#include "src/features/social/hub.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

// Compares whole strings, route included, so "back home.route" does not match a back call for
// another route.
bool called(const RecordingDomain& recorder, const std::string& call) {
  return std::find(recorder.calls.begin(), recorder.calls.end(), call) != recorder.calls.end();
}

// One row of the table. The functions take the fixture as an argument because the rows are built
// outside any test. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct BackCase {
  const char* name;
  std::function<void(ShellFixture&)> arrange;
  bool consumed;
  std::function<void(ShellFixture&)> check;
};

struct BackKey : ShellFixture, ::testing::WithParamInterface<BackCase> {};

// The back key's steps in their order; each row sets up the state in which its step is the
// first that applies (the reminder and update dialogs never show before their controllers).
TEST_P(BackKey, TheFirstStepThatAppliesEndsTheHandling) {
  const BackCase& c = GetParam();
  startInMain();
  c.arrange(*this);
  // Arranging may itself navigate or press the key; clearing here leaves check with the calls of
  // the one key press that follows.
  recorder.calls.clear();
  EXPECT_EQ(backKey(), c.consumed);
  c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BackKey,
    ::testing::Values(
        BackCase{"OutsideTheMainModeTheKeyIsNotConsumed",
                 [](ShellFixture& f) { f.shell->onUnauthorized("unauthorized"); }, false,
                 [](ShellFixture& f) { EXPECT_FALSE(called(f.recorder, "dismissLeave")); }},
        BackCase{"APendingLeaveConfirmationOfTheDomainIsClosed",
                 [](ShellFixture& f) { f.recorder.dismissAnswer = true; }, true,
                 [](ShellFixture& f) {
                   // The whole list is compared, so the domain was asked nothing after it had
                   // closed its confirmation.
                   EXPECT_EQ(f.recorder.calls, std::vector<std::string>{"dismissLeave"});
                 }},
        BackCase{"AnOpenExitDialogSwallowsTheKey",
                 [](ShellFixture& f) {
                   // The first press on the home route opens the exit dialog; the press under test
                   // is the second and must not add another alert.
                   f.backKey();
                   ASSERT_TRUE(f.shell->isExitDialogOpen());
                 },
                 true,
                 [](ShellFixture& f) {
                   EXPECT_EQ(f.headless.native().alerts.size(), 1u);
                   EXPECT_FALSE(called(f.recorder, "back home.route"));
                 }},
        BackCase{"ALoadingRouteSwallowsTheKey",
                 [](ShellFixture& f) {
                   // Holds the load back, so the route has already changed to second.route but is
                   // still loading when the key comes.
                   f.recorder.answerLoadsAtOnce = false;
                   f.shell->navigate("second.route", "tab");
                 },
                 true,
                 [](ShellFixture& f) {
                   EXPECT_EQ(f.shell->currentRoute(), "second.route");
                   EXPECT_FALSE(called(f.recorder, "back second.route"));
                 }},
        BackCase{"AnOpenSocialPanelIsClosed",
                 [](ShellFixture& f) { f.context->socialHub->open(); }, true,
                 [](ShellFixture& f) {
                   EXPECT_FALSE(f.context->socialHub->isPanelOpen());
                   EXPECT_FALSE(called(f.recorder, "back home.route"));
                 }},
        BackCase{"AProfileDialogIsClosed",
                 [](ShellFixture& f) {
                   f.shell->navigate("profile", "drawer");
                   // Lets the profile finish loading; otherwise the earlier step for a loading
                   // route would take the key.
                   f.headless.flush();
                   f.shell->profile().selectedAchievement = Json{{"code", "nutrition_stability"}};
                 },
                 true,
                 [](ShellFixture& f) {
                   EXPECT_FALSE(f.shell->profile().dialogOpen());
                   EXPECT_EQ(f.shell->currentRoute(), "profile");
                   EXPECT_FALSE(called(f.recorder, "back profile"));
                 }},
        BackCase{"TheDomainHandlesItAndTheShellRedraws",
                 [](ShellFixture& f) {
                   f.shell->navigate("second.route", "tab");
                   f.recorder.backAnswer = true;
                 },
                 true,
                 [](ShellFixture& f) {
                   EXPECT_TRUE(called(f.recorder, "back second.route"));
                   // The calls were cleared before the key, so this build can only come from the
                   // redraw after it.
                   EXPECT_TRUE(called(f.recorder, "build second.route"));
                   EXPECT_EQ(f.shell->currentRoute(), "second.route");
                 }},
        BackCase{"AProfileGoesBackToItsReturnRoute",
                 [](ShellFixture& f) {
                   f.shell->navigate("second.route", "tab");
                   f.recorder.attached->openProfile(42, std::nullopt);
                   f.headless.flush();
                 },
                 true,
                 [](ShellFixture& f) {
                   EXPECT_EQ(f.shell->currentRoute(), "second.route");
                   // The entry reads from>to:reason; the profile remembered second.route as the
                   // place it was opened from.
                   EXPECT_EQ(f.recorder.routeChanges.back(), "profile>second.route:profile_back");
                   EXPECT_FALSE(f.shell->profile().userId);
                 }},
        BackCase{"AnyOtherRouteGoesHomeWithReplace",
                 [](ShellFixture& f) { f.shell->navigate("second.route", "tab"); }, true,
                 [](ShellFixture& f) {
                   EXPECT_EQ(f.recorder.routeChanges.back(), "second.route>home.route:system_back");
                   // Replacing leaves home as the one entry, so the route just left is not waiting
                   // underneath it.
                   EXPECT_EQ(f.context->navigation->stack(), std::vector<std::string>{"home.route"});
                 }},
        BackCase{"OnHomeTheDomainIsAskedToLeaveThenTheExitDialogOpens", [](ShellFixture&) {}, true,
                 [](ShellFixture& f) {
                   EXPECT_TRUE(called(f.recorder, "requestLeave exit"));
                   ASSERT_EQ(f.headless.native().alerts.size(), 1u);
                   const auto& alert = f.headless.native().alerts.front();
                   EXPECT_EQ(alert.title, "Exit application");
                   EXPECT_EQ(alert.message, "Close the application?");
                   EXPECT_EQ(alert.buttons, (std::vector<std::string>{"No", "Yes"}));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The press of back and the release of another key are not consumed, so one full key stroke runs
// the steps once, on its release.
TEST_F(ShellFixture, OnlyTheReleaseOfBackOrEscapeCounts) {
  startInMain();
  EXPECT_FALSE(rt.key("down", "back"));
  EXPECT_FALSE(rt.key("up", "enter"));
  EXPECT_TRUE(rt.key("up", "escape"));
}

// The top-most thing closes first and alone; the next key goes through the steps as before.
TEST_F(ShellFixture, BackClosesAnOpenPopupAndNothingElse) {
  startInMain();
  for (const char* key : {"back", "escape"}) {
    SCOPED_TRACE(key);
    int closed = 0;
    // The callback counts into a variable of this loop pass, so the popup must be closed before
    // the pass ends, as isOpen() confirms below.
    ui::core::focus_manager::activate(this, [&] { ++closed; });
    recorder.calls.clear();
    EXPECT_FALSE(rt.key("down", key));
    EXPECT_TRUE(rt.key("up", key));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ui::core::focus_manager::isOpen());
    EXPECT_FALSE(called(recorder, "back home.route"));
    EXPECT_FALSE(shell->isExitDialogOpen());
  }
  EXPECT_TRUE(backKey());
  EXPECT_TRUE(called(recorder, "back home.route"));
}

// A layer that closed itself on the key going down (the input dialog's keypad hears escape
// then) takes the key's release with it.
TEST_F(ShellFixture, TheReleaseOfAKeyThatClosedALayerClosesNothingMore) {
  startInMain();
  ui::controls::input_modal::Options dialog;
  dialog.theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
  dialog.forceCustom = true;
  dialog.numeric = true;
  ASSERT_TRUE(ui::controls::input_modal::open(dialog));
  rt.key("down", "escape");  // the keypad's cancel: the dialog closes 90 ms later
  // 100 ms is past the 90 ms closing time, so the release arrives with no dialog open. It must
  // still be consumed, or one stroke of escape would close the dialog and then go on to the
  // shell's steps.
  headless.advance(100);
  ASSERT_FALSE(ui::controls::input_modal::isOpen());
  recorder.calls.clear();
  EXPECT_TRUE(rt.key("up", "escape"));
  EXPECT_FALSE(called(recorder, "back home.route"));
  EXPECT_FALSE(shell->isExitDialogOpen());
}

TEST_F(ShellFixture, TheExitDialogsSecondButtonExitsAndAnyAnswerClosesIt) {
  startInMain();
  backKey();
  // Button 0 is No and button 1 is Yes. The first answer has to close the dialog, because an open
  // one would swallow the next back key and no second alert would appear to answer.
  headless.native().answerAlert(0);
  EXPECT_FALSE(shell->isExitDialogOpen());
  EXPECT_FALSE(headless.system().exitRequested);
  backKey();
  headless.native().answerAlert(1);
  EXPECT_TRUE(headless.system().exitRequested);
}

TEST_F(ShellFixture, TheExitDialogWaitsForTheDomainsLeave) {
  startInMain();
  // The domain now keeps the shell's continuation instead of running it. The key is consumed at
  // once, but the alert appears when the held continuation is called, which gives the domain time
  // for a confirmation of its own.
  recorder.proceedAtOnce = false;
  EXPECT_TRUE(backKey());
  EXPECT_TRUE(headless.native().alerts.empty());
  recorder.heldLeaves.front()();
  EXPECT_EQ(headless.native().alerts.size(), 1u);
}

}  // namespace
}  // namespace zem::features::shell::testing
