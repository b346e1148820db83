/*
 * Runs the rest timer controller on the headless clock and records the cues, vibrations, view
 * updates and native calls it makes. Time moves only when a test advances the clock, so a run of
 * minutes plays at once and the second of a cue is exact. The state goes through the context's
 * local settings, which is how a controller made later picks up the run of an earlier one. With a
 * native timer attached, the controller passes the run on to it and takes over its report on
 * activation.
 */
#include "domains/training/rest_timer/controller.hpp"

#include "src/core/local_settings.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::rest_timer::controller {
namespace {

// Logs what the controller asks of the plug-in as short texts, such as "apply 120 new" for a fresh
// two-minute run. The report is read anew at each snapshot() call, so a test can change it between
// two activations.
struct FakeNative {
  std::vector<std::string> calls;
  std::optional<Json> report;
  NativeTimer timer() {
    NativeTimer native;
    native.isAvailable = [] { return true; };
    native.canDrawOverlays = [] { return true; };
    native.apply = [this](const bridge::TimerState& state, bool startedNow, const bridge::NativeTimerLabels&) {
      calls.push_back("apply " + std::to_string(static_cast<int>(state.remaining)) + (startedNow ? " new" : ""));
      return true;
    };
    native.command = [this](const std::string& name) {
      calls.push_back(name);
      return true;
    };
    native.snapshot = [this] { return report; };
    return native;
  }
};

struct RestTimerControllerTest : testing::TrainingFixture {
  std::vector<std::pair<std::int64_t, std::string>> cues;  // remaining second, cue
  int vibrations = 0;
  // Declared after the records its callbacks write to, and destroyed before them and before the
  // base fixture's context, which the controller refers to.
  std::unique_ptr<Controller> timer;

  RestTimerControllerTest() {
    core::local_settings::Options options;
    options.appId = "trainer";
    options.defaults = {{"restTimer", {{"duration", 0}, {"endAt", 0}, {"remaining", 0}, {"running", false}}}};
    context->settings->configure(options);
  }
  // Whole seconds of the headless clock.
  double now() { return std::floor(headless.clock().now / 1000); }
  std::unique_ptr<Controller> make(std::optional<NativeTimer> native = std::nullopt) {
    Options options;
    options.clock = [this] { return now(); };
    options.signal = [this](const std::string& name) {
      // The second is read from the controller while the cue is playing; -1 marks a cue that came
      // when no controller was in place.
      cues.emplace_back(timer ? timer->snapshot().remaining : -1, name);
    };
    options.vibrate = [this] { ++vibrations; };
    options.nativeTimer = native;
    return std::make_unique<Controller>(*context, options);
  }
  Json stored() const { return context->settings->get("restTimer"); }
};

using Cues = std::vector<std::pair<std::int64_t, std::string>>;

TEST_F(RestTimerControllerTest, AOneMinuteRunCuesHalfTimeAndThirtyTogetherThenCountsDown) {
  timer = make();
  timer->setAppActive(true);
  timer->start(1);
  headless.advance(61000);
  // Half of 60 s is 30 s, so the half-time cue and the thirty-second cue fall on the same second
  // and "middle" is heard twice.
  EXPECT_EQ(cues, (Cues{{60, "start"}, {30, "middle"}, {30, "middle"}, {5, "countdown"}, {4, "countdown"},
                        {3, "countdown"}, {2, "countdown"}, {1, "countdown"}, {0, "finish"}}));
  EXPECT_EQ(vibrations, 1);
  EXPECT_FALSE(timer->snapshot().active);
  EXPECT_FALSE(timer->isOpen());
  EXPECT_EQ(stored()["duration"], 0);
}

TEST_F(RestTimerControllerTest, AThreeMinuteRunCuesAtNinetyAndThirtyAndAdjustKeepsPlayedCues) {
  timer = make();
  timer->setAppActive(true);
  timer->start(3);
  headless.advance(95000);  // 85 s left: half time has played
  timer->adjust(1);         // 145 s left, 240 s run: half time would be 120
  headless.advance(150000);
  // 180 s has its half time at 90. After the extra minute the half of 240 s, 120, still lies ahead
  // of the 145 s left, yet it adds no third cue because half time has already played.
  Cues middles;
  for (const auto& cue : cues)
    if (cue.second == "middle") middles.push_back(cue);
  EXPECT_EQ(middles, (Cues{{90, "middle"}, {30, "middle"}}));
}

TEST_F(RestTimerControllerTest, APausedTimerSurvivesARestartAndAnExpiredOneEndsSilently) {
  timer = make();
  timer->setAppActive(true);
  timer->start(2);
  headless.advance(20000);
  timer->togglePause();
  // Destroying the controller and making another plays an app restart: only the stored settings
  // carry over. The pause holds 120 - 20 = 100 s however long the gap is.
  timer.reset();
  headless.advance(600000);
  timer = make();
  EXPECT_EQ(timer->snapshot().remaining, 100);
  timer->togglePause();
  EXPECT_TRUE(timer->snapshot().running);
  timer.reset();
  cues.clear();
  // 200 s outlast the 100 s left, so the next controller finds the run over and clears it without
  // a finish cue.
  headless.advance(200000);
  timer = make();
  EXPECT_FALSE(timer->snapshot().active);
  EXPECT_EQ(stored()["duration"], 0);
  EXPECT_TRUE(cues.empty());
}

TEST_F(RestTimerControllerTest, NothingTicksWhileInactive) {
  timer = make();
  std::vector<std::string> texts;
  timer->bindFloating([&](const model::Snapshot& shot) { texts.push_back(shot.text); });
  timer->start(1);
  // Drops the texts that start() itself caused, so only ticks could fill the list again.
  texts.clear();
  headless.advance(40000);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(cues, (Cues{{60, "start"}}));  // the half-time second passed unseen
  timer->setAppActive(true);
  // Activation brings the view up to date at once with a single text, 60 - 40 = 20 s.
  EXPECT_EQ(texts, std::vector<std::string>{"0:20"});
}

TEST_F(RestTimerControllerTest, ActivationAdoptsTheNativeTimer) {
  FakeNative native;
  timer = make(native.timer());
  timer->start(2);
  EXPECT_EQ(native.calls, std::vector<std::string>{"apply 120 new"});
  EXPECT_TRUE(cues.empty());  // the plug-in plays the start
  // The report disagrees with the controller's own 120 s on purpose, so the 250 s below can only
  // come from the plug-in.
  native.report = Json{{"duration", 300}, {"endAt", now() + 250}, {"remaining", 250}, {"running", true}};
  timer->setAppActive(true);
  EXPECT_EQ(timer->snapshot().remaining, 250);
  EXPECT_EQ(stored()["duration"], 300);
  timer->setAppActive(false);
  // A run completed in the plug-in ends here as idle, with no finish cue from the controller.
  native.report = Json{{"duration", 0}, {"completed", true}};
  timer->setAppActive(true);
  EXPECT_FALSE(timer->snapshot().active);
  EXPECT_EQ(stored()["duration"], 0);
  EXPECT_TRUE(cues.empty());
}

TEST_F(RestTimerControllerTest, ResetStopsTheRunAndDestroySilencesTheViews) {
  FakeNative native;
  timer = make(native.timer());
  int notified = 0;
  timer->bindFloating([&](const model::Snapshot&) { ++notified; });
  timer->setAppActive(true);
  timer->start(1);
  timer->reset();
  EXPECT_EQ(native.calls.back(), "stop");
  EXPECT_FALSE(timer->snapshot().active);
  EXPECT_FALSE(timer->isOpen());
  timer->start(1);
  timer->destroy();
  // Cleared after destroy(), so the count covers only what the 70 s bring, which is longer than
  // the run.
  notified = 0;
  headless.advance(70000);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(stored()["running"], true);  // the run goes on in the plug-in
}

TEST_F(RestTimerControllerTest, AFinishClosesTheDialogWithoutARedraw) {
  timer = make();
  int redraws = 0;
  timer->setInvalidate([&] { ++redraws; });
  timer->setAppActive(true);
  timer->start(1);
  redraws = 0;
  headless.advance(61000);
  EXPECT_FALSE(timer->isOpen());
  EXPECT_EQ(redraws, 0);
}

}  // namespace
}  // namespace zem::domains::training::rest_timer::controller
