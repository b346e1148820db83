/*
 * Drives the sign-in flow with the headless system marked as a simulator, where login opens an
 * embedded web view instead of handing a URL to the system. The tests call login with the
 * fixture's collector, then inspect or drive the newest fake web view and the bar on the stage.
 * Outcomes arrive in the shared results list, which keeps growing during a test.
 */
#include "tests/auth/auth_fixture.hpp"

namespace {

using namespace zem::auth;
using namespace zem::auth::testing;

struct SimulatorFixture : AuthFixture {
  void SetUp() override {
    AuthFixture::SetUp();
    headless.system().info().isSimulator = true;
  }
  // The newest view belongs to the latest login. At least one must have been opened, because
  // back() on an empty list is undefined.
  std::shared_ptr<engine::headless::FakeWebView> view() { return headless.native().webViews.back(); }
  // Searches the stage root afresh on each call, so a removed bar gives null rather than a stale
  // pointer.
  engine::Group* bar() {
    for (const auto& child : headless.runtime().stage().root().children()) {
      if (child->name == "simulator_sign_in_bar") return static_cast<engine::Group*>(child.get());
    }
    return nullptr;
  }
  std::string simulatorCallback(const std::string& query) {
    return baseUrl + "/mobile_auth.php?action=simulator_callback&" + query;
  }
};

TEST_F(SimulatorFixture, OpensTheWebViewBelowABar) {
  auth_service::AuthService service(context);
  service.login(collect());
  EXPECT_TRUE(headless.system().openedUrls.empty());
  ASSERT_EQ(headless.native().webViews.size(), 1u);
  ASSERT_NE(bar(), nullptr);
  auto background = std::static_pointer_cast<engine::Rect>(bar()->child(0));
  EXPECT_EQ(background->contentBounds().yMin, 0);
  EXPECT_EQ(background->height, 48);
  EXPECT_EQ(background->width, 360);
  EXPECT_EQ(background->fill.color, (engine::Color{0.08, 0.1, 0.13, 1}));
  auto mark = std::static_pointer_cast<engine::Text>(bar()->child(1));
  EXPECT_EQ(mark->text(), "×");
  // The mark sits 26 from the right edge of 360 and halfway down the 48-high bar; the cancel test
  // taps this same point.
  EXPECT_EQ(mark->x, 334);
  EXPECT_EQ(mark->y, 24);
}

TEST_F(SimulatorFixture, CallbackPageFinishesTheSignIn) {
  http.reply("POST", "action=exchange", {200, "{}"});
  http.reply("GET", "action=status", {200, "{}"});
  auth_service::AuthService service(context);
  service.login(collect());
  auto webView = view();
  // An ordinary page of the flow must leave the sign-in pending.
  webView->navigate(baseUrl + "/mobile_auth.php?action=start&app=trainer", "other");
  EXPECT_TRUE(auth_browser::isPending());
  webView->navigate(simulatorCallback("code=c1&state=" + service.state));
  EXPECT_TRUE(webView->removed);
  EXPECT_EQ(bar(), nullptr);
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
}

TEST_F(SimulatorFixture, CloseMarkCancelsAndLoadErrorsFail) {
  auth_service::AuthService service(context);
  service.login(collect());
  headless.tap(334, 24);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "browser_cancelled");
  EXPECT_TRUE(view()->removed);

  // The same service can sign in again after a cancel. The first result stays in the list, so this
  // failure lands at index 1.
  service.login(collect());
  view()->navigate("https://zembrik.example/broken", "other", "host unreachable");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].code, "browser_load_error");
  EXPECT_EQ(results[1].message, "host unreachable");
}

}  // namespace
