// The working-weight ranges of the stand-in: the list with links, a range made, changed and
// deleted through the config, and the refusals as a table.
#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// Reads and writes go to the same endpoint and differ by their action field, so one helper serves
// both and the list doubles as the way to inspect the state.
class WeightsFixture : public AthleteAndCoachFixture {
 protected:
  FormAnswer weights(const std::string& token, const Json& fields, const std::string& cookies = {}) {
    return postForm("/training_weights_api.php", token, fields, cookies);
  }
  // Asks for the list anew at each call, so the value already counts earlier writes. It is
  // returned as Json to go straight into the fields of the next request.
  Json revision() { return weights(athlete, {{"action", "list"}}).body["config_rev"]; }
};

TEST_F(WeightsFixture, SystemRangesComeWithTheirExercises) {
  FormAnswer list = weights(athlete, {{"action", "list"}});
  ASSERT_EQ(list.status, 200) << list.body;
  EXPECT_EQ(list.body["ok"], true);
  EXPECT_TRUE(list.body["broken_links"].is_array());
  // The lookup gives a pointer that is null when the key is absent, so it is asserted before it is
  // dereferenced.
  const Json* dumbbells = itemWithKey(list.body, "steps_4");
  ASSERT_TRUE(dumbbells);
  EXPECT_EQ((*dumbbells)["source"], "system");
  EXPECT_EQ((*dumbbells)["can_delete"], false);
  EXPECT_EQ((*dumbbells)["caption"], "Dumbbells");
  // Searches the links for the exercise, so the test does not depend on their order or number.
  bool arnold = false;
  for (const Json& link : (*dumbbells)["links"]) arnold = arnold || link["id"] == "arnold_press";
  EXPECT_TRUE(arnold);
}

// Runs create, update and delete as one chain, in which each write sends the config_rev of the
// answer before it. A fixed number would be refused as stale from the second write on.
TEST_F(WeightsFixture, ARangeIsMadeChangedAndDeletedInTheConfig) {
  FormAnswer made = weights(athlete, {{"action", "create"}, {"caption", "Dumbbells 2"}, {"values_json", "[2.5,5,7.5,10]"},
                                  {"config_rev", revision()}});
  ASSERT_EQ(made.status, 200) << made.body;
  const Json* custom = itemWithKey(made.body, "u1");
  ASSERT_TRUE(custom);
  EXPECT_EQ((*custom)["source"], "custom");
  EXPECT_EQ((*custom)["values"], Json::parse("[2.5,5,7.5,10]"));
  EXPECT_EQ((*custom)["can_delete"], true);

  // Updating a system range does not make a new key: steps_4 remains, and its source changes from
  // "system" to "override".
  FormAnswer overridden = weights(athlete, {{"action", "update"}, {"key", "steps_4"}, {"caption", "My dumbbells"},
                                        {"values_json", "[2,4]"}, {"config_rev", made.body["config_rev"]}});
  ASSERT_EQ(overridden.status, 200) << overridden.body;
  EXPECT_EQ((*itemWithKey(overridden.body, "steps_4"))["source"], "override");

  FormAnswer deleted = weights(athlete, {{"action", "delete"}, {"key", "u1"}, {"config_rev", overridden.body["config_rev"]}});
  ASSERT_EQ(deleted.status, 200) << deleted.body;
  EXPECT_FALSE(itemWithKey(deleted.body, "u1"));
  // Asks for a higher revision without fixing the step, since an update and a delete lie between
  // the two answers.
  EXPECT_GT(deleted.body["config_rev"].get<int>(), made.body["config_rev"].get<int>());
}

TEST_F(WeightsFixture, RefusalsChangeNothing) {
  // Creates the range with the key u1 that the lines below and the row for a range in use rely on.
  weights(athlete, {{"action", "create"}, {"caption", "Used"}, {"values_json", "[1]"}, {"config_rev", revision()}});
  // An exercise moved onto the new range.
  Json row = service->db().queryOne("SELECT document FROM training_configs WHERE user_id = 1");
  // The document column holds JSON as text, so the string is parsed here and dumped again for the
  // update.
  Json document = Json::parse(row["document"].get<std::string>());
  // With this link in place u1 counts as used, which is what makes its deletion fail with 409.
  document["EXERCISE_OVERRIDES"]["arnold_press"]["steps"] = "u1";
  service->db().execute("UPDATE training_configs SET document = ? WHERE user_id = 1", {document.dump()});

  const Refusal cases[] = {
      {"no token", "", {{"action", "list"}}, "", 401, nullptr},
      {"a coach the athlete does not let edit", coach, {{"action", "list"}}, athleteCookie, 403, "plan_edit_denied"},
      {"a stale revision", athlete, {{"action", "create"}, {"caption", "X"}, {"values_json", "[1]"}, {"config_rev", 1}},
       "", 409, "config_revision_conflict"},
      {"a blank caption", athlete, {{"action", "create"}, {"caption", "  "}, {"values_json", "[1]"}}, "", 400,
       "invalid_weights_input"},
      {"no values", athlete, {{"action", "create"}, {"caption", "X"}, {"values_json", "[]"}}, "", 400,
       "invalid_weights_input"},
      {"a value that is text", athlete, {{"action", "create"}, {"caption", "X"}, {"values_json", "[1,\"2\"]"}}, "", 400,
       "invalid_weights_input"},
      {"an overflowing value", athlete, {{"action", "create"}, {"caption", "X"}, {"values_json", "[1e999]"}}, "", 400,
       "invalid_weights_input"},
      {"a range in use", athlete, {{"action", "delete"}, {"key", "u1"}}, "", 409, "weights_range_in_use"},
      {"a system range", athlete, {{"action", "delete"}, {"key", "steps_2"}}, "", 400, "weights_system_range"},
      {"another's key", athlete, {{"action", "update"}, {"key", "u9"}, {"caption", "X"}, {"values_json", "[1]"}}, "",
       404, "unknown_weights_range"},
  };
  for (const auto& c : cases) {
    Json fields = c.fields;
    // Rows without a config_rev get the current one, so they are refused for their own mistake and
    // not as stale. The stale row brings its fixed 1 and keeps it.
    if (!fields.contains("config_rev")) fields["config_rev"] = revision();
    // The full list is taken before and after the refused request. Comparing the two catches a
    // changed range or link as well as a raised revision.
    const Json before = weights(athlete, {{"action", "list"}}).body;
    FormAnswer answer = weights(c.token, fields, c.cookies);
    expectRefused(c, answer);
    EXPECT_EQ(weights(athlete, {{"action", "list"}}).body, before) << c.shows;
  }
}

}  // namespace
