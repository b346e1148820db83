// What the reminders, rest-timer and updater bridges hand to a plug-in that serves, and how the
// updater's runtime events reach their subscribers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/error.hpp"
#include "src/platform/android_reminders.hpp"
#include "src/platform/android_rest_timer.hpp"
#include "src/platform/android_updater.hpp"
#include "tests/platform/platform_fixture.hpp"

namespace {

using zem::Json;
using zem::tests::platform_fixture::PlatformFixture;
namespace reminders = zem::platform::android_reminders;
namespace rest_timer = zem::platform::android_rest_timer;
namespace updater = zem::platform::android_updater;

// GoogleTest builds a new object for each test, so the bridges are reset before and after each
// one. The tests rely on that when they drop the result of subscribe: the handlers refer to locals
// of the test body and must not stay subscribed into the next test.
struct Bridges : PlatformFixture, ::testing::Test {};

TEST_F(Bridges, RemindersSendWholeMillisecondsJoinedWithoutBlanks) {
  auto plugin = install(reminders::kPluginName);
  plugin->answer("schedule", true);
  // Times go in as seconds and leave as one comma-separated string: 2.0005 becomes 2000,
  // 1767225600.25 becomes 1767225600250 and NaN becomes 0.
  EXPECT_TRUE(reminders::schedule("nutrition", {2.0005, 1767225600.25, std::numeric_limits<double>::quiet_NaN()},
                                  "Title", "Message", "Open"));
  EXPECT_EQ(plugin->argsOf("schedule"),
            Json::array({"nutrition", "2000,1767225600250,0", "Title", "Message", "Open"}));
  EXPECT_TRUE(reminders::schedule("weight", {}, "", "", ""));
  // An empty list is sent as an empty text in the second place, so the arguments behind it keep
  // their positions.
  EXPECT_EQ(plugin->argsOf("schedule")[1], "");
}

TEST_F(Bridges, RemindersAnswerYesOnlyForTheBooleanTrue) {
  auto plugin = install(reminders::kPluginName);
  // The expected answer is is_array(): the number 1 and the text "true" are refused, while a list
  // holding the boolean true is accepted as a yes.
  for (Json answer : {Json(1), Json("true"), Json::array({true})}) {
    plugin->answer("canNotify", answer);
    EXPECT_EQ(reminders::canNotify(), answer.is_array()) << answer.dump();
  }
}

TEST_F(Bridges, RemindersLaunchKindNeedsANonEmptyText) {
  auto plugin = install(reminders::kPluginName);
  plugin->answer("consumeLaunch", "");
  EXPECT_FALSE(reminders::consumeLaunch());
  plugin->answer("consumeLaunch", 7);
  EXPECT_FALSE(reminders::consumeLaunch());
  plugin->answer("consumeLaunch", "training");
  EXPECT_EQ(reminders::consumeLaunch(), "training");
  // cancel hands nothing back, so a null answer from the plug-in must pass without an exception.
  plugin->answer("cancel", nullptr);
  reminders::cancel("weight");
  EXPECT_EQ(plugin->argsOf("cancel"), Json::array({"weight"}));
}

TEST_F(Bridges, RestTimerApplySendsMillisecondsAndWholeSeconds) {
  auto plugin = install(rest_timer::kPluginName);
  plugin->answer("apply", true);
  rest_timer::NativeTimerLabels labels{"Rest", "Running", "Paused", "Pause", "Resume", "Stop"};
  struct Case {
    rest_timer::TimerState state;
    Json expectedTimes;
  };
  // The first case shows each conversion: a duration of 90.7 is cut to 90, the end time
  // 1767225600.2505 s becomes 1767225600250 ms, and the remaining 12.2 goes up to 13. A negative
  // remainder and a NaN duration both become 0.
  for (const Case& c : {Case{{90.7, 1767225600.2505, 12.2, true}, Json::array({90, 1767225600250, 13, true})},
                        Case{{60, 0, -3, false}, Json::array({60, 0, 0, false})},
                        Case{{std::nan(""), 0, 0, false}, Json::array({0, 0, 0, false})}}) {
    EXPECT_TRUE(rest_timer::apply(c.state, true, labels));
    const Json& args = plugin->argsOf("apply");
    // Four values of the state, the flag passed to apply and six labels make 11. This is an ASSERT
    // because the checks below index into the list.
    ASSERT_EQ(args.size(), 11u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(args[i], c.expectedTimes[i]) << i;
    EXPECT_EQ(args[4], true);
    EXPECT_EQ(Json(std::vector<Json>(args.begin() + 5, args.end())),
              Json::array({"Rest", "Running", "Paused", "Pause", "Resume", "Stop"}));
  }
}

TEST_F(Bridges, RestTimerSnapshotIsHandedOnOnlyWhenARecord) {
  auto plugin = install(rest_timer::kPluginName);
  Json record = {{"duration", 90}, {"endAt", 1767225690}, {"remaining", 30}, {"running", true}, {"completed", false}};
  plugin->answer("snapshot", record);
  EXPECT_EQ(rest_timer::snapshot(), record);
  // A yes is a valid answer for other functions but not a record, so snapshot comes back empty.
  plugin->answer("snapshot", true);
  EXPECT_FALSE(rest_timer::snapshot());
  plugin->answer("consumeLaunch", true);
  EXPECT_TRUE(rest_timer::consumeLaunch());
  plugin->answer("setAppForeground", true);
  // The result is the plug-in's answer and not the flag that was sent, which is why the two differ
  // here.
  EXPECT_TRUE(rest_timer::setAppForeground(false));
  EXPECT_EQ(plugin->argsOf("setAppForeground"), Json::array({false}));
}

TEST_F(Bridges, UpdaterTakesThePluginsOwnReason) {
  auto plugin = install(updater::kPluginName);
  // A list of false and a text is a refusal with its reason. The text replaces the fallback
  // "verification_failed" that a bare false would give.
  plugin->answer("verify", Json::array({false, "signature_mismatch"}));
  auto answer = updater::verify("/d/u.apk", {"com.zem.trainer", 42, "ab", "cd"});
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.reason, "signature_mismatch");
  EXPECT_EQ(plugin->argsOf("verify"), Json::array({"/d/u.apk", "com.zem.trainer", 42.0, "ab", "cd"}));

  plugin->answer("applyPatch", true);
  EXPECT_TRUE(updater::applyPatch("/p", "/o", {"s", "p", "t", 1024}).ok);
  EXPECT_EQ(plugin->argsOf("applyPatch"), Json::array({"/p", "/o", "s", "p", "t", 1024.0}));
  plugin->answer("canApplyPatch", true);
  EXPECT_TRUE(updater::canApplyPatch());
  plugin->answer("isAvailable", false);
  EXPECT_FALSE(updater::isAvailable());
}

TEST_F(Bridges, UpdaterEventsReachEverySubscriberInOrderWithoutBeingClaimed) {
  std::vector<std::string> seen;
  auto first = updater::subscribe([&](const Json& e) { seen.push_back("first " + e.value("phase", "-")); });
  // The handler in the middle throws, and the third must still hear the event. It stays
  // subscribed, so this is repeated for each event below.
  updater::subscribe([&](const Json&) { throw std::runtime_error("handler failed"); });
  auto third = updater::subscribe([&](const Json& e) { seen.push_back("third " + e.value("phase", "-")); });
  int otherListener = 0;
  // Added after the bridge's subscribers, this listener hears both events just if the bridge does
  // not claim them.
  headless.runtime().addEventListener(updater::kEventName, [&](const engine::Event&) { ++otherListener; return false; });

  event(updater::kEventName, {{"phase", "patch_success"}});
  // Even with null data the handlers can call value() on what they receive; the absent phase reads
  // as "-".
  event(updater::kEventName, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"first patch_success", "third patch_success", "first -", "third -"}));
  EXPECT_EQ(otherListener, 2);

  seen.clear();
  first();
  // Unsubscribing a second time has no effect and must not remove another subscriber.
  first();
  event(updater::kEventName, {{"phase", "success"}});
  EXPECT_EQ(seen, std::vector<std::string>{"third success"});
}

TEST_F(Bridges, UpdaterHandlerUnsubscribedByAnEarlierOneHearsNothingMore) {
  std::vector<std::string> seen;
  // Declared ahead of the first handler, which captures it by reference, and filled once the
  // second subscription exists. The event must come after that, as calling an empty std::function
  // throws.
  std::function<void()> second;
  updater::subscribe([&](const Json&) {
    seen.push_back("first");
    // Runs in the middle of a delivery. The bridge therefore has to check that a handler is still
    // subscribed right before calling it, not just when the event arrives.
    second();
  });
  second = updater::subscribe([&](const Json&) { seen.push_back("second"); });
  event(updater::kEventName, {{"phase", "success"}});
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST_F(Bridges, UpdaterHandlerSubscribedTwiceHearsTwiceUntilBothAreRemoved) {
  int heard = 0;
  updater::Handler handler = [&](const Json&) { ++heard; };
  auto once = updater::subscribe(handler);
  // The same handler gives two separate subscriptions, each with its own way out. The count goes
  // to 2 with both, to 3 with one left, and stays at 3 with none.
  auto twice = updater::subscribe(handler);
  event(updater::kEventName, {{"phase", "error"}, {"error", "install_failed"}});
  EXPECT_EQ(heard, 2);
  once();
  event(updater::kEventName, {{"phase", "error"}});
  EXPECT_EQ(heard, 3);
  twice();
  event(updater::kEventName, {{"phase", "error"}});
  EXPECT_EQ(heard, 3);
  // A null handler is refused on subscribing, not when an event first tries to call it.
  EXPECT_THROW(updater::subscribe(nullptr), zem::Error);
}

}  // namespace
