/*
 * Drives a router over a small two-group config and checks the current route, the stack of earlier
 * routes and the notices sent to listeners. The moves differ in what they do to the stack: go
 * pushes the route it leaves, back pops, replace keeps the stack as it is and reset empties it. A
 * recording listener logs the moves, so tests compare whole sequences of changes. The last test
 * breaks a valid config in one place per row and expects the matching message.
 */
#include "src/navigation/router.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "apps/trainer/routes.hpp"
#include "engine/error.hpp"
#include "tests/navigation/raises.hpp"

namespace zem::navigation::router {
namespace {

// One notice as the listener received it, with the fields in the order of the callback's
// arguments. The defaulted equality lets whole vectors be compared.
struct Change {
  std::string current, previous, reason;
  bool operator==(const Change&) const = default;
};

// Two groups: "tabs" (home "a", items a and b) and "side" (home "c"); "loose" belongs to none.
Json config() {
  // A null group gives an empty record, so the route has no primaryGroup key at all.
  auto route = [](const char* group) { return group ? Json{{"primaryGroup", group}} : Json::object(); };
  Json routes = {{"a", route("tabs")}, {"b", route("tabs")}, {"c", route("side")}, {"d", route("side")},
                 {"loose", route(nullptr)}};
  // The tab route test relies on "a" being the one route with this mark.
  routes["a"]["primary"] = true;
  return {{"home", "a"},
          {"routes", routes},
          {"groups", {{"tabs", {{"home", "a"}, {"items", {"a", "b"}}}}, {"side", {{"home", "c"}, {"items", {"c", "d"}}}}}}};
}

class RouterTest : public ::testing::Test {
 protected:
  // Members are initialized in this order: the table feeds the router, and the recorder can
  // register only once the router exists.
  std::shared_ptr<Json> table = std::make_shared<Json>(config());
  Router router{table};
  std::vector<Change> changes;
  RouteListener recorder = router.onChange(std::make_shared<RouteChange>(
      [this](const std::string& current, const std::string& previous, const std::string& reason) {
        changes.push_back({current, previous, reason});
      }));
};

TEST_F(RouterTest, StartsAtHomeWithAnEmptyStack) {
  EXPECT_EQ(router.current(), "a");
  EXPECT_TRUE(router.stack().empty());
  EXPECT_EQ(router.currentGroup().value()["home"], "a");
  EXPECT_EQ(router.route("ghost"), std::nullopt);
  EXPECT_EQ(router.group("ghost"), std::nullopt);
}

TEST_F(RouterTest, GoPushesAndNotifiesWithItsReason) {
  EXPECT_TRUE(router.go("b", {.reason = "tab"}));
  EXPECT_TRUE(router.go("c"));
  EXPECT_EQ(router.stack(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(changes, (std::vector<Change>{{"b", "a", "tab"}, {"c", "b", "go"}}));
  // The stack a, b unwinds to "b" and then "a". The third call finds it empty and sends no notice,
  // which leaves two moves out and two back.
  EXPECT_TRUE(router.back());
  EXPECT_TRUE(router.back());
  EXPECT_FALSE(router.back());
  EXPECT_EQ(router.current(), "a");
  EXPECT_EQ(changes.back(), (Change{"a", "b", "back"}));
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(RouterTest, GoToTheCurrentRouteNeedsForce) {
  EXPECT_FALSE(router.go("a"));
  EXPECT_TRUE(changes.empty());
  // A forced move to the same route still pushes, so "a" lies below "a" and back has one step to
  // undo.
  EXPECT_TRUE(router.go("a", {.force = true}));
  EXPECT_EQ(router.stack(), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(router.back());
  EXPECT_EQ(changes, (std::vector<Change>{{"a", "a", "go"}, {"a", "a", "back"}}));
}

TEST_F(RouterTest, ReplaceAlwaysMovesAndKeepsTheStack) {
  router.go("b");
  // Replacing a route with itself needs no force and sends a notice from "b" to "b".
  EXPECT_TRUE(router.replace("b"));
  EXPECT_TRUE(router.replace("d", "drawer"));
  EXPECT_EQ(router.stack(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(changes.back(), (Change{"d", "b", "drawer"}));
  EXPECT_EQ(changes[1], (Change{"b", "b", "replace"}));
}

TEST_F(RouterTest, ResetEmptiesTheStackAndAlwaysNotifies) {
  router.go("b");
  router.go("c");
  // Without an argument reset goes to the config's home.
  router.reset();
  EXPECT_EQ(router.current(), "a");
  EXPECT_TRUE(router.stack().empty());
  // The route is already "a" and the stack is empty, yet a notice follows, where a plain go would
  // have returned false.
  router.reset("a");
  EXPECT_EQ(changes.back(), (Change{"a", "a", "reset"}));
  router.reset("d");
  EXPECT_EQ(router.current(), "d");
}

TEST_F(RouterTest, OpenGroupGoesToItsHome) {
  EXPECT_TRUE(router.openGroup("side", {.reason = "drawer"}));
  EXPECT_EQ(changes.back(), (Change{"c", "a", "drawer"}));
}

TEST_F(RouterTest, UnknownTargetsRaise) {
  using tests::raises::errorMessage;
  EXPECT_EQ(errorMessage([&] { router.go("ghost"); }), "unknown route ghost");
  EXPECT_EQ(errorMessage([&] { router.replace("ghost"); }), "unknown route ghost");
  EXPECT_EQ(errorMessage([&] { router.openGroup("ghost"); }), "unknown group ghost");
  EXPECT_EQ(errorMessage([&] { router.reset("ghost"); }), "unknown reset route ghost");
  EXPECT_EQ(errorMessage([&] { router.onChange(nullptr); }), "router listener must be a function");
  // A rejected target leaves no trace: the log is empty and the current route has not moved.
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(router.current(), "a");
}

TEST_F(RouterTest, AListenerRegisteredTwiceIsCalledTwiceAndRemovedOnce) {
  int calls = 0;
  auto counter = std::make_shared<RouteChange>([&](auto&&...) { ++calls; });
  router.onChange(counter);
  router.onChange(counter);
  router.go("b");
  EXPECT_EQ(calls, 2);
  // One call drops both registrations of the same pointer, so the count stays at 2 on the next
  // move, while the recorder goes on and logs both moves.
  router.offChange(counter);
  router.go("c");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(RouterTest, AListenerMayRemoveItselfWhileCalled) {
  RouteListener once;
  // The lambda captures the variable by reference, since it is filled only after onChange returns;
  // by the time a move calls the listener it holds the value to remove.
  once = router.onChange(std::make_shared<RouteChange>([&](auto&&...) { router.offChange(once); }));
  router.go("b");
  router.go("c");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(RouterTest, TabRoutesFollowTheCurrentGroup) {
  EXPECT_EQ(router.tabRoutes(), (std::vector<std::string>{"a", "b"}));  // "a" is primary
  router.go("b");
  EXPECT_EQ(router.tabRoutes(), (std::vector<std::string>{"b", "a"}));  // not primary: current and home
  router.go("c");
  // "c" is not primary, so the answer is again the current route and the group's home, here the
  // same route.
  EXPECT_EQ(router.tabRoutes(), (std::vector<std::string>{"c", "c"}));  // the group's home twice
  EXPECT_EQ(router.primaryItems(), (std::vector<std::string>{"c", "d"}));
  router.go("loose");
  // With no group to supply a home, the config's own home "a" takes the second place.
  EXPECT_EQ(router.tabRoutes(), (std::vector<std::string>{"loose", "a"}));
  EXPECT_TRUE(router.primaryItems().empty());
  (*table)["groups"]["tabs"]["alwaysPrimaryTabs"] = true;
  // The flag set on the group gives "b" the full item list, where the same route answered b, a
  // before.
  router.go("b");
  EXPECT_EQ(router.tabRoutes(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RouterTest, SeesTheSharedConfigRefilledInPlace) {
  (*table)["routes"]["e"] = {{"primaryGroup", "side"}};
  // Route "e" was added after the router was built, so this succeeds only because the router reads
  // the shared object and not a copy.
  EXPECT_TRUE(router.go("e"));
  EXPECT_EQ(router.config().get(), table.get());
}

TEST(RouterConfig, RaisesTheFirstProblem) {
  struct Case {
    const char* name;
    std::function<void(Json&)> mutate;
    const char* message;
  };
  const Case cases[] = {
      {"not a record", [](Json& c) { c = Json::array(); }, "navigation config is required"},
      {"routes missing", [](Json& c) { c.erase("routes"); }, "navigation routes are required"},
      {"groups a list", [](Json& c) { c["groups"] = Json::array(); }, "navigation groups are required"},
      {"home unknown", [](Json& c) { c["home"] = "ghost"; }, "navigation home route is invalid"},
      {"home not a text", [](Json& c) { c["home"] = 1; }, "navigation home route is invalid"},
      {"group home unknown", [](Json& c) { c["groups"]["side"]["home"] = "ghost"; }, "invalid home for group side"},
      {"group item unknown", [](Json& c) { c["groups"]["side"]["items"].push_back("ghost"); },
       "unknown route ghost in group side"},
  };
  for (const Case& testCase : cases) {
    // Each row breaks its own copy of the valid config, so no row affects the next.
    Json broken = config();
    testCase.mutate(broken);
    EXPECT_EQ(tests::raises::errorMessage([&] { Router(std::make_shared<Json>(broken)); }), testCase.message)
        << testCase.name;
  }
  EXPECT_THROW(Router(nullptr), Error);
  // The trainer edition's real config has to pass the same checks.
  EXPECT_NO_THROW(Router(std::make_shared<Json>(apps::trainer::routes::config())));
}

}  // namespace
}  // namespace zem::navigation::router
