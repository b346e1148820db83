// /nutrition_weight_api.php save, /nutrition_energy_settings_api.php (get, calculate, save) and
// /nutrition_target_profiles_api.php (get, save): the body weight of a date, the inputs of the
// energy calculation and the target profile, each in force from its date. A coach acts on an
// athlete who shares nutrition with them; the athlete's weight is the athlete's own to write.
//
// The stand-in's energy calculation, per weekday:
//   basal rate  = 10 x weight + 6.25 x height - 5 x age + 5 (male) or - 161 (female)
//   activity    = basal rate x (desk 0.15, mixed 0.25, on_feet 0.35, physical 0.5, heavy_physical 0.65)
//   steps       = daily steps x 0.0005 x weight
//   strength    = 6 kcal a minute x duration x weight / 80 a session: spread evenly over the week
//                 ("uniform"), or on each day by its number of sessions ("training_days")
//   day target  = (basal rate + activity + steps + strength of the day) x (1 + goal percent / 100),
//                 the percent taken off for "cut" and "recomposition", rounded to whole kcal.
// The weight is the latest body weight on or before the date, else 75 kg.
#include "tools/stand_in/nutrition_targets.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tools/stand_in/activity.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_fields.hpp"
#include "tools/stand_in/social_settings.hpp"

namespace zem::stand_in::nutrition_targets {

namespace {

using nutrition_fields::member;

constexpr const char* weightPath = "/nutrition_weight_api.php";
constexpr const char* energyPath = "/nutrition_energy_settings_api.php";
constexpr const char* targetsPath = "/nutrition_target_profiles_api.php";
// Weights have a conflict code of their own, which is why saveWeight compares revisions itself
// instead of calling expectRevision.
constexpr const char* weightConflict = "body_weight_revision_conflict";
constexpr double defaultWeightKg = 75;

const std::vector<std::string> sexes{"male", "female"};
const std::vector<std::string> goals{"maintain", "cut", "gain", "recomposition"};
const std::vector<std::string> distributions{"uniform", "training_days"};
const std::vector<std::string> modes{"auto_energy", "calorie_budget", "macros"};
const std::vector<std::string> bases{"body", "lean"};
// Shares of the basal rate. The same codes are listed again in checkedSettings; one accepted there
// but absent here would be calculated with the 0.35 that calculation starts from.
const std::vector<std::pair<std::string, double>> activityShares{
    {"desk", 0.15}, {"mixed", 0.25}, {"on_feet", 0.35}, {"physical", 0.5}, {"heavy_physical", 0.65}};

// The athlete of the coach's cookie only while they share nutrition; the weight read keeps the
// diary's code.
std::int64_t settingsSubject(Call& call) {
  const std::int64_t self = call.user().id;
  const std::int64_t target = call.coachedUser();
  // The setting is asked for another user's data alone; people reach their own settings whatever
  // they share.
  if (target != self && !social_settings::isEnabled(call.db, target, "allow_trainer_nutrition_access")) {
    throw HttpError(403, "nutrition_trainer_settings_denied", "the athlete does not share nutrition settings");
  }
  return target;
}

// A number of the body within [min, max] (whole when asked); `fallback` when absent, else 400.
std::optional<double> number(const Json& record, const char* key, double min, double max, bool whole,
                             std::optional<double> fallback = std::nullopt, bool optional = false) {
  const Json& value = member(record, key);
  // An empty text counts as absent too. With optional set and no fallback the result is nullopt,
  // so a caller may dereference it directly only when it gave a fallback or requires the field.
  if (value.is_null() || value == "") {
    if (fallback || optional) return fallback;
    throw HttpError(400, std::string("invalid_") + key, std::string(key) + " is required");
  }
  // is_number comes first, since get<double> throws on a text or an object.
  const bool ok = value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= min &&
                  value.get<double>() <= max && (!whole || std::trunc(value.get<double>()) == value.get<double>());
  if (!ok) throw HttpError(400, std::string("invalid_") + key, std::string(key) + " is out of range");
  return value.get<double>();
}

std::string choice(const Json& record, const char* key, const std::vector<std::string>& allowed,
                   const std::string& fallback) {
  const Json& value = member(record, key);
  // Null alone takes the fallback; an empty text is refused, unlike in number.
  if (value.is_null()) return fallback;
  if (!value.is_string() || std::find(allowed.begin(), allowed.end(), value.get<std::string>()) == allowed.end()) {
    throw HttpError(400, std::string("invalid_") + key, std::string(key) + " is not one of its choices");
  }
  return value.get<std::string>();
}

// No row counts as revision 0, which matches a client that sends none with its first save.
std::int64_t revisionOf(const Json& row, const char* column = "revision") {
  return row.is_null() ? 0 : row[column].get<std::int64_t>();
}

double weightOn(Call& call, std::int64_t user, const std::string& date) {
  Json row = call.db.queryOne(
      "SELECT weight_kg FROM body_weights WHERE user_id = ? AND measured_on <= ? ORDER BY measured_on DESC LIMIT 1",
      {user, date});
  return row.is_null() ? defaultWeightKg : row["weight_kg"].get<double>();
}

// The row in force is the latest that starts on or before the date. Dates are YYYY-MM-DD text,
// whose alphabetical order is the calendar order. With rows from 1 May and 10 May, 9 May gets the
// first and 10 May the second.
Json settingsInForce(Call& call, std::int64_t user, const std::string& date) {
  return call.db.queryOne(
      "SELECT effective_from, sex_code, settings_json, revision FROM nutrition_energy_settings"
      " WHERE user_id = ? AND effective_from <= ? ORDER BY effective_from DESC LIMIT 1",
      {user, date});
}

Json profileInForce(Call& call, std::int64_t user, const std::string& date) {
  return call.db.queryOne(
      "SELECT effective_from, profile_json, revision, target_revision FROM nutrition_target_profiles"
      " WHERE user_id = ? AND effective_from <= ? ORDER BY effective_from DESC LIMIT 1",
      {user, date});
}

// The energy settings as stored: every field checked, defaults filled in.
Json checkedSettings(const Json& sent) {
  // The fallbacks make a complete set even from an empty object, which is how storedSettings gets
  // its defaults. Numbers are held as doubles; in whole fields a fraction is refused, not rounded.
  // strength_enabled takes the numbers 0 and 1, not true or false.
  Json settings = {
      {"age_years", *number(sent, "age_years", 6, 100, true, 30)},
      {"height_cm", *number(sent, "height_cm", 100, 250, false, 170)},
      {"activity_model_code",
       choice(sent, "activity_model_code", {"desk", "mixed", "on_feet", "physical", "heavy_physical"}, "on_feet")},
      {"daily_steps", *number(sent, "daily_steps", 0, 100000, true, 8000)},
      {"goal_code", choice(sent, "goal_code", goals, "maintain")},
      {"goal_percent", *number(sent, "goal_percent", -25, 25, false, 0)},
      {"strength_enabled", *number(sent, "strength_enabled", 0, 1, true, 0)},
      {"strength_sessions_per_week", *number(sent, "strength_sessions_per_week", 1, 14, true, 3)},
      {"strength_duration_min", *number(sent, "strength_duration_min", 1, 240, true, 60)},
      {"strength_distribution_mode", choice(sent, "strength_distribution_mode", distributions, "uniform")},
      {"sex_code", choice(sent, "sex_code", sexes, "male")}};
  if (auto fat = number(sent, "body_fat_percent", 3, 70, false, std::nullopt, true)) settings["body_fat_percent"] = *fat;
  Json week = Json::object();
  const Json& sentWeek = member(sent, "training_week");
  // Keys 1 to 7 are weekdays from Monday, as weekday counts them, and the values are the sessions
  // on that day. Days not sent become 0, so calculation finds the seven keys in place.
  for (int day = 1; day <= 7; ++day) {
    week[std::to_string(day)] = *number(sentWeek, std::to_string(day).c_str(), 0, 14, true, 0);
  }
  settings["training_week"] = week;
  return settings;
}

// The settings of the row in force; before any of their own, the defaults with the sex their
// profile gives.
Json storedSettings(Call& call, std::int64_t user, const Json& row) {
  Json settings = row.is_null() ? checkedSettings(Json::object()) : Json::parse(row["settings_json"].get<std::string>());
  if (row.is_null()) {
    // An empty sex in the users row is filtered out, so the default male stays.
    Json profile = call.db.queryOne("SELECT sex FROM users WHERE id = ? AND sex <> ''", {user});
    if (!profile.is_null()) settings["sex_code"] = profile["sex"];
  }
  // Put on after parsing: the stored JSON has no revision, the column holds it.
  settings["revision"] = revisionOf(row);
  return settings;
}

// The energy result of the settings for a body weight: shadow_calculation_v4 and calculation.
Json calculation(const Json& settings, double weight) {
  const bool male = member(settings, "sex_code") != "female";
  // With the default settings and 75 kg: 750 + 1062.5 - 150 + 5 = 1667.5. The on_feet share makes
  // that 2251.125, 8000 steps add 300, and with strength off each day comes to 2551 kcal; bmr_kcal
  // is shown as 1668.
  const double basal = 10 * weight + 6.25 * settings["height_cm"].get<double>() -
                       5 * settings["age_years"].get<double>() + (male ? 5 : -161);
  double share = 0.35;
  for (const auto& [model, value] : activityShares) {
    if (member(settings, "activity_model_code") == model) share = value;
  }
  const double steps = settings["daily_steps"].get<double>() * 0.0005 * weight;
  // The rate holds at 80 kg: 60 minutes cost 360 kcal there and 337.5 at 75 kg.
  const double session = 6 * settings["strength_duration_min"].get<double>() * weight / 80;
  const bool strength = settings["strength_enabled"] == 1;
  const bool onTrainingDays = settings["strength_distribution_mode"] == "training_days";
  const std::string goal = settings["goal_code"];
  const double percent = settings["goal_percent"].get<double>();
  // A percent of 10 becomes a factor of 0.9 for cut or recomposition and 1.1 for gain.
  const double factor = 1 + (goal == "cut" || goal == "recomposition" ? -percent : percent) / 100;
  Json daily = Json::object();
  double sum = 0;
  for (int day = 1; day <= 7; ++day) {
    double training = 0;
    if (strength) {
      // The two modes read different fields. Three sessions of 337.5 kcal spread evenly add about
      // 144.6 to each day; by training days, a day with 2 sessions gets 675 and a day with none
      // gets nothing.
      training = onTrainingDays ? settings["training_week"][std::to_string(day)].get<double>() * session
                                : settings["strength_sessions_per_week"].get<double>() * session / 7;
    }
    const double kcal = std::round((basal * (1 + share) + steps + training) * factor);
    daily[std::to_string(day)] = {{"target_kcal", kcal}};
    sum += kcal;
  }
  const double average = std::round(sum / 7);
  return {{"shadow_calculation_v4",
           {{"daily_targets", daily}, {"target_daily_average_kcal", average}, {"bmr_kcal", std::round(basal)}}},
          {"calculation", {{"result", {{"target_kcal", average}, {"bmr_kcal", std::round(basal)}}}}}};
}

// 1 (Monday) to 7 of a checked "YYYY-MM-DD".
int weekday(const std::string& date) {
  int y = std::stoi(date.substr(0, 4)), m = std::stoi(date.substr(5, 2)), d = std::stoi(date.substr(8, 2));
  // Zeller's rule counts January and February as months 13 and 14 of the year before, which puts
  // the leap day at the end of the year.
  if (m < 3) {
    y -= 1;
    m += 12;
  }
  const int zeller = (d + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 = Saturday
  // Turns 0 for Saturday into 6, 1 for Sunday into 7 and 2 for Monday into 1. For 2024-01-01 the
  // sum above is 2550, which leaves 2, so the answer is 1.
  return (zeller + 5) % 7 + 1;
}

// Brings together the settings in force and the weight known on the date; with neither stored it
// still gives a result, from the defaults and 75 kg.
Json energyOn(Call& call, std::int64_t user, const std::string& date) {
  return calculation(storedSettings(call, user, settingsInForce(call, user, date)), weightOn(call, user, date));
}

// The grams and energy the profile gives the date.
Json derivedTarget(Call& call, std::int64_t user, const std::string& date, const Json& profile) {
  // A weight kept in the profile wins over the measured one when grams are worked out. The energy
  // from energyOn goes by weightOn in either case.
  const double weight = member(profile, "body_weight_kg").is_number() ? profile["body_weight_kg"].get<double>()
                                                                       : weightOn(call, user, date);
  const Json& fat = member(profile, "body_fat_percent");
  auto basis = [&](const char* macro) {
    // The lean basis needs a body fat value; without one the full weight counts. At 80 kg and 25
    // percent fat the basis is 60 kg, and 1.8 g per kg then gives 108 g.
    const bool lean = member(profile, (std::string(macro) + "_basis_code").c_str()) == "lean" && fat.is_number();
    return lean ? weight * (1 - fat.get<double>() / 100) : weight;
  };
  auto grams = [&](const char* macro) {
    const Json& perKg = member(profile, (std::string(macro) + "_g_per_kg").c_str());
    return std::round((perKg.is_number() ? perKg.get<double>() : 0) * basis(macro) * 10) / 10;
  };
  const double protein = grams("protein"), fatGrams = grams("fat");
  const std::string mode = member(profile, "calc_mode_code").is_string() ? profile["calc_mode_code"] : "auto_energy";
  // These carbs last in macros mode alone, where energy follows from the grams; the other two
  // modes start from the energy and work out carbs from what is left.
  double kcal = 0, carb = grams("carb");
  if (mode == "macros") {
    kcal = std::round(4 * protein + 9 * fatGrams + 4 * carb);
  } else {
    if (mode == "calorie_budget") {
      kcal = member(profile, "target_kcal_input").is_number() ? profile["target_kcal_input"].get<double>() : 0;
    } else {
      // Takes the value of the date's own weekday rather than the average, so a training day can
      // have a higher target.
      kcal = energyOn(call, user, date)["shadow_calculation_v4"]["daily_targets"][std::to_string(weekday(date))]
                 ["target_kcal"];
    }
    // With 2000 kcal, 120 g protein and 60 g fat, 980 kcal remain, which is 245 g of carbs. If
    // protein and fat use more than the budget, carbs stop at 0 and the target kcal stay as they
    // were.
    carb = std::round(std::max(0.0, (kcal - 4 * protein - 9 * fatGrams) / 4) * 10) / 10;
  }
  return {{"target_kcal", kcal}, {"target_protein_g", protein}, {"target_fat_g", fatGrams}, {"target_carb_g", carb}};
}

void saveWeight(Call& call) {
  nutrition_fields::refuseTargetUser(call);
  const std::int64_t user = call.user().id;
  const Json& body = call.json();
  const std::string date = nutrition_fields::date(body, "date");
  const double weight = *number(body, "weight_kg", 0.001, 999.999, false);
  // The revision belongs to the exact date; an earlier weight still in force plays no part.
  const std::int64_t stored = revisionOf(
      call.db.queryOne("SELECT revision FROM body_weights WHERE user_id = ? AND measured_on = ?", {user, date}));
  if (nutrition_fields::count(body, "revision", 0) != stored) {
    throw HttpError(409, weightConflict, "the weight changed since you read it");
  }
  call.db.transaction([&] {
    // Inserts revision 1 or raises the existing row's by one; in the conflict branch a bare
    // revision is the stored value, not the one offered for insertion. Both cases match the stored
    // + 1 answered below.
    call.db.execute(
        "INSERT INTO body_weights (user_id, measured_on, weight_kg, revision) VALUES (?, ?, ?, 1)"
        " ON CONFLICT (user_id, measured_on) DO UPDATE SET weight_kg = excluded.weight_kg, revision = revision + 1",
        {user, date, weight});
    activity::record(call.db, user, "weight", date);
    return 0;
  });
  const std::int64_t revision = stored + 1;
  call.replyJson({{"ok", true},
                  {"revision", revision},
                  {"weight", {{"weight_kg", weight}, {"measured_on", date}, {"write_revision", revision}}}});
}

// Shared by get and save, so both answer in the same form. effective_from is null when the
// settings are defaults rather than a stored row.
Json energyReply(Call& call, std::int64_t user, const std::string& date, const Json& row) {
  Json settings = storedSettings(call, user, row);
  Json reply = calculation(settings, weightOn(call, user, date));
  reply["ok"] = true;
  reply["sex"] = {{"sex_code", settings["sex_code"]}};
  reply["training_week"] = settings["training_week"];
  reply["effective_from"] = row.is_null() ? Json() : row["effective_from"];
  reply["settings"] = settings;
  return reply;
}

void getEnergy(Call& call) {
  const std::int64_t user = settingsSubject(call);
  const std::string date = nutrition_fields::date(call.json(), "date");
  call.replyJson(energyReply(call, user, date, settingsInForce(call, user, date)));
}

void calculateEnergy(Call& call) {
  const std::int64_t user = settingsSubject(call);
  const std::string date = nutrition_fields::date(call.json(), "date");
  // A trial run that stores nothing. Fields not sent take the defaults of checkedSettings, not the
  // user's stored values, so a client has to send the full set to see its effect.
  Json reply = calculation(checkedSettings(nutrition_fields::object(call.json(), "settings")), weightOn(call, user, date));
  reply["ok"] = true;
  call.replyJson(reply);
}

void saveEnergy(Call& call) {
  const std::int64_t user = settingsSubject(call);
  const Json& body = call.json();
  const std::string date = nutrition_fields::date(body, "date");
  Json settings = checkedSettings(nutrition_fields::object(body, "settings"));
  // The expected revision is that of the row in force, even if it began earlier. With a row from 1
  // May at revision 3, a save for 10 May must send 3; it writes a new row at revision 4 and leaves
  // the row of 1 May as it was.
  const std::int64_t stored = revisionOf(settingsInForce(call, user, date));
  nutrition_fields::expectRevision(body, stored);
  call.db.execute(
      "INSERT INTO nutrition_energy_settings (user_id, effective_from, sex_code, settings_json, revision)"
      " VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, effective_from) DO UPDATE SET sex_code = excluded.sex_code,"
      " settings_json = excluded.settings_json, revision = excluded.revision",
      {user, date, settings["sex_code"], settings.dump(), stored + 1});
  call.replyJson(energyReply(call, user, date, settingsInForce(call, user, date)));
}

void getTargets(Call& call) {
  const std::int64_t user = settingsSubject(call);
  const std::string date = nutrition_fields::date(call.json(), "date");
  Json row = profileInForce(call, user, date);
  // profileInForce may return an earlier profile, while saveTargets compares target_revision with
  // the row of the exact date. That number is therefore asked for separately and is 0 when the
  // date has no row of its own.
  Json exact = call.db.queryOne(
      "SELECT target_revision FROM nutrition_target_profiles WHERE user_id = ? AND effective_from = ?", {user, date});
  Json reply = {{"ok", true}, {"exact_target", {{"revision", revisionOf(exact, "target_revision")}}}};
  if (row.is_null()) {
    reply["profile"] = Json::object();
    reply["target"] = Json::object();
  } else {
    Json profile = Json::parse(row["profile_json"].get<std::string>());
    reply["target"] = derivedTarget(call, user, date, profile);
    profile["effective_from"] = row["effective_from"];
    profile["revision"] = row["revision"];
    reply["profile"] = profile;
  }
  call.replyJson(reply);
}

void saveTargets(Call& call) {
  const std::int64_t user = settingsSubject(call);
  const Json& body = call.json();
  const std::string date = nutrition_fields::date(body, "effective_from");
  const Json& sent = nutrition_fields::object(body, "profile");
  Json profile = {{"calc_mode_code", choice(sent, "calc_mode_code", modes, "auto_energy")},
                  {"weight_source_date", member(sent, "weight_source_date").is_string() ? sent["weight_source_date"]
                                                                                         : Json(date)}};
  // Optional numbers are left out rather than stored as null. Without body_weight_kg the target
  // goes on following the measured weight.
  if (auto weight = number(sent, "body_weight_kg", 0.001, 999.999, false, std::nullopt, true)) {
    profile["body_weight_kg"] = *weight;
  }
  if (auto fat = number(sent, "body_fat_percent", 3, 70, false, std::nullopt, true)) profile["body_fat_percent"] = *fat;
  if (auto kcal = number(sent, "target_kcal_input", 0, 100000, true, std::nullopt, true)) {
    profile["target_kcal_input"] = *kcal;
  }
  // The key names are put together the same way in derivedTarget, so a renamed key must change in
  // both.
  for (const char* macro : {"protein", "fat", "carb"}) {
    const std::string name = macro;
    profile[name + "_basis_code"] = choice(sent, (name + "_basis_code").c_str(), bases, "body");
    profile[name + "_g_per_kg"] = *number(sent, (name + "_g_per_kg").c_str(), 0, 100, false, 0);
  }
  Json exact = call.db.queryOne(
      "SELECT revision, target_revision FROM nutrition_target_profiles WHERE user_id = ? AND effective_from = ?",
      {user, date});
  // Both numbers must match the exact date's row and count as 0 when there is none: revision here,
  // target_revision next.
  nutrition_fields::expectRevision(body, revisionOf(exact));
  if (nutrition_fields::count(body, "target_revision", 0) != revisionOf(exact, "target_revision")) {
    throw HttpError(409, nutrition_fields::revisionConflict, "the target changed since you read it");
  }
  const std::int64_t revision = revisionOf(exact) + 1, targetRevision = revisionOf(exact, "target_revision") + 1;
  call.db.execute(
      "INSERT INTO nutrition_target_profiles (user_id, effective_from, profile_json, revision, target_revision)"
      " VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, effective_from) DO UPDATE SET"
      " profile_json = excluded.profile_json, revision = excluded.revision, target_revision = excluded.target_revision",
      {user, date, profile.dump(), revision, targetRevision});
  call.replyJson({{"ok", true},
                  {"result",
                   {{"profile_revision", revision},
                    {"target_revision", targetRevision},
                    {"target", derivedTarget(call, user, date, profile)}}}});
}

}  // namespace

Json targetOn(Call& call, std::int64_t user, const std::string& date) {
  Json row = profileInForce(call, user, date);
  // The empty object is a signal: the diary's own targetOn tests for it and then looks at the
  // targets kept with the days.
  if (row.is_null()) return Json::object();
  return derivedTarget(call, user, date, Json::parse(row["profile_json"].get<std::string>()));
}

}  // namespace zem::stand_in::nutrition_targets

namespace zem::stand_in::endpoints {

// Registers the handlers as actions of the three paths. The using directive makes the names of the
// other namespace visible here, those in its unnamed part included. The get action of the weight
// path comes from addNutrition.
void addNutritionTargets(Service& service) {
  using namespace nutrition_targets;
  service.add({{"POST"}, weightPath, "save", Access::signedIn, saveWeight});
  service.add({{"POST"}, energyPath, "get", Access::signedIn, getEnergy});
  service.add({{"POST"}, energyPath, "calculate", Access::signedIn, calculateEnergy});
  service.add({{"POST"}, energyPath, "save", Access::signedIn, saveEnergy});
  service.add({{"POST"}, targetsPath, "get", Access::signedIn, getTargets});
  service.add({{"POST"}, targetsPath, "save", Access::signedIn, saveTargets});
}

}  // namespace zem::stand_in::endpoints
