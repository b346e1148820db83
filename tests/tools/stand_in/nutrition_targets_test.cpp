// The body weight save, the energy settings and the target profiles on the seeded stand-in (the
// athlete's seeded settings and profile removed):
// revisions by date, the stand-in's energy calculation, the profile in force and the day's
// target it gives, and what a coach may do for an athlete.
#include "tests/tools/stand_in/nutrition_fixture.hpp"

namespace zem::stand_in::testing {
namespace {

constexpr const char* today = "2026-03-10";  // a Tuesday
constexpr const char* tomorrow = "2026-03-11";
constexpr const char* weightApi = "/nutrition_weight_api.php";
constexpr const char* energyApi = "/nutrition_energy_settings_api.php";
constexpr const char* targetsApi = "/nutrition_target_profiles_api.php";

// A complete, valid set with strength training off and no change of weight as the goal. Tests vary
// single fields of it, so a refusal can be traced to the field changed. The keys of training_week
// are weekdays, where "2" is the Tuesday of today.
const Json baseSettings = {{"sex_code", "male"},          {"age_years", 30},         {"height_cm", 180},
                           {"activity_model_code", "on_feet"}, {"daily_steps", 8000}, {"goal_code", "maintain"},
                           {"goal_percent", 0},            {"strength_enabled", 0},   {"strength_sessions_per_week", 3},
                           {"strength_duration_min", 60},  {"strength_distribution_mode", "uniform"},
                           {"training_week", {{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0}, {"7", 0}}}};

// Takes the record by value, so the shared constants stay unchanged. The update replaces whole
// top-level fields: a training_week of {"2": 1} drops the other six days and is not merged into
// them.
Json with(Json record, const Json& changes) {
  record.update(changes);
  return record;
}

// At 80 kg, 2 g and 1 g per kg give 160 g of protein and 80 g of fat. Carbohydrate is 0 here
// because auto_energy fills it from the energy that remains.
const Json profile = {{"calc_mode_code", "auto_energy"}, {"body_weight_kg", 80}, {"weight_source_date", today},
                      {"protein_basis_code", "body"},    {"fat_basis_code", "body"}, {"carb_basis_code", "body"},
                      {"protein_g_per_kg", 2},           {"fat_g_per_kg", 1},        {"carb_g_per_kg", 0}};

// The athlete as one who has set neither energy settings nor a target profile yet.
struct NutritionTargetsTest : NutritionFixture {
  void SetUp() override {
    NutritionFixture::SetUp();
    // Done after the base set-up has seeded the rows. Without them, the first save in a test
    // starts from revision 0.
    service->db().execute("DELETE FROM nutrition_energy_settings WHERE user_id = 1", {});
    service->db().execute("DELETE FROM nutrition_target_profiles WHERE user_id = 1", {});
  }
  Reply get(const char* api, const std::string& token, const std::string& date = today, const std::string& cookies = {}) {
    return call(api, token, {{"action", "get"}, {"date", date}}, cookies);
  }
  Reply saveEnergy(const std::string& token, const Json& settings, int revision, const std::string& cookies = {}) {
    return call(energyApi, token, {{"action", "save"}, {"date", today}, {"revision", revision}, {"settings", settings}},
                cookies);
  }
  // Two revisions guard a save, that of the profile and that of the target stored for the date;
  // both must be current.
  Reply saveProfile(const std::string& token, const Json& sent, int revision, int targetRevision,
                    const std::string& date = today, const std::string& cookies = {}) {
    return call(targetsApi, token,
                {{"action", "save"}, {"effective_from", date}, {"revision", revision},
                 {"target_revision", targetRevision}, {"profile", sent}},
                cookies);
  }
};

TEST_F(NutritionTargetsTest, AWeightSaveCountsTheDatesRevisionUpAndRefusesAStaleOneOrAnOutOfRangeWeight) {
  // The weight is a Json so that text can be sent as well as numbers.
  auto save = [&](const Json& weight, int revision) {
    return call(weightApi, athlete, {{"action", "save"}, {"date", today}, {"weight_kg", weight}, {"revision", revision}});
  };
  Reply first = save(80.5, 0);
  EXPECT_EQ(first.outcome(), "200");
  EXPECT_EQ(first.body["revision"], 1);
  EXPECT_EQ(save(81, 0).outcome(), "409 body_weight_revision_conflict");
  // The date now holds 81 at revision 2: a second save on the same date replaces the weight and
  // does not add another.
  EXPECT_EQ(save(81, 1).body["weight"]["write_revision"], 2);
  EXPECT_EQ(get(weightApi, athlete).body["weight"], (Json{{"weight_kg", 81}, {"measured_on", today}, {"write_revision", 2}}));
  for (const Json& refused : {Json(0), Json(1000), Json("heavy")}) {
    // Revision 2 is current, so the weight is the reason for the refusal.
    EXPECT_EQ(save(refused, 2).outcome(), "400 invalid_weight_kg") << refused;
  }
  EXPECT_EQ(call(weightApi, "", {{"action", "save"}, {"date", today}, {"weight_kg", 80}}).outcome(), "401 unauthorized");
}

TEST_F(NutritionTargetsTest, EnergySettingsSaveByRevisionAndTheCalculationFollowsItsDocumentedFormula) {
  Reply defaults = get(energyApi, athlete);
  // Revision 0 says that no settings are stored, yet the reply still carries defaults.
  EXPECT_EQ(defaults.body["settings"]["revision"], 0);
  EXPECT_EQ(defaults.body["sex"]["sex_code"], "female") << "the profile's";

  Reply calculated = call(energyApi, athlete, {{"action", "calculate"}, {"date", today}, {"settings", baseSettings}});
  // 78.4 kg (three days back): basal 784 + 1125 - 150 + 5 = 1764; x 1.35 + 8000 x 0.0005 x 78.4.
  EXPECT_EQ(calculated.body["shadow_calculation_v4"]["daily_targets"]["2"]["target_kcal"], 2695);
  // 1764 x 1.35 is 2381.4 and the steps add 313.6, together 2695. With strength training off and a
  // goal of 0 %, Tuesday's target and the overall result agree.
  EXPECT_EQ(calculated.body["calculation"]["result"]["target_kcal"], 2695);

  const Json trainingTuesday = with(baseSettings, {{"strength_enabled", 1},
                                                  {"strength_distribution_mode", "training_days"},
                                                  {"goal_code", "cut"},
                                                  {"goal_percent", 10},
                                                  {"training_week", {{"2", 1}}}});
  // Revision 0 is still right here, so the calculation above stored nothing.
  Reply saved = saveEnergy(athlete, trainingTuesday, 0);
  ASSERT_EQ(saved.outcome(), "200");
  EXPECT_EQ(saved.body["settings"]["revision"], 1);
  const Json& daily = saved.body["shadow_calculation_v4"]["daily_targets"];
  // The cut applies to both days, so the difference comes from the training placed on Tuesday.
  EXPECT_GT(daily["2"]["target_kcal"].get<double>(), daily["1"]["target_kcal"].get<double>()) << "the training day";
  // 2695 x 0.9 is 2425.5, which std::round takes up to 2426. Monday has no training, so it shows
  // the cut alone.
  EXPECT_EQ(daily["1"]["target_kcal"], std::round(2695 * 0.9)) << "a cut of 10 %";
  EXPECT_EQ(saveEnergy(athlete, baseSettings, 0).outcome(), "409 nutrition_revision_conflict");
  EXPECT_EQ(get(energyApi, athlete, tomorrow).body["settings"]["goal_code"], "cut") << "in force until the next";
  // Settings hold from their date onwards; the day before still reads as unset.
  EXPECT_EQ(get(energyApi, athlete, "2026-03-09").body["settings"]["revision"], 0) << "not before its date";

  // One field is put out of range or given an unknown code at a time, and the error code is
  // expected to name that field. Revision 1 is current, so it cannot be what is refused.
  for (const auto& [key, value] : std::vector<std::pair<std::string, Json>>{
           {"age_years", 5}, {"height_cm", 260}, {"daily_steps", 100001}, {"strength_sessions_per_week", 0},
           {"body_fat_percent", 2}, {"sex_code", "other"}, {"strength_distribution_mode", "random"}}) {
    EXPECT_EQ(saveEnergy(athlete, with(baseSettings, {{key, value}}), 1).outcome(), "400 invalid_" + key) << key;
  }
}

TEST_F(NutritionTargetsTest, TheProfileInForceGivesItsTargetToTheDiaryAndGuardsItsDateByTwoRevisions) {
  // The energy settings come first because an auto_energy profile takes its calories from them.
  ASSERT_EQ(saveEnergy(athlete, baseSettings, 0).status, 200);
  Reply saved = saveProfile(athlete, profile, 0, 0);
  ASSERT_EQ(saved.outcome(), "200");
  EXPECT_EQ(saved.body["result"]["profile_revision"], 1);
  EXPECT_EQ(saved.body["result"]["target_revision"], 1);

  Reply read = get(targetsApi, athlete, tomorrow);
  EXPECT_EQ(read.body["profile"]["effective_from"], today);
  EXPECT_EQ(read.body["profile"]["revision"], 1);
  // The profile carries on to the next day, but a target stored for that exact date does not exist
  // yet.
  EXPECT_EQ(read.body["exact_target"]["revision"], 0) << "no target of its own on the next day";
  const Json target = read.body["target"];
  EXPECT_EQ(target["target_protein_g"], 160);
  EXPECT_EQ(target["target_fat_g"], 80);
  const double kcal = target["target_kcal"].get<double>();
  // Protein counts 4 kcal per gram, fat 9 and carbohydrate 4, and the result is rounded to a
  // tenth. If the target were 2695 kcal, 1335 would remain, which is 333.75 g and rounds to 333.8.
  EXPECT_EQ(target["target_carb_g"], std::round((kcal - 4 * 160 - 9 * 80) / 4 * 10) / 10) << "the energy rest";
  EXPECT_EQ(getDay(tomorrow, athlete)["day"]["target"], target) << "the diary's target of the date";

  // One of the two revisions is stale in this call and the other in the next, so either alone is
  // enough for a conflict.
  EXPECT_EQ(saveProfile(athlete, profile, 0, 1).outcome(), "409 nutrition_revision_conflict");
  EXPECT_EQ(saveProfile(athlete, profile, 1, 0).outcome(), "409 nutrition_revision_conflict");
  // With "macros" the energy follows from the grams: 3 g per kg at 80 kg is 240 g of carbohydrate,
  // and 640 + 720 + 960 gives 2320 kcal. This save also moves both revisions to 2, which the
  // refusals below send.
  EXPECT_EQ(saveProfile(athlete, with(profile, {{"calc_mode_code", "macros"}, {"carb_g_per_kg", 3}}), 1, 1).body["result"]
                ["target"]["target_kcal"],
            4 * 160 + 9 * 80 + 4 * 240);
  for (const auto& [key, value] : std::vector<std::pair<std::string, Json>>{
           {"protein_g_per_kg", 101}, {"calc_mode_code", "diet"}, {"fat_basis_code", "water"},
           {"target_kcal_input", 100001}}) {
    EXPECT_EQ(saveProfile(athlete, with(profile, {{key, value}}), 2, 2).outcome(), "400 invalid_" + key) << key;
  }
}

TEST_F(NutritionTargetsTest, ACoachActsOnASharingAthleteButNeverWritesTheirWeight) {
  EXPECT_EQ(saveEnergy(coach, baseSettings, 0, targetAthlete).outcome(), "200");
  // Read back with the athlete's own token, which proves that the coach's save landed there.
  EXPECT_EQ(get(energyApi, athlete).body["settings"]["revision"], 1) << "the athlete's settings";
  EXPECT_EQ(saveProfile(coach, profile, 0, 0, today, targetAthlete).outcome(), "200");
  EXPECT_EQ(get(targetsApi, athlete).body["profile"]["revision"], 1);
  // The weight stays refused although the same coach has just saved settings and a profile for
  // this athlete.
  EXPECT_EQ(call(weightApi, coach, {{"action", "save"}, {"date", today}, {"weight_kg", 90}, {"revision", 0}}, targetAthlete)
                .status,
            403);

  const std::string friendToken = signIn("friend%40example.org");
  // A friend is not the athlete's coach, so naming the athlete in the cookie is not enough.
  EXPECT_EQ(get(energyApi, friendToken, today, targetAthlete).outcome(), "403 trainer_relation_revoked");

  // Replaces the athlete's row for this setting if there is one. The coaching relation itself
  // stays, hence the different code below.
  service->db().execute(
      "INSERT OR REPLACE INTO social_settings (user_id, setting, enabled) VALUES (1, 'allow_trainer_nutrition_access', 0)");
  for (const char* api : {energyApi, targetsApi}) {
    EXPECT_EQ(get(api, coach, today, targetAthlete).outcome(), "403 nutrition_trainer_settings_denied") << api;
  }
  // Revision 1 is the current one, so the withdrawn permission is what refuses the save.
  EXPECT_EQ(saveEnergy(coach, baseSettings, 1, targetAthlete).outcome(), "403 nutrition_trainer_settings_denied");
  EXPECT_EQ(get(energyApi, coach).outcome(), "200") << "the coach's own settings";
}

}  // namespace
}  // namespace zem::stand_in::testing
