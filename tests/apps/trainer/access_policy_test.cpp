/*
 * Checks which routes each kind of subject reaches once the policy made for them is set on the
 * navigation runtime. The first test unhides some routes, then walks a table on one runtime,
 * setting the policy of each row and comparing the top routes, the children of both groups and the
 * home. The second looks at the policy itself, without the runtime, for flags that are left out or
 * are not booleans.
 */
#include "apps/trainer/access_policy.hpp"

#include "tests/apps/trainer/composition_fixture.hpp"

namespace zem::apps::trainer::testing {
namespace {

using Routes = std::vector<std::string>;

Json athleteSharing(int nutrition, int plans) {
  // Works on a copy, so the other cases still find the fixture's record unchanged.
  Json shared = athlete;
  shared["permissions"]["can_view_nutrition"] = nutrition;
  shared["permissions"]["can_edit_plan"] = std::to_string(plans);  // numeric text reads too
  return shared;
}

struct AccessPolicy : CompositionFixture {
  void unhide(const std::string& group, const std::string& route) {
    // Starts from the preferences in force and changes one flag, so that several calls add up
    // instead of undoing each other.
    Json preferences = runtime->effective().toJson();
    preferences["groups"][group]["visibility"][route] = true;
    runtime->apply(preferences, std::nullopt);
  }
};

TEST_F(AccessPolicy, EachKindOfSubjectReachesItsRoutesOnTheRuntime) {
  // Visibility preferences and the access policy both act on what the runtime lists. These routes
  // are unhidden first, so that one missing from a row is missing because of the policy.
  for (const char* route : {"training.exercises", "training.weights", "training.results"}) unhide("training", route);
  unhide("nutrition", "nutrition.history");
  struct Case {
    const char* shows;
    std::optional<Json> subject;
    Routes top, nutrition, training;
    // Null where the row makes no claim about the home.
    const char* home;
  } cases[] = {
      {"no subject counts as the coach", std::nullopt,
       {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"},
       {"nutrition.today", "nutrition.foods", "nutrition.collections", "nutrition.settings", "nutrition.history"},
       {"training.week", "training.plans", "training.exercises", "training.weights", "training.results"},
       "training.week"},
      {"a subject without a kind counts as the coach", Json{{"user_id", 3}},
       {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"},
       {"nutrition.today", "nutrition.foods", "nutrition.collections", "nutrition.settings", "nutrition.history"},
       {"training.week", "training.plans", "training.exercises", "training.weights", "training.results"},
       "training.week"},
      {"an athlete sharing nutrition and plans", athleteSharing(1, 1),
       {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"},
       {"nutrition.today", "nutrition.settings"},
       {"training.week", "training.plans", "training.exercises", "training.weights"},
       "training.week"},
      {"an athlete sharing nutrition only", athleteSharing(1, 0),
       {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"},
       {"nutrition.today", "nutrition.settings"},
       {"training.week"},
       "training.week"},
      {"an athlete sharing neither; results never show for an athlete", athleteSharing(0, 0),
       {"trainer.console", "training.week", "graphs.training.group"},
       {},
       {"training.week"},
       "training.week"},
      {"a friend sees only the charts, which become home", friendOnly,
       {"graphs.training.group"}, {}, {}, "graphs.training.group"},
      {"another kind keeps the console and the charts", Json{{"user_id", 8}, {"kind", "coach"}},
       {"trainer.console", "graphs.training.group"}, {}, {}, nullptr},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    // The rows share one runtime, so this has to replace the policy of the row before: the
    // friend's row empties both groups, after rows that filled them.
    runtime->setAccess(access_policy::forSubject(row.subject), std::nullopt);
    EXPECT_EQ(runtime->topRoutes(), row.top);
    EXPECT_EQ(runtime->childRoutes("nutrition"), row.nutrition);
    EXPECT_EQ(runtime->childRoutes("training"), row.training);
    // A chart route outside the compared lists, which stays reachable for each subject in the
    // table, the friend included.
    EXPECT_TRUE(runtime->isRouteReachable("graphs.training.progress_window"));
    if (row.home) {
      EXPECT_EQ(runtime->runtimeHome(), row.home);
    }
  }
}

TEST_F(AccessPolicy, EveryFlagIsGiven) {
  // The friend has the narrowest access, so a policy that named only what is allowed would come
  // out short here.
  const Json policy = access_policy::forSubject(friendOnly);
  // The counts are those of the coach's full lists above: four top routes and five children in
  // each group.
  EXPECT_EQ(policy["top"].size(), 4u);
  EXPECT_EQ(policy["groups"]["nutrition"].size(), 5u);
  EXPECT_EQ(policy["groups"]["training"].size(), 5u);
  for (const auto& [route, allowed] : policy["groups"]["training"].items()) EXPECT_TRUE(allowed.is_boolean()) << route;
}

}  // namespace
}  // namespace zem::apps::trainer::testing
