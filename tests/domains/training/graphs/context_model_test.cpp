/*
 * Checks the model that turns a configuration, a reference and user records into the plan rows,
 * options and labels behind the graphs. The readers are tested first on their own, and the last
 * test runs build, which brings their results together in one context. Most tests loop over a
 * table of cases whose text is printed when an expectation fails. They run on the shared fixture
 * because texts such as "Coach" and "Workout 1" come from the small English catalogs it sets up
 * before a test body starts.
 */
#include "domains/training/graphs/context_model.hpp"

#include <gtest/gtest.h>

#include "tests/domains/training/graphs/graphs_fixture.hpp"

namespace zem::domains::training::graphs::context_model {
namespace {

using ContextModelTest = testing::GraphsFixture;

// The middle plan has no caption, so its name must be made from its position: index 1 gives "Plan
// #2". A null argument leaves CURRENT_PLAN out altogether, which makes the case of the missing
// key.
Json threePlans(Json current) {
  Json cfg = Json::parse(R"({"PLANS_EXERCISES": [
      {"capt": "Base", "lessons": [{"a": 3}]}, {"lessons": [{"b": 2}]}, {"capt": "Peak", "lessons": [{"c": 4}]}]})");
  if (!current.is_null()) cfg["CURRENT_PLAN"] = std::move(current);
  return cfg;
}

// Keeps the order of the options, so one comparison checks both their content and their sorting.
std::vector<std::string> values(const std::vector<Option>& options) {
  std::vector<std::string> out;
  for (const auto& option : options) out.push_back(option.value);
  return out;
}

TEST_F(ContextModelTest, ActivePlanIsClampedAndNamed) {
  struct Case {
    std::string what;
    Json cfg;
    int index;
    std::string name;
  };
  // The current plan is read as a number, rounded down and then clamped to the plans there are:
  // "1.9" gives 1, and 7 gives 2 with three plans. Without a plan list the index is 0 and the name
  // is made from it, "Plan #1".
  const std::vector<Case> cases = {
      {"no plans", Json::object(), 0, "Plan #1"},
      {"plans that are no list", {{"PLANS_EXERCISES", {{"a", 1}}}, {"CURRENT_PLAN", 2}}, 0, "Plan #1"},
      {"a missing current plan", threePlans(nullptr), 0, "Base"},
      {"above the count selects the last", threePlans(7), 2, "Peak"},
      {"below 0 selects the first", threePlans(-2), 0, "Base"},
      {"a text is read and rounded down", threePlans("1.9"), 1, "Plan #2"},
      {"a text that is no number counts as 0", threePlans("abc"), 0, "Base"},
      {"a boolean is no number", threePlans(true), 0, "Base"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(activePlanIndex(c.cfg), c.index) << c.what;
    EXPECT_EQ(activePlanName(c.cfg), c.name) << c.what;
    // Index 0 stands for the first plan and for no plans alike, so the empty optional from
    // activePlan is what tells the two apart.
    bool hasPlans = c.cfg.contains("PLANS_EXERCISES") && c.cfg["PLANS_EXERCISES"].is_array();
    EXPECT_EQ(activePlan(c.cfg).has_value(), hasPlans) << c.what;
  }
  Json none = Json::object();
  EXPECT_TRUE(activePlanRows(none).empty());
  EXPECT_TRUE(lessonItems(none).empty());
  EXPECT_TRUE(exerciseItems(none, {}).empty());
}

TEST_F(ContextModelTest, RowsKeepWorkoutNumbersAndClampSetCounts) {
  // The text between the two workouts gives no rows but still uses up a number, so the next
  // workout is index 2 and "Workout 3". Set counts end up between 1 and 6: 0 and the unreadable
  // "abc" become 1, 9 becomes 6. Rows follow the order of the keys as written, zero before nine,
  // so Json has to keep insertion order.
  Json cfg = Json::parse(R"({"PLANS_EXERCISES": [{"lessons": [
      {"zero": 0, "nine": 9}, "not a workout", {"text": "abc", "three": "3"}]}]})");
  auto rows = activePlanRows(cfg);
  ASSERT_EQ(rows.size(), 4u);
  struct Expected {
    int lesson;
    std::string label, name;
    int iters;
  };
  const std::vector<Expected> expected = {{0, "Workout 1", "zero", 1},
                                          {0, "Workout 1", "nine", 6},
                                          {2, "Workout 3", "text", 1},
                                          {2, "Workout 3", "three", 3}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].lessonIndex, expected[i].lesson) << i;
    EXPECT_EQ(rows[i].lessonLabel, expected[i].label) << i;
    EXPECT_EQ(rows[i].name, expected[i].name) << i;
    EXPECT_EQ(rows[i].iters, expected[i].iters) << i;
  }
  // The entry that is no workout is listed too. This keeps an option's value equal to the
  // workout's index in the plan, which resolveRows takes as its selection.
  auto lessons = lessonItems(cfg);
  EXPECT_EQ(values(lessons), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(lessons[1].text, "Workout 2");
}

TEST_F(ContextModelTest, ExerciseOptionsAreDistinctAndSortedByLowerCaseText) {
  Json cfg = Json::parse(R"({"PLANS_EXERCISES": [{"lessons": [{"squat": 3, "Bench": 3}, {"bench": 2, "squat": 4}]}]})");
  // Captions are looked up by the exact name. "Bench" has no entry here, so its name doubles as
  // its caption and gives "Bench [Bench]".
  CaptionMap captions = {{"squat", "Back squat"}, {"bench", "bench press"}};
  auto items = exerciseItems(cfg, captions);
  ASSERT_EQ(items.size(), 3u);
  // "back squat [squat]" < "bench [bench]" < "bench press [bench]"; the same name in two cases is two exercises.
  EXPECT_EQ(values(items), (std::vector<std::string>{"squat", "Bench", "bench"}));
  EXPECT_EQ(items[0].text, "Back squat [squat]");
  EXPECT_EQ(items[1].text, "Bench [Bench]");
}

TEST_F(ContextModelTest, ResolveRowsBySelection) {
  Json cfg = Json::parse(R"({"PLANS_EXERCISES": [{"lessons": [{"a": 1, "b": 2}, {"b": 3}, {"c": 1}]}]})");
  struct Case {
    std::string what, detail;
    Json lesson, exercise;
    std::vector<std::string> names;
  };
  // An unknown detail ignores both selections. A workout index may be a number or a text, and "x"
  // reads as 0, the first workout. Unlike the plan index it is not clamped: "5" gives no rows
  // instead of those of the last workout. Rows are not made distinct, so an exercise found in two
  // workouts comes back twice.
  const std::vector<Case> cases = {
      {"all rows", "all", nullptr, nullptr, {"a", "b", "b", "c"}},
      {"an unknown detail acts as all", "nonsense", "1", "a", {"a", "b", "b", "c"}},
      {"one workout by its text index", "lesson", "2", nullptr, {"c"}},
      {"a numeric workout index", "lesson", 1, nullptr, {"b"}},
      {"a workout index that is no number is the first", "lesson", "x", nullptr, {"a", "b"}},
      {"a workout that does not exist", "lesson", "5", nullptr, {}},
      {"one exercise in every workout", "exercise", nullptr, "b", {"b", "b"}},
      {"a missing exercise matches nothing", "exercise", nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const auto& row : resolveRows(cfg, c.detail, c.lesson, c.exercise)) names.push_back(row.name);
    EXPECT_EQ(names, c.names) << c.what;
  }
}

TEST_F(ContextModelTest, RoleCaptionsAndUserLabels) {
  // Roles are matched whatever their case, so "TRAINER" finds the catalog's text for trainer. No
  // role counts as an athlete, and a role without a text is shown in upper case.
  EXPECT_EQ(roleCaption(nullptr), "Athlete");
  EXPECT_EQ(roleCaption("TRAINER"), "Coach");
  EXPECT_EQ(roleCaption("admin"), "ADMIN") << "a known role without a catalog text";
  EXPECT_EQ(roleCaption("Owner"), "OWNER");

  struct Case {
    std::string what;
    Json user;
    bool withSuffix;
    std::string label;
  };
  // The name is the first one found of login, display_short and display_label. A missing user
  // gives a dash, but a user without a name still gets the role, hence the leading space in " -
  // Coach". The athlete suffix needs both withSuffix and an is_my_athlete of 1, as number or text.
  const std::vector<Case> cases = {
      {"no user", nullptr, true, "—"},
      {"nobody named, not self", {{"role_code", "trainer"}}, true, " - Coach"},
      {"the login first", {{"login", "ann"}, {"display_short", "A"}}, true, "ann - Athlete"},
      {"then the short name", {{"display_short", "A"}, {"display_label", "Ann B"}}, true, "A - Athlete"},
      {"then the label", {{"display_label", "Ann B"}}, true, "Ann B - Athlete"},
      {"an athlete of mine", {{"login", "bob"}, {"is_my_athlete", "1"}}, true, "bob - Athlete (athlete)"},
      {"without the suffix", {{"login", "bob"}, {"is_my_athlete", 1}}, false, "bob - Athlete"},
      {"true does not read as the number 1", {{"login", "bob"}, {"is_my_athlete", true}}, true, "bob - Athlete"},
      {"self", {{"login", "me"}, {"role_code", "trainer"}, {"is_self", 1}, {"is_my_athlete", 1}}, true,
       "You me - Coach (athlete)"},
  };
  for (const auto& c : cases) EXPECT_EQ(userLabel(c.user, c.withSuffix), c.label) << c.what;
}

TEST_F(ContextModelTest, UserOptionsSettleSelfAndSkipRepeats) {
  // Of the friends, 5 repeats the current user, the text is no record and 0 is no id. The other
  // three stay: "7" is read as a number, 8 is found under id, and the unreadable "x" gives way to
  // id 9. With the current user this makes four options.
  Json payload = {{"current_user", {{"id", 5}, {"login", "coach"}, {"role_code", "trainer"}}},
                  {"friends",
                   {{{"user_id", 5}, {"login", "again"}},
                    "not a record",
                    {{"user_id", 0}, {"login", "zero"}},
                    {{"user_id", "7"}, {"login", "ann"}, {"is_my_athlete", 1}},
                    {{"id", 8}, {"login", "eve"}, {"is_self", "1"}},
                    {{"user_id", "x"}, {"id", 9}, {"login", "max"}, {"is_self", "no"}}}}};
  auto options = userOptions(payload);
  ASSERT_EQ(options.size(), 4u);
  EXPECT_EQ(options[0].value, "5");
  // is_self is written into the option's record as a number: 1 for the current user, who came
  // without it, 0 for a friend without it, 1 for "1" and 0 for "no".
  EXPECT_EQ(options[0].user["is_self"], 1);
  EXPECT_EQ(options[0].text, "You coach - Coach");
  EXPECT_EQ(options[1].value, "7");
  EXPECT_EQ(options[1].user["is_self"], 0);
  EXPECT_EQ(options[1].text, "ann - Athlete (athlete)");
  EXPECT_EQ(options[2].user["is_self"], 1);
  EXPECT_EQ(options[3].value, "9");
  EXPECT_EQ(options[3].user["is_self"], 0);
  EXPECT_FALSE(payload["current_user"].contains("is_self")) << "the options hold copies";

  // An id of 0 is nobody and a text is no friend list, so this payload yields no options and the
  // fallback user gets its turn.
  Json empty = {{"current_user", {{"id", 0}}}, {"friends", "none"}};
  EXPECT_TRUE(userOptions(empty).empty());
  auto fallback = userOptions(empty, {{"id", 3}, {"login", "me"}, {"is_self", "1"}});
  ASSERT_EQ(fallback.size(), 1u);
  EXPECT_EQ(fallback[0].value, "3");
  EXPECT_EQ(fallback[0].user["is_self"], 1);
  // The fallback's is_self is turned into a number but not cut down to 0 or 1, and a fallback
  // without it is not taken to be self.
  EXPECT_EQ(userOptions(empty, {{"id", 3}, {"is_self", "2"}})[0].user["is_self"], 2);
  EXPECT_EQ(userOptions(empty, {{"id", 3}})[0].user["is_self"], 0);
  EXPECT_EQ(userOptions(payload, {{"id", 3}}).size(), 4u) << "the fallback only stands in for nobody";
}

TEST_F(ContextModelTest, BuildPutsTheContextTogether) {
  Json reference = {{"EXERCISES",
                     {{{"name", "bench_press"}, {"capt", "Bench (ref)"}},
                      {{"name", "row"}, {"capt", "Barbell row"}},
                      {{"name", "plank"}}}}};
  Json cfg = threePlans(1);
  // The merge ignores CUSTOM_EXERCISES under schema 1, so the custom captions expected below
  // depend on this line.
  cfg["schema"] = 2;
  cfg["CUSTOM_EXERCISES"] = {{{"name", "my_curl"}, {"capt", "My curl"}}, {{"name", "row"}, {"capt", "Mine"}}};
  auto context = build(cfg, reference, {{"id", 4}, {"login", "ann"}, {"is_my_athlete", 1}}, "12");

  EXPECT_EQ(context.captions.at("bench_press"), "Bench press") << "the catalog names reference exercises";
  EXPECT_EQ(context.captions.at("row"), "Barbell row") << "a conflicting custom exercise is dropped";
  EXPECT_EQ(context.captions.at("plank"), "plank");
  // The catalog has "Catalog curl" under this name, so the result shows that the catalog is not
  // asked for custom exercises.
  EXPECT_EQ(context.captions.at("my_curl"), "My curl") << "custom exercises keep their own caption";
  // The user is marked as an athlete of mine, yet the suffix is absent: build asks for the label
  // without it.
  EXPECT_EQ(context.selectedUserLabel, "ann - Athlete");
  EXPECT_EQ(context.activePlanIndex, 1);
  EXPECT_EQ(context.activePlanName, "Plan #2");
  EXPECT_EQ(context.configRev, 12);
  EXPECT_EQ(build(cfg, reference, nullptr, "x").configRev, 0);
  EXPECT_EQ(build(cfg, reference, nullptr, nullptr).selectedUserLabel, "—");

  // The snapshot has to be taken before the edits. They touch both documents the effective
  // reference is made from, through the context's own members.
  Json before = context.effective;
  context.cfgObj["CUSTOM_EXERCISES"][0]["capt"] = "changed";
  context.cfgObj["schema"] = 1;
  context.referenceJson["EXERCISES"][0]["capt"] = "changed";
  EXPECT_EQ(context.effective, before) << "the effective reference holds copies only";

  // Each argument is of the wrong kind. build answers with an empty but usable context instead of
  // throwing, so cfgObj can be read as an object without a check.
  auto fromJunk = build("not a record", Json::array({1}), "nobody", Json::object());
  EXPECT_TRUE(fromJunk.cfgObj.is_object());
  EXPECT_TRUE(fromJunk.effective["EXERCISES"].empty());
  EXPECT_EQ(fromJunk.activePlanName, "Plan #1");
}

}  // namespace
}  // namespace zem::domains::training::graphs::context_model
