/*
 * Checks the layer that lets a step script drive the app without a browser, dialogs or a network
 * of its own. Fake services are wrapped by `adaptServices`, and the wrappers share one
 * `DriverState` with the test: the test sets switches there (offline, clock offset, chosen file)
 * and reads what the app asked for (URLs, alerts, requests in flight). Calls go in through
 * `services`; `inner` shows what came through to the fake network. Delayed answers arrive only
 * when the headless runtime is flushed.
 */
#include "tools/shot/driver_services.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"

namespace {

using namespace zem::tools::shot;

// The driver's wrappers around a second set of fake services; the installed headless runtime
// runs their timers.
class DriverServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.clock = std::make_unique<engine::headless::VirtualClock>();
    services.system = std::make_unique<engine::headless::FakeSystem>();
    auto http = std::make_unique<engine::headless::ScriptedHttp>();
    // Taken before the move, since afterwards the fake can only be reached through its wrapper.
    inner = http.get();
    services.http = std::move(http);
    services.native = std::make_unique<engine::headless::FakeNative>();
    // Comes last, as it wraps the services already set.
    adaptServices(services, state);
  }

  // Declared first and so destroyed last: the runtime that runs the wrappers' timers outlives
  // them.
  engine::headless::HeadlessRuntime headless;
  std::shared_ptr<DriverState> state = std::make_shared<DriverState>();
  engine::Services services;
  engine::headless::ScriptedHttp* inner = nullptr;
};

TEST_F(DriverServicesTest, TheSystemBrowserIsNeverStartedButItsUrlsAreKept) {
  EXPECT_TRUE(services.system->openUrl("http://127.0.0.1:1/mobile_auth.php?action=start"));
  EXPECT_EQ(state->openedUrls, std::vector<std::string>{"http://127.0.0.1:1/mobile_auth.php?action=start"});
}

TEST_F(DriverServicesTest, OfflineRequestsFailFromTheEventLoopAndCanBeCancelled) {
  state->offline = true;
  std::vector<engine::HttpResponse> answers;
  services.http->request({.url = "http://127.0.0.1:1/a"}, [&](const engine::HttpResponse& r) { answers.push_back(r); });
  auto cancelled = services.http->request({.url = "http://127.0.0.1:1/b"},
                                          [&](const engine::HttpResponse& r) { answers.push_back(r); });
  // Cancelled while its failure is still pending, so the flush below delivers one answer, not two.
  services.http->cancel(cancelled);
  EXPECT_TRUE(answers.empty()) << "never answered inside the call";
  headless.flush();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].isError);
  EXPECT_TRUE(inner->requests().empty()) << "nothing reached the network";

  // The switch is read at each request: the same wrapper now passes one on.
  state->offline = false;
  services.http->request({.url = "http://127.0.0.1:1/c"}, [](const engine::HttpResponse&) {});
  EXPECT_EQ(inner->requests().size(), 1u);
}

// What `wait` waits for: every request and download sent stays in flight until answered or
// cancelled; offline failures never reach the network and count for nothing.
TEST_F(DriverServicesTest, RequestsStayInFlightUntilAnsweredOrCancelled) {
  auto answered = services.http->request({.url = "http://127.0.0.1:1/a"}, [](const engine::HttpResponse&) {});
  auto cancelled = services.http->request({.url = "http://127.0.0.1:1/b"}, [](const engine::HttpResponse&) {});
  auto downloaded = services.http->download({.url = "http://127.0.0.1:1/c", .path = headless.root() + "/c"}, nullptr,
                                            [](const engine::HttpResponse&) {});
  // The ids kept are the very ones handed to the caller, downloads included.
  EXPECT_EQ(state->requestsInFlight, (std::set<engine::RequestId>{answered, cancelled, downloaded}));
  inner->answer(answered, {200, "{}"});
  services.http->cancel(cancelled);
  inner->answer(downloaded, {200, "bytes"});
  headless.flush();
  EXPECT_TRUE(state->requestsInFlight.empty());

  state->offline = true;
  services.http->request({.url = "http://127.0.0.1:1/d"}, [](const engine::HttpResponse&) {});
  EXPECT_TRUE(state->requestsInFlight.empty());
  // Lets the pending offline failure run out before the fixture is torn down.
  headless.flush();
}

TEST_F(DriverServicesTest, AlertsWaitForTheStepThatAnswersThem) {
  // A value no step gives here; still finding it at the end shows that cancelling never calls
  // back.
  int answer = -2;
  auto id = services.native->showAlert("Title", "Message", {"OK"}, [&](int i) { answer = i; });
  ASSERT_EQ(state->alerts.size(), 1u);
  EXPECT_EQ(state->alerts[0].title, "Title");
  services.native->cancelAlert(id);
  EXPECT_TRUE(state->alerts.empty());
  EXPECT_EQ(answer, -2);
}

TEST_F(DriverServicesTest, AChosenFileAnswersTheOpenChooserOrTheNextOne) {
  auto& files = headless.runtime().files();
  std::string picture = *files.pathFor("picked.png", engine::Dir::temporary);
  ASSERT_TRUE(files.write(picture, "PNG").ok);
  std::vector<engine::PhotoResult> results;
  auto collect = [&](const engine::PhotoResult& r) { results.push_back(r); };

  services.native->choosePhoto({.filename = "avatar.png", .dir = engine::Dir::temporary}, collect);
  EXPECT_TRUE(results.empty()) << "open until a step answers";
  state->choose(picture);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].completed);
  // The result is read through its own path, so the picked content must really have arrived there.
  EXPECT_EQ(files.read(results[0].path).data, "PNG");

  // The other way round: the choice is made first and kept, and the next chooser is answered at
  // once, under the file name it asked for.
  state->choose(picture);
  services.native->choosePhoto({.filename = "food.png", .dir = engine::Dir::temporary}, collect);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_NE(results[1].path.find("food.png"), std::string::npos);
}

TEST_F(DriverServicesTest, TheWallClockMovesByTheOffset) {
  auto before = services.clock->wallMs();
  // One day in milliseconds. The virtual clock stands still between the two readings, so the
  // difference is exact.
  state->wallOffsetMs = 86'400'000;
  EXPECT_EQ(services.clock->wallMs() - before, 86'400'000);
}

}  // namespace
