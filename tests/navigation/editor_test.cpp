/*
 * Checks the edits a user can make to a navigation: showing or hiding a route, moving it, and
 * choosing the home. Each edit takes the schema and an effective navigation and answers either a
 * refusal code or a new Resolution with its own diff. The can... functions answer the same
 * question without making the edit, and the tables hold both to the same code. Starting
 * navigations come from customization::resolve(), except where a test breaks one by hand.
 */
#include "src/navigation/editor.hpp"

#include <gtest/gtest.h>

#include "apps/trainer/navigation_schema.hpp"
#include "src/navigation/customization.hpp"
#include "src/navigation/json_values.hpp"
#include "tests/navigation/schemas.hpp"

namespace zem::navigation::editor {
namespace {

using json_values::deepEqual;

const schema::NavigationSchema& trainerSchema() {
  static const schema::NavigationSchema parsed = schema::parse(apps::trainer::navigation_schema::schema());
  return parsed;
}

const schema::NavigationSchema& pinnedSchema() {
  static const schema::NavigationSchema parsed = schema::parse(tests::navigation_schemas::pinnedSchema());
  return parsed;
}

// Goes through resolve(), so the stored choices given here are cleaned and completed before an
// edit sees them. Without an argument it is the trainer's default navigation.
EffectiveNavigation trainerNavigation(const Json& stored = Json::object()) {
  return customization::resolve(trainerSchema(), stored).effective;
}

struct VisibilityCase {
  const char* name;
  Json stored;
  const char* group;
  const char* route;
  bool visible;
  // The code decides both expectations: an empty one means the edit must be allowed, any other
  // that it must be refused with exactly this code.
  const char* code;  // "" when allowed
};

TEST(Visibility, RefusesWhatTheSchemaForbids) {
  // Leaves training.week as the only visible one of the three constrained routes. Hiding it would
  // go below the minimum of 1, while the charts are outside the constraint and can still be
  // hidden.
  const Json twoHidden = {
      {"groups", {{"top", {{"visibility", {{"trainer.console", false}, {"nutrition.today", false}}}}}}}};
  const VisibilityCase cases[] = {
      {"show a hidden route", Json::object(), "nutrition", "nutrition.history", true, ""},
      {"show a mandatory route", Json::object(), "training", "training.week", true, ""},
      {"hide a mandatory route", Json::object(), "training", "training.week", false, "mandatory"},
      {"hide a route that is hidden", Json::object(), "training", "training.results", false, ""},
      {"hide one of three constrained", Json::object(), "top", "trainer.console", false, ""},
      {"hide the last constrained one", twoHidden, "top", "training.week", false, "min_visible"},
      {"hide the charts beside it", twoHidden, "top", "graphs.training.group", false, ""},
      {"unknown group", Json::object(), "charts", "training.week", false, "unknown_route"},
      {"route of another group", Json::object(), "top", "training.plans", true, "unknown_route"},
  };
  for (const VisibilityCase& testCase : cases) {
    const EffectiveNavigation effective = trainerNavigation(testCase.stored);
    Permission permission =
        canSetVisibility(trainerSchema(), effective, testCase.group, testCase.route, testCase.visible);
    EXPECT_EQ(permission.allowed, std::string(testCase.code).empty()) << testCase.name;
    EXPECT_EQ(permission.code, testCase.code) << testCase.name;

    NavigationChange change = setVisibility(trainerSchema(), effective, testCase.group, testCase.route, testCase.visible);
    EXPECT_EQ(change.ok(), permission.allowed) << testCase.name;
    EXPECT_EQ(change.code, testCase.code) << testCase.name;
    // Only an accepted change is read further; a refused one is judged by its code alone.
    if (change.ok()) {
      EXPECT_EQ(change.resolution->effective.groups.at(testCase.group).isVisible(testCase.route), testCase.visible)
          << testCase.name;
    }
  }
}

TEST(Visibility, EditsACopyAndStoresTheDifference) {
  const EffectiveNavigation before = trainerNavigation();
  NavigationChange change = setVisibility(trainerSchema(), before, "nutrition", "nutrition.history", true);
  ASSERT_TRUE(change.ok());
  // The navigation passed in must stay as it was, so a caller can drop the change or compare it
  // with the old state.
  EXPECT_FALSE(before.groups.at("nutrition").isVisible("nutrition.history"));
  EXPECT_TRUE(deepEqual(change.resolution->diff,
                        {{"version", 2}, {"groups", {{"nutrition", {{"visibility", {{"nutrition.history", true}}}}}}}}));
}

// The chosen home nutrition.today is hidden, so the home moves to the first visible candidate,
// trainer.console. The default training.week is visible but not preferred, and the new home is
// therefore stored.
TEST(Visibility, HidingTheHomeChoosesANewOne) {
  const EffectiveNavigation effective = trainerNavigation({{"home", "nutrition.today"}});
  NavigationChange change = setVisibility(trainerSchema(), effective, "top", "nutrition.today", false);
  ASSERT_TRUE(change.ok());
  EXPECT_EQ(change.resolution->effective.home, "trainer.console");
  EXPECT_EQ(change.resolution->diff["home"], "trainer.console");
}

struct MoveCase {
  const char* name;
  const char* route;
  // Json, because a step may be a number or a text: 1, "1" and " -1 " are all accepted, while 2,
  // true and "" are not.
  Json step;
  const char* code;                     // "" when allowed
  std::vector<std::string> orderAfter;  // when allowed
};

TEST(Move, FollowsStepsBoundariesAndPinnedRoutes) {
  // pinned order: a, b, c, d (d pinned)
  const EffectiveNavigation effective = customization::resolve(pinnedSchema(), Json::object()).effective;
  // A move may not push the pinned d from its place. Sending a to the end would give b, c, d, a
  // and is blocked, as is c stepping onto d, while c to the beginning gives c, a, b, d. Moving d
  // itself has its own code, and a move that would leave the route where it is answers "boundary".
  const MoveCase cases[] = {
      {"first up", "a", -1, "boundary", {}},
      {"first down", "a", 1, "", {"b", "a", "c", "d"}},
      {"down as text", "a", "1", "", {"b", "a", "c", "d"}},
      {"up as padded text", "b", " -1 ", "", {"b", "a", "c", "d"}},
      {"to the end past a pinned route", "a", "end", "blocked_by_fixed_route", {}},
      {"onto the pinned route", "c", 1, "blocked_by_fixed_route", {}},
      {"to the first place", "c", "begin", "", {"c", "a", "b", "d"}},
      {"to_begin", "b", "to_begin", "", {"b", "a", "c", "d"}},
      {"to_end of the unpinned part is still blocked", "b", "to_end", "blocked_by_fixed_route", {}},
      {"a pinned route", "d", -1, "not_reorderable", {}},
      {"to where it is", "a", "begin", "boundary", {}},
      {"two places", "a", 2, "invalid_delta", {}},
      {"a word", "a", "up", "invalid_delta", {}},
      {"an empty text", "a", "", "invalid_delta", {}},
      {"a boolean", "a", true, "invalid_delta", {}},
      {"unknown route", "z", 1, "unknown_route", {}},
  };
  for (const MoveCase& testCase : cases) {
    Permission permission = canMove(pinnedSchema(), effective, "main", testCase.route, testCase.step);
    EXPECT_EQ(permission.code, testCase.code) << testCase.name;
    NavigationChange change = move(pinnedSchema(), effective, "main", testCase.route, testCase.step);
    EXPECT_EQ(change.code, testCase.code) << testCase.name;
    if (change.ok()) {
      EXPECT_EQ(change.resolution->effective.groups.at("main").order, testCase.orderAfter) << testCase.name;
    }
  }
}

TEST(Move, WrapsAroundInTheTrainerTopGroup) {
  const EffectiveNavigation effective = trainerNavigation();
  NavigationChange firstToEnd = move(trainerSchema(), effective, "top", "trainer.console", "end");
  ASSERT_TRUE(firstToEnd.ok());
  const std::vector<std::string> expected = {"nutrition.today", "training.week", "graphs.training.group",
                                             "trainer.console"};
  EXPECT_EQ(firstToEnd.resolution->effective.groups.at("top").order, expected);
  EXPECT_TRUE(deepEqual(firstToEnd.resolution->diff, {{"version", 2}, {"groups", {{"top", {{"order", expected}}}}}}));

  NavigationChange lastToBegin =
      move(trainerSchema(), firstToEnd.resolution->effective, "top", "trainer.console", "begin");
  ASSERT_TRUE(lastToBegin.ok());
  EXPECT_EQ(lastToBegin.resolution->effective.groups.at("top").order, trainerSchema().groups.at("top").order);
  // Back in the schema's order there is nothing left to store, so undoing a move by hand also
  // clears it from the diff.
  EXPECT_TRUE(lastToBegin.resolution->diff.empty());
}

TEST(Move, RefusesGroupsOfOneAndRoutesMissingFromTheOrder) {
  Json schema = tests::navigation_schemas::standaloneSchema();
  schema["groups"]["main"]["order"] = {"home"};
  // The items must shrink along with the order, or parse() would refuse the descriptors that the
  // order no longer lists.
  schema["groups"]["main"]["items"] = {{"home", schema["groups"]["main"]["items"]["home"]}};
  const schema::NavigationSchema single = schema::parse(schema);
  EXPECT_EQ(canMove(single, customization::resolve(single, Json::object()).effective, "main", "home", 1).code,
            "boundary");

  EffectiveNavigation effective = trainerNavigation();
  // The schema still knows the route, but the navigation's order doesn't, so there is no position
  // to move it from. A missing group, below, gets the same answer.
  std::erase(effective.groups.at("training").order, "training.plans");
  EXPECT_EQ(canMove(trainerSchema(), effective, "training", "training.plans", -1).code, "unknown_route");
  effective.groups.erase("training");
  EXPECT_EQ(canMove(trainerSchema(), effective, "training", "training.week", 1).code, "unknown_route");
}

TEST(Home, OffersVisibleCandidatesInTheUsersOrder) {
  // The order is completed to training.week, trainer.console, nutrition.today and the charts.
  // Hiding trainer.console and leaving out the charts, which can't be a home, gives the two routes
  // expected next.
  const EffectiveNavigation effective = trainerNavigation(
      {{"groups", {{"top", {{"order", {"training.week"}}, {"visibility", {{"trainer.console", false}}}}}}}});
  EXPECT_EQ(homeRoutes(trainerSchema(), effective), (std::vector<std::string>{"training.week", "nutrition.today"}));

  NavigationChange change = setHome(trainerSchema(), effective, "nutrition.today");
  ASSERT_TRUE(change.ok());
  EXPECT_EQ(change.resolution->effective.home, "nutrition.today");
  EXPECT_EQ(change.resolution->diff["home"], "nutrition.today");

  // Four reasons share one code: a hidden route, one that isn't home-capable, one outside the home
  // group and one that doesn't exist.
  for (const char* refused : {"trainer.console", "graphs.training.group", "training.plans", "ghost"}) {
    EXPECT_EQ(setHome(trainerSchema(), effective, refused).code, "invalid_home") << refused;
  }
}

TEST(Home, FixedHomeCannotBeChosen) {
  const schema::NavigationSchema fixed = schema::parse(tests::navigation_schemas::standaloneSchema());
  const EffectiveNavigation effective = customization::resolve(fixed, Json::object()).effective;
  EXPECT_TRUE(homeRoutes(fixed, effective).empty());
  // Even the route that already is the home is refused, because the mode rules out a choice.
  EXPECT_EQ(setHome(fixed, effective, "home").code, "fixed_home");
}

}  // namespace
}  // namespace zem::navigation::editor
