/*
 * Checks how the trainer edition's navigation is composed from a base config, a schema, the user's
 * preferences and an access policy. Preferences arrive on construction or through apply, the
 * policy through setAccess; both recompose tabs, child levels, drawer and home, and answer a
 * replacement when the given current route can no longer be shown. Choice and access are kept
 * apart, so a denied route keeps the visibility the user gave it. The tests run on the real
 * trainer data, so their route lists and counts have to follow changes there.
 */
#include "src/navigation/trainer_composition.hpp"

#include <gtest/gtest.h>

#include "apps/trainer/navigation_schema.hpp"
#include "apps/trainer/routes.hpp"
#include "tests/navigation/raises.hpp"

namespace zem::navigation::trainer_composition {
namespace {

using Routes = std::vector<std::string>;

// The top routes in order when neither preferences nor a policy interfere. It also serves to show
// that lifting a policy brings all four back.
const Routes defaultTop = {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"};
// Every drawer check below ends with these ids, whichever top routes are hidden or denied.
const Routes drawerTail = {"members", "social", "profile", "preferences", "about_system"};

TrainerComposition runtime(const Json& preferences = Json::object()) {
  return TrainerComposition(apps::trainer::routes::config(), apps::trainer::navigation_schema::schema(), preferences);
}

// Builds the part below "groups": hidden("training", {"training.plans"}) gives a "training" record
// whose visibility sets "training.plans" to false. preferencesHiding adds the outer key.
Json hidden(const char* group, std::initializer_list<const char*> routes) {
  Json visibility = Json::object();
  for (const char* route : routes) visibility[route] = false;
  return {{group, {{"visibility", visibility}}}};
}

Json preferencesHiding(const char* group, std::initializer_list<const char*> routes) {
  return {{"groups", hidden(group, routes)}};
}

// A policy maps a route straight to a flag, without the "visibility" level that preferences have.
// Routes it does not name stay allowed.
Json denyTop(std::initializer_list<const char*> routes) {
  Json top = Json::object();
  for (const char* route : routes) top[route] = false;
  return {{"top", top}};
}

Routes drawerIds(const Json& config) {
  Routes ids;
  for (const Json& entry : config["drawer"]) ids.push_back(entry["id"]);
  return ids;
}

// Collects ids in the order of the config's routes, which need not be the tab order. A route
// without the mark counts as not primary.
Routes primaryRoutes(const Json& config) {
  Routes ids;
  for (const auto& [id, route] : config["routes"].items()) {
    if (route.value("primary", false)) ids.push_back(id);
  }
  return ids;
}

// Takes the head by value, so it can be extended and returned without touching the caller's list.
Routes concat(Routes head, const Routes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(TrainerComposition, DefaultsShowTheFourTopRoutesWithTheirDrawerEntries) {
  TrainerComposition navigation = runtime();
  const Json& config = *navigation.config();
  EXPECT_EQ(navigation.topRoutes(), defaultTop);
  EXPECT_EQ(navigation.runtimeHome(), "training.week");
  EXPECT_EQ(config["home"], "training.week");
  EXPECT_EQ(config["groups"]["workspace"]["home"], "training.week");
  EXPECT_EQ(config["groups"]["workspace"]["items"], defaultTop);
  // In top order, not in the base drawer's order (nutrition, trainer, training, graphs).
  EXPECT_EQ(drawerIds(config), concat({"trainer", "nutrition", "training", "graphs"}, drawerTail));
  EXPECT_EQ(config["drawer"][0]["target"]["route"], "trainer.console");
  // The count covers the whole route table and not just the visible routes, so it changes when the
  // trainer's routes do.
  EXPECT_EQ(config["routes"].size(), 23u);
  // "nutrition.history" belongs to this group too but is hidden by default, as is
  // "training.results" in the next one.
  EXPECT_EQ(navigation.childRoutes("nutrition"),
            (Routes{"nutrition.today", "nutrition.foods", "nutrition.collections", "nutrition.settings"}));
  EXPECT_EQ(navigation.childRoutes("training"), (Routes{"training.week", "training.plans"}));
}

TEST(TrainerComposition, UserOrderAndHiddenTopRoutesShapeTabsAndDrawer) {
  TrainerComposition navigation = runtime({{"home", "nutrition.today"},
                                           {"groups",
                                            {{"top",
                                              {{"order", {"graphs.training.group", "nutrition.today"}},
                                               {"visibility", {{"trainer.console", false}}}}}}}});
  // The stored order names two routes. "training.week" is not among them and follows after, while
  // "trainer.console" is hidden and drops out.
  const Routes top = {"graphs.training.group", "nutrition.today", "training.week"};
  EXPECT_EQ(navigation.topRoutes(), top);
  EXPECT_EQ(navigation.runtimeHome(), "nutrition.today");
  EXPECT_EQ(drawerIds(*navigation.config()), concat({"graphs", "nutrition", "training"}, drawerTail));
  // The marks are read in route table order, so the charts come last here although they are the
  // first tab.
  EXPECT_EQ(primaryRoutes(*navigation.config()),
            (Routes{"nutrition.today", "training.week", "graphs.training.group"}));
}

TEST(TrainerComposition, ADeniedTopRouteLosesItsTabAndDrawerEntry) {
  TrainerComposition navigation = runtime();
  // The denied route is the current one, so the call answers where to go instead: the home, which
  // is still allowed.
  EXPECT_EQ(navigation.setAccess(denyTop({"trainer.console"}), "trainer.console"), "training.week");
  const Json& config = *navigation.config();
  EXPECT_EQ(navigation.topRoutes(), (Routes{"nutrition.today", "training.week", "graphs.training.group"}));
  EXPECT_FALSE(config["routes"]["trainer.console"].contains("primary"));
  EXPECT_EQ(drawerIds(config), concat({"nutrition", "training", "graphs"}, drawerTail));
  EXPECT_FALSE(navigation.isRouteReachable("trainer.console"));
  EXPECT_EQ(navigation.resolveRoute("trainer.console"), "training.week");
  EXPECT_TRUE(navigation.isConfiguredVisible("trainer.console"));  // the user's choice is unchanged

  // An empty policy denies nothing, and without a current route there is nothing to replace.
  EXPECT_EQ(navigation.setAccess(Json::object(), std::nullopt), std::nullopt);
  EXPECT_EQ(navigation.topRoutes(), defaultTop);
}

// One set of preferences and one policy with the answers for a single route. In the rows below, a
// reachable route resolves to itself and an unreachable one to its parent or to the home.
struct ReachCase {
  const char* name;
  Json preferences;
  Json policy;
  const char* route;
  bool reachable;
  const char* resolved;
};

TEST(TrainerComposition, ReachabilityAndReplacementRoutes) {
  // Despite the name, "graphs.training.group" stays allowed: a policy that denies all four top
  // routes makes setAccess throw.
  const Json everythingDenied = {
      {"top", {{"trainer.console", false}, {"nutrition.today", false}, {"training.week", false}}},
      {"groups", {{"training", {{"training.plans", false}}}, {"nutrition", {{"nutrition.foods", false}}}}}};
  // Rows with a lost child try its parent first: "training.plans" goes to "training.week". When
  // that parent is denied as well, the home is next, and as "training.week" was also the home, the
  // answer is "trainer.console". "nutrition.today" is both a top route and a child of its own
  // group, so a denial inside the group makes it unreachable, and it goes to the home. Only a
  // boolean false denies; "no", 5 in place of a record and a list as the policy all allow.
  const ReachCase cases[] = {
      {"shell route", Json::object(), everythingDenied, "members", true, "members"},
      {"profile", Json::object(), everythingDenied, "profile", true, "profile"},
      {"unknown route", Json::object(), Json::object(), "ghost", true, "ghost"},
      {"visible child", Json::object(), Json::object(), "training.plans", true, "training.plans"},
      {"hidden child falls to its parent", preferencesHiding("training", {"training.plans"}), Json::object(),
       "training.plans", false, "training.week"},
      {"child hidden by default", Json::object(), Json::object(), "training.results", false, "training.week"},
      {"denied child falls to its parent", Json::object(), {{"groups", {{"nutrition", {{"nutrition.foods", false}}}}}},
       "nutrition.foods", false, "nutrition.today"},
      {"child of a denied top route falls to home", Json::object(), denyTop({"training.week"}), "training.plans", false,
       "trainer.console"},
      {"chart under the charts tab", Json::object(), Json::object(), "graphs.training.wave", true,
       "graphs.training.wave"},
      {"chart while the charts tab is hidden", preferencesHiding("top", {"graphs.training.group"}), Json::object(),
       "graphs.training.wave", false, "training.week"},
      {"non-boolean flags allow", Json::object(), {{"top", {{"trainer.console", "no"}}}, {"groups", 5}},
       "trainer.console", true, "trainer.console"},
      {"policy not a record allows", Json::object(), Json::array({false}), "nutrition.today", true, "nutrition.today"},
      {"the diary denied inside its group", Json::object(), {{"groups", {{"nutrition", {{"nutrition.today", false}}}}}},
       "nutrition.today", false, "training.week"},
  };
  for (const ReachCase& testCase : cases) {
    // A new composition per row keeps preferences and policies from carrying over.
    TrainerComposition navigation = runtime(testCase.preferences);
    navigation.setAccess(testCase.policy, std::nullopt);
    EXPECT_EQ(navigation.isRouteReachable(testCase.route), testCase.reachable) << testCase.name;
    EXPECT_EQ(navigation.resolveRoute(testCase.route), testCase.resolved) << testCase.name;
  }
}

TEST(TrainerComposition, HomeFollowsAccess) {
  TrainerComposition navigation = runtime({{"home", "nutrition.today"}});
  EXPECT_EQ(navigation.runtimeHome(), "nutrition.today");
  navigation.setAccess(denyTop({"nutrition.today"}), std::nullopt);
  // The first remaining top route takes over, not the default "training.week", although that one
  // is still allowed.
  EXPECT_EQ(navigation.runtimeHome(), "trainer.console");
  EXPECT_EQ((*navigation.config())["home"], "trainer.console");
  EXPECT_EQ(navigation.effective().home, "nutrition.today");  // kept for when access returns
  navigation.setAccess(Json::object(), std::nullopt);
  EXPECT_EQ(navigation.runtimeHome(), "nutrition.today");
}

TEST(TrainerComposition, APolicyDenyingEveryVisibleTopRouteLeavesOne) {
  TrainerComposition navigation = runtime(preferencesHiding("top", {"graphs.training.group"}));
  // The user hid the charts and the policy denies the other three, so no route passes both. Access
  // weighs more than the user's choice, and the one allowed route is shown.
  navigation.setAccess(denyTop({"trainer.console", "nutrition.today", "training.week"}), std::nullopt);
  EXPECT_EQ(navigation.topRoutes(), Routes{"graphs.training.group"});  // although the user hid it
  EXPECT_EQ(navigation.runtimeHome(), "graphs.training.group");
  EXPECT_EQ(drawerIds(*navigation.config()), concat({"graphs"}, drawerTail));

  // With the charts refused too, the first allowed route of the order stands, hidden or not.
  TrainerComposition weekOnly = runtime(preferencesHiding("top", {"trainer.console", "nutrition.today", "graphs.training.group"}));
  // "trainer.console" and "nutrition.today" are both allowed and both hidden; just the first of
  // them is brought back.
  weekOnly.setAccess(denyTop({"training.week", "graphs.training.group"}), std::nullopt);
  EXPECT_EQ(weekOnly.topRoutes(), Routes{"trainer.console"});
  EXPECT_EQ(weekOnly.runtimeHome(), "trainer.console");

  // With all four denied there is no route to fall back on, so the call throws and does not
  // compose an empty set of tabs.
  EXPECT_EQ(tests::raises::errorMessage([&] {
              weekOnly.setAccess(
                  denyTop({"trainer.console", "nutrition.today", "training.week", "graphs.training.group"}),
                  std::nullopt);
            }),
            "trainer runtime has no accessible top-level route");
  EXPECT_EQ(weekOnly.topRoutes(), Routes{"trainer.console"});  // a failed recomposition changes nothing
}

TEST(TrainerComposition, ApplyRefillsTheSameConfigInPlace) {
  TrainerComposition navigation = runtime();
  // The pointer is taken before any apply, so the later checks through it show that the object
  // itself was refilled.
  const std::shared_ptr<Json> config = navigation.config();
  EXPECT_EQ(navigation.apply(preferencesHiding("training", {"training.plans"}), "training.week"), std::nullopt);
  EXPECT_EQ(navigation.config(), config);
  EXPECT_EQ(navigation.childRoutes("training"), Routes{"training.week"});
  // "training.week" is the single child left, and collapsedChild names it.
  EXPECT_EQ(navigation.collapsedChild("training"), "training.week");

  // A hidden child is answered with its parent, here "nutrition.today", and not with the home
  // "training.week".
  EXPECT_EQ(navigation.apply({{"groups", hidden("nutrition", {"nutrition.foods"})}}, "nutrition.foods"),
            "nutrition.today");
  EXPECT_FALSE(navigation.isConfiguredVisible("nutrition.foods"));
  EXPECT_TRUE(navigation.isRouteReachable("training.plans"));  // the earlier preferences were replaced

  // A top route has no parent to fall to, so the answer is the home.
  EXPECT_EQ(navigation.apply(preferencesHiding("top", {"trainer.console"}), "trainer.console"), "training.week");
  EXPECT_EQ(drawerIds(*config), concat({"nutrition", "training", "graphs"}, drawerTail));
}

TEST(TrainerComposition, LevelRoutesFollowAccessAndTheirParentTab) {
  TrainerComposition navigation = runtime(preferencesHiding("training", {"training.plans"}));
  navigation.setAccess({{"groups", {{"nutrition", {{"nutrition.foods", false}}}}}}, std::nullopt);
  EXPECT_EQ(navigation.childRoutes("nutrition"),
            (Routes{"nutrition.today", "nutrition.collections", "nutrition.settings"}));
  // This question is about the user's choice alone, so the denial that removed the route from the
  // list above does not count.
  EXPECT_TRUE(navigation.isConfiguredVisible("nutrition.foods"));
  EXPECT_TRUE(navigation.childRoutes("ghost").empty());

  // The new policy replaces the one before. "training.week" is the parent of the training level,
  // so denying it empties the whole level, including the child of the same name.
  navigation.setAccess(denyTop({"training.week"}), std::nullopt);
  EXPECT_TRUE(navigation.childRoutes("training").empty());
  EXPECT_EQ(navigation.collapsedChild("training"), std::nullopt);
  EXPECT_EQ(navigation.collapsedChild("top"), std::nullopt);
  // "members" is reachable in the table above, but that does not make it configured as visible.
  EXPECT_FALSE(navigation.isConfiguredVisible("members"));
}

TEST(TrainerComposition, BrokenInputsRaiseAtCreation) {
  // The workspace is found through the primaryGroup of "training.week", the default home: one row
  // removes that link, the next the group it names.
  const tests::raises::BrokenInput cases[] = {
      {"config not a record", [](Json& c, Json&) { c = 1; }, "base navigation config is required"},
      {"schema not bound", [](Json& c, Json&) { c["routes"].erase("training.plans"); },
       "schema route is absent from navigation config: training.plans"},
      {"fixed home", [](Json&, Json& s) { s["home"]["mode"] = "fixed"; }, "trainer navigation requires configurable home"},
      {"home without workspace", [](Json& c, Json&) { c["routes"]["training.week"].erase("primaryGroup"); },
       "trainer runtime workspace is required"},
      {"workspace group missing", [](Json& c, Json&) { c["groups"].erase("workspace"); },
       "trainer workspace group is absent"},
      {"top route without placement",
       [](Json&, Json& s) { s["groups"]["top"]["items"]["nutrition.today"].erase("placement"); },
       "trainer top drawer placement is required for nutrition.today"},
      {"drawer tail incomplete",
       [](Json& c, Json&) {
         Json& drawer = c["drawer"];
         // The search compares whole entries, so this literal must match the base drawer's entry
         // field for field. Without a match find returns the end iterator, which erase does not
         // accept.
         drawer.erase(std::find(drawer.begin(), drawer.end(), Json{{"id", "preferences"}, {"target", {{"route", "preferences"}}}}));
       },
       "mandatory Trainer drawer item is missing: preferences"},
  };
  for (const auto& testCase : cases) {
    // Both inputs are built anew for each row, because mutate changes them in place.
    Json config = apps::trainer::routes::config();
    Json schema = apps::trainer::navigation_schema::schema();
    testCase.mutate(config, schema);
    EXPECT_EQ(tests::raises::errorMessage([&] { TrainerComposition(config, schema, Json::object()); }), testCase.message)
        << testCase.name;
  }
}

}  // namespace
}  // namespace zem::navigation::trainer_composition
