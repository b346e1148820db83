// The nutrition chart endpoint over the seeded diary: the points of the range's days, and the
// refusals of bad dates, a reversed range and a diary not shared with the caller.
#include "tests/tools/stand_in/nutrition_fixture.hpp"

namespace zem::stand_in::testing {
namespace {

struct GraphNutritionTest : NutritionFixture {
  // The fields go into the form body as they are, so they must already be URL-encoded. An empty
  // token still sends the cookie, with an empty value. A lost reply fails the test and gives an
  // empty result instead of a crash.
  Reply chart(const std::string& fields, const std::string& token) {
    httplib::Headers headers = {{"Cookie", "zem_token=" + token}};
    auto reply = client->Post("/graph_nutrition_api.php", headers, fields + "&locale=en",
                              "application/x-www-form-urlencoded");
    if (!reply) {
      ADD_FAILURE() << "no reply";
      return {};
    }
    // Parsing does not throw: a body that is not JSON becomes a discarded value, and the
    // comparisons then fail normally.
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }
};

TEST_F(GraphNutritionTest, OnePointPerDiaryDayWithTargetsAndWeekAverages) {
  const Reply reply = chart("start=2026-03-01&end=2026-03-10", athlete);
  ASSERT_EQ(reply.outcome(), "200");
  EXPECT_EQ(reply.body["period"], (Json{{"start", "2026-03-01"}, {"end", "2026-03-10"}}));
  const Json& points = reply.body["points"];
  // The range covers ten days, but only days with a diary get a point.
  ASSERT_EQ(points.size(), 2u) << "yesterday with three items and an empty today";
  EXPECT_GT(points[0]["actual_kcal"].get<double>(), 0);
  EXPECT_EQ(points[1]["actual_kcal"], 0);
  EXPECT_TRUE(points[0].contains("target_kcal"));
  // The average divides by the days that have a diary, not by seven: (yesterday + 0) / 2.
  EXPECT_DOUBLE_EQ(points[1]["average_7d_kcal"].get<double>(), points[0]["actual_kcal"].get<double>() / 2);
  EXPECT_EQ(reply.body["body_points"].size(), 2u);
  EXPECT_EQ(reply.body["energy_readiness"]["ready"], 0);

  EXPECT_TRUE(chart("start=2026-02-01&end=2026-02-28", athlete).body["points"].empty());
}

TEST_F(GraphNutritionTest, RefusesBadDatesAndDiariesNotSharedWithTheCaller) {
  // The address is written URL-encoded, with %40 for the at sign.
  const std::string friendToken = signIn("friend%40example.org");
  struct Case {
    std::string fields, token, outcome, why;
  } cases[] = {
      {"start=2026-3-01&end=2026-03-10", athlete, "400 invalid_date", "no leading zero"},
      {"start=2026-02-30&end=2026-03-10", athlete, "400 invalid_date", "no such day"},
      {"end=2026-03-10", athlete, "400 invalid_date", "no start"},
      {"start=2026-03-10&end=2026-03-01", athlete, "400 invalid_range", "start after end"},
      {"start=2026-03-01&end=2026-03-10&user_id=1", coach, "200", "the coach of an athlete who shares"},
      {"start=2026-03-01&end=2026-03-10&user_id=1", friendToken, "403 nutrition_access_denied", "a friend"},
      {"start=2026-03-01&end=2026-03-10&user_id=2", athlete, "403 nutrition_access_denied", "an athlete's coach"},
      {"start=2026-03-01&end=2026-03-10", "", "401", "no token"},
  };
  for (const Case& c : cases) {
    const Reply reply = chart(c.fields, c.token);
    // Only the beginning is compared, as long as the expected text, so "401" accepts any error
    // code behind it.
    EXPECT_EQ(reply.outcome().substr(0, c.outcome.size()), c.outcome) << c.why;
  }
  EXPECT_EQ(chart("start=2026-03-01&end=2026-03-10&user_id=1", coach).body["points"].size(), 2u);

  // The athlete withdraws the coach's access.
  httplib::Headers headers = {{"Cookie", "zem_token=" + athlete}};
  // This has to follow the cases above, where the coach still gets 200; the reply is not looked
  // at, because the refused chart below proves the change.
  client->Post("/social_settings_save.php", headers, "allow_trainer_nutrition_access=0",
               "application/x-www-form-urlencoded");
  EXPECT_EQ(chart("start=2026-03-01&end=2026-03-10&user_id=1", coach).outcome(), "403 nutrition_access_denied");
}

}  // namespace
}  // namespace zem::stand_in::testing
