// The launch: the session check and the domain's prepare against the 1250 ms minimum, on the
// virtual clock, and where each outcome leads.
#include "src/ui/controls/action_button.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

using Calls = std::vector<std::string>;

// The three ways the session check can end. The table below copies them while it is initialised,
// so they have to stay defined above it.
const engine::headless::ScriptedReply signedIn{200, R"({"ok":true,"user_id":5})"};
const engine::headless::ScriptedReply nobody{401, R"({"ok":false,"code":"unauthorized"})"};
const engine::headless::ScriptedReply unreachable{.transportError = true};

// The check answers without delay in the test that uses this, so the watchdog ends the launch near
// 120000 ms; the extra second puts the late answer clearly after it.
constexpr double prepareAnswerCheckTime = 121000;

// How the scripted prepare answers. The two home variants also succeed and differ only in the
// route they name; never keeps the callback unanswered.
enum class Prepare { ok, signedOut, failed, knownHome, unknownHome, never };

struct Launch : ShellFixture {
  // Filled only by Prepare::never, so that a test can still answer by hand after the shell has
  // given up.
  std::vector<domain::LoadCallback> prepares;
  // Modes as they changed, each with the virtual time it began.
  std::vector<std::pair<app::Mode, double>> modes;

  // Replaces the domain's prepare before the shell is created, because creating it starts the
  // launch. For Prepare::never the delay has no effect.
  void startWith(Prepare prepare, double answerAfter) {
    recorder.domain->prepare = [this, prepare, answerAfter](domain::LoadCallback done) {
      recorder.call("prepare");
      if (prepare == Prepare::never) return prepares.push_back(std::move(done));
      domain::LoadResult result;
      result.ok = prepare == Prepare::ok || prepare == Prepare::knownHome || prepare == Prepare::unknownHome;
      // Only a 401 leads back to sign-in: signedOut gives 401 with session_gone, while failed
      // gives 500 with server_error and the shell still goes on to main.
      result.status = prepare == Prepare::signedOut ? 401 : prepare == Prepare::failed ? 500 : 200;
      if (!result.ok) result.code = prepare == Prepare::signedOut ? "session_gone" : "server_error";
      if (prepare == Prepare::knownHome) result.homeRoute = "second.route";
      if (prepare == Prepare::unknownHome) result.homeRoute = "nowhere";
      // Both are captured by value, as the timer fires after this call has returned.
      rt.performWithDelay(answerAfter, [done, result] { done(result); });
    };
    shell = app::create(context, options());
    note();
  }
  // Adds an entry only when the mode differs from the last one, so the list holds transitions and
  // not samples.
  void note() {
    if (modes.empty() || modes.back().first != shell->mode()) modes.emplace_back(shell->mode(), rt.now());
  }
  // Moves the clock in steps of 10 ms and looks after each, so the time of a transition is known
  // to within one step. That is the tolerance the outcome test allows.
  void run(double ms) {
    for (double step = 0; step < ms; step += 10) {
      headless.advance(10);
      note();
    }
  }
  bool openButtonShown() { return !drawn<ui::controls::action_button::ActionButton>().empty(); }
};

struct Case {
  const char* name;
  engine::headless::ScriptedReply check;
  Prepare prepare;
  double delay;  // of the check's reply, and again of prepare's answer
  app::Mode ending;
  double leftAt;  // when the launch screen gave way
  std::string route;
  bool prepared, openButton;
};

// How leftAt comes about: a check and a prepare of 40 ms each end at 80, so the minimum of 1250
// decides, while 1500 and 1500 give 3000. Without a prepare answer the watchdog adds 120000 to the
// check, giving 120040 or 121500. With nobody signed in prepare is not called, so a slow check
// ends at 1500.
const std::vector<Case> cases{
    {"QuickOkKeepsTheMinimum", signedIn, Prepare::ok, 40, app::Mode::main, 1250, "home.route", true, false},
    {"SlowOkLeavesAsPrepareAnswers", signedIn, Prepare::ok, 1500, app::Mode::main, 3000, "home.route", true, false},
    {"PrepareSignedOutShowsSignInWithItsError", signedIn, Prepare::signedOut, 40, app::Mode::auth, 1250, "home.route", true, true},
    {"SlowPrepareSignedOut", signedIn, Prepare::signedOut, 1500, app::Mode::auth, 3000, "home.route", true, true},
    {"OtherPrepareFailureStillReachesMain", signedIn, Prepare::failed, 40, app::Mode::main, 1250, "home.route", true, false},
    {"SlowPrepareFailure", signedIn, Prepare::failed, 1500, app::Mode::main, 3000, "home.route", true, false},
    {"KnownHomeRouteIsTaken", signedIn, Prepare::knownHome, 40, app::Mode::main, 1250, "second.route", true, false},
    {"SlowKnownHomeRoute", signedIn, Prepare::knownHome, 1500, app::Mode::main, 3000, "second.route", true, false},
    {"UnknownHomeRouteIsIgnored", signedIn, Prepare::unknownHome, 40, app::Mode::main, 1250, "home.route", true, false},
    {"PrepareNeverAnsweringEndsByTheWatchdog", signedIn, Prepare::never, 40, app::Mode::main, 120040, "home.route", true, false},
    {"SlowCheckThenNoPrepareAnswer", signedIn, Prepare::never, 1500, app::Mode::main, 121500, "home.route", true, false},
    {"NobodySignedInShowsThePlainSignIn", nobody, Prepare::ok, 40, app::Mode::auth, 1250, "home.route", false, false},
    {"NobodySignedInSlowly", nobody, Prepare::ok, 1500, app::Mode::auth, 1500, "home.route", false, false},
    {"NoNetworkShowsTheErrorAndTheOpenButton", unreachable, Prepare::ok, 40, app::Mode::auth, 1250, "home.route", false, true},
    {"NoNetworkSlowly", unreachable, Prepare::ok, 1500, app::Mode::auth, 1500, "home.route", false, true},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct LaunchOutcome : Launch, ::testing::WithParamInterface<Case> {};

TEST_P(LaunchOutcome, LeadsWhereItShouldWhenItShould) {
  const Case& c = GetParam();
  auto check = c.check;
  check.delayMs = c.delay;
  headless.http().reply("GET", "action=status", check);
  startWith(c.prepare, c.delay);
  EXPECT_TRUE(shows("Zembrik Trainer"));
  // The extra second would reveal a second change of mode, which the exact count of two entries
  // then rejects.
  run(c.leftAt + 1000);
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0].first, app::Mode::launch);
  EXPECT_EQ(modes[1].first, c.ending);
  EXPECT_NEAR(modes[1].second, c.leftAt, 10);
  EXPECT_EQ(shell->currentRoute(), c.route);
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "prepare"), c.prepared ? 1 : 0);
  const bool timedOut = c.prepare == Prepare::never;
  // The whole log is compared, so a launch that ends normally must not write a line.
  EXPECT_EQ(headless.system().logLines, timedOut ? Calls{"[shell] prepare timed out"} : Calls{});
  if (c.ending == app::Mode::main) {
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "build " + c.route), recorder.calls.end());
    return;
  }
  EXPECT_TRUE(shows("Sign in to Zembrik"));
  // The automatic sign-in runs in every case, so the line says the browser is open.
  EXPECT_TRUE(shows("Complete sign-in in the browser. The app will reopen automatically after confirmation."));
  EXPECT_EQ(openButtonShown(), c.openButton);
}

INSTANTIATE_TEST_SUITE_P(Launch, LaunchOutcome, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shell moves to second.route before the answer names home.route, so an answer that was still
// obeyed would show as a change of route.
TEST_F(Launch, APrepareAnswerAfterTheWatchdogIsDropped) {
  headless.http().reply("GET", "action=status", signedIn);
  startWith(Prepare::never, 0);
  run(prepareAnswerCheckTime);
  ASSERT_EQ(shell->mode(), app::Mode::main);
  ASSERT_EQ(prepares.size(), 1u);
  shell->navigate("second.route", "tab");
  domain::LoadResult late;
  late.ok = true;
  late.homeRoute = "home.route";
  prepares.front()(late);
  EXPECT_EQ(shell->currentRoute(), "second.route");
  EXPECT_EQ(shell->mode(), app::Mode::main);
}

// With no prepare to wait for, only the minimum holds the launch: still there at 1240 ms, gone by
// 1260.
TEST_F(Launch, ADomainWithoutPrepareReachesMainAfterCheckAndMinimum) {
  headless.http().reply("GET", "action=status", signedIn);
  recorder.domain->prepare = nullptr;
  shell = app::create(context, options());
  run(1240);
  EXPECT_EQ(shell->mode(), app::Mode::launch);
  run(20);
  EXPECT_EQ(shell->mode(), app::Mode::main);
}

// Redraws twice, once through a resize and once directly. The 20 ms are far below the minimum, so
// the launch screen is still the one being redrawn.
TEST_F(Launch, RedrawsDuringTheLaunchCheckTheSessionOnce) {
  shell = app::create(context, options());
  rt.resized(780, 360);
  run(20);
  shell->redraw();
  std::size_t checks = 0;
  for (const auto& request : headless.http().requests()) checks += request.url.find("action=status") != std::string::npos;
  EXPECT_EQ(checks, 1u);
  EXPECT_EQ(shell->mode(), app::Mode::launch);
}

}  // namespace
}  // namespace zem::features::shell::testing
