// The seeded demo tells one story: what one screen shows of the athlete's training, weight or
// recipe, another shows alike; and the names the service sends follow the request's language.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tests/tools/stand_in/stand_in_fixture.hpp"
#include "src/util/text_form.hpp"
#include "tools/stand_in/plans_catalogue.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

class DemoSeedFixture : public StandInFixture {
 protected:
  // Signed in first, so that the server is surely listening before a test that reads the
  // database alone stops it.
  void SetUp() override {
    StandInFixture::SetUp();
    athlete = signIn();
  }
  Json one(const std::string& sql, const Json& values = Json::array()) {
    std::vector<Json> bound(values.begin(), values.end());
    return service->db().queryOne(sql, bound);
  }
  Json json(const std::string& path, const Json& body) {
    auto reply = client->Post(path, withToken(athlete), body.dump(), "application/json");
    return reply ? Json::parse(reply->body, nullptr, false) : Json();
  }
  Json publicProfile(const std::string& locale) {
    auto reply = client->Get("/users.php?format=mobile_json&user=athlete%40example.org&locale=" + locale, withToken(athlete));
    return reply ? Json::parse(reply->body, nullptr, false) : Json();
  }
  Json config(std::int64_t user) {
    return Json::parse(one("SELECT document FROM training_configs WHERE user_id = ?", {user})["document"].get<std::string>());
  }
  std::string athlete;

  static std::set<std::string> currentPlanCodes(const Json& config) {
    std::set<std::string> codes;
    const Json& plan = config["PLANS_EXERCISES"][config.value("CURRENT_PLAN", 0)];
    for (const Json& lesson : plan["lessons"])
      for (const auto& [code, sets] : lesson.items()) codes.insert(code);
    return codes;
  }
};

// Every demo week and first-week proposal is made of its owner's current plan: an exercise only
// the week still holds is one removed from the plan; every code names a known exercise.
TEST_F(DemoSeedFixture, WeeksHoldTheCurrentPlansExercises) {
  std::vector<std::pair<std::int64_t, Json>> weeks;
  for (const Json& row : service->db().query("SELECT user_id, week_json FROM weeks", {}))
    weeks.emplace_back(row["user_id"].get<std::int64_t>(), Json::parse(row["week_json"].get<std::string>()));
  for (const Json& row : service->db().query("SELECT user_id, first_week_draft FROM week_users WHERE first_week_draft IS NOT NULL", {}))
    weeks.emplace_back(row["user_id"].get<std::int64_t>(), Json::parse(row["first_week_draft"].get<std::string>()));
  ASSERT_EQ(weeks.size(), 3u) << "the athlete's and the coach's weeks, the friend's proposal";
  for (const auto& [user, week] : weeks) {
    const std::set<std::string> plan = currentPlanCodes(config(user));
    for (const Json& training : week["trainings"]) {
      for (const Json& exercise : training["exercises"]) {
        const std::string code = exercise["name"];
        EXPECT_TRUE(zem::stand_in::plans_catalogue::caption(code)) << "user " << user << ": unknown " << code;
        const bool removed = exercise.value("plan_status", 0) == 2;
        EXPECT_EQ(plan.count(code) == 1, !removed) << "user " << user << ": " << code;
      }
    }
  }
  const Json planning = Json::parse(one("SELECT planning_exercises FROM week_users WHERE user_id = 1")["planning_exercises"].get<std::string>());
  for (const std::string& code : currentPlanCodes(config(1))) EXPECT_TRUE(planning.contains(code)) << code;
}

// Every stored session is dated, and so is every week exercise with a logged set: the progress
// merge and the results date sessions by it.
TEST_F(DemoSeedFixture, EverySessionAndLoggedExerciseHasItsTime) {
  for (const Json& row : service->db().query("SELECT user_id, document FROM training_configs", {})) {
    const Json progress = Json::parse(row["document"].get<std::string>()).value("progress", Json::object());
    for (const auto& [code, sessions] : progress.items()) {
      for (const Json& session : sessions)
        EXPECT_GT(session[0].value("time", 0), 0) << "user " << row["user_id"] << ": " << code;
    }
  }
  for (const Json& row : service->db().query(
           "SELECT s.week_id, s.training_index, s.exercise_index, w.week_json FROM week_sets s JOIN weeks w ON w.id = s.week_id"
           " WHERE s.rep > 0 GROUP BY s.week_id, s.training_index, s.exercise_index", {})) {
    const Json exercise = Json::parse(row["week_json"].get<std::string>())["trainings"][row["training_index"].get<int>()]
                                     ["exercises"][row["exercise_index"].get<int>()];
    EXPECT_GT(exercise.value("time", 0), 0) << exercise["name"];
  }
}

// The athlete's one weight reaches the week, the config and the coach console alike.
TEST_F(DemoSeedFixture, TheAthletesWeightIsOneNumberEverywhere) {
  const double weight = one("SELECT weight_kg FROM body_weights WHERE user_id = 1 ORDER BY measured_on DESC LIMIT 1")["weight_kg"];
  EXPECT_EQ(one("SELECT COUNT(*) = COUNT(DISTINCT user_id || measured_on) AS unique_days FROM body_weights")["unique_days"], 1);
  EXPECT_EQ(config(1)["body_weight"], weight);
  EXPECT_EQ(Json::parse(one("SELECT week_json FROM weeks WHERE user_id = 1 AND is_current = 1")["week_json"].get<std::string>())["body_weight"], weight);
  EXPECT_EQ(one("SELECT weight_kg FROM trainer_console_summaries WHERE athlete_id = 1")["weight_kg"], weight);
}

// The diary's daily target is the one the nutrition settings compute for the day, and the energy
// settings know the athlete's sex as the profile does.
TEST_F(DemoSeedFixture, TheDiarysTargetIsTheSettingsTarget) {
  for (const char* date : {"2026-03-09", "2026-03-10"}) {
    const Json day = json("/nutrition_days_api.php", {{"action", "get"}, {"log_date", date}})["day"]["target"];
    const Json settings = json("/nutrition_target_profiles_api.php", {{"action", "get"}, {"date", date}})["target"];
    ASSERT_FALSE(settings.empty()) << date << ": the athlete has a target profile";
    for (const char* key : {"target_kcal", "target_protein_g", "target_fat_g", "target_carb_g"})
      EXPECT_EQ(day[key], settings[key]) << date << " " << key;
  }
  const Json energy = json("/nutrition_energy_settings_api.php", {{"action", "get"}, {"date", "2026-03-10"}});
  EXPECT_EQ(energy["sex"]["sex_code"], one("SELECT sex FROM users WHERE id = 1")["sex"]);
}

// The profile's notable results and its badges' related exercises are the best sets the strength
// results show, named and aged in the profile's language.
TEST_F(DemoSeedFixture, NotableResultsAreTheStrengthResultsBestSets) {
  struct Case {
    const char* locale;
    const char* squat;
    const char* unit;
    const char* notEnglishAge;  // a word English does not use, or nothing for English
  } cases[] = {{"en", "Barbell back squat", " kg × ", nullptr},
               {"de", "Kniebeuge mit Langhantel im Nacken", " kg × ", "vor "},
               {"be", nullptr, " кг × ", "таму"}};
  for (const Case& c : cases) {
    const Json profile = publicProfile(c.locale);
    std::map<std::string, Json> results;
    for (const Json& row : profile["strength_results"]) results[row["capt"].get<std::string>()] = row;
    const Json& notable = profile["significant_results"];
    ASSERT_EQ(notable.size(), 5u) << c.locale;
    for (const Json& result : notable) {
      const std::string title = result["title"];
      ASSERT_TRUE(results.count(title)) << c.locale << ": " << title << " is none of the results' exercises";
      EXPECT_NE(result["result"].get<std::string>().find(c.unit), std::string::npos) << c.locale << ": " << result["result"];
      if (c.notEnglishAge) {
        EXPECT_NE(result["time"].get<std::string>().find(c.notEnglishAge), std::string::npos) << result["time"];
      }
    }
    if (c.squat) {
      EXPECT_EQ(notable[0]["title"], c.squat) << c.locale;
    }
    else EXPECT_EQ(notable[0]["title"], zem::stand_in::plans_catalogue::nameOf("bb_squat", c.locale));
    const Json& squat = results[notable[0]["title"].get<std::string>()];
    // 82.5 kg x 8 a week ago: the squat's best estimate.
    EXPECT_EQ(notable[0]["result"], std::string("82.5") + c.unit + "8") << c.locale;
    EXPECT_EQ(squat["best1_raw"], 104.5);
    const Json& detail = profile["strength_achievements"][0]["modal_data"]["detail_rows"];
    EXPECT_EQ(detail[0]["values"], (Json{notable[0]["title"], "82.5", "8", "104.5"})) << c.locale;
    EXPECT_EQ(detail[1]["values"][3], "104.5") << "the total";
  }
}

// Where the history holds sessions of a week's exercise, the week shows its latest as the current
// sets, and the plans page shows the same beside the plan's row.
TEST_F(DemoSeedFixture, TheWeekAndThePlansShowTheHistorysCurrentSets) {
  const Json progress = config(1)["progress"];
  const Json plans = postForm("/training_plans_api.php", athlete, {{"action", "list"}}).body["plans"];
  std::map<std::string, std::string> planCurrent;
  for (const Json& plan : plans)
    for (const Json& lesson : plan["lessons"])
      for (const Json& row : lesson) planCurrent[row["key"].get<std::string>()] = row.value("current", "");
  const Json week = Json::parse(one("SELECT week_json FROM weeks WHERE user_id = 1 AND is_current = 1")["week_json"].get<std::string>());
  for (const Json& training : week["trainings"]) {
    for (const Json& exercise : training["exercises"]) {
      const std::string code = exercise["name"];
      if (!progress.contains(code) || exercise.value("plan_status", 0) == 2) continue;
      const Json& last = progress[code].back()[0];
      EXPECT_EQ(exercise.value("prev_rep", 0.0), last["rep"].get<double>()) << code;
      EXPECT_EQ(exercise.value("prev_weight", 0.0), last["weight"].get<double>()) << code;
      EXPECT_EQ(planCurrent[code], zem::util::text_form::of(last["weight"]) + " × " + zem::util::text_form::of(last["rep"]))
          << code;
    }
  }
}

// The coach console tells a change of weight only for an athlete with more than one weight.
TEST_F(DemoSeedFixture, TheConsoleTellsNoWeightChangeFromOneWeight) {
  const Json weights = one("SELECT COUNT(*) AS n FROM body_weights WHERE user_id = 1");
  ASSERT_EQ(weights["n"], 1);
  EXPECT_TRUE(one("SELECT delta_30_kg FROM trainer_console_summaries WHERE athlete_id = 1")["delta_30_kg"].is_null());
}

// A recipe's values per 100 g are its items' sum over its output mass, in its current version too.
TEST_F(DemoSeedFixture, RecipeValuesAreTheirItemsSum) {
  for (const char* table : {"recipes", "recipe_versions"}) {
    for (const Json& row : service->db().query(std::string("SELECT output_mass_g, protein_g_100, fat_g_100, carb_g_100, "
                                                           "effective_kcal_100, items_json FROM ") + table, {})) {
      double sums[4] = {0, 0, 0, 0};
      const char* keys[4] = {"protein_g_100", "fat_g_100", "carb_g_100", "effective_kcal_100"};
      for (const Json& item : Json::parse(row["items_json"].get<std::string>()))
        for (int i = 0; i < 4; ++i) sums[i] += item.value("mass_g", 0.0) * item.value(keys[i], 0.0) / 100;
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(row[keys[i]].get<double>(), sums[i] * 100 / row["output_mass_g"].get<double>(), 1e-9) << table << " " << keys[i];
    }
  }
}

// Names the service prepares come in the language of the request's locale, English without one.
TEST_F(DemoSeedFixture, NamesFollowTheRequestsLanguage) {
  auto get = [&](const std::string& path, const std::string& cookies) {
    auto reply = client->Get(path, withToken(athlete, cookies));
    return reply ? Json::parse(reply->body, nullptr, false) : Json();
  };
  struct Case {
    const char* shows;
    std::function<Json(const std::string& cookies)> answer;
    Json::json_pointer where;
    const char* english;
    const char* german;
  } cases[] = {
      {"a plan row", [&](const std::string& c) { return postForm("/training_plans_api.php", athlete, {{"action", "list"}}, c).body; },
       Json::json_pointer("/plans/0/lessons/0/0/caption"), "Barbell back squat", "Kniebeuge mit Langhantel im Nacken"},
      {"a ready template", [&](const std::string& c) { return postForm("/training_plans_api.php", athlete, {{"action", "list"}}, c).body; },
       Json::json_pointer("/templates/0/caption"), "Full body, 3 days", "Ganzkörper, 3 Tage"},
      {"the catalogue", [&](const std::string& c) { return postForm("/training_exercises_api.php", athlete, {{"action", "list"}}, c).body; },
       Json::json_pointer("/items/1/caption"), "Arnold press", "Arnold-Press"},
      {"a system weight range", [&](const std::string& c) { return postForm("/training_weights_api.php", athlete, {{"action", "list"}}, c).body; },
       Json::json_pointer("/items/0/caption"), "Weight-stack machine", "Maschine mit Gewichtsblock"},
      {"the week's planning data", [&](const std::string& c) { return postForm("/diary_bootstrap.php", athlete, {}, c).body; },
       Json::json_pointer("/planning_exercises/bb_squat/capt"), "Barbell back squat", "Kniebeuge mit Langhantel im Nacken"},
      {"a member's role", [&](const std::string& c) { return get(std::string("/members.php?format=mobile_json&locale=") + (c.empty() ? "en" : "de"), c); },
       Json::json_pointer("/items/1/role"), "Coach", "Trainer"},
      {"a result", [&](const std::string& c) { return get(std::string("/users.php?format=mobile_json&user=athlete%40example.org&locale=") + (c.empty() ? "en" : "de"), c); },
       Json::json_pointer("/strength_results/0/capt"), "Arnold press", "Arnold-Press"},
  };
  for (const Case& c : cases) {
    const Json english = c.answer(""), german = c.answer("; zem_locale=de");
    ASSERT_TRUE(english.contains(c.where)) << c.shows << ": " << english.dump().substr(0, 300);
    EXPECT_EQ(english[c.where], c.english) << c.shows;
    EXPECT_EQ(german[c.where], c.german) << c.shows;
  }
}

}  // namespace
