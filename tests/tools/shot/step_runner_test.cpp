#include "tools/shot/step_runner.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/headless/headless_runtime.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "tests/support/local_client.hpp"
#include "tools/build_paths/build_paths.hpp"
#include "tools/stand_in/service.hpp"

namespace {

using namespace zem::tools::shot;
namespace check = zem::tools::layout_check;
using Outcome = StepRunner::Outcome;

// GoogleTest builds a new fixture for each test, so the records start empty. Within one test,
// typed, handed and pictures grow from run to run, while failure and layoutFindings hold the last
// run's result only.
class StepRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.touch = [this](const std::string& phase, double x, double y) { headless.runtime().touch(phase, 1, x, y); };
    // A notch becomes 120 units with its sign turned, so 2 notches reach the runtime as -240.
    host.wheel = [this](double x, double y, double notches) { headless.runtime().wheel(x, y, notches * -120); };
    host.type = [this](const std::string& text) { typed.push_back(text); };
    host.key = [this](const std::string& name) { typed.push_back("key:" + name); };
    // No picture is written: the path is noted in the order of the calls, and true tells the
    // runner that the write worked.
    host.writeShot = [this](const std::string& path) {
      pictures.push_back(path);
      return true;
    };
    host.restart = [](std::size_t, bool) {};
    host.print = [](const std::string&) {};
    // Links handed to the app arrive as applicationOpen events, so handed lists them in order, and
    // an empty list proves that the app got none.
    headless.runtime().addEventListener("system", [this](const engine::Event& event) {
      if (event.type == "applicationOpen") handed.push_back(event.url);
      return false;
    });
  }

  // Runs the steps on the virtual clock until they pass or fail, a tick every tickMs.
  Outcome run(const std::string& steps, double tickMs = 16) {
    StepRunner runner(parseSteps(steps).steps, 0, ".", state, host);
    Outcome outcome = Outcome::running;
    // The tick comes before the advance, so the clock stands still once the walk has ended and the
    // tests can measure how long it took. At 16 ms a tick the limit of 5000 allows 80 s of virtual
    // time. A walk still running then returns running, which is neither passed nor failed, so the
    // caller's check fails instead of hanging.
    for (int tick = 0; tick < 5000 && (outcome = runner.tick()) == Outcome::running; ++tick) headless.advance(tickMs);
    // Both are copied because the runner goes out of scope here, while the tests read them
    // afterwards.
    failure = runner.failure();
    layoutFindings = runner.layoutFindings();
    return outcome;
  }

  // Puts the text straight on the stage's root. A caller may drop the pointer: the text stays on
  // the stage and later runs in the same test still find it.
  std::shared_ptr<engine::Text> text(const std::string& value, double x, double y) {
    return engine::Text::create(&headless.runtime().stage().root(), {.text = value, .x = x, .y = y});
  }

  // Declared first, so it is destroyed after the host whose callbacks use it.
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  // Every runner of a test gets this same object, so what one walk leaves in it, such as being
  // offline, is there for the next walk and for the test's checks.
  std::shared_ptr<DriverState> state = std::make_shared<DriverState>();
  StepHost host;
  std::vector<std::string> typed, handed, pictures, layoutFindings;
  std::string failure;
};

// The touch area is created after the texts and spans the whole 360x780 stage, so it receives the
// taps, and their y tells which text was aimed at.
TEST_F(StepRunnerTest, TapFindsAWholeTextBeforeOneThatContainsIt) {
  text("Save all", 100, 100);
  auto exact = text("Save", 200, 300);
  std::vector<std::pair<double, double>> touches;
  auto area = engine::Rect::create(&headless.runtime().stage().root(), 180, 390, 360, 780);
  area->addEventListener("touch", [&](const engine::Event& event) {
    // A tap has more than one phase; counting only its end gives one entry per tap.
    if (event.phase == "ended") touches.emplace_back(event.x, event.y);
    return true;
  });
  ASSERT_EQ(run("tap \"Save\"\ntap \"all\"\ntap 5 6"), Outcome::passed) << failure;
  ASSERT_EQ(touches.size(), 3u);
  // "Save all" was created first and contains "Save" too, so taking the first match would give 100
  // here instead of 300.
  EXPECT_NEAR(touches[0].second, 300, 10) << "the text equal to Save";
  EXPECT_NEAR(touches[1].second, 100, 10) << "else the first that contains it";
  EXPECT_EQ(touches[2], std::make_pair(5.0, 6.0));
}

TEST_F(StepRunnerTest, AFailingStepNamesItsLineAfterTheTimeOut) {
  text("Welcome", 100, 100);
  double started = headless.runtime().now();
  EXPECT_EQ(run("expect \"Welcome\"\n\nexpect \"Goodbye\""), Outcome::failed);
  EXPECT_EQ(failure.rfind("line 3: expect \"Goodbye\"", 0), 0u) << failure;
  // The step may give up only after its full waiting time; a failure on the first look would leave
  // the clock almost unmoved.
  EXPECT_GE(headless.runtime().now() - started, StepRunner::waitForTextMs);
  EXPECT_EQ(run("absent \"Welcome\""), Outcome::failed);
  // "Wel" is only part of "Welcome": a part is enough for expect.
  EXPECT_EQ(run("absent \"Goodbye\"\nexpect \"Wel\""), Outcome::passed) << failure;
}

TEST_F(StepRunnerTest, ATextThatAppearsLaterIsWaitedFor) {
  // The text does not exist when the walk starts, so the step must look again on later ticks until
  // the timer has run at 3000 ms.
  headless.runtime().performWithDelay(3000, [this] { text("Loaded", 100, 100); });
  EXPECT_EQ(run("expect \"Loaded\""), Outcome::passed) << failure;
}

TEST_F(StepRunnerTest, AnAlertCountsAsVisibleAndItsButtonIsPressed) {
  int pressed = -1;
  // Buttons are reported by their index from 0, so "Delete" gives 1. The title holds "Delete" as
  // well, but only the button of that name counts for the alert step.
  state->alerts.push_back({7, "Delete entry", "Really delete it?", {"Cancel", "Delete"}, [&](int i) { pressed = i; }});
  EXPECT_EQ(run("expect \"Really delete\"\nalert \"Delete\"\nabsent \"Really delete\""), Outcome::passed) << failure;
  EXPECT_EQ(pressed, 1);
  // The first walk answered the alert, so there is no button left to find and the step runs out of
  // time.
  EXPECT_EQ(run("alert \"Delete\""), Outcome::failed);
}

// A drag moves a list by its own length and no further, however seldom the driver gets to run:
// a fling's length would follow the number of moves, which a busy machine cuts.
TEST_F(StepRunnerTest, ADragMovesAListByItsLengthAtAnyTickRate) {
  struct Case {
    const char* what;
    double tickMs;
  };
  // The ticks run from 16 to 250 ms, so the same drag is cut into very different numbers of moves,
  // and the offset must not depend on that.
  for (const Case& c : {Case{"every frame", 16}, Case{"a busy machine", 90}, Case{"a stalled one", 250}}) {
    auto scroller = zem::ui::core::scroll_container::create({.width = 360, .height = 600, .contentHeight = 3000});
    headless.runtime().stage().root().insert(scroller->view);
    scroller->view->x = 180;
    scroller->view->y = 390;
    // The finger goes from y 650 to 150, 500 up. The list can scroll 3000 - 600 = 2400, so 500 is
    // not cut off by its end. The wait gives any leftover motion a second to show itself in the
    // offset.
    ASSERT_EQ(run("drag 180 650 180 150\nwait 1000", c.tickMs), Outcome::passed) << failure;
    EXPECT_NEAR(scroller->getOffset(), 500, 1) << c.what;
    // The next case puts its list in the same place, so this one has to go first or both would lie
    // under the finger.
    scroller->destroy();
  }
}

// A wait, and the settling time before a text is found absent, last their time and then until
// the app has its answers, which a busy service delays; an answer that never comes fails the
// walk instead of letting it look at a stale screen.
TEST_F(StepRunnerTest, WaitsLastUntilNoRequestIsInFlight) {
  struct Case {
    const char* steps;
    const char* what;
    double answeredAfterMs;  // < 0: never
    Outcome outcome;
    double lastsAtLeastMs;
  };
  // The longer of the two times counts: an answer at 200 ms leaves a 500 ms wait at 500, one at
  // 3000 ms stretches it to 3000. Without an answer, the step's own time is followed by
  // waitForTextMs and then the failure.
  for (const Case& c : {Case{"wait 500", "answered within the wait", 200, Outcome::passed, 500},
                        Case{"wait 500", "answered late", 3000, Outcome::passed, 3000},
                        Case{"wait 500", "never answered", -1, Outcome::failed, 500 + StepRunner::waitForTextMs},
                        Case{"absent \"Saved\"", "answered late", 3000, Outcome::passed, 3000},
                        Case{"absent \"Saved\"", "never answered", -1, Outcome::failed,
                             StepRunner::settleMs + StepRunner::waitForTextMs}}) {
    // Any entry marks a request as open; the number itself plays no part. Setting it anew also
    // replaces what a case without an answer left behind.
    state->requestsInFlight = {41};
    if (c.answeredAfterMs >= 0) {
      // Each answer comes before its walk may end, so no timer is left over to clear the request
      // of the next case.
      headless.runtime().performWithDelay(c.answeredAfterMs, [this] { state->requestsInFlight.clear(); });
    }
    double started = headless.runtime().now();
    EXPECT_EQ(run(c.steps), c.outcome) << c.steps << ", " << c.what << ": " << failure;
    EXPECT_GE(headless.runtime().now() - started, c.lastsAtLeastMs) << c.steps << ", " << c.what;
    // The upper bound allows about six ticks of 16 ms, so a step that goes on waiting after the
    // answer is caught too.
    EXPECT_LT(headless.runtime().now() - started, c.lastsAtLeastMs + 100) << c.steps << ", " << c.what;
  }
}

// The screen an answer redraws would take a touch meant for the one before it.
TEST_F(StepRunnerTest, TouchesWaitForTheAppsAnswers) {
  text("Resolve", 100, 100);
  std::vector<double> touchedAt;
  auto area = engine::Rect::create(&headless.runtime().stage().root(), 180, 390, 360, 780);
  area->addEventListener("touch", [&](const engine::Event& event) {
    // Only the start of a touch matters, so a drag with all its moves counts once, like a tap.
    if (event.phase == "began") touchedAt.push_back(headless.runtime().now());
    return true;
  });
  // One step for each way of touching: by text, by point and by drag. Naming a point must not skip
  // the wait, though there is no text to look for.
  for (const char* steps : {"tap \"Resolve\"", "tap 5 6", "drag 10 10 10 50"}) {
    state->requestsInFlight = {41};
    double answeredAt = headless.runtime().now() + 2000;
    headless.runtime().performWithDelay(2000, [this] { state->requestsInFlight.clear(); });
    // The list is emptied for each step, so the count of one below belongs to this walk alone.
    touchedAt.clear();
    ASSERT_EQ(run(steps), Outcome::passed) << steps << ": " << failure;
    ASSERT_EQ(touchedAt.size(), 1u) << steps;
    EXPECT_GE(touchedAt[0], answeredAt) << steps;
  }
}

// A row sliding in with its drawer is tapped where it comes to rest, not where it was first seen.
TEST_F(StepRunnerTest, ATapAimsAtItsTargetOnceItStandsStill) {
  // The row starts left of the screen's edge at x -40 and reaches 120 after 300 ms.
  auto row = text("About", -40, 400);
  engine::TransitionParams slide;
  slide.x = 120;
  slide.time = 300;
  headless.runtime().transitionTo(row, std::move(slide));
  std::vector<double> touchedX;
  auto area = engine::Rect::create(&headless.runtime().stage().root(), 180, 390, 360, 780);
  area->addEventListener("touch", [&](const engine::Event& event) {
    if (event.phase == "began") touchedX.push_back(event.x);
    return true;
  });
  ASSERT_EQ(run("tap \"About\""), Outcome::passed) << failure;
  ASSERT_EQ(touchedX.size(), 1u);
  // The comparison is exact: a tap aimed at a place on the way would carry another x.
  EXPECT_EQ(touchedX[0], 120);
}

// The screens a walk shows are held to the layout check once they stand still: a fault fails the
// walk at its end, named by its step and window, with a picture of the screen. A screen still moving is judged only where a `shot` looks at it anyway.
TEST_F(StepRunnerTest, AStillScreenWithALayoutFaultFailsTheWalk) {
  // findingsStart holds only the start of each finding, since the description goes on after the
  // names; pictures must match in full and in order.
  struct Case {
    const char* steps;
    const char* what;
    bool moving;
    Outcome outcome;
    std::vector<std::string> findingsStart;
    std::vector<std::string> pictures;
  };
  // Both texts stand at y 100 and only 10 apart in x, so their boxes overlap. Every case with a
  // finding expects this same ending after its step.
  const std::string overlap = " (360x780): overlap: \"Delete day\" [\"Edit day\"]";
  // With a shot the fault's own picture comes before the one the step asked for. In the last case
  // the fault is seen by three steps but is listed once, under the first of them, with one
  // picture.
  for (const Case& c : {
           Case{"shot a.png", "a shot", false, Outcome::failed, {"line 1: shot a.png" + overlap},
                {"layout-line-1.png", "a.png"}},
           Case{"wait 500", "the end of a wait", false, Outcome::failed, {"line 1: wait 500" + overlap},
                {"layout-line-1.png"}},
           Case{"absent \"Saved\"", "a text found absent", false, Outcome::failed,
                {"line 1: absent \"Saved\"" + overlap}, {"layout-line-1.png"}},
           Case{"expect \"Edit day\"", "a step the screen need not settle for", false, Outcome::passed, {}, {}},
           Case{"wait 500", "a screen still moving", true, Outcome::passed, {}, {}},
           Case{"shot a.png", "a shot of a screen that never stands still", true, Outcome::failed,
                {"line 1: shot a.png" + overlap}, {"layout-line-1.png", "a.png"}},
           Case{"wait 500\nwait 500\nshot a.png", "one fault seen three times", false, Outcome::failed,
                {"line 1: wait 500" + overlap}, {"layout-line-1.png", "a.png"}},
       }) {
    // The group lets both texts be removed together at the end of the case.
    auto screen = engine::Group::create(&headless.runtime().stage().root());
    engine::Text::create(screen.get(), {.text = "Delete day", .x = 100, .y = 100});
    auto edit = engine::Text::create(screen.get(), {.text = "Edit day", .x = 110, .y = 100});
    engine::TimerHandle mover = 0;
    // Moves the text on every 16 ms tick, so the screen is never still: x climbs by 1 to 116,
    // drops to 111 and climbs again. The two texts overlap all the while, so a passing walk means
    // that the fault was not judged, not that it was gone.
    if (c.moving) mover = headless.runtime().performWithDelay(16, [edit] { edit->x += edit->x > 115 ? -5 : 1; }, 0);
    pictures.clear();
    EXPECT_EQ(run(c.steps), c.outcome) << c.what << ": " << failure;
    ASSERT_EQ(layoutFindings.size(), c.findingsStart.size()) << c.what;
    for (std::size_t i = 0; i < layoutFindings.size(); ++i) {
      EXPECT_EQ(layoutFindings[i].rfind(c.findingsStart[i], 0), 0u) << c.what << ": " << layoutFindings[i];
    }
    EXPECT_EQ(pictures, c.pictures) << c.what;
    // The timer repeats until it is cancelled, and would otherwise go on moving a text that has
    // left the stage.
    if (mover) headless.runtime().cancelTimer(mover);
    // Texts left on the stage would overlap those of the next case and add findings to it.
    screen->removeSelf();
  }
}

// A restart starts the driver anew with the findings so far: they still fail the walk, and the
// same fault seen again after it is not listed twice.
TEST_F(StepRunnerTest, FindingsFromBeforeARestartFailTheWalk) {
  text("Delete day", 100, 100);
  text("Edit day", 110, 100);
  // at(0) throws if the check finds nothing, so the test cannot go on without a real fault to
  // compare.
  const check::Finding seen = check::check(headless.runtime().stage().root(), {.screen = {0, 0, 360, 780}}).at(0);
  const std::vector<std::string> before = {"line 3: wait 500 (360x780): " + check::describe(seen)};
  StepRunner runner(parseSteps("wait 500").steps, 0, ".", state, host, before);
  Outcome outcome = Outcome::running;
  // Ticked by hand because run() cannot pass earlier findings on. 100 ticks of 16 ms make 1600 ms,
  // ample for a wait of 500.
  for (int tick = 0; tick < 100 && (outcome = runner.tick()) == Outcome::running; ++tick) headless.advance(16);
  EXPECT_EQ(outcome, Outcome::failed);
  EXPECT_EQ(runner.layoutFindings(), before);
}

// A translated screen is held to the English rule too: a catalog's text the language says
// differently is a finding, in the language's screens only.
TEST_F(StepRunnerTest, AnEnglishTextOnATranslatedScreenFailsTheWalk) {
  text("Check now", 100, 100);
  for (const char* language : {"en", "de"}) {
    // Set before run(), which hands the host to a new runner. The other tests leave it unset, and
    // their findings name the window's size alone, without a language.
    host.language = [language] { return std::string(language); };
    const bool translated = std::string(language) != "en";
    EXPECT_EQ(run("wait 500"), translated ? Outcome::failed : Outcome::passed) << language;
    ASSERT_EQ(layoutFindings.size(), translated ? 1u : 0u) << language;
    if (translated) {
      EXPECT_EQ(layoutFindings[0].rfind("line 1: wait 500 (360x780, de): English: \"Check now\"", 0), 0u)
          << layoutFindings[0];
    }
  }
}

TEST_F(StepRunnerTest, OpenOfflineAndTypingReachTheApp) {
  // The typed text is 6 bytes in UTF-8, of 1, 2 and 3 bytes a character, and must arrive as three
  // entries.
  ASSERT_EQ(run("open \"zembrik-trainer://x\"\noffline\ntype \"aé€\"\nkey enter"), Outcome::passed) << failure;
  EXPECT_EQ(handed, std::vector<std::string>{"zembrik-trainer://x"});
  EXPECT_TRUE(state->offline);
  // A key press a character, whatever its length in bytes.
  EXPECT_EQ(typed, (std::vector<std::string>{"a", "é", "€", "key:enter"}));
  ASSERT_EQ(run("online"), Outcome::passed);
  EXPECT_FALSE(state->offline);
}

// The app's sign-in as the system browser would see it, against a stand-in in this process.
class SignInStepTest : public StepRunnerTest {
 protected:
  void SetUp() override {
    StepRunnerTest::SetUp();
    service = std::make_unique<zem::stand_in::Service>(zem::stand_in::ServiceOptions{.seed = true});
    // The service picks a free port for 0 and returns it; base() depends on it, so no URL may be
    // built earlier.
    port = service->start(0);
  }
  void TearDown() override { service->stop(); }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
  // Stands in for the app: an entry in openedUrls is how the runner learns that the browser was
  // asked for.
  void appOpensTheBrowser(const std::string& query = "&locale=en") {
    state->openedUrls.push_back(base() + "/mobile_auth.php?action=start&app=trainer&state=" + appState + query);
  }

  static constexpr const char* appState = "ABCDEFGHIJKLMNOPQRSTUVWXABCDEFGHIJKLMNOPQRSTUVWX";
  std::unique_ptr<zem::stand_in::Service> service;
  int port = 0;
};

TEST_F(SignInStepTest, HandsTheAppTheCallbackWhoseCodeSignsIn) {
  appOpensTheBrowser();
  ASSERT_EQ(run("sign-in coach@example.org zembrik-demo"), Outcome::passed) << failure;
  ASSERT_EQ(handed.size(), 1u);
  std::string prefix = "zembrik-trainer://auth?code=";
  ASSERT_EQ(handed[0].rfind(prefix, 0), 0u) << handed[0];
  std::string suffix = std::string("&state=") + appState;
  // The link must be longer than its fixed parts together. This proves that the code is not empty
  // and keeps the lengths below from wrapping round.
  ASSERT_GT(handed[0].size(), prefix.size() + suffix.size());
  EXPECT_EQ(handed[0].substr(handed[0].size() - suffix.size()), suffix);
  std::string code = handed[0].substr(prefix.size(), handed[0].size() - prefix.size() - suffix.size());

  zem::testing::LocalClient client(base());
  // The code works only once, so a 200 here also shows that the step handed it over unused.
  auto exchanged = client.Post("/mobile_auth.php?action=exchange",
                               zem::Json{{"app", "trainer"}, {"code", code}, {"state", appState}}.dump(),
                               "application/json");
  EXPECT_EQ(exchanged->status, 200);
}

TEST_F(SignInStepTest, ARefusedLoginHandsNothingToTheApp) {
  appOpensTheBrowser();
  EXPECT_EQ(run("sign-in-refused athlete@example.org wrong-password"), Outcome::passed) << failure;
  EXPECT_TRUE(handed.empty());

  appOpensTheBrowser();
  EXPECT_EQ(run("sign-in athlete@example.org wrong-password"), Outcome::failed);
  EXPECT_NE(failure.find("the page refused the login"), std::string::npos) << failure;
  EXPECT_NE(failure.find("Wrong login or password."), std::string::npos) << failure;

  appOpensTheBrowser("&force_login=1");
  // The password is right this time, so the step fails because no refusal came, and even then the
  // app must not get the link.
  EXPECT_EQ(run("sign-in-refused athlete@example.org zembrik-demo"), Outcome::failed);
  EXPECT_NE(failure.find("signed in instead of refusing"), std::string::npos) << failure;
  EXPECT_TRUE(handed.empty());
}

TEST_F(SignInStepTest, ARefusedPageStaysOpenForTheNextTryUnlessTheAppOpensANewOne) {
  appOpensTheBrowser();
  ASSERT_EQ(run("sign-in-refused athlete@example.org wrong-password"), Outcome::passed) << failure;
  // No new URL was opened, and this is a new runner, so the refused page has to outlive the runner
  // that met it.
  EXPECT_EQ(run("sign-in athlete@example.org zembrik-demo"), Outcome::passed) << failure;
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_EQ(run("sign-in athlete@example.org zembrik-demo"), Outcome::failed) << "a page that signed in is gone";
}

TEST_F(SignInStepTest, WaitsForTheAppToOpenTheBrowserAndTakesEachUrlOnce) {
  // The URL turns up 2 s into the walk, so the step has to wait for it.
  headless.runtime().performWithDelay(2000, [this] { appOpensTheBrowser(); });
  EXPECT_EQ(run("sign-in friend@example.org zembrik-demo"), Outcome::passed) << failure;
  EXPECT_EQ(run("sign-in friend@example.org zembrik-demo"), Outcome::failed) << "the URL was followed already";
  EXPECT_NE(failure.find("open no URL within 10 s"), std::string::npos) << failure;
  EXPECT_EQ(handed.size(), 1u);
}

}  // namespace
