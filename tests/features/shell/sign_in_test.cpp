// The browser sign-in of the shell: one automatic start per entry into the sign-in mode, the
// retry, the return through launch after success, a lost session and the logout.
#include "src/auth/auth_browser.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/net/session_store.hpp"
#include "src/ui/controls/action_button.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

// The three replies differ in whom they name: nobody is a refusal, signedIn names user 5, and
// okReply succeeds without a user_id, which as an answer to the session check leaves the person
// unknown.
const engine::headless::ScriptedReply nobody{401, R"({"ok":false,"code":"unauthorized"})"};
const engine::headless::ScriptedReply signedIn{200, R"({"ok":true,"user_id":5})"};
const engine::headless::ScriptedReply okReply{200, R"({"ok":true})"};

// The usual path is startSignedOut(), one more millisecond for the automatic start to open the
// browser, then confirmInBrowser() to bring the shell to its main mode. The browser sign-in and
// the session store live outside the fixture, so they are cleared around each test.
struct SignIn : ShellFixture {
  void SetUp() override {
    ShellFixture::SetUp();
    net::session_store::reset();
  }
  void TearDown() override {
    // A test may end while a sign-in still waits for the browser; left alone, it would reach into
    // the next test.
    auth::auth_browser::cancel();
    net::session_store::reset();
  }
  // Starts the shell with nobody signed in and lets the launch end in the sign-in mode.
  void startSignedOut() {
    // Scripted before the shell exists, because its launch asks for the session by itself.
    headless.http().reply("GET", "action=status", nobody);
    shell = app::create(context, options());
    // Stops with the sign-in mode entered but the browser not yet opened. The automatic start runs
    // in the next millisecond, which gives tests room to redraw or change the browser's answer
    // before it.
    headless.advance(1250);
    ASSERT_EQ(shell->mode(), app::Mode::auth);
  }
  const std::vector<std::string>& browserOpens() { return headless.system().openedUrls; }
  // The browser comes back with a code for the last sign-in page opened; the session check
  // answers `confirmed` (the user 5 unless told).
  void confirmInBrowser(const engine::headless::ScriptedReply& confirmed = signedIn) {
    // A sign-in page must have been opened before, since back() on an empty list is undefined.
    const std::string& url = browserOpens().back();
    // 7 is the length of "&state=", so this is the first character of the value.
    const auto at = url.find("&state=") + 7;
    // In "...&state=abc&x=1" the next '&' ends the value and leaves "abc". If the state comes
    // last, find gives npos, the length is larger than what is left, and substr takes the rest of
    // the URL.
    const std::string state = url.substr(at, url.find('&', at) - at);
    headless.http().reply("POST", "action=exchange", okReply);
    // Both replies must be in place before the link below arrives. This one takes over from the
    // 401 set in startSignedOut(), so the check after the exchange finds somebody signed in.
    headless.http().reply("GET", "action=status", confirmed);
    // The link carries back the state of the page opened last, which ties the answer to that
    // sign-in.
    rt.systemEvent("applicationOpen", "zembrik-trainer://auth?code=c1&state=" + state);
    headless.advance(5);
  }
  std::size_t requestsTo(const std::string& part) {
    std::size_t count = 0;
    // The comparison adds 1 or 0. All requests since the set-up are counted, so a test that runs
    // several cases has to subtract an earlier count.
    for (const auto& request : headless.http().requests()) count += request.url.find(part) != std::string::npos;
    return count;
  }
  void pressOpenButton() {
    auto buttons = drawn<ui::controls::action_button::ActionButton>();
    // Exactly one button may be drawn, otherwise the tap could land on another. A failed ASSERT
    // leaves only this helper, and the test goes on after the call.
    ASSERT_EQ(buttons.size(), 1u);
    // The view's own origin, taken as the middle of the button, is turned into the content
    // coordinates that tap() works with.
    const auto centre = buttons.front()->view->localToContent({0, 0});
    headless.tap(centre.x, centre.y);
  }
  void confirmLogoutAlert() {
    ASSERT_FALSE(headless.native().alerts.empty());
    EXPECT_EQ(headless.native().alerts.back().title, "Log out");
    // Button 1 is "Yes" and 0 is "No". The title is checked first so that no other alert is
    // confirmed by mistake.
    headless.native().answerAlert(1);
  }
};

TEST_F(SignIn, EachEntryIntoSignInStartsOneSignInEvenWithARedrawInItsFirstTick) {
  startSignedOut();
  EXPECT_TRUE(browserOpens().empty());
  shell->redraw();  // a resize, say, before the start has run
  headless.advance(1);
  ASSERT_EQ(browserOpens().size(), 1u);
  EXPECT_EQ(browserOpens().back().find("force_login"), std::string::npos);
  // This time the start has already run; a redraw within the same entry must not open a second
  // page.
  shell->redraw();
  headless.advance(100);
  EXPECT_EQ(browserOpens().size(), 1u);
  EXPECT_TRUE(shell->signIn().waiting);
}

TEST_F(SignIn, AFailedSignInOffersTheButtonWhichStartsAnotherOnlyWhenPressed) {
  startSignedOut();
  // Has to be set between startSignedOut() and the next millisecond, when the automatic start
  // tries to open the page.
  headless.system().openUrlAnswer = false;  // no browser to open the page
  headless.advance(1);
  EXPECT_EQ(shell->mode(), app::Mode::auth);
  EXPECT_TRUE(shell->signIn().errorCode.has_value());
  EXPECT_FALSE(shell->signIn().checking);
  EXPECT_TRUE(shows("Sign-in could not be confirmed. Check your connection and try again."));
  headless.advance(5000);
  // The refused attempt is listed among the opened URLs too, so 1 is the automatic start and 2,
  // below, adds the one pressed for.
  EXPECT_EQ(browserOpens().size(), 1u);  // nothing retries by itself

  headless.system().openUrlAnswer = true;
  pressOpenButton();
  headless.advance(1);
  EXPECT_EQ(browserOpens().size(), 2u);
  EXPECT_TRUE(shows("Complete sign-in in the browser. The app will reopen automatically after confirmation."));
  EXPECT_TRUE(drawn<ui::controls::action_button::ActionButton>().empty());  // the retry cleared the error
}

TEST_F(SignIn, ASuccessfulSignInShowsLaunchUntilPrepareThenMainWithRemindersAtOnce) {
  startSignedOut();
  headless.advance(1);
  domain::LoadCallback pending;
  // Holds the callback instead of calling it, which keeps the load unfinished until the test calls
  // pending().
  recorder.domain->prepare = [&](domain::LoadCallback done) { pending = std::move(done); };
  confirmInBrowser();
  EXPECT_EQ(shell->mode(), app::Mode::launch);
  EXPECT_TRUE(shows("Zembrik Trainer"));
  ASSERT_TRUE(pending);
  EXPECT_EQ(requestsTo("action=status"), 2u);  // the launch's and the sign-in's own, no new launch check
  // Launch has no time limit here: even 5000 ms later the shell still waits for prepare to answer.
  headless.advance(5000);
  EXPECT_EQ(shell->mode(), app::Mode::launch);
  // The answer alone moves the shell on; mode and reminders are checked with no time advanced in
  // between.
  pending(domain::cachedOk());
  EXPECT_EQ(shell->mode(), app::Mode::main);
  EXPECT_TRUE(shell->reminders().isStarted());
}

TEST_F(SignIn, APrepareSignedOutAfterSignInReturnsToSignInWithItsCode) {
  startSignedOut();
  headless.advance(1);
  // Answers inside the call itself. A 401 at this point undoes the sign-in just confirmed, and the
  // code "session_gone" is what the sign-in page keeps.
  recorder.domain->prepare = [](domain::LoadCallback done) {
    domain::LoadResult result;
    result.status = 401;
    result.code = "session_gone";
    done(result);
  };
  confirmInBrowser();
  EXPECT_EQ(shell->mode(), app::Mode::auth);
  EXPECT_EQ(shell->signIn().errorCode, "session_gone");
}

TEST_F(SignIn, OnlyALogoutForcesAFreshLoginPage) {
  startSignedOut();
  headless.advance(1);
  confirmInBrowser();
  ASSERT_EQ(shell->mode(), app::Mode::main);

  // A lost session reported without a code gets "unauthorized". It neither resets the domain nor
  // forces a new login, as the checks below show.
  recorder.attached->onUnauthorized(std::nullopt);
  EXPECT_EQ(shell->signIn().errorCode, "unauthorized");
  headless.advance(1);
  EXPECT_EQ(browserOpens().back().find("force_login"), std::string::npos);
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "reset"), 0);
  confirmInBrowser();
  ASSERT_EQ(shell->mode(), app::Mode::main);

  // Moves away from home first; otherwise the return to home.route after the logout could not be
  // seen.
  shell->navigate("second.route", "tab");
  headless.http().reply("POST", "action=logout", okReply);
  recorder.calls.clear();
  shell->logout();
  confirmLogoutAlert();
  headless.advance(5);
  EXPECT_EQ(shell->mode(), app::Mode::auth);
  EXPECT_EQ(shell->currentRoute(), "home.route");
  EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "requestLeave logout"), recorder.calls.end());
  EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "reset"), recorder.calls.end());
  // Unlike a lost session, a logout is no error, so the sign-in page opens without one.
  EXPECT_FALSE(shell->signIn().errorCode);
  headless.advance(1);
  EXPECT_TRUE(browserOpens().back().ends_with("&force_login=1"));
  confirmInBrowser();
  EXPECT_EQ(shell->mode(), app::Mode::main);
  // The forced login holds for one sign-in and is cleared by its success.
  EXPECT_FALSE(shell->signIn().forceLogin);
}

// After a lost session, the sign-in's own answer says who signed in: someone other than the
// person before starts as after a logout (one domain reset, the session's epoch moved on, the
// router at home); the same person finds everything as they left it.
TEST_F(SignIn, ASignInOfAnotherPersonAfterALostSessionDropsWhatThePersonBeforeHeld) {
  struct Case {
    const char* what;
    engine::headless::ScriptedReply answer;
    std::optional<std::int64_t> confirmed;
    bool dropped;
  };
  // Two of the answers drop the old state: user "6", sent as a string and read as the number 6,
  // and a reply that names nobody. An unknown person is treated as a different one, because it
  // can't be shown to be user 5.
  for (const auto& c : std::vector<Case>{
           {"the same person", signedIn, 5, false},
           {"another person", {200, R"({"ok":true,"user_id":"6"})"}, 6, true},
           {"nobody named", okReply, std::nullopt, true},
       }) {
    SCOPED_TRACE(c.what);
    startSignedOut();
    headless.advance(1);
    confirmInBrowser();
    ASSERT_EQ(context->session->confirmedUserId(), std::optional<std::int64_t>(5));
    shell->navigate("second.route", "tab");
    // Taken while user 5 is signed in. It stays current if the same person returns and goes stale
    // if the state is dropped.
    const auto epoch = context->session->token();
    // The recorder is shared by all the cases, so without this a reset from an earlier one would
    // be counted again.
    recorder.calls.clear();

    recorder.attached->onUnauthorized(std::nullopt);
    EXPECT_EQ(context->session->confirmedUserId(), std::nullopt) << "nobody's edits go out meanwhile";
    headless.advance(1);
    confirmInBrowser(c.answer);
    ASSERT_EQ(shell->mode(), app::Mode::main);
    EXPECT_EQ(context->session->confirmedUserId(), c.confirmed);
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "reset"), c.dropped ? 1 : 0);
    EXPECT_EQ(context->session->isCurrent(epoch), !c.dropped);
    EXPECT_EQ(shell->currentRoute(), c.dropped ? "home.route" : "second.route");
    // TearDown runs once per test and not per case, so each round takes down its own shell,
    // session and pending sign-in before the next one starts.
    shell->destroy();
    shell.reset();
    context->session.reset();  // the next shell starts a session of its own
    auth::auth_browser::cancel();
    net::session_store::reset();
  }
}

TEST_F(SignIn, TwoQuickConfirmationsSendOneSignOut) {
  startInMain();
  shell->logout();
  shell->logout();
  // Both confirmations are given before time is advanced, so the first sign-out is still under way
  // when the second arrives, and loggingOut is still set.
  confirmLogoutAlert();
  confirmLogoutAlert();
  EXPECT_TRUE(shell->profile().loggingOut);
  headless.advance(5);
  EXPECT_EQ(requestsTo("action=logout"), 1u);
}

TEST_F(SignIn, AFailedLogoutStaysSignedInWithItsError) {
  startInMain();
  // The code inside the body, not the status 500, is what becomes logoutError. Nothing is reset,
  // since the session still stands.
  headless.http().reply("POST", "action=logout", {500, R"({"ok":false,"code":"server_down"})"});
  shell->logout();
  confirmLogoutAlert();
  headless.advance(5);
  EXPECT_EQ(shell->mode(), app::Mode::main);
  EXPECT_FALSE(shell->profile().loggingOut);
  EXPECT_EQ(shell->profile().logoutError, "server_down");
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "reset"), 0);
}

TEST_F(SignIn, PendingEditsGoOutBeforeTheLogoutIsConfirmed) {
  struct Case {
    const char* what;
    bool allSent;
    int button;  // 0 "No", 1 "Yes"
    const char* message;
    std::size_t logouts;
  };
  for (const auto& c : std::vector<Case>{
           {"all sent, yes", true, 1, "Do you want to log out of the current account?", 1},
           {"some unsent, no: still signed in, the edits kept", false, 0,
            "Your latest diary changes could not be sent and will be lost. Log out anyway?", 0},
           {"some unsent, yes", false, 1,
            "Your latest diary changes could not be sent and will be lost. Log out anyway?", 1},
       }) {
    startInMain();
    headless.http().reply("POST", "action=logout", okReply);
    std::vector<std::function<void(bool)>> flushes;
    // Keeps each callback so the test decides when and how the edits end: true means all were
    // sent, false that some were not.
    recorder.domain->flushPendingEdits = [&](std::function<void(bool)> done) {
      recorder.call("flushPendingEdits");
      flushes.push_back(std::move(done));
    };
    recorder.calls.clear();
    // Alerts and requests pile up over the cases, so each case is measured against its own
    // starting counts.
    const auto alertsBefore = headless.native().alerts.size();
    const auto logoutsBefore = requestsTo("action=logout");
    shell->logout();
    // loggingOut is already set by the first press, so this one starts no second flush.
    shell->logout();  // a second press while the edits are on their way
    ASSERT_EQ(flushes.size(), 1u) << c.what;
    EXPECT_EQ(headless.native().alerts.size(), alertsBefore) << c.what << ": no confirmation before the answer";
    EXPECT_TRUE(shell->profile().loggingOut) << c.what;
    // The answer only picks the wording of the question: false warns that changes will be lost.
    // loggingOut is cleared while the question is open, and the request goes out only after "Yes".
    flushes.front()(c.allSent);
    EXPECT_FALSE(shell->profile().loggingOut) << c.what;
    ASSERT_EQ(headless.native().alerts.size(), alertsBefore + 1) << c.what;
    EXPECT_EQ(headless.native().alerts.back().message, c.message) << c.what;
    headless.native().answerAlert(c.button);
    headless.advance(5);
    EXPECT_EQ(requestsTo("action=logout") - logoutsBefore, c.logouts) << c.what;
    EXPECT_EQ(shell->mode(), c.logouts ? app::Mode::auth : app::Mode::main) << c.what;
    EXPECT_EQ(recorder.calls.front(), "requestLeave logout") << c.what << ": the leave check comes first";
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "reset"), c.logouts ? 1 : 0) << c.what;
    shell->destroy();
    shell.reset();
  }
}

TEST_F(SignIn, ASessionLostWhileEditsAreSentAsksNoConfirmation) {
  startInMain();
  std::function<void(bool)> flush;
  recorder.domain->flushPendingEdits = [&](std::function<void(bool)> done) { flush = std::move(done); };
  shell->logout();
  recorder.attached->onUnauthorized("unauthorized");
  // Counted after the session is lost, so the check below sees only an alert raised by the late
  // flush answer.
  const auto alerts = headless.native().alerts.size();
  // The edits' answer comes when the shell is already in the sign-in mode. There is no account
  // left to log out of, so the answer is dropped without a question.
  flush(false);
  EXPECT_EQ(headless.native().alerts.size(), alerts);
  EXPECT_EQ(shell->mode(), app::Mode::auth);
}

TEST_F(SignIn, SayingNoToTheLogoutConfirmationSendsNothing) {
  startInMain();
  shell->logout();
  // Button 0 is "No". Time is still advanced afterwards, so that a request sent late would be
  // noticed too.
  headless.native().answerAlert(0);
  headless.advance(5);
  EXPECT_EQ(requestsTo("action=logout"), 0u);
  EXPECT_EQ(shell->mode(), app::Mode::main);
}

}  // namespace
}  // namespace zem::features::shell::testing
