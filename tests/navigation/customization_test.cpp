/*
 * Checks the rules of navigation customization: which schemas and configs are accepted, and how a
 * stored record turns into an effective navigation and a diff against the schema's defaults. The
 * validation tables copy a good record for each case, spoil it through a mutation and compare the
 * exact message. The resolve tests compare both halves of a Resolution, and the big table feeds
 * them back in to show that the result settles. The last tests read an effective navigation
 * through parentVisible() and collapsedChild().
 */
#include "src/navigation/customization.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "apps/trainer/navigation_schema.hpp"
#include "apps/trainer/routes.hpp"
#include "src/navigation/json_values.hpp"
#include "tests/navigation/raises.hpp"
#include "tests/navigation/schemas.hpp"

namespace zem::navigation::customization {
namespace {

using json_values::deepEqual;
using Mutation = std::function<void(Json&)>;

// Handed out const, so a test that wants to spoil the record has to copy it first; the loops below
// do so by storing it in a plain Json.
const Json& trainerSchemaRecord() { return apps::trainer::navigation_schema::schema(); }
// Parsed on the first call and shared by the tests after it. Should parse() throw, the static
// stays uninitialized, so the next caller tries again and meets the same error instead of a
// half-built schema.
const schema::NavigationSchema& trainerSchema() {
  static const schema::NavigationSchema parsed = schema::parse(trainerSchemaRecord());
  return parsed;
}

// Reaches into the "top" group only. The non-const operator[] creates a missing key, which the
// "item not in order" case uses to add "ghost"; for the same reason a mistyped route would
// silently add an item instead of failing here.
Json& topItem(Json& schema, const char* route) { return schema["groups"]["top"]["items"][route]; }

// One way to spoil a valid schema and the exact message it must give. The name appears only in
// failure output, so it has to tell the case apart from its neighbours.
struct SchemaCase {
  const char* name;
  Mutation mutate;
  const char* message;
};

TEST(ValidateSchema, AcceptsTheTrainerSchemaAndTheFixtures) {
  // The list holds copies of all three records. A refusal prints the validation message, which
  // names the broken rule; the loop itself doesn't say which schema it was.
  for (const Json& schema :
       {trainerSchemaRecord(), tests::navigation_schemas::pinnedSchema(), tests::navigation_schemas::standaloneSchema()}) {
    Validation validation = validateSchema(schema);
    EXPECT_TRUE(validation.ok) << validation.message;
  }
}

// Validation stops at one message, so a case that breaks more than it means to may answer with
// another rule's text. Bounds are probed from both sides: a constraint over three routes refuses a
// minimum of 4, because it could not be met, and a minimum of 0. Messages are compared whole,
// including the route or group id at their end.
TEST(ValidateSchema, AnswersTheFirstBrokenRule) {
  const SchemaCase cases[] = {
      {"not a record", [](Json& s) { s = Json::array(); }, "navigation schema is required"},
      {"empty id", [](Json& s) { s["id"] = ""; }, "navigation schema id is required"},
      {"version below 1", [](Json& s) { s["version"] = 0.5; }, "navigation schema version is invalid"},
      {"version as text", [](Json& s) { s["version"] = "2"; }, "navigation schema version is invalid"},
      {"groups a list", [](Json& s) { s["groups"] = Json::array(); }, "navigation schema groups are required"},
      {"empty group order", [](Json& s) { s["groupOrder"] = Json::array(); },
       "navigation schema group order is required"},
      {"group id a number", [](Json& s) { s["groupOrder"][1] = 7; }, "navigation group id is invalid"},
      {"group twice", [](Json& s) { s["groupOrder"][2] = "top"; }, "duplicate navigation group top"},
      {"group without record", [](Json& s) { s["groupOrder"].push_back("extra"); }, "missing navigation group extra"},
      {"empty order", [](Json& s) { s["groups"]["nutrition"]["order"] = Json::array(); },
       "navigation group order is empty: nutrition"},
      {"items a list", [](Json& s) { s["groups"]["top"]["items"] = Json::array(); },
       "navigation group items are required: top"},
      {"route id empty", [](Json& s) { s["groups"]["top"]["order"][0] = ""; }, "invalid route id in group top"},
      {"route twice", [](Json& s) { s["groups"]["top"]["order"][1] = "trainer.console"; },
       "duplicate route trainer.console in group top"},
      {"route without descriptor", [](Json& s) { s["groups"]["top"]["order"].push_back("ghost"); },
       "missing route descriptor ghost in group top"},
      {"title of another kind", [](Json& s) { topItem(s, "trainer.console")["title"]["kind"] = "native"; },
       "title descriptor is required for trainer.console"},
      {"title with empty key", [](Json& s) { topItem(s, "trainer.console")["title"]["key"] = ""; },
       "title descriptor is required for trainer.console"},
      {"empty home title parts", [](Json& s) { topItem(s, "trainer.console")["homeTitleParts"] = Json::array(); },
       "homeTitleParts must be a non-empty list for trainer.console"},
      {"bad home title part", [](Json& s) { topItem(s, "nutrition.today")["homeTitleParts"][1] = {{"kind", "web"}}; },
       "invalid home title descriptor for nutrition.today"},
      {"defaultVisible missing", [](Json& s) { topItem(s, "training.week").erase("defaultVisible"); },
       "defaultVisible is required for training.week"},
      {"mandatory as text", [](Json& s) { topItem(s, "training.week")["mandatory"] = "yes"; },
       "mandatory must be boolean for training.week"},
      {"homeCapable as number", [](Json& s) { topItem(s, "training.week")["homeCapable"] = 1; },
       "homeCapable must be boolean for training.week"},
      {"reorderable as text", [](Json& s) { topItem(s, "training.week")["reorderable"] = "no"; },
       "reorderable must be boolean for training.week"},
      {"item not in order", [](Json& s) { topItem(s, "ghost") = {{"title", tests::navigation_schemas::title("g")}}; },
       "route descriptor is absent from group order: ghost"},
      {"group not in order", [](Json& s) { s["groups"]["extra"] = s["groups"]["training"]; },
       "navigation group is absent from groupOrder: extra"},
      {"home mode unknown", [](Json& s) { s["home"]["mode"] = "auto"; }, "navigation home mode is invalid"},
      {"home not a record", [](Json& s) { s["home"] = "training.week"; }, "navigation home mode is invalid"},
      {"home group unknown", [](Json& s) { s["home"]["group"] = "side"; }, "navigation home group is invalid"},
      {"default outside the home group", [](Json& s) { s["home"]["default"] = "training.plans"; },
       "navigation default home is invalid"},
      {"default not home-capable", [](Json& s) { s["home"]["default"] = "graphs.training.group"; },
       "configurable default home must be home-capable"},
      {"constraint of another kind", [](Json& s) { s["constraints"][0]["kind"] = "max_visible"; },
       "unsupported navigation constraint"},
      {"constraint group unknown", [](Json& s) { s["constraints"][0]["group"] = "side"; },
       "constraint group is invalid: side"},
      {"constraint without routes", [](Json& s) { s["constraints"][0]["routes"] = Json::array(); },
       "constraint routes are required"},
      {"minimum above the routes", [](Json& s) { s["constraints"][0]["min"] = 4; }, "constraint minimum is invalid"},
      {"minimum below 1", [](Json& s) { s["constraints"][0]["min"] = 0; }, "constraint minimum is invalid"},
      {"constraint route twice", [](Json& s) { s["constraints"][0]["routes"][1] = "trainer.console"; },
       "constraint route is invalid: trainer.console"},
      {"constraint route of another group", [](Json& s) { s["constraints"][0]["routes"][2] = "training.plans"; },
       "constraint route is invalid: training.plans"},
      {"two faults: the group's comes first", [](Json& s) {
         // The home is spoiled first, yet the group's message is expected: the answer follows the
         // order of the checks, not that of the edits. Alone, this line would give "navigation
         // home mode is invalid".
         s["home"]["mode"] = "auto";
         s["groups"]["training"]["order"] = Json::array();
       },
       "navigation group order is empty: training"},
  };
  for (const SchemaCase& testCase : cases) {
    // A fresh copy for each case, or the faults of earlier rows would pile up and the first one
    // would answer for all that follow.
    Json schema = trainerSchemaRecord();
    testCase.mutate(schema);
    Validation validation = validateSchema(schema);
    EXPECT_FALSE(validation.ok) << testCase.name;
    EXPECT_EQ(validation.message, testCase.message) << testCase.name;
    // parse() has to raise the very text that validateSchema() returns, so a caller sees the same
    // reason whichever way the schema is read.
    EXPECT_EQ(tests::raises::errorMessage([&] { schema::parse(schema); }), testCase.message) << testCase.name;
  }
}

// Bindings tie two records together, so a case can spoil either one or both. The message shows
// which side was looked at first.
struct BindingCase {
  const char* name;
  Mutation mutateSchema;
  Mutation mutateConfig;
  const char* message;
};

// The schema is validated before the config is looked at: with the id set to 3 and the config
// null, the schema id is what gets reported. In the last case the drawer entry loses its text id,
// so it no longer counts as a place, and the placement "trainer" of trainer.console finds nothing
// to point to.
TEST(ValidateBindings, ChecksRoutesParentsAndDrawerPlacements) {
  // Both mutations are called for each case, and an empty std::function throws when called, so the
  // side that stays as it is needs a real function that does nothing.
  const Mutation unchanged = [](Json&) {};
  const BindingCase cases[] = {
      {"config not a record", unchanged, [](Json& c) { c = "routes"; }, "navigation config is invalid"},
      {"config without drawer", unchanged, [](Json& c) { c.erase("drawer"); }, "navigation config is invalid"},
      {"broken schema first", [](Json& s) { s["id"] = 3; }, [](Json& c) { c = nullptr; },
       "navigation schema id is required"},
      {"unknown parent route", [](Json& s) { s["groups"]["training"]["parentRoute"] = "training.home"; }, unchanged,
       "unknown navigation parent route training.home"},
      {"route missing from config", unchanged, [](Json& c) { c["routes"].erase("nutrition.foods"); },
       "schema route is absent from navigation config: nutrition.foods"},
      {"unknown visible placement", [](Json& s) { topItem(s, "trainer.console")["placement"]["drawerWhenVisible"] = "coach"; },
       unchanged, "unknown drawer placement coach for trainer.console"},
      {"hidden placement checked first",
       [](Json& s) {
         // Both placements name unknown drawer entries, and the expected message names "away".
         // This pins the hidden placement as the one checked first, although "coach" is set before
         // it.
         topItem(s, "training.week")["placement"]["drawerWhenVisible"] = "coach";
         topItem(s, "training.week")["placement"]["drawerWhenHidden"] = "away";
       },
       unchanged, "unknown drawer placement away for training.week"},
      {"entry without a text id counts for nothing", unchanged, [](Json& c) { c["drawer"][1]["id"] = 5; },
       "unknown drawer placement trainer for trainer.console"},
  };
  for (const BindingCase& testCase : cases) {
    Json schema = trainerSchemaRecord();
    Json config = apps::trainer::routes::config();
    testCase.mutateSchema(schema);
    testCase.mutateConfig(config);
    Validation validation = validateBindings(schema, config);
    EXPECT_FALSE(validation.ok) << testCase.name;
    EXPECT_EQ(validation.message, testCase.message) << testCase.name;
  }
  // The untouched pair must pass; otherwise the refusals above might come from the trainer data
  // itself and not from the mutations.
  EXPECT_TRUE(validateBindings(trainerSchemaRecord(), apps::trainer::routes::config()).ok);
}

// The stored value may be any JSON, even a text or a list, because settings can hold anything. An
// empty diff means that nothing differs from the schema, so there is nothing to keep; the home is
// still checked then, since the default applies.
struct ResolveCase {
  const char* name;
  Json stored;
  Json diff;  // what goes back to the settings
  const char* home;
};

// Bad input is dropped piece by piece and never fails the whole record: nutrition.history set to
// true survives beside nutrition.foods set to 0. A choice equal to the default is dropped as well.
// When all three constrained routes are hidden, one comes back, the first in the user's order:
// trainer.console by default, training.week when the user put it first.
TEST(Resolve, KeepsValidChoicesAndDropsTheRest) {
  // What the order "training.week", "ghost", "training.week", 5 becomes: the first training.week
  // stays, the unknown, repeated and non-text entries go, and the routes left out follow in the
  // schema's order.
  const Json fullTopOrder = {"training.week", "trainer.console", "nutrition.today", "graphs.training.group"};
  // Two fallbacks for the home are easy to mix up. A missing or non-text home leaves the default,
  // training.week, and stores nothing. A home given as text but unusable, because it is hidden,
  // not home-capable or in another group, falls to the first visible candidate in order,
  // trainer.console, even while the default is visible; that differs from the default, so it is
  // stored. The version in a diff is the schema's, so a record stored with 1 comes out with 2.
  const ResolveCase cases[] = {
      {"empty", Json::object(), Json::object(), "training.week"},
      {"not a record", "navigation", Json::object(), "training.week"},
      {"a list", Json::array({1, 2}), Json::object(), "training.week"},
      {"groups not a record", {{"groups", Json::array()}, {"home", 5}}, Json::object(), "training.week"},
      {"unknown group", {{"groups", {{"charts", {{"order", {"a"}}}}}}}, Json::object(), "training.week"},
      {"order with unknown, repeated and non-text entries",
       {{"groups", {{"top", {{"order", {"training.week", "ghost", "training.week", 5}}}}}}},
       {{"version", 2}, {"groups", {{"top", {{"order", fullTopOrder}}}}}},
       "training.week"},
      {"order equal to the schema's",
       {{"groups", {{"top", {{"order", {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"}}}}}}},
       Json::object(), "training.week"},
      {"order of nothing known", {{"groups", {{"top", {{"order", {"ghost", 1}}}}}}}, Json::object(), "training.week"},
      {"order not a list", {{"groups", {{"top", {{"order", "training.week"}}}}}}, Json::object(), "training.week"},
      {"mandatory route hidden", {{"groups", {{"nutrition", {{"visibility", {{"nutrition.today", false}}}}}}}},
       Json::object(), "training.week"},
      {"visibility not a boolean", {{"groups", {{"nutrition", {{"visibility", {{"nutrition.history", "yes"}}}}}}}},
       Json::object(), "training.week"},
      {"visibility of an unknown route", {{"groups", {{"training", {{"visibility", {{"training.diary", true}}}}}}}},
       Json::object(), "training.week"},
      {"visibility equal to the default", {{"groups", {{"nutrition", {{"visibility", {{"nutrition.foods", true}}}}}}}},
       Json::object(), "training.week"},
      {"valid and invalid choices side by side",
       {{"groups",
         {{"nutrition", {{"visibility", {{"nutrition.history", true}, {"nutrition.foods", 0}}}}},
          {"training", {{"visibility", {{"training.plans", false}, {"ghost", false}}}, {"order", 3}}}}}},
       {{"version", 2},
        {"groups",
         {{"nutrition", {{"visibility", {{"nutrition.history", true}}}}},
          {"training", {{"visibility", {{"training.plans", false}}}}}}}},
       "training.week"},
      {"all three constrained top routes hidden",
       {{"groups",
         {{"top", {{"visibility", {{"trainer.console", false}, {"nutrition.today", false}, {"training.week", false}}}}}}}},
       {{"version", 2},
        {"home", "trainer.console"},
        {"groups", {{"top", {{"visibility", {{"nutrition.today", false}, {"training.week", false}}}}}}}},
       "trainer.console"},
      {"all three hidden in the user's order",
       {{"groups",
         {{"top",
           {{"order", fullTopOrder},
            {"visibility", {{"trainer.console", false}, {"nutrition.today", false}, {"training.week", false}}}}}}}},
       {{"version", 2},
        {"groups",
         {{"top", {{"order", fullTopOrder}, {"visibility", {{"trainer.console", false}, {"nutrition.today", false}}}}}}}},
       "training.week"},
      {"hiding the charts is free", {{"groups", {{"top", {{"visibility", {{"graphs.training.group", false}}}}}}}},
       {{"version", 2}, {"groups", {{"top", {{"visibility", {{"graphs.training.group", false}}}}}}}},
       "training.week"},
      {"chosen home", {{"home", "nutrition.today"}}, {{"version", 2}, {"home", "nutrition.today"}}, "nutrition.today"},
      {"chosen home equal to the default", {{"home", "training.week"}}, Json::object(), "training.week"},
      {"hidden home falls to the first candidate, not the default",
       {{"home", "nutrition.today"}, {"groups", {{"top", {{"visibility", {{"nutrition.today", false}}}}}}}},
       {{"version", 2},
        {"home", "trainer.console"},
        {"groups", {{"top", {{"visibility", {{"nutrition.today", false}}}}}}}},
       "trainer.console"},
      {"home that cannot be home", {{"home", "graphs.training.group"}}, {{"version", 2}, {"home", "trainer.console"}},
       "trainer.console"},
      {"home outside the home group", {{"home", "training.plans"}}, {{"version", 2}, {"home", "trainer.console"}},
       "trainer.console"},
      {"home not a text", {{"home", true}}, Json::object(), "training.week"},
      {"stored by an older version", {{"version", 1}, {"home", "nutrition.today"}},
       {{"version", 2}, {"home", "nutrition.today"}}, "nutrition.today"},
  };
  for (const ResolveCase& testCase : cases) {
    Resolution resolution = resolve(trainerSchema(), testCase.stored);
    EXPECT_TRUE(deepEqual(resolution.diff, testCase.diff))
        << testCase.name << ": " << resolution.diff.dump() << " instead of " << testCase.diff.dump();
    EXPECT_EQ(resolution.effective.home, testCase.home) << testCase.name;
    // normalize() must give the same diff that resolve() puts in its result.
    EXPECT_TRUE(deepEqual(normalize(trainerSchema(), testCase.stored), testCase.diff)) << testCase.name;

    // What is stored resolves to the same navigation, and the effective navigation to itself.
    for (const Json& again : {resolution.diff, resolution.effective.toJson()}) {
      // The effective navigation spells out defaults that the diff leaves out, so this pass also
      // shows that a full record shrinks back to the same diff. Without this, saving and loading
      // again could change what the user sees or let the stored record grow.
      Resolution second = resolve(trainerSchema(), again);
      EXPECT_TRUE(deepEqual(second.effective.toJson(), resolution.effective.toJson())) << testCase.name;
      EXPECT_TRUE(deepEqual(second.diff, resolution.diff)) << testCase.name;
    }
  }
}

TEST(Resolve, FreshTrainerNavigationShowsTheDefaultTabs) {
  const EffectiveNavigation effective = resolve(trainerSchema(), Json::object()).effective;
  EXPECT_EQ(effective.version, 2);
  EXPECT_EQ(effective.home, "training.week");
  // Only the visible routes, in order. A route hidden by default, such as nutrition.history, is
  // missing here though it keeps its place in the group's order.
  const std::map<std::string, std::vector<std::string>> visible = {
      {"top", {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"}},
      {"nutrition", {"nutrition.today", "nutrition.foods", "nutrition.collections", "nutrition.settings"}},
      {"training", {"training.week", "training.plans"}},
  };
  for (const auto& [groupId, routes] : visible) {
    const GroupNavigation& group = effective.groups.at(groupId);
    EXPECT_EQ(group.order, trainerSchema().groups.at(groupId).order);
    std::vector<std::string> shown;
    // The order lists hidden routes too, so it has to be filtered before it can stand for the tabs
    // shown.
    for (const std::string& routeId : group.order) {
      if (group.isVisible(routeId)) shown.push_back(routeId);
    }
    EXPECT_EQ(shown, routes) << groupId;
  }
}

// The stored order c, b is completed to c, b, a, d. With a and b hidden by the user and c hidden
// by default, none of the three constrained routes is visible and two are needed. Walking the
// user's order shows c, then b, and stops, so a stays hidden.
TEST(Resolve, ConstraintsShowHiddenRoutesInTheUsersOrder) {
  Json schema = tests::navigation_schemas::pinnedSchema();
  schema["constraints"] = Json::array({{{"kind", "min_visible"}, {"group", "main"}, {"routes", {"a", "b", "c"}}, {"min", 2}}});
  const schema::NavigationSchema parsed = schema::parse(schema);
  const Json stored = {{"groups", {{"main", {{"order", {"c", "b"}}, {"visibility", {{"a", false}, {"b", false}}}}}}}};
  const Resolution resolution = resolve(parsed, stored);
  const GroupNavigation& main = resolution.effective.groups.at("main");
  EXPECT_TRUE(main.isVisible("c"));  // hidden by default, shown first: it leads the user's order
  EXPECT_TRUE(main.isVisible("b"));
  EXPECT_FALSE(main.isVisible("a"));
  EXPECT_EQ(resolution.effective.home, "c");  // the default "a" is hidden
  // The diff holds the outcome, not the request: b is visible again, which is its default, so its
  // stored false is gone, while c now needs an explicit true. The order is stored in full, with
  // the two routes the user left out.
  EXPECT_TRUE(deepEqual(resolution.diff, {{"version", 1},
                                          {"home", "c"},
                                          {"groups", {{"main", {{"order", {"c", "b", "a", "d"}},
                                                                {"visibility", {{"a", false}, {"c", true}}}}}}}}))
      << resolution.diff.dump();
}

// The user hides a and b, and c is hidden by default, so neither the stored home b nor another
// candidate can serve, and d does not step in though it leads the order. The default a is then
// made visible against the user's choice. Its false leaves the diff, and no home is stored because
// a is the default.
TEST(Resolve, ShowsTheDefaultHomeWhenNoCandidateIsVisible) {
  const schema::NavigationSchema schema = schema::parse(tests::navigation_schemas::pinnedSchema());
  const Json stored = {{"home", "b"}, {"groups", {{"main", {{"order", {"d", "b"}}, {"visibility", {{"a", false}, {"b", false}}}}}}}};
  const Resolution resolution = resolve(schema, stored);
  EXPECT_EQ(resolution.effective.home, "a");
  EXPECT_TRUE(resolution.effective.groups.at("main").isVisible("a"));
  EXPECT_TRUE(deepEqual(resolution.diff,
                        {{"version", 1}, {"groups", {{"main", {{"order", {"d", "b", "a", "c"}}, {"visibility", {{"b", false}}}}}}}}))
      << resolution.diff.dump();
}

// With a fixed home the stored "tab" has no effect and is left out of the diff. Unlike the
// configurable home above, the home route is not forced back into view: its false stays in the
// diff, and it is the home all the same.
TEST(Resolve, FixedHomeIgnoresAndNeverStoresAHome) {
  const schema::NavigationSchema schema = schema::parse(tests::navigation_schemas::standaloneSchema());
  const Json stored = {{"home", "tab"}, {"groups", {{"main", {{"visibility", {{"home", false}}}}}}}};
  const Resolution resolution = resolve(schema, stored);
  EXPECT_EQ(resolution.effective.home, "home");  // even though the user hid it
  EXPECT_TRUE(deepEqual(resolution.diff, {{"version", 3}, {"groups", {{"main", {{"visibility", {{"home", false}}}}}}}}))
      << resolution.diff.dump();
}

// A group collapses to a single child when its parent route is visible and one mandatory route is
// all that shows. A group without a parent route, or an unknown one, counts as having a visible
// parent, but "top" still gives no collapsed child.
TEST(ParentVisibleAndCollapsedChild, FollowTheParentRouteAndTheMandatoryChild) {
  const schema::NavigationSchema& schema = trainerSchema();
  auto resolved = [&](const Json& stored) { return resolve(schema, stored).effective; };
  const Json onlyWeek = {{"groups", {{"training", {{"visibility", {{"training.plans", false}}}}}}}};
  // training.week sits in two groups, and its visibility is kept for each. Hiding it in "top"
  // hides the parent of "training", while inside "training" it is mandatory and stays.
  const Json weekHidden = {{"groups",
                            {{"top", {{"visibility", {{"training.week", false}}}}},
                             {"training", {{"visibility", {{"training.plans", false}}}}}}}};

  EXPECT_TRUE(parentVisible(schema, resolved(Json::object()), "training"));
  EXPECT_TRUE(parentVisible(schema, resolved(Json::object()), "top"));   // no parent route
  EXPECT_TRUE(parentVisible(schema, resolved(Json::object()), "ghost"));  // no such group
  EXPECT_FALSE(parentVisible(schema, resolved(weekHidden), "training"));

  EXPECT_EQ(collapsedChild(schema, resolved(onlyWeek), "training"), "training.week");
  EXPECT_EQ(collapsedChild(schema, resolved(Json::object()), "training"), std::nullopt);  // two visible
  EXPECT_EQ(collapsedChild(schema, resolved(weekHidden), "training"), std::nullopt);     // parent hidden
  EXPECT_EQ(collapsedChild(schema, resolved(onlyWeek), "top"), std::nullopt);           // no parent route

  // Edited by hand to take away the group that holds the parent route. A parent that is named but
  // can't be found counts as hidden, unlike a group that names no parent at all.
  EffectiveNavigation withoutGroup = resolved(onlyWeek);
  withoutGroup.groups.erase("top");
  EXPECT_FALSE(parentVisible(schema, withoutGroup, "training"));
  EXPECT_EQ(collapsedChild(schema, withoutGroup, "training"), std::nullopt);
}

TEST(CollapsedChild, OnlyAMandatoryRouteCollapses) {
  const schema::NavigationSchema schema = schema::parse(tests::navigation_schemas::pinnedSchema());
  Json stored = {{"groups", {{"sub", {{"order", {"x", "a"}}, {"visibility", {{"a", false}}}}}}}};
  // "a" is mandatory, so it stays visible next to x.
  EXPECT_EQ(collapsedChild(schema, resolve(schema, stored).effective, "sub"), std::nullopt);
  // Now x is hidden as well, and a is the only route left, since its own stored false is ignored.
  // It collapses although the order puts it second.
  stored["groups"]["sub"]["visibility"]["x"] = false;
  EXPECT_EQ(collapsedChild(schema, resolve(schema, stored).effective, "sub"), "a");
}

}  // namespace
}  // namespace zem::navigation::customization
