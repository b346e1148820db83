// /graph_nutrition_api.php: the nutrition chart of a range of days. One point per diary day of the
// range (intake from its items, the day's targets, 7-day averages of the recorded days) and one
// body point per such day (the weight measured that day). The stand-in keeps no energy settings,
// so no balance can be calculated and `energy_readiness.ready` is 0.
#include <regex>

#include "tools/stand_in/coach_rights.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/relations.hpp"

namespace zem::stand_in::endpoints {

namespace {

// A calendar date as "%Y-%m-%d", else 400 "invalid_date"; the shift by 0 days makes SQLite
// normalise 02-30 to 03-02, so a day that does not exist differs from its text.
std::string dateField(Call& call, const std::string& name) {
  static const std::regex shape("[0-9]{4}-[0-9]{2}-[0-9]{2}");
  auto it = call.form().find(name);
  const std::string value = it == call.form().end() ? "" : it->second;
  if (!std::regex_match(value, shape) ||
      call.db.queryOne("SELECT date(?, '+0 days') IS ? AS valid", {value, value}).value("valid", 0) != 1) {
    throw HttpError(400, "invalid_date", "dates are YYYY-MM-DD");
  }
  return value;
}

// The caller, or the athlete they coach while the athlete shares their nutrition; friends never
// see it.
std::int64_t viewedUser(Call& call) {
  const std::int64_t caller = call.user().id;
  if (!call.form().count("user_id") || call.form().at("user_id").empty()) return caller;
  const std::int64_t asked = relations::idField(call, "user_id");
  if (asked == caller) return caller;
  if (!relations::coaches(call.db, caller, asked) || !coach_rights::allows(call.db, asked, "can_view_nutrition")) {
    throw HttpError(403, "nutrition_access_denied", "this diary is not shared with you");
  }
  return asked;
}

struct Fields {
  const char *actual, *target, *average;
};
constexpr Fields fields[] = {{"actual_kcal", "target_kcal", "average_7d_kcal"},
                             {"protein_g", "target_protein_g", "average_7d_protein_g"},
                             {"fat_g", "target_fat_g", "average_7d_fat_g"},
                             {"carb_g", "target_carb_g", "average_7d_carb_g"}};

}  // namespace

void addGraphNutrition(Service& service) {
  service.add({{"POST"}, "/graph_nutrition_api.php", std::nullopt, Access::signedIn, [](Call& call) {
    const std::string start = dateField(call, "start"), end = dateField(call, "end");
    if (start > end) throw HttpError(400, "invalid_range", "start is after end");
    const std::int64_t user = viewedUser(call);
    const auto days = call.db.query(
        "SELECT d.log_date, julianday(d.log_date) AS day_number, d.target_kcal, d.target_protein_g, d.target_fat_g,"
        " d.target_carb_g, COALESCE(SUM(i.mass_g * i.effective_kcal_100 / 100), 0) AS actual_kcal,"
        " COALESCE(SUM(i.mass_g * i.protein_g_100 / 100), 0) AS protein_g,"
        " COALESCE(SUM(i.mass_g * i.fat_g_100 / 100), 0) AS fat_g,"
        " COALESCE(SUM(i.mass_g * i.carb_g_100 / 100), 0) AS carb_g, w.weight_kg"
        " FROM nutrition_days d LEFT JOIN nutrition_day_items i ON i.day_id = d.id"
        " LEFT JOIN body_weights w ON w.user_id = d.user_id AND w.measured_on = d.log_date"
        " WHERE d.user_id = ? AND d.log_date BETWEEN ? AND ? GROUP BY d.id ORDER BY d.log_date",
        {user, start, end});
    Json points = Json::array(), body = Json::array();
    for (std::size_t at = 0; at < days.size(); ++at) {
      const Json& day = days[at];
      Json point = {{"date", day["log_date"]}};
      for (const Fields& f : fields) {
        point[f.actual] = day[f.actual];
        if (!day[f.target].is_null()) point[f.target] = day[f.target];
        // The recorded days of the week that ends on this one.
        double sum = 0;
        int count = 0;
        for (std::size_t back = at + 1; back-- > 0;) {
          if (day["day_number"].get<double>() - days[back]["day_number"].get<double>() > 6.5) break;
          sum += days[back][f.actual].get<double>();
          ++count;
        }
        point[f.average] = sum / count;
      }
      points.push_back(point);
      Json weight = {{"date", day["log_date"]}};
      if (!day["weight_kg"].is_null()) weight["weight_kg"] = day["weight_kg"];
      body.push_back(weight);
    }
    call.replyJson({{"ok", true},
                    {"period", {{"start", start}, {"end", end}}},
                    {"points", points},
                    {"body_points", body},
                    {"energy_readiness", {{"ready", 0}}}});
  }});
}

}  // namespace zem::stand_in::endpoints
